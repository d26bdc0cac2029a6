#pragma once

#include "Containers/Array.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

#define ANY_PACKAGE ((UObject*)-1)

// Carries what the constructor of the object being built needs: the object's memory, class, outer,
// name and flags, and the default subobjects it creates. The engine keeps a stack of these, so a
// constructor that takes no arguments can still fetch the one it is being built with.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags);
	~FObjectInitializer();
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	// The initializer of the innermost object under construction.
	static FObjectInitializer& Get();
	// The initializer for this very memory when it is being constructed, else null.
	static FObjectInitializer* FindFor(const void* Memory);

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }
	UObject* GetOuter() const { return Outer; }
	FName GetName() const { return Name; }
	EObjectFlags GetFlags() const { return Flags; }

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient = false) const;
	UObject* CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* ReturnType, bool bTransient) const;
	// Optional subobjects may be left out by a subclass; required ones never are. Neither is here.
	template <class TReturnType>
	TReturnType* CreateOptionalDefaultSubobject(UObject* InOuter, FName SubobjectName) const
	{
		return CreateDefaultSubobject<TReturnType>(InOuter, SubobjectName);
	}
	const TArray<UObject*>& GetDefaultSubobjects() const { return Subobjects; }

private:
	UObject* Obj;
	UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
	mutable TArray<UObject*> Subobjects;
};

// Builds an object of Class in place in fresh zero-filled memory and registers it in the object table.
COREUOBJECT_API UObject* StaticConstructObject_Internal(UClass* Class, UObject* InOuter = nullptr, FName Name = NAME_None,
	EObjectFlags SetFlags = RF_NoFlags);
// Gives a new object of a class defined without native code (a level's class) the values of its
// archetype (the class default object), and its default subobjects those of the archetype's.
COREUOBJECT_API void InitializeFromArchetype(UObject* Object, const UObject* Archetype, const FObjectInitializer& Initializer);
// Runs the object's destructor and releases its memory and its slot in the object table.
COREUOBJECT_API void DestroyObjectImmediately(UObject* Object);
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass = false,
	bool bAnyPackage = false);
COREUOBJECT_API UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName = NAME_None);
COREUOBJECT_API void GetObjectsOfClass(UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses = true,
	EObjectFlags ExclusionFlags = RF_ClassDefaultObject);

template <class T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags)
{
	return static_cast<T*>(StaticConstructObject_Internal(Class, Outer, Name, Flags));
}

template <class T>
T* NewObject(UObject* Outer = (UObject*)GetTransientPackage())
{
	return static_cast<T*>(StaticConstructObject_Internal(T::StaticClass(), Outer, NAME_None, RF_NoFlags));
}

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

template <class TReturnType>
TReturnType* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, bool bTransient) const
{
	return static_cast<TReturnType*>(CreateDefaultSubobject(InOuter, SubobjectName, TReturnType::StaticClass(), bTransient));
}
