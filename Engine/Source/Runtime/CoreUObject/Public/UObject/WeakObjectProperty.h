/*
 * Describes a weak object reference held in place: the value is an FWeakObjectPtr, so a copy
 * carries over its index and serial number and keeps no object alive.
 */
#pragma once

#include "UObject/Property.h"
#include "UObject/WeakObjectPtr.h"

class UClass;

class COREUOBJECT_API FWeakObjectProperty : public FProperty
{
public:
	FWeakObjectProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass);
	FString GetCPPType() const override;
	const TCHAR* GetClassName() const override { return TEXT("WeakObjectProperty"); }
	/* Zeroed memory is not enough here, because an empty reference holds INDEX_NONE, not index 0. */
	void InitializeValue(void* Dest) const override { new (Dest) FWeakObjectPtr(); }
	void CopyCompleteValue(void* Dest, const void* Src) const override
	{
		*static_cast<FWeakObjectPtr*>(Dest) = *static_cast<const FWeakObjectPtr*>(Src);
	}
	void LinkInternal() override;
	UClass* PropertyClass;
};
