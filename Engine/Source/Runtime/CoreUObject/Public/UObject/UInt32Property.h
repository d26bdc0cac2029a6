/*
 * Describes a uint32 value to reflection, adding only its type names to the shared numeric
 * template.
 */
#pragma once

#include "UObject/NumericProperty.h"

class COREUOBJECT_API FUInt32Property : public TNumericProperty<uint32>
{
public:
	using TNumericProperty<uint32>::TNumericProperty;
	FString GetCPPType() const override { return FString(TEXT("uint32")); }
	const TCHAR* GetClassName() const override { return TEXT("UInt32Property"); }
};
