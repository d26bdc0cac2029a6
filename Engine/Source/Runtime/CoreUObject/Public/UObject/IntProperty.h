/*
 * Describes a reflected int32, taking its storage size, conversions and range from the shared
 * numeric template.
 */
#pragma once

#include "UObject/NumericProperty.h"

class COREUOBJECT_API FIntProperty : public TNumericProperty<int32>
{
public:
	using TNumericProperty<int32>::TNumericProperty;
	FString GetCPPType() const override { return FString(TEXT("int32")); }
	const TCHAR* GetClassName() const override { return TEXT("IntProperty"); }
};
