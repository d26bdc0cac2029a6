/*
 * Describes a reflected double, taking its storage size, conversions and range from the shared
 * numeric template.
 */
#pragma once

#include "UObject/NumericProperty.h"

class COREUOBJECT_API FDoubleProperty : public TNumericProperty<double>
{
public:
	using TNumericProperty<double>::TNumericProperty;
	FString GetCPPType() const override { return FString(TEXT("double")); }
	const TCHAR* GetClassName() const override { return TEXT("DoubleProperty"); }
};
