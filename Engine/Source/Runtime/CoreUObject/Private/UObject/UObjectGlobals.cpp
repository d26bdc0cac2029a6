/*
 * Creates, finds, names and destroys objects. Construction allocates zeroed memory, puts an
 * initializer for it on a per-thread stack, runs the class constructor, copies archetype values
 * for classes without native code, and ends with PostInitProperties. Default subobjects made
 * through the initializer are recorded there for the archetype copy. Searches go through the name
 * hash and then filter by outer and class.
 */
#include "UObject/UObjectGlobals.h"

#include "UObject/Class.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

#include <new>
#include <unordered_map>

namespace
{
TArray<FObjectInitializer*>& InitializerStack()
{
	// Constructions nest: while A creates subobject B the stack holds A then B, and B's entry goes
	// when its construction ends. One stack per thread keeps parallel constructions apart.
	thread_local TArray<FObjectInitializer*> Stack;
	return Stack;
}

SIZE_T ObjectAlignment(const UClass* Class)
{
	const SIZE_T Wanted = SIZE_T(Class->GetMinAlignment());
	// A class asking for less than alignof(std::max_align_t) is raised to it, while a larger
	// request is kept. Allocation and deletion both use this value, and they must agree.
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
	// Searches from the innermost construction outwards and matches by address, since the top
	// entry need not be the one for this memory.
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
		// The mask above let RF_ClassDefaultObject through; it is swapped for RF_ArchetypeObject
		// here, because the subobject is not its own class's default object.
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
	// Must exist before the constructor runs, because UObjectBase looks up this address for its
	// flags, class, name and outer. It stays alive through the archetype step, which reads its
	// subobject list.
	FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, InOuter, Name, SetFlags);
	Class->ClassConstructor(Initializer);
	UObject* Object = static_cast<UObject*>(Memory);
	if (!Class->HasAnyClassFlags(CLASS_Native))
	{
		// A class default object starts from its base class's; every other object from its class's.
		UClass* ArchetypeClass = (SetFlags & RF_ClassDefaultObject) ? Class->GetSuperClass() : Class;
		InitializeFromArchetype(Object, ArchetypeClass ? ArchetypeClass->GetDefaultObject() : nullptr, Initializer);
	}
	// Runs last, so overrides see the copied archetype values.
	Object->PostInitProperties();
	return Object;
}

namespace
{
bool IsInside(const UObject* Object, const UObject* Outer)
{
	for (const UObject* Walk = Object; Walk; Walk = Walk->GetOuter())
	{
		if (Walk == Outer)
		{
			return true;
		}
	}
	return false;
}

// Copies the archetype's property values into a new object of a class defined without native code.
// References to the archetype's own subobjects and instanced references stay as the constructor
// made them: each object has subobjects of its own.
void CopyArchetypeProperties(UObject* Object, const UObject* Archetype)
{
	for (TFieldIterator<FProperty> It(Archetype->GetClass()); It; ++It)
	{
		FProperty* Property = *It;
		if (Property->HasAnyPropertyFlags(CPF_InstancedReference | CPF_ContainsInstancedReference | CPF_Transient))
		{
			continue;
		}
		if (const FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property))
		{
			// Null is not inside anything, so a null reference is copied over whatever the
			// constructor set.
			if (IsInside(ObjectProperty->GetObjectPropertyValue(ObjectProperty->ContainerPtrToValuePtr(Archetype)), Archetype))
			{
				continue;
			}
		}
		Property->CopyCompleteValue_InContainer(Object, Archetype);
	}
}
}

void InitializeFromArchetype(UObject* Object, const UObject* Archetype, const FObjectInitializer& Initializer)
{
	if (!Archetype || Archetype == Object)
	{
		return;
	}
	CopyArchetypeProperties(Object, Archetype);
	for (UObject* Subobject : Initializer.GetDefaultSubobjects())
	{
		// Pairs subobjects by exact class and name directly under the archetype. One without a
		// counterpart keeps its constructor's values.
		UObject* SubobjectArchetype = StaticFindObjectFast(Subobject->GetClass(), const_cast<UObject*>(Archetype), Subobject->GetFName(), true, false);
		if (SubobjectArchetype)
		{
			CopyArchetypeProperties(Subobject, SubobjectArchetype);
		}
	}
}

void DestroyObjectImmediately(UObject* Object)
{
	if (!Object)
	{
		return;
	}
	// Read before the destructor, since the class cannot be asked once the object is gone.
	const SIZE_T Alignment = Object->GetClass() ? ObjectAlignment(Object->GetClass()) : alignof(std::max_align_t);
	Object->BeginDestroy();
	Object->~UObject();
	::operator delete(static_cast<void*>(Object), std::align_val_t(Alignment));
}

// Returns the first match in hash order, which is unspecified when several objects qualify. A null
// Class accepts any class, and a null InOuter without bAnyPackage matches only objects with no
// outer.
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
	// A dotted name ignores InOuter: "/Game/Map.Door" looks for Door directly in package
	// /Game/Map. FNAME_Find looks a name up without adding it to the name table.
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
		// Rooted because this static pointer alone would not keep the package from garbage
		// collection.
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
		// The counter is kept per base name across all outers. From Next 0 the candidate carries
		// number 1 and Next becomes 1; if that name is taken under Outer, the loop tries 2.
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
		// The walk covers every slot, including those that hold no object, so the pointer is
		// tested first.
		if (Object && !Object->HasAnyFlags(ExclusionFlags) && Object->GetClass() &&
			(bIncludeDerivedClasses ? Object->IsA(ClassToLookFor) : Object->GetClass() == ClassToLookFor))
		{
			Results.Add(Object);
		}
	}
}
