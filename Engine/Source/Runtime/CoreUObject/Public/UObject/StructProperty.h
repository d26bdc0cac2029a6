#pragma once

#include "UObject/Property.h"

class UScriptStruct;

// A struct value held in place; the struct's own operations construct, copy and destroy it.
class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	FStructProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize,
		UScriptStruct* InStruct);
	FString GetCPPType() const override;
	const TCHAR* GetClassName() const override { return TEXT("StructProperty"); }
	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopyCompleteValue(void* Dest, const void* Src) const override;
	bool Identical(const void* A, const void* B) const override;
	void LinkInternal() override;
	bool ContainsInstancedObjectProperty() const override;
	UScriptStruct* Struct;
};
