#pragma once

#include "UObject/Property.h"

#include <memory>

// A TArray value; Inner describes one element (at offset 0 of the element).
class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	FArrayProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset);
	// Takes ownership of the element property.
	void SetInner(FProperty* InInner);
	FString GetCPPType() const override;
	const TCHAR* GetClassName() const override { return TEXT("ArrayProperty"); }
	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopyCompleteValue(void* Dest, const void* Src) const override;
	bool Identical(const void* A, const void* B) const override;
	void LinkInternal() override;
	bool ContainsInstancedObjectProperty() const override;
	FProperty* Inner = nullptr;

private:
	std::unique_ptr<FProperty> OwnedInner;
};

// Type-erased access to one array value, through its element property.
class COREUOBJECT_API FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray);
	int32 Num() const;
	uint8* GetRawPtr(int32 Index = 0);
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	// Adds Count initialised elements and returns the index of the first.
	int32 AddValues(int32 Count);
	int32 AddValue() { return AddValues(1); }
	void RemoveValues(int32 Index, int32 Count = 1);
	void EmptyValues();
	void Resize(int32 NewNum);

private:
	const FProperty* Inner;
	struct FScriptArray* Array;
	int32 ElementSize;
};
