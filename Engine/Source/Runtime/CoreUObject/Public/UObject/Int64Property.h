/*
 * Describes a reflected int64, taking its storage size, conversions and range from the shared
 * numeric template.
 */
#pragma once

#include "UObject/NumericProperty.h"

class COREUOBJECT_API FInt64Property : public TNumericProperty<int64>
{
public:
	using TNumericProperty<int64>::TNumericProperty;
	FString GetCPPType() const override { return FString(TEXT("int64")); }
	const TCHAR* GetClassName() const override { return TEXT("Int64Property"); }
};
