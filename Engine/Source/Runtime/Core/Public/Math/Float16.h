#pragma once

#include "HAL/Platform.h"

// A 16-bit float as textures and vertex streams store it: 1 sign bit, 5 exponent bits, 10 mantissa bits.
// Encoding saturates instead of producing infinities and flushes tiny values to zero, so whatever is
// written always reads back as a finite, normal number.
class CORE_API FFloat16
{
public:
	uint16 Encoded;

	FFloat16()
		: Encoded(0)
	{
	}

	FFloat16(float FP32Value) { Set(FP32Value); }

	FFloat16& operator=(float FP32Value)
	{
		Set(FP32Value);
		return *this;
	}

	operator float() const { return GetFloat(); }

	void Set(float FP32Value);
	float GetFloat() const;

	bool operator==(const FFloat16& Other) const { return Encoded == Other.Encoded; }
	bool operator!=(const FFloat16& Other) const { return Encoded != Other.Encoded; }
};
