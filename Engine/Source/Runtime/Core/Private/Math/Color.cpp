/*
 * Converts colours between bytes, linear floats and HSV. sRGB bytes are decoded through a lookup
 * table, while encoding clamps, applies the curve if asked and then quantises. HSV travels in the
 * same FLinearColor type as RGB, so the caller must track which of the two a value holds. The HSV
 * blend converts both ends, interpolates there and converts back.
 */
#include "Math/Color.h"

#include "Containers/UnrealString.h"

#include <array>
#include <cmath>

namespace
{
	// The sRGB transfer function (IEC 61966-2-1) for every byte value, decoded once.
	const std::array<float, 256>& SRGBToLinearTable()
	{
		// Built on the first call; C++ makes this initialisation thread-safe, and later calls only
		// return the reference.
		static const std::array<float, 256> Table = [] {
			std::array<float, 256> Values{};
			for (int32 Byte = 0; Byte < 256; ++Byte)
			{
				const double C = Byte / 255.0;
				// Byte 10 is 0.0392 and takes the linear segment, giving about 0.00304; byte 11 is
				// 0.0431 and takes the power curve.
				Values[Byte] = static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
			}
			return Values;
		}();
		return Table;
	}

	float LinearToSRGB(float C)
	{
		return C <= 0.0031308f ? C * 12.92f : FMath::Pow(C, 1.0f / 2.4f) * 1.055f - 0.055f;
	}

	// 255.999 rather than 255 so that 1.0 still maps to 255 while each byte gets an equal share of [0, 1].
	uint8 QuantizeChannel(float C)
	{
		// C must already lie in [0, 1], because the cast does not saturate: 1.1 would floor to 281
		// and wrap to 25.
		return static_cast<uint8>(FMath::FloorToInt(C * 255.999f));
	}
}

FLinearColor::FLinearColor(const FColor& Color)
	: FLinearColor(FromSRGBColor(Color))
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	const std::array<float, 256>& Table = SRGBToLinearTable();
	// Alpha is not sRGB encoded, so it bypasses the table and is only scaled.
	return FLinearColor(Table[Color.R], Table[Color.G], Table[Color.B], static_cast<float>(Color.A) * (1.0f / 255.0f));
}

FLinearColor FLinearColor::FromLinearBytes(const FColor& Color)
{
	return Color.ReinterpretAsLinear();
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	// Clamping has to come first to meet the range QuantizeChannel needs; brighter-than-1 values
	// end up as 255.
	float FloatR = FMath::Clamp(R, 0.0f, 1.0f);
	float FloatG = FMath::Clamp(G, 0.0f, 1.0f);
	float FloatB = FMath::Clamp(B, 0.0f, 1.0f);
	const float FloatA = FMath::Clamp(A, 0.0f, 1.0f);
	if (bSRGB)
	{
		FloatR = LinearToSRGB(FloatR);
		FloatG = LinearToSRGB(FloatG);
		FloatB = LinearToSRGB(FloatB);
	}
	return FColor(QuantizeChannel(FloatR), QuantizeChannel(FloatG), QuantizeChannel(FloatB), QuantizeChannel(FloatA));
}

FColor FLinearColor::Quantize() const
{
	return ToFColor(false);
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;

	float Hue = 0.f;
	// Greys have no range to divide by, so they get hue 0.
	if (RGBMax == RGBMin)
	{
		Hue = 0.f;
	}
	else if (RGBMax == R)
	{
		// Adding 360 before the modulo keeps the hue non-negative when B exceeds G: (1, 0, 0.5)
		// gives -30 + 360 = 330.
		Hue = FMath::Fmod(((G - B) / RGBRange) * 60.f + 360.f, 360.f);
	}
	else if (RGBMax == G)
	{
		Hue = ((B - R) / RGBRange) * 60.f + 120.f;
	}
	else
	{
		Hue = ((R - G) / RGBRange) * 60.f + 240.f;
	}
	const float Saturation = RGBMax == 0.f ? 0.f : RGBRange / RGBMax;
	// Hue in degrees, saturation and value in [0, 1], stored in R, G and B.
	return FLinearColor(Hue, Saturation, RGBMax, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	const float Hue = R;
	const float Saturation = G;
	const float Value = B;

	const float HDiv60 = Hue / 60.0f;
	const float HDiv60Floor = FMath::FloorToFloat(HDiv60);
	const float HDiv60Fraction = HDiv60 - HDiv60Floor;

	// Slots are the highest channel, the lowest, the one falling across the 60 degree sector and
	// the one rising. Hue 90 at full saturation and value has fraction 0.5 and uses row 1, {2, 0,
	// 1}, giving (0.5, 1, 0).
	const float RGBValues[4] = {
		Value,
		Value * (1.0f - Saturation),
		Value * (1.0f - (HDiv60Fraction * Saturation)),
		Value * (1.0f - ((1.0f - HDiv60Fraction) * Saturation)),
	};
	constexpr int32 RGBSwizzle[6][3] = {
		{0, 3, 1},
		{2, 0, 1},
		{1, 0, 3},
		{1, 2, 0},
		{3, 1, 0},
		{0, 1, 2},
	};
	// The second modulo brings negative sectors into range: hue -30 floors to -1 and becomes row
	// 5, while 360 becomes row 0.
	const int32 SwizzleIndex = ((FMath::FloorToInt(HDiv60Floor) % 6) + 6) % 6;
	return FLinearColor(RGBValues[RGBSwizzle[SwizzleIndex][0]], RGBValues[RGBSwizzle[SwizzleIndex][1]], RGBValues[RGBSwizzle[SwizzleIndex][2]], A);
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress)
{
	const FLinearColor FromHSV = From.LinearRGBToHSV();
	const FLinearColor ToHSV = To.LinearRGBToHSV();

	// Go round the hue circle the short way.
	float FromHue = FromHSV.R;
	float ToHue = ToHSV.R;
	// From 350 to 10 the gap is 340, so the target becomes 370 and the midpoint is 360, which
	// wraps to 0.
	if (FMath::Abs(FromHue - ToHue) > 180.0f)
	{
		if (ToHue > FromHue)
		{
			FromHue += 360.0f;
		}
		else
		{
			ToHue += 360.0f;
		}
	}
	float NewHue = FMath::Fmod(FMath::Lerp(FromHue, ToHue, Progress), 360.0f);
	// Fmod keeps the sign, and a Progress outside [0, 1] can push the hue below zero.
	if (NewHue < 0.0f)
	{
		NewHue += 360.0f;
	}
	const float NewSaturation = FMath::Lerp(FromHSV.G, ToHSV.G, Progress);
	const float NewValue = FMath::Lerp(FromHSV.B, ToHSV.B, Progress);
	FLinearColor Interpolated = FLinearColor(NewHue, NewSaturation, NewValue).HSVToLinearRGB();
	Interpolated.A = FMath::Lerp(From.A, To.A, Progress);
	return Interpolated;
}

FString FLinearColor::ToString() const
{
	return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}

FString FColor::ToString() const
{
	return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A);
}
