#include "Math/Float16.h"

#include <bit>

namespace
{
	constexpr uint32 FloatExponentBias = 127;
	constexpr uint32 HalfExponentBias = 15;
	// Float exponent fields at or below this are under 2^-14, the smallest normal half.
	constexpr uint32 LastFlushedFloatExponent = 112;
	// Float exponent fields at or above this are 2^16 or more, beyond the largest finite half.
	constexpr uint32 FirstSaturatedFloatExponent = 143;
	constexpr uint16 MaxFiniteHalfMagnitude = 0x7BFF;
	constexpr int32 MantissaDropBits = 23 - 10;
}

void FFloat16::Set(float FP32Value)
{
	const uint32 Bits = std::bit_cast<uint32>(FP32Value);
	const uint16 Sign = static_cast<uint16>((Bits >> 16) & 0x8000u);
	const uint32 Exponent = (Bits >> 23) & 0xFFu;
	const uint32 Mantissa = Bits & 0x7FFFFFu;

	if (Exponent <= LastFlushedFloatExponent)
	{
		Encoded = Sign;
	}
	else if (Exponent >= FirstSaturatedFloatExponent)
	{
		// Infinities and NaN land here too: a stored half must stay usable in arithmetic.
		Encoded = static_cast<uint16>(Sign | MaxFiniteHalfMagnitude);
	}
	else
	{
		const uint32 HalfExponent = Exponent - FloatExponentBias + HalfExponentBias;
		Encoded = static_cast<uint16>(Sign | (HalfExponent << 10) | (Mantissa >> MantissaDropBits));
	}
}

float FFloat16::GetFloat() const
{
	const uint32 Sign = static_cast<uint32>(Encoded & 0x8000u) << 16;
	const uint32 Exponent = (Encoded >> 10) & 0x1Fu;
	const uint32 Mantissa = Encoded & 0x3FFu;

	if (Exponent == 0)
	{
		// Zero and denormals: the value is Mantissa * 2^-24, exact in a float.
		const float Magnitude = static_cast<float>(Mantissa) * (1.0f / 16777216.0f);
		return Sign != 0 ? -Magnitude : Magnitude;
	}
	if (Exponent == 0x1F)
	{
		// Infinity or NaN; encoding never writes these but a raw pattern may carry them.
		return std::bit_cast<float>(Sign | 0x7F800000u | (Mantissa << MantissaDropBits));
	}
	const uint32 FloatExponent = Exponent - HalfExponentBias + FloatExponentBias;
	return std::bit_cast<float>(Sign | (FloatExponent << 23) | (Mantissa << MantissaDropBits));
}
