/*
 * Pins down how FColor and FLinearColor store, convert and combine colours. The tests share no
 * state and need no order. The memory layout and the named constants are checked directly, then
 * sRGB decoding is held to fixed values and the encoder is checked by sending bytes through both
 * directions. The last tests cover clamping to bytes and arithmetic and HSV on linear colours.
 */
#include "MathTestHelpers.h"

#include <cstring>

TEST(ColorTest, FColorLiesInMemoryAsBGRA)
{
	// The constructor takes R, G, B, A, but blue comes first in memory. On a little-endian machine
	// the bytes 3, 2, 1, 4 read as the word 0x04010203, alpha on top.
	const FColor Color(1, 2, 3, 4);
	static_assert(sizeof(FColor) == 4);
	uint8 Bytes[4];
	std::memcpy(Bytes, &Color, sizeof(Bytes));
	EXPECT_EQ(Bytes[0], 3);
	EXPECT_EQ(Bytes[1], 2);
	EXPECT_EQ(Bytes[2], 1);
	EXPECT_EQ(Bytes[3], 4);
	EXPECT_EQ(Color.DWColor(), 0x04010203u);
	EXPECT_EQ(FColor(0x04010203u), Color);

	// A texture row of B, G, R, A bytes reads back as colours.
	const uint8 Pixels[8] = {10, 20, 30, 255, 40, 50, 60, 128};
	// The raw copy works only while FColor is four bytes with no padding, so two pixels fill
	// exactly eight bytes.
	FColor Decoded[2];
	std::memcpy(Decoded, Pixels, sizeof(Pixels));
	EXPECT_EQ(Decoded[0], FColor(30, 20, 10, 255));
	EXPECT_EQ(Decoded[1], FColor(60, 50, 40, 128));
}

TEST(ColorTest, ConstantsAndEquality)
{
	EXPECT_EQ(FColor::Red, FColor(255, 0, 0, 255));
	EXPECT_EQ(FColor::Yellow, FColor(255, 255, 0));
	EXPECT_EQ(FColor::Cyan, FColor(0, 255, 255));
	EXPECT_EQ(FColor::Magenta, FColor(255, 0, 255));
	EXPECT_EQ(FColor::Transparent.A, 0);
	EXPECT_EQ(FColor::White.A, 255);
	EXPECT_NE(FColor::Red, FColor::Red.WithAlpha(0));
	EXPECT_EQ(FLinearColor::Yellow, FLinearColor(1.f, 1.f, 0.f, 1.f));
	EXPECT_EQ(FLinearColor::Transparent, FLinearColor(0.f, 0.f, 0.f, 0.f));
	EXPECT_EQ(FLinearColor::Blue.A, 1.f);
}

TEST(ColorTest, SRGBDecode)
{
	struct FCase
	{
		uint8 Byte;
		float Linear;
	};
	// Up to 0.04045 the curve is a straight line, c / 12.92: byte 10 is 10 / 255 = 0.0392, which
	// gives 0.0030353.
	const FCase Cases[] = {
		{0, 0.f},
		{1, 0.00030352698f},
		{10, 0.0030352698f},
		// 11 is the first byte past 0.04045, on the power branch.
		{11, 0.0033465358f},
		{50, 0.031896033f},
		{128, 0.21586050f},
		{188, 0.50288646f},
		{200, 0.57758044f},
		{255, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		const FLinearColor Linear = FLinearColor::FromSRGBColor(FColor(Case.Byte, Case.Byte, Case.Byte, Case.Byte));
		EXPECT_NEAR(Linear.R, Case.Linear, 1e-6f) << int32(Case.Byte);
		EXPECT_EQ(Linear.G, Linear.R);
		EXPECT_EQ(Linear.B, Linear.R);
		EXPECT_FLOAT_EQ(Linear.A, Case.Byte / 255.f) << "alpha is linear";
		// The converting constructor must decode sRGB as well, not just divide by 255.
		EXPECT_EQ(FLinearColor(FColor(Case.Byte, 0, 0)).R, Linear.R);
	}
}

TEST(ColorTest, SRGBEncodeRoundTripsEveryByte)
{
	for (int32 Byte = 0; Byte < 256; ++Byte)
	{
		const uint8 B = static_cast<uint8>(Byte);
		// Green runs against the other channels. Byte and 255 - Byte are never equal, so green
		// swapped with another channel always shows.
		const FColor Color(B, static_cast<uint8>(255 - Byte), B, B);
		EXPECT_EQ(FLinearColor::FromSRGBColor(Color).ToFColor(true), Color) << Byte;
		EXPECT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Byte;
	}
}

TEST(ColorTest, ToFColorClampsAndQuantises)
{
	// 0.5 * 255 is 127.5 and must give 127, not 128.
	EXPECT_EQ(FLinearColor(2.f, -1.f, 0.5f, 1.f).ToFColor(false), FColor(255, 0, 127, 255));
	// Linear 0.5 encodes to about 0.7354, which is byte 188. Alpha skips the curve.
	EXPECT_EQ(FLinearColor(0.5f, 0.f, 1.f, 0.f).ToFColor(true), FColor(188, 0, 255, 0));
	EXPECT_EQ(FLinearColor::White.ToFColor(true), FColor::White);
}

TEST(ColorTest, LinearArithmeticAndHSV)
{
	const FLinearColor A(0.2f, 0.4f, 0.6f, 1.f);
	// Alpha takes part in the sum and nothing is clamped: 1 + 1 gives 2.
	EXPECT_TRUE((A + A).Equals(FLinearColor(0.4f, 0.8f, 1.2f, 2.f)));
	EXPECT_TRUE((A * 0.5f).Equals(FLinearColor(0.1f, 0.2f, 0.3f, 0.5f)));
	EXPECT_TRUE((A * FLinearColor(0.f, 1.f, 2.f, 1.f)).Equals(FLinearColor(0.f, 0.4f, 1.2f, 1.f)));
	EXPECT_TRUE((A - A).Equals(FLinearColor(0.f, 0.f, 0.f, 0.f)));
	EXPECT_EQ(A.CopyWithNewOpacity(0.25f).A, 0.25f);

	// The HSV result reuses the colour's fields: R is hue in degrees, G saturation, B value, and A
	// stays alpha.
	const FLinearColor HSV = FLinearColor::Red.LinearRGBToHSV();
	EXPECT_TRUE(HSV.Equals(FLinearColor(0.f, 1.f, 1.f, 1.f)));
	EXPECT_TRUE(FLinearColor(120.f, 1.f, 1.f).HSVToLinearRGB().Equals(FLinearColor::Green));
	EXPECT_TRUE(A.LinearRGBToHSV().HSVToLinearRGB().Equals(A));
	// Red to blue through HSV goes the short way, through magenta.
	EXPECT_TRUE(FLinearColor::LerpUsingHSV(FLinearColor::Red, FLinearColor::Blue, 0.5f).Equals(FLinearColor(1.f, 0.f, 1.f)));
}
