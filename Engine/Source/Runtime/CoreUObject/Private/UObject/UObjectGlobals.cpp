#include "UObject/UObjectGlobals.h"

#include "UObject/Class.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

#include <new>
#include <unordered_map>

namespace
{
TArray<FObjectInitializer*>& InitializerStack()
{
	thread_local TArray<FObjectInitializer*> Stack;
	return Stack;
}

SIZE_T ObjectAlignment(const UClass* Class)
{
	const SIZE_T Wanted = SIZE_T(Class->GetMinAlignment());
	return Wanted < alignof(std::max_align_t) ? alignof(std::max_align_t) : Wanted;
}
}

FObjectInitializer::FObjectInitializer(UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags)
	: Obj(InObj), Class(InClass), Outer(InOuter), Name(InName), Flags(InFlags)
{
	InitializerStack().Add(this);
}

FObjectInitializer::~FObjectInitializer()
{
	InitializerStack().RemoveSingle(this);
}

FObjectInitializer& FObjectInitializer::Get()
{
	return *InitializerStack().Last();
}

FObjectInitializer* FObjectInitializer::FindFor(const void* Memory)
{
	TArray<FObjectInitializer*>& Stack = InitializerStack();
	for (int32 Index = Stack.Num() - 1; Index >= 0; --Index)
	{
		if (static_cast<const void*>(Stack[Index]->Obj) == Memory)
		{
			return Stack[Index];
		}
	}
	return nullptr;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectName, UClass* ReturnType, bool bTransient) const
{
	EObjectFlags SubobjectFlags = RF_DefaultSubObject | (Flags & (RF_ClassDefaultObject | RF_ArchetypeObject));
	if (bTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	// A class default object's subobjects are templates too, like the object itself.
	if (Flags & RF_ClassDefaultObject)
	{
		SubobjectFlags = (SubobjectFlags & ~RF_ClassDefaultObject) | RF_ArchetypeObject;
	}
	UObject* Subobject = StaticConstructObject_Internal(ReturnType, InOuter, SubobjectName, SubobjectFlags);
	Subobjects.Add(Subobject);
	return Subobject;
}

UObject* StaticConstructObject_Internal(UClass* Class, UObject* InOuter, FName Name, EObjectFlags SetFlags)
{
	if (!Class || !Class->ClassConstructor)
	{
		return nullptr;
	}
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(InOuter, Class);
	}
	const SIZE_T Size = SIZE_T(Class->GetPropertiesSize());
	void* Memory = ::operator new(Size, std::align_val_t(ObjectAlignment(Class)));
	std::memset(Memory, 0, Size);
	FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, InOuter, Name, SetFlags);
	Class->ClassConstructor(Initializer);
	UObject* Object = static_cast<UObject*>(Memory);
	Object->PostInitProperties();
	return Object;
}

void DestroyObjectImmediately(UObject* Object)
{
	if (!Object)
	{
		return;
	}
	const SIZE_T Alignment = Object->GetClass() ? ObjectAlignment(Object->GetClass()) : alignof(std::max_align_t);
	Object->BeginDestroy();
	Object->~UObject();
	::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool bExactClass, bool bAnyPackage)
{
	TArray<UObjectBase*> Candidates;
	FindObjectsWithName(InName, Candidates);
	for (UObjectBase* Candidate : Candidates)
	{
		UObject* Object = static_cast<UObject*>(Candidate);
		if (!bAnyPackage && Object->GetOuter() != InOuter)
		{
			continue;
		}
		if (Class && !(bExactClass ? Object->GetClass() == Class : Object->IsA(Class)))
		{
			continue;
		}
		return Object;
	}
	return nullptr;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool bExactClass)
{
	const FString Path(Name);
	FString PackagePath, ObjectName;
	if (Path.Split(TEXT("."), &PackagePath, &ObjectName))
	{
		UPackage* Package = FindPackage(nullptr, *PackagePath);
		return Package ? StaticFindObjectFast(Class, Package, FName(*ObjectName, FNAME_Find), bExactClass, false) : nullptr;
	}
	const bool bAnyPackage = InOuter == ANY_PACKAGE;
	return StaticFindObjectFast(Class, bAnyPackage ? nullptr : InOuter, FName(Name, FNAME_Find), bExactClass, bAnyPackage);
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	return static_cast<UPackage*>(StaticFindObjectFast(UPackage::StaticClass(), InOuter, FName(PackageName, FNAME_Find), false, false));
}

UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName)
{
	if (UPackage* Existing = FindPackage(InOuter, PackageName))
	{
		return Existing;
	}
	return static_cast<UPackage*>(StaticConstructObject_Internal(UPackage::StaticClass(), InOuter, FName(PackageName), RF_Public));
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	if (!TransientPackage)
	{
		TransientPackage = CreatePackage(nullptr, TEXT("/Engine/Transient"));
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

FName MakeUniqueObjectName(UObject* Outer, UClass* Class, FName BaseName)
{
	static std::unordered_map<FName, int32, FNameHash> NextNumberByBase;
	const FName Base = BaseName.IsNone() ? Class->GetFName() : BaseName.GetPlainFName();
	while (true)
	{
		int32& Next = NextNumberByBase[Base];
		const FName Candidate(*Base.GetPlainNameString(), Next + 1);
		++Next;
		if (!StaticFindObjectFast(nullptr, Outer, Candidate, false, false))
		{
			return Candidate;
		}
	}
}

void GetObjectsOfClass(UClass* ClassToLookFor, TArray<UObject*>& Results, bool bIncludeDerivedClasses, EObjectFlags ExclusionFlags)
{
	Results.Reset();
	for (int32 Index = 0; Index < GUObjectArray.GetObjectArrayNum(); ++Index)
	{
		UObject* Object = static_cast<UObject*>(GUObjectArray.IndexToObject(Index)->Object);
		if (Object && !Object->HasAnyFlags(ExclusionFlags) && Object->GetClass() &&
			(bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor))
		{
			Results.Add(Object);
		}
	}
}
