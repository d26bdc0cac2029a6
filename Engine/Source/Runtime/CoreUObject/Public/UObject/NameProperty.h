/*
 * Describes a reflected FName, with typed access to the value.
 */
#pragma once

#include "UObject/Property.h"

class COREUOBJECT_API FNameProperty : public FProperty
{
public:
	FNameProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset)
		: FProperty(InOwner, InName, InFlags, InOffset, int32(sizeof(FName)))
	{
	}
	FString GetCPPType() const override { return FString(TEXT("FName")); }
	const TCHAR* GetClassName() const override { return TEXT("NameProperty"); }
	/* Constructs an FName in place instead of the base class's zero fill. */
	void InitializeValue(void* Dest) const override { new (Dest) FName(); }
	/* Data points at the value itself, not its container; ContainerPtrToValuePtr makes that step. */
	FName GetPropertyValue(const void* Data) const { return *static_cast<const FName*>(Data); }
	void SetPropertyValue(void* Data, FName Value) const { *static_cast<FName*>(Data) = Value; }
};
