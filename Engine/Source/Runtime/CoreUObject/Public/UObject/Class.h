#pragma once

#include "UObject/Enum.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/ScriptStruct.h"
#include "UObject/Struct.h"

#include <unordered_map>

#include "Class.generated.h"

typedef void (*ClassConstructorType)(const FObjectInitializer&);
typedef UClass* (*StaticClassFunctionType)();

// One entry of a class's native-function table.
struct FNativeFunctionLookup
{
	FName Name;
	FNativeFuncPtr Pointer;
};

struct FNameNativePtrPair
{
	const char* NameUTF8;
	FNativeFuncPtr Pointer;
};

// A reflected class: what a UStruct is, plus flags, a config name, the constructor the engine builds
// objects with, the native-function table and the class default object.
UCLASS()
class COREUOBJECT_API UClass : public UStruct
{
	GENERATED_BODY()

public:
	UClass(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UStruct(ObjectInitializer) {}

	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	ClassConstructorType ClassConstructor = nullptr;
	UClass* ClassWithin = nullptr;
	TArray<FNativeFunctionLookup> NativeFunctionLookupTable;

	UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != CLASS_None; }
	bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }

	// The class default object, created on first use.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true);
	template <class T>
	T* GetDefaultObject()
	{
		return static_cast<T*>(GetDefaultObject(true));
	}
	UObject* GetDefaultObjectIfExists() const { return ClassDefaultObject; }

	void AddNativeFunction(const TCHAR* InName, FNativeFuncPtr InPointer);
	FNativeFuncPtr FindNativeFunction(FName InName) const;
	void AddFunctionToFunctionMap(UFunction* Function, FName FuncName);
	UFunction* FindFunctionByName(FName InName, bool bIncludeSuper = true) const;
	// This class's own functions, in the order they were added.
	const TArray<UFunction*>& GetOwnFunctions() const { return OwnFunctions; }

	// Takes the inherited flags and, unless the class named its own, the config name of the base.
	void StaticLink(bool bRelinkExistingProperties = false) override;

private:
	UObject* ClassDefaultObject = nullptr;
	std::unordered_map<FName, UFunction*, FNameHash> FuncMap;
	TArray<UFunction*> OwnFunctions;
};

// Creates the bare class object of a native class on its first lookup: registered name, package,
// flags, config name, constructor, base class and the native-function table. Properties and
// functions are added later by the class's construction entry.
COREUOBJECT_API void GetPrivateStaticClassBody(const TCHAR* PackageName, const TCHAR* Name, UClass*& ReturnClass,
	void (*RegisterNativeFunc)(), uint32 InSize, uint32 InAlignment, EClassFlags InClassFlags, const TCHAR* InConfigName,
	ClassConstructorType InClassConstructor, StaticClassFunctionType InSuperClassFn, StaticClassFunctionType InWithinClassFn);

// Defines a class without native code of its own, the way a Blueprint class derives from a native
// one: it constructs as its parent does and then takes its default object's values, which the
// caller sets (through GetDefaultObject) before making instances. Null when the name is taken.
COREUOBJECT_API UClass* DefineDerivedClass(UClass* Parent, UObject* Outer, FName Name);

struct COREUOBJECT_API FNativeFunctionRegistrar
{
	static void RegisterFunction(UClass* Class, const char* InName, FNativeFuncPtr InPointer);
	static void RegisterFunctions(UClass* Class, const FNameNativePtrPair* InArray, int32 NumFunctions);
};

template <class T>
void InternalConstructor(const FObjectInitializer& X)
{
	T::__DefaultConstructor(X);
}

// TSubclassOf: a class reference limited to T and its subclasses.
template <class T>
class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(UClass* From) : Class(From) {}
	UClass* Get() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	operator UClass*() const { return Get(); }
	UClass* operator*() const { return Get(); }
	UClass* operator->() const { return Get(); }
	T* GetDefaultObject() const { return Get() ? static_cast<T*>(Get()->GetDefaultObject()) : nullptr; }

private:
	UClass* Class = nullptr;
};
