/*
 * Gives number properties one untyped interface, so a caller holding only an FNumericProperty can
 * read and write values as int64 or double. TNumericProperty implements it once per C++ type by
 * casting the raw value pointer, which must point at the value and not at its container.
 */
#pragma once

#include "UObject/Property.h"

#include <limits>
#include <type_traits>

// A number property: the integer and floating-point kinds share their value access through this.
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
	using FProperty::FProperty;
	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const { return !IsFloatingPoint(); }
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	// The range of values the storage holds.
	virtual double GetMinValue() const = 0;
	virtual double GetMaxValue() const = 0;
};

// The numeric kinds differ only in their C++ type.
template <typename TCppType>
class TNumericProperty : public FNumericProperty
{
public:
	TNumericProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset)
		: FNumericProperty(InOwner, InName, InFlags, InOffset, int32(sizeof(TCppType)))
	{
	}
	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	// The value is narrowed without a range check: storing 4294967301 in an int32 leaves 5.
	void SetIntPropertyValue(void* Data, int64 Value) const override { *static_cast<TCppType*>(Data) = TCppType(Value); }
	// For integer kinds the fraction is cut towards zero, 2.9 to 2 and -2.9 to -2; the cut value
	// must fit the type, as the conversion is otherwise undefined.
	void SetFloatingPointPropertyValue(void* Data, double Value) const override { *static_cast<TCppType*>(Data) = TCppType(Value); }
	int64 GetSignedIntPropertyValue(const void* Data) const override { return int64(*static_cast<const TCppType*>(Data)); }
	double GetFloatingPointPropertyValue(const void* Data) const override { return double(*static_cast<const TCppType*>(Data)); }
	// For floating-point types min() is the smallest positive normal value, so lowest() is needed
	// to get the most negative one.
	double GetMinValue() const override { return double(std::numeric_limits<TCppType>::lowest()); }
	// The double can round: the int64 maximum 9223372036854775807 comes back as
	// 9223372036854775808, one above what the storage holds.
	double GetMaxValue() const override { return double(std::numeric_limits<TCppType>::max()); }
	TCppType GetPropertyValue(const void* Data) const { return *static_cast<const TCppType*>(Data); }
	void SetPropertyValue(void* Data, TCppType Value) const { *static_cast<TCppType*>(Data) = Value; }
};
