/*
 * Runs the runtime type system: structs, functions, enums and classes describe their members here,
 * and their instances are built, copied and destroyed through those descriptions. Properties
 * attach themselves to a UStruct, StaticLink then derives flags and parameter layout from them,
 * and lookups walk from a type up its super chain. Native code feeds in through two tables:
 * deferred struct operations, picked up by PrepareCppStructOps, and per-class function pointers,
 * picked up by UFunction::Bind. Both tables must be filled before the step that reads them.
 * GetPrivateStaticClassBody creates native classes and DefineDerivedClass creates further ones at
 * run time.
 */
#include "UObject/Class.h"

#include "UObject/Stack.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <new>
#include <unordered_map>

// ---- UStruct

UStruct::~UStruct()
{
	// The struct owns the properties added through AddCppProperty, so pointers handed out by
	// FindPropertyByName die with it.
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

// Appends to the Next chain, so ChildProperties keeps the order of the calls; UFunction relies on
// that order for its parameters. Ownership passes to this struct. A second property with the same
// name takes over the map entry, while both stay in the chain.
void UStruct::AddCppProperty(FProperty* Property)
{
	if (OwnProperties.Num() > 0)
	{
		OwnProperties.Last()->Next = Property;
	}
	else
	{
		ChildProperties = Property;
	}
	OwnProperties.Add(Property);
	PropertyMap[Property->GetFName()] = Property;
}

// The search starts at this struct, so a property here hides one of the same name in a base.
FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		auto Found = Struct->PropertyMap.find(InName);
		if (Found != Struct->PropertyMap.end())
		{
			return Found->second;
		}
	}
	return nullptr;
}

void UStruct::StaticLink(bool bRelinkExistingProperties)
{
	// Linking is done once unless a relink is forced. The overrides call this first and then run
	// their own part regardless of this early return, so their steps have to stand being repeated.
	if (bLinked && !bRelinkExistingProperties)
	{
		return;
	}
	for (FProperty* Property : OwnProperties)
	{
		Property->LinkInternal();
	}
	bLinked = true;
}

void UStruct::InitializeStruct(void* Dest) const
{
	// The base part is initialised before the own properties, and DestroyStruct goes the other way
	// round, like C++ constructors and destructors.
	if (SuperStruct)
	{
		SuperStruct->InitializeStruct(Dest);
	}
	for (FProperty* Property : OwnProperties)
	{
		Property->InitializeValue_InContainer(Dest);
	}
}

void UStruct::DestroyStruct(void* Dest) const
{
	for (FProperty* Property : OwnProperties)
	{
		Property->DestroyValue_InContainer(Dest);
	}
	if (SuperStruct)
	{
		SuperStruct->DestroyStruct(Dest);
	}
}

// ---- UScriptStruct

namespace
{
std::unordered_map<FName, UScriptStruct::ICppStructOps*, FNameHash>& DeferredCppStructOps()
{
	// A function-local static is built on first use, so registrations made during static
	// initialisation work whichever source file is initialised first.
	static std::unordered_map<FName, UScriptStruct::ICppStructOps*, FNameHash> Ops;
	return Ops;
}
}

void UScriptStruct::DeferCppStructOps(FName Target, ICppStructOps* InCppStructOps)
{
	RecordStaticRegistration(FStaticRegistration::StructOps, *Target.ToString());
	// The table owns the operations. Slot refers into the map and is null for a new name, where
	// delete does nothing; a repeated registration frees the earlier object. PrepareCppStructOps
	// takes the bare pointer, so registration has to be finished before it runs.
	ICppStructOps*& Slot = DeferredCppStructOps()[Target];
	delete Slot;
	Slot = InCppStructOps;
}

UScriptStruct::~UScriptStruct()
{
}

// Turns the answers of the registered operations into StructFlags. A struct with no entry keeps
// CppStructOps as it was, and while that is null its instances are handled property by property.
void UScriptStruct::PrepareCppStructOps()
{
	auto Found = DeferredCppStructOps().find(GetFName());
	if (Found == DeferredCppStructOps().end())
	{
		return;
	}
	CppStructOps = Found->second;
	if (CppStructOps->HasZeroConstructor())
	{
		StructFlags = StructFlags | STRUCT_ZeroConstructor;
	}
	if (!CppStructOps->HasDestructor())
	{
		StructFlags = StructFlags | STRUCT_NoDestructor;
	}
	if (CppStructOps->IsPlainOldData())
	{
		StructFlags = StructFlags | STRUCT_IsPlainOldData;
	}
	if (CppStructOps->HasCopy())
	{
		StructFlags = StructFlags | STRUCT_CopyNative;
	}
}

void UScriptStruct::StaticLink(bool bRelinkExistingProperties)
{
	UStruct::StaticLink(bRelinkExistingProperties);
	// The base call links the properties first, since linking is what settles their flags. The
	// resulting flag is what FStructProperty reads for a nested struct, so an inner struct has to
	// be linked before one that contains it.
	for (FProperty* Property : OwnProperties)
	{
		if (Property->ContainsInstancedObjectProperty())
		{
			StructFlags = StructFlags | STRUCT_HasInstancedReference;
		}
	}
}

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		// Elements lie PropertiesSize bytes apart: with a size of 24, index 2 starts at byte 48.
		// Widening before the multiplication keeps large arrays from overflowing int32.
		uint8* Element = static_cast<uint8*>(Dest) + SIZE_T(Index) * SIZE_T(PropertiesSize);
		if (CppStructOps)
		{
			CppStructOps->Construct(Element);
		}
		else
		{
			// Without native operations the memory is cleared first, so padding and whatever a
			// property leaves unwritten start as zero.
			std::memset(Element, 0, SIZE_T(PropertiesSize));
			UStruct::InitializeStruct(Element);
		}
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		uint8* Element = static_cast<uint8*>(Dest) + SIZE_T(Index) * SIZE_T(PropertiesSize);
		if (CppStructOps)
		{
			if (CppStructOps->HasDestructor())
			{
				CppStructOps->Destruct(Element);
			}
		}
		else
		{
			UStruct::DestroyStruct(Element);
		}
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	// A native copy receives the whole array in one call, whereas the fallback below steps through
	// the elements itself. Dest must already hold initialised values for the fallback, because
	// properties such as arrays release their old content.
	if (CppStructOps && CppStructOps->HasCopy())
	{
		CppStructOps->Copy(Dest, Src, ArrayDim);
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		const SIZE_T At = SIZE_T(Index) * SIZE_T(PropertiesSize);
		for (FProperty* Property : OwnProperties)
		{
			Property->CopyCompleteValue_InContainer(static_cast<uint8*>(Dest) + At, static_cast<const uint8*>(Src) + At);
		}
	}
}

// ---- UFunction

FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* Property = ChildProperties; Property; Property = Property->Next)
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return Property;
		}
	}
	return nullptr;
}

UClass* UFunction::GetOwnerClass() const
{
	return Cast<UClass>(GetOuter());
}

// Looks up this function's own name in the owner's native table. If the name is absent, Func
// becomes null and calls to the function do nothing; if the outer is not a class, Func keeps its
// value.
void UFunction::Bind()
{
	if (UClass* Owner = GetOwnerClass())
	{
		Func = Owner->FindNativeFunction(GetFName());
	}
}

void UFunction::StaticLink(bool bRelinkExistingProperties)
{
	UStruct::StaticLink(bRelinkExistingProperties);
	NumParms = 0;
	// 0xFFFF marks a function without a return value, and ProcessEvent tests for it. The return
	// property is counted in NumParms: two arguments and a return value at offset 8 give NumParms
	// 3 and ReturnValueOffset 8.
	ReturnValueOffset = 0xFFFF;
	for (FProperty* Property = ChildProperties; Property; Property = Property->Next)
	{
		++NumParms;
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			ReturnValueOffset = uint16(Property->GetOffset_ForInternal());
		}
	}
	ParmsSize = uint16(NumParms ? PropertiesSize : 0);
}

void UFunction::Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL)
{
	// With no bound function the result memory is left untouched.
	if (Func)
	{
		(Obj->*Func)(Stack, RESULT_PARAM);
	}
}

// ---- UEnum

void UEnum::SetEnums(const TArray<std::pair<FName, int64>>& InNames, ECppForm InCppForm)
{
	Names = InNames;
	CppForm = InCppForm;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	// When several names share a value, the earliest entry wins. An unknown value gives a default
	// FName.
	for (const auto& Entry : Names)
	{
		if (Entry.second == Value)
		{
			return Entry.first;
		}
	}
	return FName();
}

int32 UEnum::GetIndexByName(FName InName) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].first == InName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int64 UEnum::GetValueByName(FName InName) const
{
	const int32 Index = GetIndexByName(InName);
	// A missing name yields INDEX_NONE, which an enumerator holding that same value would also
	// yield; use GetIndexByName to tell them apart.
	return Index == INDEX_NONE ? INDEX_NONE : Names[Index].second;
}

// ---- UClass

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
	if (!ClassDefaultObject && bCreateIfNeeded && ClassConstructor && !HasAnyClassFlags(CLASS_Intrinsic))
	{
		// The parent's default object is made first, and through the recursion those of its
		// ancestors, so it exists before this one is constructed. A class called Foo gets
		// Default__Foo.
		if (GetSuperClass())
		{
			GetSuperClass()->GetDefaultObject(true);
		}
		const FString DefaultName = FString(TEXT("Default__")) + GetName();
		ClassDefaultObject = StaticConstructObject_Internal(this, GetOuter(), FName(*DefaultName),
			RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject);
	}
	return ClassDefaultObject;
}

void UClass::AddNativeFunction(const TCHAR* InName, FNativeFuncPtr InPointer)
{
	const FName Name(InName);
	// Registering a name again replaces its pointer, which keeps names unique in the table.
	// Functions already bound keep the old pointer until Bind runs again.
	for (FNativeFunctionLookup& Lookup : NativeFunctionLookupTable)
	{
		if (Lookup.Name == Name)
		{
			Lookup.Pointer = InPointer;
			return;
		}
	}
	NativeFunctionLookupTable.Add(FNativeFunctionLookup{Name, InPointer});
}

FNativeFuncPtr UClass::FindNativeFunction(FName InName) const
{
	for (const FNativeFunctionLookup& Lookup : NativeFunctionLookupTable)
	{
		if (Lookup.Name == InName)
		{
			return Lookup.Pointer;
		}
	}
	return nullptr;
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FuncName)
{
	// emplace leaves an existing entry alone, so the first function under a name stays and a later
	// one enters neither the map nor OwnFunctions.
	if (FuncMap.emplace(FuncName, Function).second)
	{
		OwnFunctions.Add(Function);
	}
}

UFunction* UClass::FindFunctionByName(FName InName, bool bIncludeSuper) const
{
	// Without bIncludeSuper the step expression yields null, ending the loop after this class.
	for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
	{
		auto Found = Class->FuncMap.find(InName);
		if (Found != Class->FuncMap.end())
		{
			return Found->second;
		}
	}
	return nullptr;
}

void UClass::StaticLink(bool bRelinkExistingProperties)
{
	UStruct::StaticLink(bRelinkExistingProperties);
	if (UClass* Super = GetSuperClass())
	{
		// Flags are taken from the direct parent alone, so the parent must be linked first for
		// those of more distant ancestors to arrive. The config name is inherited only if this
		// class set none.
		ClassFlags |= Super->ClassFlags & CLASS_Inherit;
		if (ClassConfigName.IsNone())
		{
			ClassConfigName = Super->ClassConfigName;
		}
	}
	for (FProperty* Property : OwnProperties)
	{
		if (Property->ContainsInstancedObjectProperty())
		{
			ClassFlags |= CLASS_HasInstancedReference;
		}
		if (Property->HasAnyPropertyFlags(CPF_Config))
		{
			ClassFlags |= CLASS_Config;
		}
	}
	ClassFlags |= CLASS_Constructed;
}

void GetPrivateStaticClassBody(const TCHAR* PackageName, const TCHAR* Name, UClass*& ReturnClass, void (*RegisterNativeFunc)(),
	uint32 InSize, uint32 InAlignment, EClassFlags InClassFlags, const TCHAR* InConfigName, ClassConstructorType InClassConstructor,
	StaticClassFunctionType InSuperClassFn, StaticClassFunctionType InWithinClassFn)
{
	// The class object is built by hand: its own class may be the very class being registered.
	void* Memory = ::operator new(sizeof(UClass), std::align_val_t(alignof(UClass)));
	// The memory is cleared before the initializer receives it as a UObject, because no
	// constructor has run on it yet.
	std::memset(Memory, 0, sizeof(UClass));
	{
		FObjectInitializer Initializer(static_cast<UObject*>(Memory), nullptr, nullptr, FName(Name),
			RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative);
		ReturnClass = new (Memory) UClass(Initializer);
	}
	// Flags, constructor and size are set before the super and within functions are called, since
	// those may reach this class again through ReturnClass.
	ReturnClass->ClassFlags = InClassFlags;
	ReturnClass->ClassConstructor = InClassConstructor;
	ReturnClass->SetPropertiesSize(int32(InSize), int32(InAlignment));
	if (InConfigName)
	{
		ReturnClass->ClassConfigName = FName(InConfigName);
	}
	ReturnClass->AddToRoot();
	// From here on the class can be found, so the lookups below may come back to it.
	ReturnClass->SetClassInternal(UClass::StaticClass());
	UClass* SuperClass = InSuperClassFn ? InSuperClassFn() : nullptr;
	// A class whose super function returns the class itself is the root. Storing that link would
	// make every walk up the super chain endless.
	ReturnClass->SetSuperStruct(SuperClass == ReturnClass ? nullptr : SuperClass);
	ReturnClass->SetOuterInternal(CreatePackage(nullptr, PackageName));
	ReturnClass->ClassWithin = InWithinClassFn ? InWithinClassFn() : nullptr;
	if (RegisterNativeFunc)
	{
		RegisterNativeFunc();
	}
}

UClass* DefineDerivedClass(UClass* Parent, UObject* Outer, FName Name)
{
	// Refuses a parent that cannot construct instances and a name that a class lookup already
	// finds; the caller gets null.
	if (!Parent || !Parent->ClassConstructor || StaticFindObjectFast(UClass::StaticClass(), nullptr, Name, false, true))
	{
		return nullptr;
	}
	UClass* Class = NewObject<UClass>(Outer, UClass::StaticClass(), Name, RF_Public | RF_Standalone);
	Class->AddToRoot();
	Class->SetSuperStruct(Parent);
	Class->ClassConstructor = Parent->ClassConstructor;
	Class->ClassWithin = Parent->ClassWithin;
	// The new class has exactly the parent's size and alignment, which fits because it also
	// constructs instances with the parent's constructor.
	Class->SetPropertiesSize(Parent->GetPropertiesSize(), Parent->GetMinAlignment());
	// Linking comes last because it inherits flags and config name from the super set above.
	Class->StaticLink();
	return Class;
}

void FNativeFunctionRegistrar::RegisterFunction(UClass* Class, const char* InName, FNativeFuncPtr InPointer)
{
	Class->AddNativeFunction(InName, InPointer);
}

void FNativeFunctionRegistrar::RegisterFunctions(UClass* Class, const FNameNativePtrPair* InArray, int32 NumFunctions)
{
	for (int32 Index = 0; Index < NumFunctions; ++Index)
	{
		RegisterFunction(Class, InArray[Index].NameUTF8, InArray[Index].Pointer);
	}
}
