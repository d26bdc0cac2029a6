/*
 * Describes a reflected float, taking its storage size, conversions and range from the shared
 * numeric template.
 */
#pragma once

#include "UObject/NumericProperty.h"

class COREUOBJECT_API FFloatProperty : public TNumericProperty<float>
{
public:
	using TNumericProperty<float>::TNumericProperty;
	FString GetCPPType() const override { return FString(TEXT("float")); }
	const TCHAR* GetClassName() const override { return TEXT("FloatProperty"); }
};
