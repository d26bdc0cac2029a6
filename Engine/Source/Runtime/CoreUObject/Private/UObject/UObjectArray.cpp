/*
 * Hands out integer slots for live objects and recycles freed slots before growing the array. A
 * slot index alone therefore does not identify an object, so lookups also compare the stored
 * pointer. Serial numbers come from one shared counter and tell successive users of a slot apart.
 */
#include "UObject/UObjectArray.h"

#include "UObject/UObjectBase.h"

FUObjectArray& GUObjectArray = *new FUObjectArray();

int32 FUObjectArray::AllocateUObjectIndex(UObjectBase* Object)
{
	int32 Index;
	if (FreeIndices.Num() > 0)
	{
		Index = FreeIndices.Pop();
	}
	else
	{
		Index = Objects.AddDefaulted();
	}
	FUObjectItem& Item = Objects[Index];
	Item.Object = Object;
	Item.Flags = 0;
	Item.SerialNumber = 0;
	return Index;
}

void FUObjectArray::FreeUObjectIndex(int32 Index)
{
	if (!IsValidIndex(Index))
	{
		return;
	}
	Objects[Index] = FUObjectItem();
	FreeIndices.Add(Index);
}

FUObjectItem* FUObjectArray::ObjectToObjectItem(const UObjectBase* Object)
{
	const int32 Index = ObjectToIndex(Object);
	return Index == INDEX_NONE ? nullptr : &Objects[Index];
}

int32 FUObjectArray::ObjectToIndex(const UObjectBase* Object) const
{
	if (!Object)
	{
		return INDEX_NONE;
	}
	const int32 Index = Object->GetUniqueID();
	return IsValidIndex(Index) && Objects[Index].Object == Object ? Index : INDEX_NONE;
}

int32 FUObjectArray::AllocateSerialNumber(int32 Index)
{
	if (!IsValidIndex(Index))
	{
		return 0;
	}
	FUObjectItem& Item = Objects[Index];
	// Zero means no number has been given yet. The first request takes one from the counter, and
	// later requests return the same one.
	if (Item.SerialNumber == 0)
	{
		Item.SerialNumber = NextSerialNumber++;
	}
	return Item.SerialNumber;
}
