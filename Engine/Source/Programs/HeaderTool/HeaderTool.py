#!/usr/bin/env python3
"""The reflection code generator.

Reads the UCLASS / USTRUCT / UENUM / UPROPERTY / UFUNCTION / GENERATED_BODY markup of a module's
Public headers and writes, into the build tree:

  Inc/<Header>.generated.h   the body that GENERATED_BODY() expands to, per class and struct
  Src/<Header>.gen.cpp       registration (class lookups, construction entries, properties,
                             function records) and the exec thunks of reflected functions
  Src/<Module>.init.gen.cpp  the module's package and its static registration, in this order:
                             class infos, struct operations, enums, structs, classes (each group
                             alphabetical)

Bad markup stops the build with "file:line: error: reason".
"""

import argparse
import os
import re
import sys
import zlib


class MarkupError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")


# ---------------------------------------------------------------------------------------------
# Reading the header

def strip_comments(text):
    """Blanks out comments and keeps every newline, so offsets still map to lines."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(text, start, open_ch, close_ch):
    """Index just past the bracket that closes the one at text[start]."""
    depth = 0
    i = start
    while i < len(text):
        ch = text[i]
        if ch == open_ch:
            depth += 1
        elif ch == close_ch:
            depth -= 1
            if depth == 0:
                return i + 1
        elif ch == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        i += 1
    return -1


def split_top_level(text, sep=","):
    parts, depth, cur = [], 0, []
    for ch in text:
        if ch in "(<[{":
            depth += 1
        elif ch in ")>]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(ch)
    if "".join(cur).strip():
        parts.append("".join(cur))
    return [p.strip() for p in parts if p.strip()]


def parse_specifiers(text):
    """'EditAnywhere, Category = "X", meta=(A=B)' -> [('editanywhere', None), ('category', 'X'), ...]"""
    specs = []
    for part in split_top_level(text):
        if "=" in part:
            key, value = part.split("=", 1)
            specs.append((key.strip().lower(), value.strip().strip('"')))
        else:
            specs.append((part.strip().lower(), None))
    return specs


class Source:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8") as f:
            self.raw = f.read()
        self.text = strip_comments(self.raw)

    def line_of(self, offset):
        return self.text.count("\n", 0, offset) + 1

    def error(self, offset, message):
        return MarkupError(self.path, self.line_of(offset), message)


# ---------------------------------------------------------------------------------------------
# The declarations

class Property:
    def __init__(self, name, cpp_type, flags, line, array_dim=1, bitfield=False):
        self.name = name
        self.cpp_type = cpp_type
        self.flags = flags
        self.line = line
        self.array_dim = array_dim
        self.bitfield = bitfield


class Function:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.params = []  # Property, with param flags
        self.return_type = "void"
        self.flags = []
        self.is_virtual = False
        self.is_static = False
        self.is_const = False
        self.access = "public"
        self.is_event = False
        self.is_native_event = False


class Type:
    def __init__(self, kind, name, source, line):
        self.kind = kind  # class, struct, enum
        self.name = name
        self.source = source
        self.line = line
        self.base = None
        self.specs = []
        self.api = False
        self.body_line = None
        self.properties = []
        self.functions = []
        self.ctor_form = "default"
        self.enumerators = []
        self.enum_class = False
        self.body_text = ""

    @property
    def registered_name(self):
        return self.name[1:] if self.name[:1] in "AUFE" and self.kind != "enum" else self.name

    def has_spec(self, key):
        return any(k == key for k, _ in self.specs)

    def spec_value(self, key):
        for k, v in self.specs:
            if k == key:
                return v
        return None


PROPERTY_SPECIFIERS = {
    "editanywhere": ["CPF_Edit"],
    "editinstanceonly": ["CPF_Edit", "CPF_DisableEditOnTemplate"],
    "editdefaultsonly": ["CPF_Edit", "CPF_DisableEditOnInstance"],
    "visibleanywhere": ["CPF_Edit", "CPF_EditConst"],
    "visibleinstanceonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"],
    "visibledefaultsonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"],
    "blueprintreadwrite": ["CPF_BlueprintVisible"],
    "blueprintreadonly": ["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"],
    "blueprintassignable": ["CPF_BlueprintAssignable"],
    "blueprintcallable": ["CPF_BlueprintCallable"],
    "blueprintauthorityonly": ["CPF_BlueprintAuthorityOnly"],
    "config": ["CPF_Config"],
    "globalconfig": ["CPF_GlobalConfig", "CPF_Config"],
    "transient": ["CPF_Transient"],
    "duplicatetransient": ["CPF_DuplicateTransient"],
    "textexporttransient": ["CPF_TextExportTransient"],
    "nonpieduplicatetransient": ["CPF_NonPIEDuplicateTransient"],
    "export": ["CPF_ExportObject"],
    "instanced": ["CPF_PersistentInstance", "CPF_ExportObject", "CPF_InstancedReference"],
    "noclear": ["CPF_NoClear"],
    "editfixedsize": ["CPF_EditFixedSize"],
    "replicated": ["CPF_Net"],
    "replicatedusing": ["CPF_Net", "CPF_RepNotify"],
    "notreplicated": ["CPF_RepSkip"],
    "interp": ["CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"],
    "nontransactional": ["CPF_NonTransactional"],
    "savegame": ["CPF_SaveGame"],
    "assetregistrysearchable": ["CPF_AssetRegistrySearchable"],
    "simpledisplay": ["CPF_SimpleDisplay"],
    "advanceddisplay": ["CPF_AdvancedDisplay"],
    "exposeonspawn": ["CPF_ExposeOnSpawn"],
    "category": [],
    "meta": [],
    "blueprintgetter": [],
    "blueprintsetter": [],
}

CLASS_SPECIFIERS = {
    "abstract": ["CLASS_Abstract"],
    "minimalapi": ["CLASS_MinimalAPI"],
    # Names the class's config file only; a class is a config class once it has config properties.
    "config": [],
    "defaultconfig": ["CLASS_DefaultConfig"],
    "globaluserconfig": ["CLASS_GlobalUserConfig"],
    "perobjectconfig": ["CLASS_PerObjectConfig"],
    "defaulttoinstanced": ["CLASS_DefaultToInstanced"],
    "editinlinenew": ["CLASS_EditInlineNew"],
    "noteditinlinenew": [],
    "notplaceable": ["CLASS_NotPlaceable"],
    "placeable": [],
    "transient": ["CLASS_Transient"],
    "nontransient": [],
    "const": ["CLASS_Const"],
    "hidedropdown": ["CLASS_HideDropDown"],
    "collapsecategories": ["CLASS_CollapseCategories"],
    "dontcollapsecategories": [],
    "deprecated": ["CLASS_Deprecated"],
    "intrinsic": ["CLASS_Intrinsic"],
    "blueprinttype": [],
    "notblueprinttype": [],
    "blueprintable": [],
    "notblueprintable": [],
    "classgroup": [],
    "hidecategories": [],
    "showcategories": [],
    "autoexpandcategories": [],
    "autocollapsecategories": [],
    "hidefunctions": [],
    "within": [],
    "dependson": [],
    "meta": [],
    "advancedclassdisplay": [],
    "conversionroot": [],
    "customconstructor": ["CLASS_CustomConstructor"],
}

STRUCT_SPECIFIERS = {
    "noexport": ["STRUCT_NoExport"],
    "atomic": ["STRUCT_Atomic"],
    "immutable": ["STRUCT_Immutable", "STRUCT_Atomic"],
    "blueprinttype": [],
    "meta": [],
}

FUNCTION_SPECIFIERS = {
    "blueprintcallable": ["FUNC_BlueprintCallable"],
    "blueprintpure": ["FUNC_BlueprintCallable", "FUNC_BlueprintPure"],
    "exec": ["FUNC_Exec"],
    "blueprintimplementableevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "blueprintnativeevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "blueprintauthorityonly": ["FUNC_BlueprintAuthorityOnly"],
    "blueprintcosmetic": ["FUNC_BlueprintCosmetic"],
    "callineditor": [],
    "category": [],
    "meta": [],
    "keywords": [],
    "displayname": [],
}

# Engine value types whose presence in a signature marks the function as having defaults.
DEFAULTS_TYPES = {"FVector", "FVector2D", "FVector4", "FRotator", "FLinearColor", "FColor", "FTransform", "FQuat"}

INTEGRAL = {
    "int32": "FIntProperty", "int": "FIntProperty", "float": "FFloatProperty", "double": "FDoubleProperty",
    "int64": "FInt64Property", "uint32": "FUInt32Property", "uint8": "FByteProperty",
}


def parse_enum(src, spec_end, specs):
    m = re.compile(r"\s*enum\s+(class\s+)?(\w+)\s*(?::\s*(\w+))?\s*\{").match(src.text, spec_end)
    if not m:
        raise src.error(spec_end, "UENUM() must be followed by an enum declaration")
    t = Type("enum", m.group(2), src, src.line_of(m.start(2)))
    t.enum_class = bool(m.group(1))
    t.specs = specs
    body_start = m.end() - 1
    body_end = matching(src.text, body_start, "{", "}")
    body = src.text[body_start + 1:body_end - 1]
    body = re.sub(r"UMETA\s*\([^)]*\)", "", body)
    for entry in split_top_level(body):
        name = entry.split("=")[0].strip()
        if not re.fullmatch(r"\w+", name):
            raise src.error(body_start, f"cannot read enumerator '{entry}'")
        t.enumerators.append(name)
    return t, body_end


def parse_type_decl(src, spec_end, kind, specs):
    pattern = re.compile(r"\s*(class|struct)\s+(?:(\w+_API)\s+)?(\w+)\s*(?:final\s*)?(?::\s*(?:public\s+)?(\w+))?\s*\{")
    m = pattern.match(src.text, spec_end)
    if not m:
        raise src.error(spec_end, f"{kind.upper()} markup must be followed by a {'class' if kind == 'class' else 'struct'} declaration")
    t = Type(kind, m.group(3), src, src.line_of(m.start(3)))
    t.api = bool(m.group(2))
    t.base = m.group(4)
    t.specs = specs
    body_start = m.end() - 1
    body_end = matching(src.text, body_start, "{", "}")
    if body_end < 0:
        raise src.error(body_start, f"unbalanced braces in {t.name}")
    t.body_text = src.raw[body_start:body_end]
    parse_body(src, t, body_start + 1, body_end - 1, "private" if m.group(1) == "class" else "public")
    if t.body_line is None and not t.has_spec("noexport"):
        raise src.error(m.start(3), f"{t.name} has no GENERATED_BODY()")
    return t, body_end


def parse_body(src, t, start, end, access):
    text = src.text
    i = start
    ctor_seen = {"initializer": False, "default": False}
    token = re.compile(r"\b(UPROPERTY|UFUNCTION|GENERATED_BODY|GENERATED_UCLASS_BODY|GENERATED_USTRUCT_BODY|public|protected|private)\b|[{;]")
    while i < end:
        m = token.search(text, i, end)
        if not m:
            break
        word = m.group(1)
        if m.group(0) == "{":
            # Skip nested bodies (inline functions, nested types).
            i = matching(text, m.start(), "{", "}")
            continue
        if m.group(0) == ";":
            decl = text[i:m.start()]
            check_constructor(t, decl, ctor_seen)
            i = m.end()
            continue
        if word in ("public", "protected", "private"):
            after = text[m.end():m.end() + 3].lstrip()
            if after.startswith(":") and not after.startswith("::"):
                access = word
                i = text.index(":", m.end()) + 1
            else:
                i = m.end()
            continue
        if word in ("GENERATED_BODY", "GENERATED_UCLASS_BODY", "GENERATED_USTRUCT_BODY"):
            t.body_line = src.line_of(m.start())
            close = matching(text, text.index("(", m.end()), "(", ")")
            i = close
            if t.kind == "class":
                access = "public" if word == "GENERATED_UCLASS_BODY" else "private"
                if word == "GENERATED_UCLASS_BODY":
                    ctor_seen["initializer"] = True
            continue
        # Check the pending text before a macro for a constructor declared with an inline body.
        open_paren = text.index("(", m.end())
        close = matching(text, open_paren, "(", ")")
        specs = parse_specifiers(text[open_paren + 1:close - 1])
        if word == "UPROPERTY":
            semi = text.index(";", close)
            t.properties.append(parse_property(src, t, text[close:semi], specs, close, access))
            i = semi + 1
        else:
            func, i = parse_function(src, t, close, specs, access)
            t.functions.append(func)
    # Constructors with inline bodies are found separately.
    for cm in re.finditer(r"(?<![\w~])" + t.name + r"\s*\(([^)]*)\)\s*(?::[^{;]*)?\{", src.text[start:end]):
        if "FObjectInitializer" in cm.group(1):
            ctor_seen["initializer"] = True
        elif not cm.group(1).strip():
            ctor_seen["default"] = True
    t.ctor_form = "initializer" if ctor_seen["initializer"] else "default"


def check_constructor(t, decl, ctor_seen):
    m = re.search(r"(?<![\w~])" + t.name + r"\s*\(([^)]*)\)", decl)
    if m and not re.search(r"\w\s+" + t.name + r"\s*\(", decl.replace("explicit", "")):
        if "FObjectInitializer" in m.group(1):
            ctor_seen["initializer"] = True
        elif not m.group(1).strip():
            ctor_seen["default"] = True


def normalise_type(cpp_type):
    cpp_type = re.sub(r"\s+", " ", cpp_type).strip()
    cpp_type = re.sub(r"^(class|struct|enum)\s+", "", cpp_type)
    cpp_type = re.sub(r"<\s*(class|struct)\s+", "<", cpp_type)
    cpp_type = re.sub(r"\s*\*", "*", cpp_type)
    cpp_type = re.sub(r"\s*<\s*", "<", cpp_type)
    cpp_type = re.sub(r"\s*>", ">", cpp_type)
    return cpp_type


def parse_property(src, t, decl, specs, offset, access):
    # Errors about the declaration point at it; errors about the markup point at the markup.
    markup_offset = offset
    offset += len(decl) - len(decl.lstrip())
    decl = decl.strip()
    decl = re.split(r"\s*=\s*|\s*\{", decl)[0].strip()
    bitfield = False
    bm = re.match(r"(.*\S)\s*:\s*1$", decl)
    if bm:
        decl = bm.group(1)
        bitfield = True
    array_dim = 1
    am = re.match(r"(.*\S)\s*\[\s*(\w+)\s*\]$", decl)
    if am:
        decl = am.group(1)
        array_dim = am.group(2)
    m = re.match(r"(.*?)(\w+)$", decl, re.S)
    if not m or not m.group(1).strip():
        raise src.error(offset, f"cannot read the property declaration '{decl}'")
    flags = []
    for key, value in specs:
        if key not in PROPERTY_SPECIFIERS:
            raise src.error(markup_offset, f"unknown property specifier '{key}' on {t.name}.{m.group(2)}")
        flags += PROPERTY_SPECIFIERS[key]
    if access == "protected":
        flags.append("CPF_Protected")
    return Property(m.group(2), normalise_type(m.group(1)), flags, src.line_of(offset), array_dim, bitfield)


def parse_function(src, t, start, specs, access):
    text = src.text
    paren = text.index("(", start)
    header = text[start:paren]
    close = matching(text, paren, "(", ")")
    params_text = text[paren + 1:close - 1]
    after = re.match(r"\s*((?:const|override|final|noexcept|\s)*)", text[close:])
    qualifiers = after.group(1)
    rest = close + after.end()
    if text[rest] == "{":
        end = matching(text, rest, "{", "}")
    elif text[rest] == ";":
        end = rest + 1
    elif text.startswith("=", rest):
        end = text.index(";", rest) + 1
    else:
        raise src.error(rest, f"cannot read the function declaration after '{header.strip()}'")
    hm = re.match(r"\s*(.*?)(\w+)\s*$", header, re.S)
    if not hm:
        raise src.error(start, "cannot read the function declaration")
    func = Function(hm.group(2), src.line_of(start))
    words = hm.group(1)
    func.is_virtual = bool(re.search(r"\bvirtual\b", words))
    func.is_static = bool(re.search(r"\bstatic\b", words))
    ret = re.sub(r"\b(virtual|static|inline|FORCEINLINE|\w+_API)\b", "", words)
    func.return_type = normalise_type(ret) or "void"
    func.is_const = "const" in qualifiers.split()
    func.access = access
    for key, value in specs:
        if key not in FUNCTION_SPECIFIERS:
            raise src.error(start, f"unknown function specifier '{key}' on {t.name}::{func.name}")
        func.flags += FUNCTION_SPECIFIERS[key]
        if key == "blueprintimplementableevent":
            func.is_event = True
        if key == "blueprintnativeevent":
            func.is_event = True
            func.is_native_event = True
    params_text = re.sub(r"UPARAM\s*\([^)]*\)", "", params_text)
    for p in split_top_level(params_text):
        p = p.split("=")[0].strip()
        pm = re.match(r"(.*?)(\w+)$", p, re.S)
        if not pm:
            raise src.error(start, f"cannot read parameter '{p}' of {func.name}")
        raw_type = pm.group(1).strip()
        flags = ["CPF_Parm"]
        is_ref = raw_type.endswith("&")
        is_const = bool(re.match(r"const\b", raw_type))
        base = normalise_type(re.sub(r"^const\s+", "", raw_type).rstrip("&").strip())
        if is_ref and is_const:
            flags += ["CPF_OutParm", "CPF_ReferenceParm", "CPF_ConstParm"]
        elif is_ref:
            flags += ["CPF_OutParm"]
        elif is_const:
            flags += ["CPF_ConstParm"]
        prop = Property(pm.group(2), base, flags, func.line)
        prop.is_ref = is_ref
        prop.is_const = is_const
        prop.decl_type = normalise_type(raw_type)
        func.params.append(prop)
    return func, end


def parse_header(path):
    src = Source(path)
    types = []
    marker = re.compile(r"\b(UCLASS|USTRUCT|UENUM)\s*\(")
    i = 0
    while True:
        m = marker.search(src.text, i)
        if not m:
            break
        # Skip the markup macros' own definitions.
        line_start = src.text.rfind("\n", 0, m.start()) + 1
        if src.text[line_start:m.start()].strip().startswith("#"):
            i = m.end()
            continue
        open_paren = m.end() - 1
        close = matching(src.text, open_paren, "(", ")")
        specs = parse_specifiers(src.text[open_paren + 1:close - 1])
        kind = {"UCLASS": "class", "USTRUCT": "struct", "UENUM": "enum"}[m.group(1)]
        if kind == "enum":
            t, i = parse_enum(src, close, specs)
        else:
            table = CLASS_SPECIFIERS if kind == "class" else STRUCT_SPECIFIERS
            for key, _ in specs:
                if key not in table:
                    raise src.error(m.start(), f"unknown {m.group(1)} specifier '{key}'")
            t, i = parse_type_decl(src, close, kind, specs)
        types.append(t)
    return src, types


# ---------------------------------------------------------------------------------------------
# Writing the code

def cpp_ident(text):
    return re.sub(r"\W", "_", text)


class Emitter:
    """Turns property types into the code that registers them."""

    def __init__(self, known_enums):
        self.known_enums = known_enums
        self.extern_classes = set()
        self.extern_structs = set()
        self.extern_enums = set()

    def class_ref(self, name):
        self.extern_classes.add(name)
        return f"Z_Construct_UClass_{name}_NoRegister()"

    def struct_ref(self, name):
        self.extern_structs.add(name)
        return f"StaticStruct<{name}>()"

    def enum_ref(self, name):
        self.extern_enums.add(name)
        return f"StaticEnum<{name}>()"

    def property(self, owner_expr, container, prop, flags_expr, offset_expr, setbit_name, src_path):
        """Returns a C++ expression that creates the property."""
        t = prop.cpp_type
        name = f'TEXT("{prop.name}")'
        if t == "bool" or prop.bitfield:
            native = "true" if t == "bool" else "false"
            return f"new FBoolProperty({owner_expr}, {name}, {flags_expr}, sizeof({container}), &{setbit_name}, {native})"
        if t in INTEGRAL:
            cls = INTEGRAL[t]
            if cls == "FByteProperty":
                return f"new FByteProperty({owner_expr}, {name}, {flags_expr}, {offset_expr})"
            return f"new {cls}({owner_expr}, {name}, {flags_expr}, {offset_expr})"
        m = re.fullmatch(r"TEnumAsByte<(\w+)>", t)
        if m:
            return f"new FByteProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, {self.enum_ref(m.group(1))})"
        if t in self.known_enums:
            return f"new FByteProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, {self.enum_ref(t)})"
        if t == "FName":
            return f"new FNameProperty({owner_expr}, {name}, {flags_expr}, {offset_expr})"
        if t == "FString":
            return f"new FStrProperty({owner_expr}, {name}, {flags_expr}, {offset_expr})"
        m = re.fullmatch(r"TSubclassOf<(\w+)>", t)
        if m:
            return f"new FClassProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, {self.class_ref(m.group(1))}, true)"
        if t in ("UClass*", "const UClass*"):
            return f"new FClassProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, {self.class_ref('UObject')}, false)"
        m = re.fullmatch(r"TWeakObjectPtr<(\w+)>", t)
        if m:
            return f"new FWeakObjectProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, {self.class_ref(m.group(1))})"
        m = re.fullmatch(r"(?:const )?([AU]\w+)\*", t)
        if m:
            return f"new FObjectProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, {self.class_ref(m.group(1))})"
        m = re.fullmatch(r"TArray<(.+)>", t)
        if m:
            inner_prop = Property(prop.name, normalise_type(m.group(1)), [], prop.line)
            inner_expr = self.property("nullptr", m.group(1), inner_prop, "CPF_None", "0",
                                       setbit_name + "_Inner", src_path)
            return (f"[&]() {{ FArrayProperty* Array = new FArrayProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}); "
                    f"Array->SetInner({inner_expr}); return Array; }}()")
        m = re.fullmatch(r"(F\w+)", t)
        if m:
            return (f"new FStructProperty({owner_expr}, {name}, {flags_expr}, {offset_expr}, int32(sizeof({t})), "
                    f"{self.struct_ref(t)})")
        raise MarkupError(src_path, prop.line, f"type '{t}' of '{prop.name}' cannot be reflected")

    def needs_setbit(self, prop):
        t = prop.cpp_type
        return t == "bool" or prop.bitfield

    def inner_bool(self, prop):
        m = re.fullmatch(r"TArray<(.+)>", prop.cpp_type)
        return m and normalise_type(m.group(1)) == "bool"

    def externs(self, own_classes, own_structs, own_enums):
        lines = []
        for c in sorted(self.extern_classes):
            lines.append(f"UClass* Z_Construct_UClass_{c}_NoRegister();")
        for s in sorted(self.extern_structs):
            lines.append(f"template <> UScriptStruct* StaticStruct<{s}>();")
        for e in sorted(self.extern_enums):
            lines.append(f"template <> UEnum* StaticEnum<{e}>();")
        return lines


def flags_expr(flags, enum_type, none):
    uniq = []
    for f in flags:
        if f not in uniq:
            uniq.append(f)
    if not uniq:
        return none
    if enum_type == "EPropertyFlags":
        return "(" + " | ".join(uniq) + ")"
    return f"{enum_type}(" + " | ".join(f"uint32({f})" for f in uniq) + ")"


def file_id(module, header):
    return f"{module}_{cpp_ident(os.path.basename(header))}"


def class_flags(t):
    flags = ["CLASS_Native"]
    for key, _ in t.specs:
        flags += CLASS_SPECIFIERS[key]
    if t.api and not t.has_spec("minimalapi"):
        flags.append("CLASS_RequiredAPI")
    return flags


def struct_flags(t):
    flags = ["STRUCT_Native"]
    for key, _ in t.specs:
        flags += STRUCT_SPECIFIERS[key]
    if t.api:
        flags.append("STRUCT_RequiredAPI")
    return flags


def function_flags(t, f):
    flags = ["FUNC_Native"] if not (f.is_event and not f.is_native_event) else []
    if not f.is_virtual and not f.is_event:
        flags.append("FUNC_Final")
    flags.append({"public": "FUNC_Public", "protected": "FUNC_Protected", "private": "FUNC_Private"}[f.access])
    flags += f.flags
    if f.is_event and f.is_native_event:
        flags.append("FUNC_Native")
    if any(getattr(p, "is_ref", False) for p in f.params):
        flags.append("FUNC_HasOutParms")
    types = [p.cpp_type for p in f.params] + [f.return_type]
    if any(re.sub(r"[&*]|const ", "", x).strip() in DEFAULTS_TYPES for x in types):
        flags.append("FUNC_HasDefaults")
    if f.is_const:
        flags.append("FUNC_Const")
    if f.is_static:
        flags.append("FUNC_Static")
    return flags


def parms_struct_name(t, f):
    return f"{t.registered_name}_event{f.name}_Parms"


def local_decl(p):
    """The thunk's local for a parameter: object pointers null, numbers zero, bools a 32-bit zero."""
    t = p.cpp_type
    var = f"Z_Param_{p.name}"
    if t == "bool":
        return f"uint32 {var} = 0;", f"!!{var}"
    if t in INTEGRAL or t.endswith("*"):
        return f"{t} {var} = {{}};", var
    m = re.fullmatch(r"TEnumAsByte<(\w+)>", t)
    if m:
        return f"uint8 {var} = 0;", f"{t}({var})"
    return f"{t} {var};", var


def generate_thunk(t, f):
    lines = [f"DEFINE_FUNCTION({t.name}::exec{f.name})", "{"]
    args = []
    for p in f.params:
        decl, use = local_decl(p)
        lines.append(f"\t{decl}")
        if getattr(p, "is_ref", False):
            lines.append(f"\t{p.cpp_type}& Z_Param_Out_{p.name} = Stack.StepCompiledInRef<{p.cpp_type}>(&Z_Param_{p.name});")
            args.append(f"Z_Param_Out_{p.name}")
        else:
            lines.append(f"\tStack.StepCompiledIn(&Z_Param_{p.name});")
            args.append(use)
    lines.append("\tStack.Finish();")
    call = f"P_THIS->{f.name}({', '.join(args)})"
    if f.is_static:
        call = f"{t.name}::{f.name}({', '.join(args)})"
    if f.is_native_event:
        call = call.replace(f"->{f.name}(", f"->{f.name}_Implementation(").replace(f"::{f.name}(", f"::{f.name}_Implementation(")
    if f.return_type == "void":
        lines.append("\t(void)Z_Param__Result;")
        lines.append(f"\t{call};")
    else:
        lines.append(f"\t*static_cast<{f.return_type}*>(Z_Param__Result) = {call};")
    lines.append("}")
    return lines


def generate_event_stub(t, f):
    """A Blueprint event called from native code: packs the arguments and raises it by name."""
    params = ", ".join(f"{p.decl_type} {p.name}" for p in f.params)
    const = " const" if f.is_const else ""
    lines = [f"{f.return_type} {t.name}::{f.name}({params}){const}", "{"]
    has_parms = f.params or f.return_type != "void"
    target = f"const_cast<{t.name}*>(this)" if f.is_const else "this"
    if has_parms:
        lines.append(f"\t{parms_struct_name(t, f)} Parms{{}};")
        for p in f.params:
            lines.append(f"\tParms.{p.name} = {p.name};")
        lines.append(f"\t{target}->ProcessEvent(FindFunctionChecked(FName(TEXT(\"{f.name}\"))), &Parms);")
        if f.return_type != "void":
            lines.append("\treturn Parms.ReturnValue;")
    else:
        lines.append(f"\t{target}->ProcessEvent(FindFunctionChecked(FName(TEXT(\"{f.name}\"))), nullptr);")
    lines.append("}")
    return lines


def generate_header_code(module, package, header, types, known_enums):
    fid = file_id(module, header)
    base = os.path.splitext(os.path.basename(header))[0]
    h = [f"// Generated from {os.path.basename(header)} by the header tool. Do not edit.",
         "#pragma once", "", '#include "UObject/ObjectMacros.h"', "",
         "class UClass;", "class UScriptStruct;", "class FObjectInitializer;", "",
         "#undef CURRENT_FILE_ID", f"#define CURRENT_FILE_ID {fid}", ""]
    emitter = Emitter(known_enums)
    cpp = [f"// Generated from {os.path.basename(header)} by the header tool. Do not edit.",
           '#pragma GCC diagnostic ignored "-Winvalid-offsetof"',
           '#include "UObject/GeneratedCppIncludes.h"']
    if all(t.has_spec("noexport") for t in types if t.kind == "struct") and not any(t.kind != "struct" for t in types):
        cpp.append('#include "CoreMinimal.h"')
    else:
        cpp.append(f'#include "{os.path.relpath(header, header_root(header))}"')
    cpp += ["", "@EXTERNS@", "", f"UPackage* Z_Construct_UPackage_{cpp_ident(package)}();", ""]

    own_classes = [t.name for t in types if t.kind == "class"]
    for t in types:
        if t.kind == "enum":
            cpp += generate_enum(package, t)
        elif t.kind == "struct":
            if not t.has_spec("noexport"):
                h += [f"#define {fid}_{t.body_line}_GENERATED_BODY \\",
                      "public: \\",
                      f"\tfriend struct Z_Construct_UScriptStruct_{t.name}_Statics; \\",
                      "\tstatic UScriptStruct* StaticStruct();", "",
                      f"struct {t.name};",
                      f"template <> UScriptStruct* StaticStruct<struct {t.name}>();", ""]
            cpp += generate_struct(package, t, emitter)
        else:
            h += generate_class_body(fid, t)
            cpp += generate_class(package, t, emitter)
    externs = emitter.externs(own_classes, [t.name for t in types if t.kind == "struct"], [t.name for t in types if t.kind == "enum"])
    cpp = [line if line != "@EXTERNS@" else "\n".join(externs) for line in cpp]
    return "\n".join(h) + "\n", "\n".join(cpp) + "\n"


def header_root(header):
    """The Public directory the header is included from."""
    d = os.path.dirname(os.path.abspath(header))
    while d and os.path.basename(d) != "Public":
        parent = os.path.dirname(d)
        if parent == d:
            return os.path.dirname(os.path.abspath(header))
        d = parent
    return d


def generate_enum(package, t):
    form = "UEnum::ECppForm::EnumClass" if t.enum_class else "UEnum::ECppForm::Regular"
    entries = ", ".join(f"{{FName(TEXT(\"{e}\")), int64({t.name}::{e})}}" for e in t.enumerators)
    fn = f"Z_Construct_UEnum_{cpp_ident(package)}_{t.name}"
    return [
        f"UEnum* {fn}()",
        "{",
        "\tstatic UEnum* ReturnEnum = nullptr;",
        "\tif (!ReturnEnum)",
        "\t{",
        f"\t\tUPackage* Outer = Z_Construct_UPackage_{cpp_ident(package)}();",
        f"\t\tReturnEnum = NewObject<UEnum>(Outer, UEnum::StaticClass(), FName(TEXT(\"{t.name}\")), RF_Public | RF_Transient | RF_MarkAsNative);",
        "\t\tReturnEnum->AddToRoot();",
        f"\t\tReturnEnum->SetEnums({{{entries}}}, {form});",
        f"\t\tReturnEnum->CppType = TEXT(\"{t.name}\");",
        "\t}",
        "\treturn ReturnEnum;",
        "}",
        f"template <> UEnum* StaticEnum<{t.name}>()",
        "{",
        f"\treturn {fn}();",
        "}",
        "",
    ]


def setbit_functions(owner_type, props, emitter, statics_prefix=""):
    lines = []
    for p in props:
        if emitter.needs_setbit(p):
            lines.append(f"\tstatic void NewProp_{p.name}_SetBit(void* Obj) __attribute__((no_sanitize_undefined)) "
                         f"{{ static_cast<{owner_type}*>(Obj)->{p.name} = true; }}")
        elif emitter.inner_bool(p):
            lines.append(f"\tstatic void NewProp_{p.name}_SetBit_Inner(void* Obj) {{ *static_cast<bool*>(Obj) = true; }}")
    return lines


def property_lines(owner_expr, container, props, emitter, src_path, statics):
    lines = []
    for p in props:
        if p.array_dim != 1:
            raise MarkupError(src_path, p.line, f"fixed-size array '{p.name}' cannot be reflected")
        expr = emitter.property(owner_expr, container, p, flags_expr(p.flags, "EPropertyFlags", "CPF_None"),
                                f"int32(offsetof({container}, {p.name}))", f"{statics}::NewProp_{p.name}_SetBit", src_path)
        lines.append(f"\t\t{expr};")
    return lines


def generate_struct(package, t, emitter):
    statics = f"Z_Construct_UScriptStruct_{t.name}_Statics"
    fn = f"Z_Construct_UScriptStruct_{t.name}"
    out = [f"struct {statics}", "{"]
    out += setbit_functions(t.name, t.properties, emitter)
    out += ["\tstatic void AddProperties([[maybe_unused]] UScriptStruct* Struct)", "\t{"]
    out += [line[1:] for line in property_lines("Struct", t.name, t.properties, emitter, t.source.path, statics)]
    out += ["\t}", "};", "",
            f"UScriptStruct* {fn}()",
            "{",
            "\tstatic UScriptStruct* ReturnStruct = nullptr;",
            "\tif (!ReturnStruct)",
            "\t{",
            f"\t\tUPackage* Outer = Z_Construct_UPackage_{cpp_ident(package)}();",
            f"\t\tReturnStruct = NewObject<UScriptStruct>(Outer, UScriptStruct::StaticClass(), FName(TEXT(\"{t.registered_name}\")), RF_Public | RF_Transient | RF_MarkAsNative);",
            "\t\tReturnStruct->AddToRoot();",
            f"\t\tReturnStruct->StructFlags = {flags_expr(struct_flags(t), 'EStructFlags', 'STRUCT_NoFlags')};",
            f"\t\tReturnStruct->SetPropertiesSize(int32(sizeof({t.name})), int32(alignof({t.name})));",
            f"\t\t{statics}::AddProperties(ReturnStruct);",
            "\t\tReturnStruct->PrepareCppStructOps();",
            "\t\tReturnStruct->StaticLink();",
            "\t}",
            "\treturn ReturnStruct;",
            "}",
            f"template <> UScriptStruct* StaticStruct<{t.name}>()",
            "{",
            f"\treturn {fn}();",
            "}"]
    if not t.has_spec("noexport"):
        out += [f"UScriptStruct* {t.name}::StaticStruct()", "{", f"\treturn {fn}();", "}"]
    out.append("")
    return out


def generate_class_body(fid, t):
    super_name = t.base if t.base else t.name
    lines = [f"#define {fid}_{t.body_line}_GENERATED_BODY \\",
             "public: \\",
             f"\ttypedef {super_name} Super; \\",
             f"\ttypedef {t.name} ThisClass; \\",
             "\tstatic UClass* GetPrivateStaticClass(); \\",
             "\tstatic UClass* StaticClass() { return GetPrivateStaticClass(); } \\",
             f"\tstatic void StaticRegisterNatives{t.name}(); \\",
             "\tstatic void __DefaultConstructor(const FObjectInitializer& X); \\",
             f"\tfriend struct Z_Construct_UClass_{t.name}_Statics; \\"]
    for f in t.functions:
        if not f.is_event or f.is_native_event:
            lines.append(f"\tDECLARE_FUNCTION(exec{f.name}); \\")
    lines.append("private:")
    lines.append("")
    lines.append(f"class {t.name};")
    lines.append(f"UClass* Z_Construct_UClass_{t.name}_NoRegister();")
    lines.append("")
    return lines


def generate_class(package, t, emitter):
    statics = f"Z_Construct_UClass_{t.name}_Statics"
    out = []
    natives = sorted([f for f in t.functions if not f.is_event or f.is_native_event], key=lambda f: f.name)
    # Parameter frames.
    for f in t.functions:
        if f.params or f.return_type != "void":
            out.append(f"struct {parms_struct_name(t, f)}")
            out.append("{")
            for p in f.params:
                out.append(f"\t{p.cpp_type} {p.name};")
            if f.return_type != "void":
                out.append(f"\t{f.return_type} ReturnValue;")
            out.append("};")
    out.append("")
    # Thunks and event stubs.
    for f in t.functions:
        if f.is_event and not f.is_native_event:
            out += generate_event_stub(t, f)
        else:
            out += generate_thunk(t, f)
        out.append("")
    # Native-function table, sorted by name.
    out.append(f"void {t.name}::StaticRegisterNatives{t.name}()")
    out.append("{")
    if natives:
        out.append("\tstatic const FNameNativePtrPair Funcs[] = {")
        for f in natives:
            out.append(f"\t\t{{\"{f.name}\", static_cast<FNativeFuncPtr>(&{t.name}::exec{f.name})}},")
        out.append("\t};")
        out.append(f"\tFNativeFunctionRegistrar::RegisterFunctions({t.name}::StaticClass(), Funcs, {len(natives)});")
    out.append("}")
    out.append("")
    # Constructor entry.
    ctor = f"{t.name}(X)" if t.ctor_form == "initializer" else f"{t.name}()"
    out += [f"void {t.name}::__DefaultConstructor(const FObjectInitializer& X)", "{"]
    if t.ctor_form != "initializer":
        out.append("\t(void)X;")
    out += [f"\tnew (static_cast<void*>(X.GetObj())) {ctor};", "}", ""]
    # Class lookup.
    config = t.spec_value("config")
    config_expr = f'TEXT("{config}")' if config else ("TEXT(\"Engine\")" if not t.base else "nullptr")
    super_fn = f"&{t.base}::StaticClass" if t.base else "nullptr"
    out += [f"UClass* {t.name}::GetPrivateStaticClass()",
            "{",
            "\tstatic UClass* PrivateStaticClass = nullptr;",
            "\tif (!PrivateStaticClass)",
            "\t{",
            f"\t\tGetPrivateStaticClassBody(TEXT(\"{package}\"), TEXT(\"{t.registered_name}\"), PrivateStaticClass,",
            f"\t\t\t&{t.name}::StaticRegisterNatives{t.name}, sizeof({t.name}), alignof({t.name}),",
            f"\t\t\t{flags_expr(class_flags(t), 'EClassFlags', 'CLASS_None')}, {config_expr},",
            f"\t\t\t&InternalConstructor<{t.name}>, {super_fn}, nullptr);",
            "\t}",
            "\treturn PrivateStaticClass;",
            "}",
            f"UClass* Z_Construct_UClass_{t.name}_NoRegister()",
            "{",
            f"\treturn {t.name}::StaticClass();",
            "}",
            ""]
    # Function records.
    for f in t.functions:
        fn = f"Z_Construct_UFunction_{t.name}_{f.name}"
        parms = parms_struct_name(t, f)
        has_parms = f.params or f.return_type != "void"
        out += [f"struct {fn}_Statics", "{"]
        params = list(f.params)
        if f.return_type != "void":
            ret = Property("ReturnValue", f.return_type, ["CPF_Parm", "CPF_OutParm", "CPF_ReturnParm"], f.line)
            params.append(ret)
        out += setbit_functions(parms, params, emitter)
        out += ["};", f"UFunction* {fn}()", "{",
                "\tstatic UFunction* ReturnFunction = nullptr;",
                "\tif (!ReturnFunction)",
                "\t{",
                f"\t\tUObject* Outer = Z_Construct_UClass_{t.name}_NoRegister();",
                f"\t\tReturnFunction = NewObject<UFunction>(Outer, UFunction::StaticClass(), FName(TEXT(\"{f.name}\")), RF_Public | RF_Transient | RF_MarkAsNative);",
                "\t\tReturnFunction->AddToRoot();",
                f"\t\tReturnFunction->FunctionFlags = {flags_expr(function_flags(t, f), 'EFunctionFlags', 'FUNC_None')};"]
        if has_parms:
            out.append(f"\t\tReturnFunction->SetPropertiesSize(int32(sizeof({parms})), int32(alignof({parms})));")
            out += property_lines("ReturnFunction", parms, params, emitter, t.source.path, f"{fn}_Statics")
        out += ["\t\tReturnFunction->Bind();", "\t\tReturnFunction->StaticLink();", "\t}", "\treturn ReturnFunction;", "}", ""]
    # Class construction entry.
    out += [f"struct {statics}", "{"]
    out += setbit_functions(t.name, t.properties, emitter)
    out += ["\tstatic void AddProperties([[maybe_unused]] UClass* Class)", "\t{"]
    out += [line[1:] for line in property_lines("Class", t.name, t.properties, emitter, t.source.path, statics)]
    out += ["\t}", "};",
            f"UClass* Z_Construct_UClass_{t.name}()",
            "{",
            "\tstatic UClass* OuterClass = nullptr;",
            "\tif (!OuterClass)",
            "\t{"]
    if t.base:
        out.append(f"\t\tZ_Construct_UClass_{t.base}();")
    out += [f"\t\tZ_Construct_UPackage_{cpp_ident(package)}();",
            f"\t\tOuterClass = {t.name}::StaticClass();"]
    for f in sorted(t.functions, key=lambda f: f.name):
        out.append(f"\t\tOuterClass->AddFunctionToFunctionMap(Z_Construct_UFunction_{t.name}_{f.name}(), FName(TEXT(\"{f.name}\")));")
    out += [f"\t\t{statics}::AddProperties(OuterClass);",
            "\t\tOuterClass->StaticLink();",
            "\t}",
            "\treturn OuterClass;",
            "}",
            ""]
    if t.base:
        emitter.extern_classes.add(t.base)
        out.insert(0, f"UClass* Z_Construct_UClass_{t.base}();")
    return out


def generate_init(module, package, all_types, headers, checksum_decl, checksum_body):
    classes = sorted([t for t in all_types if t.kind == "class"], key=lambda t: t.name)
    structs = sorted([t for t in all_types if t.kind == "struct"], key=lambda t: t.name)
    enums = sorted([t for t in all_types if t.kind == "enum"], key=lambda t: t.name)
    pid = cpp_ident(package)
    out = [f"// Generated registration of module {module} by the header tool. Do not edit.",
           '#pragma GCC diagnostic ignored "-Winvalid-offsetof"',
           '#include "UObject/GeneratedCppIncludes.h"',
           '#include "CoreMinimal.h"']
    for h in headers:
        if not all(t.has_spec("noexport") for t in all_types if t.source.path == h and t.kind == "struct") or \
                any(t.kind != "struct" for t in all_types if t.source.path == h):
            out.append(f'#include "{os.path.relpath(h, header_root(h))}"')
    out.append("")
    for t in classes:
        out.append(f"UClass* Z_Construct_UClass_{t.name}();")
    for t in structs:
        out.append(f"UScriptStruct* Z_Construct_UScriptStruct_{t.name}();")
    for t in enums:
        out.append(f"UEnum* Z_Construct_UEnum_{pid}_{t.name}();")
    out += ["",
            f"UPackage* Z_Construct_UPackage_{pid}()",
            "{",
            "\tstatic UPackage* ReturnPackage = nullptr;",
            "\tif (!ReturnPackage)",
            "\t{",
            f"\t\tReturnPackage = CreatePackage(nullptr, TEXT(\"{package}\"));",
            "\t\tReturnPackage->AddToRoot();",
            "\t\tReturnPackage->PackageFlags |= PKG_CompiledIn;",
            f"\t\tReturnPackage->DeclarationsCRC = 0x{checksum_decl:08X}u;",
            f"\t\tReturnPackage->BodiesCRC = 0x{checksum_body:08X}u;",
            "\t}",
            "\treturn ReturnPackage;",
            "}",
            "",
            "// Static registration, in order: class infos, struct operations, enums, structs, classes.",
            "namespace", "{"]
    for t in classes:
        crc = zlib.crc32(t.body_text.encode()) & 0xFFFFFFFF
        out.append(f"FClassCompiledInDeferRecord Z_ClassInfo_{t.name}(TEXT(\"{t.name}\"), sizeof({t.name}), 0x{crc:08X}u);")
    for t in structs:
        out += [f"struct FScriptStruct_{module}_StaticRegisterNatives{t.name}",
                "{",
                f"\tFScriptStruct_{module}_StaticRegisterNatives{t.name}()",
                "\t{",
                f"\t\tUScriptStruct::DeferCppStructOps(FName(TEXT(\"{t.registered_name}\")), new UScriptStruct::TCppStructOps<{t.name}>());",
                "\t}",
                f"}} ScriptStruct_{module}_StaticRegisterNatives{t.name};"]
    for t in enums:
        out.append(f"FCompiledInDeferEnum Z_CompiledInDeferEnum_{t.name}(Z_Construct_UEnum_{pid}_{t.name}, TEXT(\"{package}\"), TEXT(\"{t.name}\"));")
    for t in structs:
        out.append(f"FCompiledInDeferStruct Z_CompiledInDeferStruct_{t.name}(Z_Construct_UScriptStruct_{t.name}, TEXT(\"{package}\"), TEXT(\"{t.registered_name}\"));")
    for t in classes:
        out.append(f"FCompiledInDefer Z_CompiledInDefer_{t.name}(Z_Construct_UClass_{t.name}, &{t.name}::StaticClass, TEXT(\"{package}\"), TEXT(\"{t.name}\"));")
    out += ["}", ""]
    return "\n".join(out) + "\n"


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("headers", nargs="*")
    args = parser.parse_args()
    try:
        parsed = []
        for h in args.headers:
            src, types = parse_header(h)
            parsed.append((h, src, types))
        all_types = [t for _, _, types in parsed for t in types]
        for t in all_types:
            # The object base below UObject is the object system's own, not a reflected class.
            if t.name == "UObject":
                t.base = None
        known_enums = {t.name for t in all_types if t.kind == "enum"}
        for t in all_types:
            if t.kind == "class" and not t.base and t.name != "UObject":
                raise MarkupError(t.source.path, t.line, f"class {t.name} must derive from a reflected class")
        decl_crc = 0
        body_crc = 0
        for h, src, types in parsed:
            header_text, cpp_text = generate_header_code(args.module, args.package, h, types, known_enums)
            base = os.path.splitext(os.path.basename(h))[0]
            write_if_changed(os.path.join(args.out, "Inc", base + ".generated.h"), header_text)
            write_if_changed(os.path.join(args.out, "Src", base + ".gen.cpp"), cpp_text)
            decl_crc = zlib.crc32(src.raw.encode(), decl_crc)
            body_crc = zlib.crc32(cpp_text.encode(), body_crc)
        init = generate_init(args.module, args.package, all_types, args.headers, decl_crc & 0xFFFFFFFF, body_crc & 0xFFFFFFFF)
        write_if_changed(os.path.join(args.out, "Src", args.module + ".init.gen.cpp"), init)
    except MarkupError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
