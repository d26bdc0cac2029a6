/*
 * Ties an object's lifetime to the global object array and the name hash, and queues compiled-in
 * types until they can be built. The base constructor takes an object's identity from the
 * initializer found for its address, and the destructor undoes the registration. Static registrars
 * queue function pointers; ProcessNewlyLoadedUObjects later runs them in a fixed order and then
 * creates the class default objects.
 */
#include "UObject/UObjectBase.h"

#include "UObject/Class.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectHash.h"

UObjectBase::UObjectBase()
{
	// Objects exist only through the object system: the initializer for this memory names them.
	FObjectInitializer* Initializer = FObjectInitializer::FindFor(this);
	// With no initializer for this address, the object takes no array slot and no hash entry.
	if (!Initializer)
	{
		return;
	}
	ObjectFlags = Initializer->GetFlags();
	ClassPrivate = Initializer->GetClass();
	NamePrivate = Initializer->GetName();
	OuterPrivate = Initializer->GetOuter();
	InternalIndex = GUObjectArray.AllocateUObjectIndex(this);
	HashObject(this);
}

UObjectBase::~UObjectBase()
{
	if (InternalIndex != INDEX_NONE)
	{
		UnhashObject(this);
		GUObjectArray.FreeUObjectIndex(InternalIndex);
		InternalIndex = INDEX_NONE;
	}
}

bool UObjectBase::IsValidLowLevel() const
{
	if (!ClassPrivate)
	{
		return false;
	}
	// An occupied slot is not enough: it may have been reused, so it must still hold this very
	// pointer.
	const FUObjectItem* Item = GUObjectArray.IndexToObject(InternalIndex);
	return Item && Item->Object == this;
}

void UObjectBase::RenameInternal(FName NewName)
{
	// The hash is keyed by the current name, so the entry must go before the name changes;
	// afterwards the search would look under the wrong key.
	UnhashObject(this);
	NamePrivate = NewName;
	HashObject(this);
}

namespace
{
struct FDeferredRegistrations
{
	TArray<FClassCompiledInInfo> ClassInfos;
	TArray<UEnum* (*)()> Enums;
	TArray<UScriptStruct* (*)()> Structs;
	TArray<UClass* (*)()> ClassLookups;
	TArray<UClass* (*)()> ClassConstructions;
	bool bProcessedOnce = false;

	static FDeferredRegistrations& Get()
	{
		// Created on first use, so registrars that run during static initialization in other
		// source files find it ready.
		static FDeferredRegistrations Registrations;
		return Registrations;
	}
};
}

FClassCompiledInDeferRecord::FClassCompiledInDeferRecord(const TCHAR* Name, SIZE_T ClassSize, uint32 Crc)
{
	RecordStaticRegistration(FStaticRegistration::ClassInfo, Name);
	FDeferredRegistrations::Get().ClassInfos.Add(FClassCompiledInInfo{FString(Name), ClassSize, Crc});
}

const TArray<FClassCompiledInInfo>& GetClassCompiledInInfos()
{
	return FDeferredRegistrations::Get().ClassInfos;
}

FCompiledInDefer::FCompiledInDefer(UClass* (*InRegister)(), UClass* (*InStaticClass)(), const TCHAR* PackageName, const TCHAR* Name)
{
	RecordStaticRegistration(FStaticRegistration::Class, Name, PackageName);
	FDeferredRegistrations::Get().ClassLookups.Add(InStaticClass);
	FDeferredRegistrations::Get().ClassConstructions.Add(InRegister);
}

FCompiledInDeferStruct::FCompiledInDeferStruct(UScriptStruct* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name)
{
	RecordStaticRegistration(FStaticRegistration::Struct, Name, PackageName);
	FDeferredRegistrations::Get().Structs.Add(InRegister);
}

FCompiledInDeferEnum::FCompiledInDeferEnum(UEnum* (*InRegister)(), const TCHAR* PackageName, const TCHAR* Name)
{
	RecordStaticRegistration(FStaticRegistration::Enum, Name, PackageName);
	FDeferredRegistrations::Get().Enums.Add(InRegister);
}

void ProcessNewlyLoadedUObjects()
{
	// Each list is moved to a local before its loop, so a registration added by a running callback
	// cannot disturb the array being walked.
	FDeferredRegistrations& Deferred = FDeferredRegistrations::Get();
	// Lookups first: every class exists (with its natives) before any is built, so builds can refer
	// to classes not yet built.
	TArray<UClass* (*)()> Lookups = std::move(Deferred.ClassLookups);
	for (UClass* (*Lookup)() : Lookups)
	{
		Lookup();
	}
	TArray<UEnum* (*)()> Enums = std::move(Deferred.Enums);
	for (UEnum* (*Construct)() : Enums)
	{
		Construct();
	}
	TArray<UScriptStruct* (*)()> Structs = std::move(Deferred.Structs);
	for (UScriptStruct* (*Construct)() : Structs)
	{
		Construct();
	}
	TArray<UClass* (*)()> Classes = std::move(Deferred.ClassConstructions);
	TArray<UClass*> Built;
	for (UClass* (*Construct)() : Classes)
	{
		Built.Add(Construct());
	}
	// Default objects wait until the whole batch is built, because their constructors may use
	// other classes in it.
	for (UClass* Class : Built)
	{
		Class->GetDefaultObject(true);
	}
	Deferred.bProcessedOnce = true;
}

bool HasProcessedNewlyLoadedUObjects()
{
	return FDeferredRegistrations::Get().bProcessedOnce;
}
