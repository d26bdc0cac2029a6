/*
 * Lets reflection code handle an FString held in place, through untyped addresses that each method
 * casts to FString. InitializeValue must come first, since copying, comparing and setting all
 * assume a live string at the address, and DestroyValue ends its life.
 */
#pragma once

#include "UObject/Property.h"

#include <new>

class COREUOBJECT_API FStrProperty : public FProperty
{
public:
	FStrProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset)
		: FProperty(InOwner, InName, InFlags, InOffset, int32(sizeof(FString)))
	{
	}
	FString GetCPPType() const override { return FString(TEXT("FString")); }
	const TCHAR* GetClassName() const override { return TEXT("StrProperty"); }
	/* Placement new builds the string in memory that the caller owns, so DestroyValue runs the
	   destructor without freeing that memory. */
	void InitializeValue(void* Dest) const override { new (Dest) FString(); }
	void DestroyValue(void* Dest) const override { static_cast<FString*>(Dest)->~FString(); }
	void CopyCompleteValue(void* Dest, const void* Src) const override
	{
		*static_cast<FString*>(Dest) = *static_cast<const FString*>(Src);
	}
	bool Identical(const void* A, const void* B) const override
	{
		return static_cast<const FString*>(A)->Equals(*static_cast<const FString*>(B));
	}
	const FString& GetPropertyValue(const void* Data) const { return *static_cast<const FString*>(Data); }
	void SetPropertyValue(void* Data, const FString& Value) const { *static_cast<FString*>(Data) = Value; }
};
