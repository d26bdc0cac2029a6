/*
 * Describes reflected classes, structs and enums as JSON and lists the ones that are loaded.
 * Describe picks a builder by the type's kind, and the builders share helpers that turn flag words
 * into names and properties into entries, with default values taken through FPropertyJson::Export.
 * Properties and functions cover only what a type declares itself, so a reader follows the "super"
 * name to find inherited ones.
 */
#include "TypeDescription.h"

#include "PropertyJson.h"
#include "UObject/UObjectIterator.h"

#include <algorithm>

using nlohmann::ordered_json;

namespace
{
template <typename TFlags>
struct FFlagName
{
	TFlags Flag;
	const char* Name;
};

// Names come out in table order, and a set bit without a row is left out silently. CLASS_Config |
// CLASS_Abstract gives ["Abstract", "Config"] because Abstract has the earlier row; zero gives an
// empty array, not null. Flags are widened to uint64 so that one template serves the narrower flag
// types and the 64-bit property flags.
template <typename TFlags, SIZE_T N>
ordered_json NamesOf(uint64 Flags, const FFlagName<TFlags> (&Table)[N])
{
	ordered_json Names = ordered_json::array();
	for (const FFlagName<TFlags>& Entry : Table)
	{
		if (Flags & uint64(Entry.Flag))
		{
			Names.push_back(Entry.Name);
		}
	}
	return Names;
}

// Rows are typed by their flag enum, so a property flag put in this table by mistake does not
// compile.
const FFlagName<EClassFlags> ClassFlagTable[] = {
	{CLASS_Abstract, "Abstract"}, {CLASS_DefaultConfig, "DefaultConfig"}, {CLASS_Config, "Config"},
	{CLASS_Transient, "Transient"}, {CLASS_Native, "Native"}, {CLASS_NoExport, "NoExport"},
	{CLASS_NotPlaceable, "NotPlaceable"}, {CLASS_PerObjectConfig, "PerObjectConfig"}, {CLASS_EditInlineNew, "EditInlineNew"},
	{CLASS_CollapseCategories, "CollapseCategories"}, {CLASS_Interface, "Interface"}, {CLASS_Const, "Const"},
	{CLASS_MinimalAPI, "MinimalAPI"}, {CLASS_RequiredAPI, "RequiredAPI"}, {CLASS_DefaultToInstanced, "DefaultToInstanced"},
	{CLASS_HasInstancedReference, "HasInstancedReference"}, {CLASS_Hidden, "Hidden"}, {CLASS_Deprecated, "Deprecated"},
	{CLASS_HideDropDown, "HideDropDown"}, {CLASS_GlobalUserConfig, "GlobalUserConfig"}, {CLASS_Intrinsic, "Intrinsic"},
	{CLASS_Constructed, "Constructed"},
};

const FFlagName<EStructFlags> StructFlagTable[] = {
	{STRUCT_Native, "Native"}, {STRUCT_IdenticalNative, "IdenticalNative"}, {STRUCT_HasInstancedReference, "HasInstancedReference"},
	{STRUCT_NoExport, "NoExport"}, {STRUCT_Atomic, "Atomic"}, {STRUCT_Immutable, "Immutable"}, {STRUCT_RequiredAPI, "RequiredAPI"},
	{STRUCT_CopyNative, "CopyNative"}, {STRUCT_IsPlainOldData, "IsPlainOldData"}, {STRUCT_NoDestructor, "NoDestructor"},
	{STRUCT_ZeroConstructor, "ZeroConstructor"},
};

const FFlagName<EPropertyFlags> PropertyFlagTable[] = {
	{CPF_Edit, "Edit"}, {CPF_ConstParm, "ConstParm"}, {CPF_BlueprintVisible, "BlueprintVisible"},
	{CPF_ExportObject, "ExportObject"}, {CPF_BlueprintReadOnly, "BlueprintReadOnly"}, {CPF_Net, "Net"},
	{CPF_EditFixedSize, "EditFixedSize"}, {CPF_Parm, "Parm"}, {CPF_OutParm, "OutParm"}, {CPF_ZeroConstructor, "ZeroConstructor"},
	{CPF_ReturnParm, "ReturnParm"}, {CPF_DisableEditOnTemplate, "DisableEditOnTemplate"}, {CPF_Transient, "Transient"},
	{CPF_Config, "Config"}, {CPF_DisableEditOnInstance, "DisableEditOnInstance"}, {CPF_EditConst, "EditConst"},
	{CPF_GlobalConfig, "GlobalConfig"}, {CPF_InstancedReference, "InstancedReference"}, {CPF_DuplicateTransient, "DuplicateTransient"},
	{CPF_SaveGame, "SaveGame"}, {CPF_NoClear, "NoClear"}, {CPF_ReferenceParm, "ReferenceParm"},
	{CPF_BlueprintAssignable, "BlueprintAssignable"}, {CPF_RepSkip, "RepSkip"}, {CPF_RepNotify, "RepNotify"}, {CPF_Interp, "Interp"},
	{CPF_NonTransactional, "NonTransactional"}, {CPF_ContainsInstancedReference, "ContainsInstancedReference"},
	{CPF_SimpleDisplay, "SimpleDisplay"}, {CPF_AdvancedDisplay, "AdvancedDisplay"}, {CPF_Protected, "Protected"},
	{CPF_BlueprintCallable, "BlueprintCallable"}, {CPF_ExposeOnSpawn, "ExposeOnSpawn"}, {CPF_PersistentInstance, "PersistentInstance"},
};

const FFlagName<EFunctionFlags> FunctionFlagTable[] = {
	{FUNC_Final, "Final"}, {FUNC_BlueprintAuthorityOnly, "BlueprintAuthorityOnly"}, {FUNC_BlueprintCosmetic, "BlueprintCosmetic"},
	{FUNC_Net, "Net"}, {FUNC_Exec, "Exec"}, {FUNC_Native, "Native"}, {FUNC_Event, "Event"}, {FUNC_Static, "Static"},
	{FUNC_Public, "Public"}, {FUNC_Private, "Private"}, {FUNC_Protected, "Protected"}, {FUNC_HasOutParms, "HasOutParms"},
	{FUNC_HasDefaults, "HasDefaults"}, {FUNC_BlueprintCallable, "BlueprintCallable"}, {FUNC_BlueprintEvent, "BlueprintEvent"},
	{FUNC_BlueprintPure, "BlueprintPure"}, {FUNC_Const, "Const"},
};

// Defaults must point to a live instance of Struct or be null, in which case each default is
// written as null. Export copies the values into the JSON, so the instance may be destroyed once
// this returns. ChildProperties holds only the struct's own fields, unlike the iterator in
// ExportStruct.
ordered_json DescribeProperties(const UStruct* Struct, const void* Defaults)
{
	ordered_json Properties = ordered_json::array();
	for (FProperty* Property = Struct->ChildProperties; Property; Property = Property->Next)
	{
		ordered_json Entry;
		Entry["name"] = Property->GetName().ToStdString();
		Entry["type"] = Property->GetCPPType().ToStdString();
		Entry["flags"] = TypeDescription::PropertyFlagNames(Property->PropertyFlags);
		Entry["default"] = Defaults ? FPropertyJson::Export(Property, Property->ContainerPtrToValuePtr(Defaults)) : ordered_json(nullptr);
		Properties.push_back(Entry);
	}
	return Properties;
}

ordered_json DescribeFunctions(const UClass* Class)
{
	ordered_json Functions = ordered_json::array();
	for (const UFunction* Function : Class->GetOwnFunctions())
	{
		ordered_json Params = ordered_json::array();
		// The return value is part of this list and can be told from the parameters by its
		// ReturnParm flag.
		for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
		{
			// Nested braces become a JSON object only while each inner list is a pair that starts
			// with a string. An entry that broke this pattern would turn the whole thing into an
			// array of arrays.
			Params.push_back({{"name", Param->GetName().ToStdString()}, {"type", Param->GetCPPType().ToStdString()},
				{"flags", TypeDescription::PropertyFlagNames(Param->PropertyFlags)}});
		}
		Functions.push_back({{"name", Function->GetName().ToStdString()}, {"flags", TypeDescription::FunctionFlagNames(Function->FunctionFlags)},
			{"params", Params}});
	}
	return Functions;
}

// Classes, structs and enums all get the properties, functions and enumerators keys, empty where
// they do not apply, so a reader can use them without checking the kind first.
ordered_json DescribeClass(UClass* Class)
{
	ordered_json Out;
	Out["name"] = Class->GetName().ToStdString();
	Out["path"] = Class->GetPathName().ToStdString();
	Out["kind"] = "class";
	Out["super"] = Class->GetSuperClass() ? ordered_json(Class->GetSuperClass()->GetName().ToStdString()) : ordered_json(nullptr);
	Out["classFlags"] = TypeDescription::ClassFlagNames(Class->ClassFlags);
	Out["configName"] = Class->ClassConfigName.ToString().ToStdString();
	// The class default object supplies the defaults, the values a new instance starts from.
	Out["properties"] = DescribeProperties(Class, Class->GetDefaultObject());
	Out["functions"] = DescribeFunctions(Class);
	Out["enumerators"] = ordered_json::array();
	return Out;
}

ordered_json DescribeStruct(UScriptStruct* Struct)
{
	ordered_json Out;
	Out["name"] = Struct->GetName().ToStdString();
	Out["path"] = Struct->GetPathName().ToStdString();
	Out["kind"] = "struct";
	Out["super"] = Struct->GetSuperStruct() ? ordered_json(Struct->GetSuperStruct()->GetName().ToStdString()) : ordered_json(nullptr);
	Out["structFlags"] = TypeDescription::StructFlagNames(Struct->StructFlags);
	// A struct has no default object, so a temporary instance is built in a byte buffer and
	// described there. Zeroing first gives a defined value to fields that initialisation does not
	// set. DestroyStruct must run after the description and before the buffer goes away, because
	// the byte array frees only its own bytes, not the strings or arrays that the fields own.
	TArray<uint8> Defaults;
	Defaults.AddZeroed(Struct->GetStructureSize());
	Struct->InitializeStruct(Defaults.GetData());
	Out["properties"] = DescribeProperties(Struct, Defaults.GetData());
	Struct->DestroyStruct(Defaults.GetData());
	Out["functions"] = ordered_json::array();
	Out["enumerators"] = ordered_json::array();
	return Out;
}

ordered_json DescribeEnum(UEnum* Enum)
{
	ordered_json Out;
	Out["name"] = Enum->GetName().ToStdString();
	Out["path"] = Enum->GetPathName().ToStdString();
	Out["kind"] = "enum";
	Out["super"] = nullptr;
	Out["properties"] = ordered_json::array();
	Out["functions"] = ordered_json::array();
	ordered_json Enumerators = ordered_json::array();
	for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
	{
		Enumerators.push_back({{"name", Enum->GetNameStringByIndex(Index).ToStdString()}, {"value", Enum->GetValueByIndex(Index)}});
	}
	Out["enumerators"] = Enumerators;
	return Out;
}
}

namespace TypeDescription
{
ordered_json ClassFlagNames(EClassFlags Flags)
{
	return NamesOf(uint64(Flags), ClassFlagTable);
}

ordered_json StructFlagNames(EStructFlags Flags)
{
	return NamesOf(uint64(Flags), StructFlagTable);
}

ordered_json PropertyFlagNames(EPropertyFlags Flags)
{
	return NamesOf(uint64(Flags), PropertyFlagTable);
}

ordered_json FunctionFlagNames(EFunctionFlags Flags)
{
	return NamesOf(uint64(Flags), FunctionFlagTable);
}

// A null Type, or a field of another kind such as a function, matches none of the casts and gives
// null.
ordered_json Describe(UField* Type)
{
	if (UClass* Class = Cast<UClass>(Type))
	{
		return DescribeClass(Class);
	}
	if (UScriptStruct* Struct = Cast<UScriptStruct>(Type))
	{
		return DescribeStruct(Struct);
	}
	if (UEnum* Enum = Cast<UEnum>(Type))
	{
		return DescribeEnum(Enum);
	}
	return nullptr;
}

TArray<FString> ListTypes()
{
	TArray<FString> Lines;
	for (TObjectIterator<UField> It; It; ++It)
	{
		// Functions are UField objects too; they get no kind here and are skipped.
		const TCHAR* Kind = It->IsA(UClass::StaticClass()) ? TEXT("class") : It->IsA(UScriptStruct::StaticClass()) ? TEXT("struct") : It->IsA(UEnum::StaticClass()) ? TEXT("enum") : nullptr;
		if (Kind)
		{
			Lines.Add(FString(Kind) + TEXT(" ") + It->GetPathName());
		}
	}
	// Sorting makes the result independent of the order in which objects are iterated. Since each
	// line begins with its kind, classes come first, then enums, then structs, with each group
	// ordered by path.
	std::sort(Lines.begin(), Lines.end(), [](const FString& A, const FString& B) { return A.Compare(B) < 0; });
	return Lines;
}
}
