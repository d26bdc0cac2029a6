#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"
#include "UObject/NameTypes.h"
#include "Misc/StaticRegistrations.h"
#include "UObject/ObjectMacros.h"

class UClass;
class UObject;
class UEnum;
class UScriptStruct;
class UPackage;

// The part of every object that the object system itself manages: its slot in the global object
// table, flags, class, name and outer. The fields come from the object initializer that is
// constructing the object, so an object exists in the table from the first line of its constructor.
class COREUOBJECT_API UObjectBase
{
public:
	UObjectBase();
	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;
	virtual ~UObjectBase();

	UClass* GetClass() const { return ClassPrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	FName GetFName() const { return NamePrivate; }
	EObjectFlags GetFlags() const { return ObjectFlags; }
	void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
	void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != RF_NoFlags; }
	bool HasAllFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) == Flags; }
	// The object's index in the global object table.
	int32 GetUniqueID() const { return InternalIndex; }
	// Holds for an object that the table holds at its own index and that has a class. It does not
	// look at whether the object is being destroyed.
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast() const { return IsValidLowLevel(); }

	// Used only while the reflection system bootstraps its own classes.
	void SetClassInternal(UClass* NewClass) { ClassPrivate = NewClass; }
	void SetOuterInternal(UObject* NewOuter) { OuterPrivate = NewOuter; }
	void RenameInternal(FName NewName);

private:
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};

// Registration records that generated code queues during static initialisation; the engine processes
// them once at start-up (and again for anything registered later) in ProcessNewlyLoadedUObjects.
// A class's size and declaration checksum, recorded under its C++ name (for example "AOceanManager").
struct COREUOBJECT_API FClassCompiledInDeferRecord
{
	FClassCompiledInDeferRecord(const TCHAR* Name, SIZE_T ClassSize, uint32 Crc);
};

struct FClassCompiledInInfo
{
	FString Name;
	SIZE_T Size;
	uint32 Crc;
};
COREUOBJECT_API const TArray<FClassCompiledInInfo>& GetClassCompiledInInfos();


struct COREUOBJECT_API FCompiledInDefer
{
	FCompiledInDefer(UClass* (*InRegister)(), UClass* (*InStaticClass)(), const TCHAR* PackageName, const TCHAR* Name);
};

struct COREUOBJECT_API FCompiledInDeferStruct
{
	FCompiledInDeferStruct(UScriptStruct* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name);
};

struct COREUOBJECT_API FCompiledInDeferEnum
{
	FCompiledInDeferEnum(UEnum* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name);
};

// Builds every queued enumeration, struct and class (in that order) and their default objects.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();
COREUOBJECT_API bool HasProcessedNewlyLoadedUObjects();
