/*
 * Checks the conversion between 32-bit floats and FFloat16, and the four-channel FFloat16Color
 * built on it. The expected behaviour is that encoding cuts surplus mantissa bits, turns values
 * below the normal range into signed zero and stops at 65504, whereas decoding is exact. The
 * helpers compute a pattern's value from its fields, so the exhaustive loops compare the
 * conversion with separate arithmetic. The colour tests then show that each channel follows the
 * same rules.
 */
#include "Math/Float16.h"
#include "Math/Float16Color.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

namespace
{
	struct FEncodeCase
	{
		float Value;
		uint16 Expected;
	};

	uint16 Encode(float Value)
	{
		return FFloat16(Value).Encoded;
	}

	// Sets the bits directly, past the encoder, so that decoding can be tested on subnormal and
	// infinity patterns the encoder does not produce.
	FFloat16 FromBits(uint16 Bits)
	{
		FFloat16 Half;
		Half.Encoded = Bits;
		return Half;
	}

	// The value a half pattern denotes, computed from its fields independently of the bit shuffling
	// the conversion does.
	double HalfValue(uint16 Bits)
	{
		// For 0x3E00 the exponent field is 15 and the mantissa 512, giving (1 + 512 / 1024) * 2^0
		// = 1.5. With exponent 0 there is no implied leading 1 and one mantissa step is 2^-24.
		// Exponent 31 is not handled, so callers pass finite patterns only.
		const int32 Exponent = (Bits >> 10) & 0x1F;
		const int32 Mantissa = Bits & 0x3FF;
		const double Magnitude = Exponent == 0 ? std::ldexp(Mantissa, -24)
											   : std::ldexp(1.0 + Mantissa / 1024.0, Exponent - 15);
		return (Bits & 0x8000) != 0 ? -Magnitude : Magnitude;
	}

	bool IsFiniteHalf(uint16 Bits)
	{
		// An exponent field of 31 marks infinity or NaN.
		return ((Bits >> 10) & 0x1F) != 0x1F;
	}

	bool IsNormalHalf(uint16 Bits)
	{
		const int32 Exponent = (Bits >> 10) & 0x1F;
		return Exponent != 0 && Exponent != 0x1F;
	}
}

TEST(Float16Encode, EdgesFlushSaturateAndTruncate)
{
	const float SmallestNormal = std::ldexp(1.0f, -14);
	const float Infinity = std::numeric_limits<float>::infinity();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// The smallest normal half is 2^-14 and anything nearer zero keeps only its sign. Infinity and
	// NaN end at 0x7BFF like any value too large. Near 32768 halves are 32 apart, so 32768 + 31
	// still falls to 0x7800.
	const FEncodeCase Cases[] = {
		{0.0f, 0x0000},
		{-0.0f, 0x8000},
		{SmallestNormal, 0x0400},
		{-SmallestNormal, 0x8400},
		{std::nextafter(SmallestNormal, 0.0f), 0x0000},
		{-std::nextafter(SmallestNormal, 0.0f), 0x8000},
		{std::ldexp(1.0f, -24), 0x0000},
		{std::numeric_limits<float>::denorm_min(), 0x0000},
		{65504.0f, 0x7BFF},
		{65519.0f, 0x7BFF},
		{std::nextafter(65536.0f, 0.0f), 0x7BFF},
		{65536.0f, 0x7BFF},
		{-65536.0f, 0xFBFF},
		{std::numeric_limits<float>::max(), 0x7BFF},
		{Infinity, 0x7BFF},
		{-Infinity, 0xFBFF},
		{NaN, 0x7BFF},
		{-NaN, 0xFBFF},
		{1.0f, 0x3C00},
		{1.0f + std::ldexp(1.0f, -11), 0x3C00},
		{1.0f + std::ldexp(1.0f, -10), 0x3C01},
		{std::nextafter(1.0f, 0.0f), 0x3BFF},
		{-std::nextafter(2.0f, 0.0f), 0xBFFF},
		{1.5f, 0x3E00},
		{-2.0f, 0xC000},
		{32768.0f + 31.0f, 0x7800},
	};
	for (const FEncodeCase& Case : Cases)
	{
		EXPECT_EQ(Encode(Case.Value), Case.Expected) << std::hexfloat << Case.Value;
	}
}

TEST(Float16Encode, EveryFloatBetweenTwoHalvesTruncatesToTheLowerMagnitude)
{
	// Checks the first, second and last float of each half's interval, on both signs, so rounding to
	// nearest or an off-by-one in the exponent rebase shows up in some interval.
	for (uint32 Magnitude = 0x0400; Magnitude < 0x7BFF; ++Magnitude)
	{
		// Neighbouring patterns are neighbouring values even where the exponent changes: 0x43FF is
		// just under 4 and 0x4400 is 4. The loop stops before 0x7BFF because the pattern after it
		// is infinity. A float holds any half exactly, so the casts lose nothing.
		const float Low = static_cast<float>(HalfValue(static_cast<uint16>(Magnitude)));
		const float High = static_cast<float>(HalfValue(static_cast<uint16>(Magnitude + 1)));
		const float Probes[] = {Low, std::nextafter(Low, High), std::nextafter(High, Low)};
		for (float Probe : Probes)
		{
			ASSERT_EQ(Encode(Probe), Magnitude) << std::hexfloat << Probe;
			ASSERT_EQ(Encode(-Probe), Magnitude | 0x8000u) << std::hexfloat << -Probe;
		}
	}
}

TEST(Float16Decode, EveryFinitePatternDecodesExactly)
{
	// The counter is wider than the pattern, as a uint16 would wrap at 0xFFFF and never end the
	// loop.
	for (uint32 Bits = 0; Bits <= 0xFFFF; ++Bits)
	{
		const uint16 Pattern = static_cast<uint16>(Bits);
		if (!IsFiniteHalf(Pattern))
		{
			continue;
		}
		const float Decoded = FromBits(Pattern).GetFloat();
		ASSERT_EQ(static_cast<double>(Decoded), HalfValue(Pattern)) << std::hex << Bits;
		// 0.0 equals -0.0 in the comparison above, so the sign needs its own check.
		ASSERT_EQ(std::signbit(Decoded), (Pattern & 0x8000) != 0) << std::hex << Bits;
	}
}

TEST(Float16Decode, EveryFinitePatternSurvivesARoundTripUnlessBelowTheNormalRange)
{
	for (uint32 Bits = 0; Bits <= 0xFFFF; ++Bits)
	{
		const uint16 Pattern = static_cast<uint16>(Bits);
		if (!IsFiniteHalf(Pattern))
		{
			continue;
		}
		// Subnormal halves decode exactly but encode to zero, keeping the sign: 0x8001 comes back
		// as 0x8000.
		const uint16 Expected = IsNormalHalf(Pattern) ? Pattern : static_cast<uint16>(Pattern & 0x8000);
		ASSERT_EQ(Encode(FromBits(Pattern).GetFloat()), Expected) << std::hex << Bits;
	}
}

TEST(Float16Decode, InfinityPatternsStillReadAsInfinity)
{
	EXPECT_EQ(FromBits(0x7C00).GetFloat(), std::numeric_limits<float>::infinity());
	EXPECT_EQ(FromBits(0xFC00).GetFloat(), -std::numeric_limits<float>::infinity());
	EXPECT_TRUE(std::isnan(FromBits(0x7E00).GetFloat()));
}

TEST(Float16Value, AssignmentAndImplicitConversionUseTheSameEncoding)
{
	FFloat16 Half;
	EXPECT_EQ(Half.Encoded, 0);
	Half = 3.0f;
	// 3 is 1.5 * 2^1: exponent field 16 and mantissa 512 make 0x4200.
	EXPECT_EQ(Half.Encoded, 0x4200);
	const float Back = Half;
	EXPECT_EQ(Back, 3.0f);
	Half.Set(100000.0f);
	EXPECT_EQ(Half.GetFloat(), 65504.0f);
	EXPECT_EQ(FFloat16(0.1f), FromBits(Encode(0.1f)));
	// Cutting bits can only lower a positive value.
	EXPECT_LE(FFloat16(0.1f).GetFloat(), 0.1f);
}

TEST(Float16Color, ChannelsAreStoredInOrderAsHalves)
{
	static_assert(sizeof(FFloat16Color) == 8, "pixel data is four packed halves");
	static_assert(offsetof(FFloat16Color, R) == 0 && offsetof(FFloat16Color, G) == 2 &&
		offsetof(FFloat16Color, B) == 4 && offsetof(FFloat16Color, A) == 6, "channels are R, G, B, A");

	// Each of the first three channels meets a different rule: 0.25 is exact, green lies half a
	// step above 1 and drops to 1, and blue passes the negative limit.
	const FFloat16Color Color(0.25f, 1.0f + std::ldexp(1.0f, -11), -70000.0f, 1.0f);
	EXPECT_EQ(Color.R.GetFloat(), 0.25f);
	EXPECT_EQ(Color.G.GetFloat(), 1.0f);
	EXPECT_EQ(Color.B.GetFloat(), -65504.0f);
	EXPECT_EQ(Color.A.GetFloat(), 1.0f);
	EXPECT_EQ(Color, FFloat16Color(0.25f, 1.0f, -65504.0f, 1.0f));
	EXPECT_NE(Color, FFloat16Color(0.25f, 1.0f, -65504.0f, 0.5f));
}

TEST(Float16Color, ConvertsToAndFromLinearColorPerChannel)
{
	// Green is again half a step up, as halves are 2^-9 apart from 2 on. Blue is below 2^-14 and
	// becomes 0. Alpha stops at 65504 and is not limited to 1.
	const FLinearColor Linear(0.5f, 2.0f + std::ldexp(1.0f, -10), 1.0e-6f, 100000.0f);
	const FFloat16Color Half(Linear);
	EXPECT_EQ(Half, FFloat16Color(Linear.R, Linear.G, Linear.B, Linear.A));
	const FLinearColor Back = Half.GetFloats();
	EXPECT_EQ(Back.R, 0.5f);
	EXPECT_EQ(Back.G, 2.0f);
	EXPECT_EQ(Back.B, 0.0f);
	EXPECT_EQ(Back.A, 65504.0f);

	FFloat16Color Assigned;
	Assigned = FLinearColor(0.25f, 0.5f, 0.75f, 1.0f);
	EXPECT_EQ(Assigned, FFloat16Color(0.25f, 0.5f, 0.75f, 1.0f));
}
