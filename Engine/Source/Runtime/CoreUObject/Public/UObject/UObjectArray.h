#pragma once

#include "Containers/Array.h"
#include "HAL/Platform.h"
#include "UObject/ObjectMacros.h"

class UObjectBase;

// One slot of the global object table.
struct FUObjectItem
{
	UObjectBase* Object = nullptr;
	uint32 Flags = 0;
	int32 SerialNumber = 0;

	bool IsPendingKill() const { return (Flags & uint32(EInternalObjectFlags::PendingKill)) != 0; }
	void SetPendingKill() { Flags |= uint32(EInternalObjectFlags::PendingKill); }
	void ClearPendingKill() { Flags &= ~uint32(EInternalObjectFlags::PendingKill); }
	bool IsRootSet() const { return (Flags & uint32(EInternalObjectFlags::RootSet)) != 0; }
};

// The global object table: every live object has a slot, and its index is the object's index.
// Freed slots are reused; a slot's serial number changes with its occupant, which is what lets a
// weak pointer tell a destroyed object from the new one in its slot.
class FUObjectArray
{
public:
	int32 AllocateUObjectIndex(UObjectBase* Object);
	void FreeUObjectIndex(int32 Index);

	int32 GetObjectArrayNum() const { return Objects.Num(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Objects.Num(); }
	FUObjectItem* IndexToObject(int32 Index) { return IsValidIndex(Index) ? &Objects[Index] : nullptr; }
	const FUObjectItem* IndexToObject(int32 Index) const { return IsValidIndex(Index) ? &Objects[Index] : nullptr; }
	FUObjectItem* ObjectToObjectItem(const UObjectBase* Object);
	int32 ObjectToIndex(const UObjectBase* Object) const;
	// Gives the slot a serial number when it has none yet; weak pointers ask for one.
	int32 AllocateSerialNumber(int32 Index);
	int32 GetSerialNumber(int32 Index) const { return IsValidIndex(Index) ? Objects[Index].SerialNumber : 0; }
	int32 GetObjectCount() const { return Objects.Num() - FreeIndices.Num(); }

private:
	TArray<FUObjectItem> Objects;
	TArray<int32> FreeIndices;
	int32 NextSerialNumber = 1;
};

// Lives until the process ends: objects are still reachable through it at exit, as the engine's are.
extern COREUOBJECT_API FUObjectArray& GUObjectArray;
