/*
 * Supplies the vocabulary that the reflection classes and the generated code share: the markup
 * macros, the signature of native thunks and the flag sets for objects, classes, properties,
 * functions, structs and packages. Markup passes through the header tool, whose output defines the
 * body macros that GENERATED_BODY names and the StaticStruct and StaticEnum specialisations. The
 * flags are single bits meant to be combined with OR, and the typed operators beside the enums
 * keep such combinations in their own type.
 */
#pragma once

#include "HAL/Platform.h"

// Reflection markup. The header tool reads these; to the compiler they are empty, except
// GENERATED_BODY, which expands to the body the tool wrote for that line of that header.
#define UCLASS(...)
// The variadic form accepts any specifier list and discards it, so words such as EditAnywhere need
// no definition for the compiler.
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UPARAM(...)
#define UMETA(...)
#define UINTERFACE(...)

// The operands of ## are pasted unexpanded, so this macro must receive arguments that are already
// expanded.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
// The extra step expands CURRENT_FILE_ID and __LINE__ first; pasting at once would join those
// literal words into one useless name.
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
// Gives the same expansion as GENERATED_BODY and drops its arguments; __LINE__ is still the line
// where this macro is written.
#define GENERATED_UCLASS_BODY(...) GENERATED_BODY()
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

// Forward declarations are enough, as the types are used here only through pointers and
// references. Including Object.h instead would be circular, since it includes this header.
class UObject;
class UScriptStruct;
class UEnum;
struct FFrame;

// The reflection object of a registered struct or enumeration type; generated code defines one
// specialisation per reflected type.
template <typename T>
UScriptStruct* StaticStruct();
// There is no general definition, so a call for a type without a generated specialisation compiles
// and then fails at link time.
template <typename T>
UEnum* StaticEnum();

#define RESULT_PARAM Z_Param__Result
// The pointer is const but what it points to is not: a thunk writes its result through it instead
// of returning it, so thunks of every result type fit the one FNativeFuncPtr signature.
#define RESULT_DECL void* const RESULT_PARAM
#define DECLARE_FUNCTION(func) void func(FFrame& Stack, RESULT_DECL)
// The expansion is that of DECLARE_FUNCTION, but here the name is given with its class:
// DEFINE_FUNCTION(UFoo::execBar) becomes void UFoo::execBar(FFrame& Stack, void* const
// Z_Param__Result).
#define DEFINE_FUNCTION(func) void func(FFrame& Stack, RESULT_DECL)
// Thunks run as members of the target object, so this already is that object.
#define P_THIS this

// A native exec thunk: runs as a member of the object the call targets.
typedef void (UObject::*FNativeFuncPtr)(FFrame& Stack, RESULT_DECL);

// Bits 0 to 26 are taken without a gap, which leaves 27 to 31 for new flags.
enum EObjectFlags : uint32
{
	RF_NoFlags = 0,
	RF_Public = 1u << 0,
	RF_Standalone = 1u << 1,
	RF_MarkAsNative = 1u << 2,
	RF_Transactional = 1u << 3,
	// This bit or RF_ArchetypeObject is enough for UObject::IsTemplate to answer true.
	RF_ClassDefaultObject = 1u << 4,
	RF_ArchetypeObject = 1u << 5,
	RF_Transient = 1u << 6,
	RF_MarkAsRootSet = 1u << 7,
	RF_TagGarbageTemp = 1u << 8,
	RF_NeedInitialization = 1u << 9,
	RF_NeedLoad = 1u << 10,
	RF_KeepForCooker = 1u << 11,
	RF_NeedPostLoad = 1u << 12,
	RF_NeedPostLoadSubobjects = 1u << 13,
	RF_NewerVersionExists = 1u << 14,
	RF_BeginDestroyed = 1u << 15,
	RF_FinishDestroyed = 1u << 16,
	RF_BeingRegenerated = 1u << 17,
	RF_DefaultSubObject = 1u << 18,
	RF_WasLoaded = 1u << 19,
	RF_TextExportTransient = 1u << 20,
	RF_LoadCompleted = 1u << 21,
	RF_InheritableComponentTemplate = 1u << 22,
	RF_DuplicateTransient = 1u << 23,
	RF_StrongRefOnFrame = 1u << 24,
	RF_NonPIEDuplicateTransient = 1u << 25,
	RF_Dynamic = 1u << 26,
};
// OR on a plain enum yields an integer that C++ won't convert back implicitly; this overload keeps
// the type. Being constexpr, it also works in constant initialisers.
constexpr EObjectFlags operator|(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) | uint32(B)); }
constexpr EObjectFlags operator&(EObjectFlags A, EObjectFlags B) { return EObjectFlags(uint32(A) & uint32(B)); }
// The result also sets the bits that no flag uses, so it serves as a mask for clearing, as in
// Flags &= ~RF_NeedLoad, and not as a set of flags.
constexpr EObjectFlags operator~(EObjectFlags A) { return EObjectFlags(~uint32(A)); }
inline EObjectFlags& operator|=(EObjectFlags& A, EObjectFlags B) { return A = A | B; }
inline EObjectFlags& operator&=(EObjectFlags& A, EObjectFlags B) { return A = A & B; }

// Flags kept in the object table beside each object.
enum class EInternalObjectFlags : uint32
{
	// A scoped enum with no operators declared beside it, so combining or testing these values
	// takes a cast to uint32.
	None = 0,
	// No RF_ flag stands for this state, so an object's own flags can't reveal it;
	// UObject::IsPendingKill is the question to ask.
	PendingKill = 1u << 29,
	RootSet = 1u << 30,
	Unreachable = 1u << 28,
	Native = 1u << 25,
};

// The top bit is in use, so the underlying type has to stay an unsigned 32-bit one. The values
// 0x20, 0x800 and 0x20000 are unassigned.
enum EClassFlags : uint32
{
	CLASS_None = 0,
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Parsed = 0x00000010u,
	CLASS_AdvancedDisplay = 0x00000040u,
	CLASS_Native = 0x00000080u,
	CLASS_NoExport = 0x00000100u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_CustomConstructor = 0x00008000u,
	CLASS_Const = 0x00010000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	CLASS_NewerVersionExists = 0x80000000u,
};
constexpr EClassFlags operator|(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) | uint32(B)); }
// Masking with CLASS_Inherit picks what a subclass receives: a base with CLASS_Abstract,
// CLASS_Config and CLASS_Native has 0x85, and the mask leaves 0x4, CLASS_Config alone.
constexpr EClassFlags operator&(EClassFlags A, EClassFlags B) { return EClassFlags(uint32(A) & uint32(B)); }
inline EClassFlags& operator|=(EClassFlags& A, EClassFlags B) { return A = A | B; }

// Flags a class takes from its base class unchanged.
constexpr EClassFlags CLASS_Inherit = EClassFlags(CLASS_Transient | CLASS_DefaultConfig | CLASS_Config |
	CLASS_PerObjectConfig | CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const |
	CLASS_HasInstancedReference | CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig |
	CLASS_EditInlineNew);

// A plain 64-bit integer and not an enum: the built-in operators work without overloads, but the
// compiler also accepts any other integer, including a flag from another set.
typedef uint64 EPropertyFlags;
constexpr EPropertyFlags CPF_None = 0;
constexpr EPropertyFlags CPF_Edit = 0x0000000000000001ull;
constexpr EPropertyFlags CPF_ConstParm = 0x0000000000000002ull;
constexpr EPropertyFlags CPF_BlueprintVisible = 0x0000000000000004ull;
constexpr EPropertyFlags CPF_ExportObject = 0x0000000000000008ull;
constexpr EPropertyFlags CPF_BlueprintReadOnly = 0x0000000000000010ull;
constexpr EPropertyFlags CPF_Net = 0x0000000000000020ull;
constexpr EPropertyFlags CPF_EditFixedSize = 0x0000000000000040ull;
constexpr EPropertyFlags CPF_Parm = 0x0000000000000080ull;
constexpr EPropertyFlags CPF_OutParm = 0x0000000000000100ull;
constexpr EPropertyFlags CPF_ZeroConstructor = 0x0000000000000200ull;
constexpr EPropertyFlags CPF_ReturnParm = 0x0000000000000400ull;
constexpr EPropertyFlags CPF_DisableEditOnTemplate = 0x0000000000000800ull;
constexpr EPropertyFlags CPF_Transient = 0x0000000000002000ull;
constexpr EPropertyFlags CPF_Config = 0x0000000000004000ull;
constexpr EPropertyFlags CPF_DisableEditOnInstance = 0x0000000000010000ull;
constexpr EPropertyFlags CPF_EditConst = 0x0000000000020000ull;
constexpr EPropertyFlags CPF_GlobalConfig = 0x0000000000040000ull;
// FProperty::ContainsInstancedObjectProperty tests this bit by default;
// CPF_ContainsInstancedReference is a separate bit which that test doesn't look at.
constexpr EPropertyFlags CPF_InstancedReference = 0x0000000000080000ull;
constexpr EPropertyFlags CPF_DuplicateTransient = 0x0000000000200000ull;
constexpr EPropertyFlags CPF_SubobjectReference = 0x0000000000400000ull;
constexpr EPropertyFlags CPF_SaveGame = 0x0000000001000000ull;
constexpr EPropertyFlags CPF_NoClear = 0x0000000002000000ull;
constexpr EPropertyFlags CPF_ReferenceParm = 0x0000000008000000ull;
constexpr EPropertyFlags CPF_BlueprintAssignable = 0x0000000010000000ull;
constexpr EPropertyFlags CPF_Deprecated = 0x0000000020000000ull;
constexpr EPropertyFlags CPF_IsPlainOldData = 0x0000000040000000ull;
constexpr EPropertyFlags CPF_RepSkip = 0x0000000080000000ull;
// The first flag above bit 31. Holding property flags in a 32-bit variable would silently drop
// this one and those after it.
constexpr EPropertyFlags CPF_RepNotify = 0x0000000100000000ull;
constexpr EPropertyFlags CPF_Interp = 0x0000000200000000ull;
constexpr EPropertyFlags CPF_NonTransactional = 0x0000000400000000ull;
constexpr EPropertyFlags CPF_EditorOnly = 0x0000000800000000ull;
constexpr EPropertyFlags CPF_NoDestructor = 0x0000001000000000ull;
constexpr EPropertyFlags CPF_AutoWeak = 0x0000004000000000ull;
constexpr EPropertyFlags CPF_ContainsInstancedReference = 0x0000008000000000ull;
constexpr EPropertyFlags CPF_AssetRegistrySearchable = 0x0000010000000000ull;
constexpr EPropertyFlags CPF_SimpleDisplay = 0x0000020000000000ull;
constexpr EPropertyFlags CPF_AdvancedDisplay = 0x0000040000000000ull;
constexpr EPropertyFlags CPF_Protected = 0x0000080000000000ull;
constexpr EPropertyFlags CPF_BlueprintCallable = 0x0000100000000000ull;
constexpr EPropertyFlags CPF_BlueprintAuthorityOnly = 0x0000200000000000ull;
constexpr EPropertyFlags CPF_TextExportTransient = 0x0000400000000000ull;
constexpr EPropertyFlags CPF_NonPIEDuplicateTransient = 0x0000800000000000ull;
constexpr EPropertyFlags CPF_ExposeOnSpawn = 0x0001000000000000ull;
constexpr EPropertyFlags CPF_PersistentInstance = 0x0002000000000000ull;
constexpr EPropertyFlags CPF_UObjectWrapper = 0x0004000000000000ull;
constexpr EPropertyFlags CPF_HasGetValueTypeHash = 0x0008000000000000ull;
constexpr EPropertyFlags CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull;
constexpr EPropertyFlags CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull;
constexpr EPropertyFlags CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull;

enum EFunctionFlags : uint32
{
	// As an argument it makes the two UFunction tests differ: HasAnyFunctionFlags is false for it,
	// while HasAllFunctionFlags is true, because no bit is asked for.
	FUNC_None = 0,
	FUNC_Final = 0x00000001u,
	FUNC_RequiredAPI = 0x00000002u,
	FUNC_BlueprintAuthorityOnly = 0x00000004u,
	FUNC_BlueprintCosmetic = 0x00000008u,
	FUNC_Net = 0x00000040u,
	FUNC_NetReliable = 0x00000080u,
	FUNC_NetRequest = 0x00000100u,
	FUNC_Exec = 0x00000200u,
	FUNC_Native = 0x00000400u,
	FUNC_Event = 0x00000800u,
	FUNC_NetResponse = 0x00001000u,
	FUNC_Static = 0x00002000u,
	FUNC_NetMulticast = 0x00004000u,
	FUNC_MulticastDelegate = 0x00010000u,
	FUNC_Public = 0x00020000u,
	FUNC_Private = 0x00040000u,
	FUNC_Protected = 0x00080000u,
	FUNC_Delegate = 0x00100000u,
	FUNC_NetServer = 0x00200000u,
	FUNC_HasOutParms = 0x00400000u,
	FUNC_HasDefaults = 0x00800000u,
	FUNC_NetClient = 0x01000000u,
	FUNC_DLLImport = 0x02000000u,
	FUNC_BlueprintCallable = 0x04000000u,
	FUNC_BlueprintEvent = 0x08000000u,
	FUNC_BlueprintPure = 0x10000000u,
	FUNC_EditorOnly = 0x20000000u,
	FUNC_Const = 0x40000000u,
	FUNC_NetValidate = 0x80000000u,
};
// Only OR is overloaded for this enum, so adding a flag is written F = F | X, and an AND yields a
// plain integer.
constexpr EFunctionFlags operator|(EFunctionFlags A, EFunctionFlags B) { return EFunctionFlags(uint32(A) | uint32(B)); }

// Kept in UScriptStruct::StructFlags, where PrepareCppStructOps adds what the native operations
// imply. The values 0x80 and 0x100 are unassigned.
enum EStructFlags : uint32
{
	STRUCT_NoFlags = 0,
	STRUCT_Native = 0x00000001u,
	STRUCT_IdenticalNative = 0x00000002u,
	STRUCT_HasInstancedReference = 0x00000004u,
	STRUCT_NoExport = 0x00000008u,
	STRUCT_Atomic = 0x00000010u,
	STRUCT_Immutable = 0x00000020u,
	STRUCT_AddStructReferencedObjects = 0x00000040u,
	STRUCT_RequiredAPI = 0x00000200u,
	STRUCT_NetSerializeNative = 0x00000400u,
	STRUCT_SerializeNative = 0x00000800u,
	STRUCT_CopyNative = 0x00001000u,
	STRUCT_IsPlainOldData = 0x00002000u,
	STRUCT_NoDestructor = 0x00004000u,
	STRUCT_ZeroConstructor = 0x00008000u,
	STRUCT_ExportTextItemNative = 0x00010000u,
	STRUCT_ImportTextItemNative = 0x00020000u,
	STRUCT_PostSerializeNative = 0x00040000u,
	STRUCT_SerializeFromMismatchedTag = 0x00080000u,
	STRUCT_NetDeltaSerializeNative = 0x00100000u,
};
constexpr EStructFlags operator|(EStructFlags A, EStructFlags B) { return EStructFlags(uint32(A) | uint32(B)); }

// Needs no operators, because UPackage keeps its flags as a plain uint32 to which these values
// convert implicitly.
enum EPackageFlags : uint32
{
	PKG_None = 0,
	PKG_CompiledIn = 0x00000010u,
};

namespace UE4CodeGen_Private
{
}
