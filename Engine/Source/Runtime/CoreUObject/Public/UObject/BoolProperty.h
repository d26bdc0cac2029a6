#pragma once

#include "UObject/Property.h"

// A reflected bool. Its registration carries the size of the owner and a routine that sets the member
// to true; linking runs the routine on a zero-filled scratch owner to learn which byte, and which bits
// of it, the bool occupies. A native bool takes the whole byte.
class COREUOBJECT_API FBoolProperty : public FProperty
{
public:
	typedef void (*FSetBitFunc)(void* Obj);

	FBoolProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, uint32 InOwnerSize, FSetBitFunc InSetBit,
		bool bInNativeBool);

	FString GetCPPType() const override { return bNativeBool ? FString(TEXT("bool")) : FString(TEXT("uint8")); }
	const TCHAR* GetClassName() const override { return TEXT("BoolProperty"); }
	void LinkInternal() override;
	void InitializeValue(void* Dest) const override { SetPropertyValue(Dest, false); }
	void CopyCompleteValue(void* Dest, const void* Src) const override { SetPropertyValue(Dest, GetPropertyValue(Src)); }
	// A thunk reads a bool into a zeroed 32-bit local: the stored byte goes in as it is, so any
	// non-zero byte arrives as true.
	void CopyCompleteValueToScriptVM(void* Dest, const void* Src) const override;
	bool Identical(const void* A, const void* B) const override { return GetPropertyValue(A) == GetPropertyValue(B); }

	bool GetPropertyValue(const void* Data) const { return (*static_cast<const uint8*>(Data) & FieldMask) != 0; }
	void SetPropertyValue(void* Data, bool bValue) const;
	bool IsNativeBool() const { return bNativeBool; }
	uint8 GetFieldMask() const { return FieldMask; }
	uint32 GetOwnerSize() const { return OwnerSize; }

private:
	uint32 OwnerSize;
	FSetBitFunc SetBit;
	bool bNativeBool;
	uint8 FieldMask = 0xFF;
};
