/*
 * Defines a float colour for arithmetic and a byte colour for storage, with the conversions
 * between them. Constructing the float colour from bytes decodes sRGB, while FromLinearBytes and
 * ReinterpretAsLinear only scale, so the choice must follow how the bytes were encoded. ToFColor
 * is the way back, and its flag has to match in the same manner. The vector constructors that take
 * a colour are defined at the end, where the colour type is complete.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

#include <bit>

class FString;
struct FColor;

// A colour in linear space, one float per channel; values above 1 are valid (HDR).
struct FLinearColor
{
	float R;
	float G;
	float B;
	float A;

	// Only declared here, because a class cannot hold a constexpr member of its own type while it
	// is still incomplete; the values follow the class.
	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	// Leaves the channels unset in a plain declaration; use ForceInit for zeros.
	FLinearColor() = default;
	// Alpha is 0 too, so this equals Transparent and not Black, whose alpha is 1.
	explicit constexpr FLinearColor(EForceInit) : R(0.f), G(0.f), B(0.f), A(0.f) {}
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	// Decodes the colour channels from sRGB; alpha is linear already.
	FLinearColor(const FColor& Color);
	// A three-component vector has no alpha, so the colour is made opaque.
	explicit constexpr FLinearColor(const FVector& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(1.0f) {}
	explicit constexpr FLinearColor(const FVector4& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(Vector.W) {}

	static FLinearColor FromSRGBColor(const FColor& Color);
	// Bytes divided by 255, with no sRGB decoding.
	static FLinearColor FromLinearBytes(const FColor& Color);
	// Clamps to [0, 1] and quantises to bytes, encoding to sRGB when bSRGB is set.
	FColor ToFColor(bool bSRGB) const;
	FColor Quantize() const;

	// Any index other than 0, 1 or 2 yields alpha, so a bad index is not caught.
	float& Component(int32 Index) { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }
	float Component(int32 Index) const { return Index == 0 ? R : (Index == 1 ? G : (Index == 2 ? B : A)); }

	// The arithmetic operators treat alpha like the other channels: adding two opaque colours
	// gives an alpha of 2. Restore it with CopyWithNewOpacity where that matters.
	constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
	constexpr FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
	constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
	constexpr FLinearColor operator/(const FLinearColor& C) const { return {R / C.R, G / C.G, B / C.B, A / C.A}; }
	constexpr FLinearColor operator*(float Scalar) const { return {R * Scalar, G * Scalar, B * Scalar, A * Scalar}; }
	FLinearColor operator/(float Scalar) const
	{
		// One division and four multiplications replace four divisions. Scalar must not be 0: the
		// inverse would be infinite, and a channel of 0 would become NaN.
		const float InvScalar = 1.0f / Scalar;
		return {R * InvScalar, G * InvScalar, B * InvScalar, A * InvScalar};
	}
	FLinearColor& operator+=(const FLinearColor& C) { R += C.R; G += C.G; B += C.B; A += C.A; return *this; }
	FLinearColor& operator-=(const FLinearColor& C) { R -= C.R; G -= C.G; B -= C.B; A -= C.A; return *this; }
	FLinearColor& operator*=(const FLinearColor& C) { R *= C.R; G *= C.G; B *= C.B; A *= C.A; return *this; }
	FLinearColor& operator*=(float Scalar) { R *= Scalar; G *= Scalar; B *= Scalar; A *= Scalar; return *this; }
	FLinearColor& operator/=(float Scalar) { return *this *= 1.0f / Scalar; }
	constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	// The comparison is strict, so a tolerance of 0 rejects even identical colours.
	bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance && FMath::Abs(A - C.A) < Tolerance;
	}

	// Alpha is clamped along with the colour, and HDR values are cut: 3.5 becomes 1 with the
	// default range.
	FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return {FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax)};
	}
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { return {R, G, B, NewOpacity}; }
	// The weights add up to 1, so white gives 1 and pure green 0.59. Alpha plays no part.
	float ComputeLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	// Alpha takes part, so an opaque colour never gives less than 1: (0.2, 0.2, 0.2, 1) returns 1,
	// not 0.2.
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress);
	FLinearColor LinearRGBToHSV() const;
	FLinearColor HSVToLinearRGB() const;

	FString ToString() const;
};

// Being inline, these definitions can sit in a header that many sources include, and constexpr
// sets them at compile time, before any dynamic initialiser could read them.
inline constexpr FLinearColor FLinearColor::White{1.f, 1.f, 1.f};
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f};
inline constexpr FLinearColor FLinearColor::Black{0.f, 0.f, 0.f};
inline constexpr FLinearColor FLinearColor::Transparent{0.f, 0.f, 0.f, 0.f};
inline constexpr FLinearColor FLinearColor::Red{1.f, 0.f, 0.f};
inline constexpr FLinearColor FLinearColor::Green{0.f, 1.f, 0.f};
inline constexpr FLinearColor FLinearColor::Blue{0.f, 0.f, 1.f};
inline constexpr FLinearColor FLinearColor::Yellow{1.f, 1.f, 0.f};

inline constexpr FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color * Scalar;
}

// An 8-bit-per-channel colour, normally sRGB-encoded. The members are in B, G, R, A order because
// that is how pixels lie in memory in the engine's textures: a pixel array can be read as FColors.
struct alignas(4) FColor
{
	// DWColor copies these bytes as they lie, so on a little-endian machine B is the low byte and
	// the word equals ToPackedARGB. Reordering the members would break that match.
	uint8 B;
	uint8 G;
	uint8 R;
	uint8 A;

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	FColor() = default;
	explicit constexpr FColor(EForceInit) : B(0), G(0), R(0), A(0) {}
	// Arguments come in R, G, B, A order although the members are stored B first.
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	// From the four bytes as one little-endian word: A in the top byte, then R, G, B.
	explicit constexpr FColor(uint32 InColor)
		: B(static_cast<uint8>(InColor)), G(static_cast<uint8>(InColor >> 8)), R(static_cast<uint8>(InColor >> 16)), A(static_cast<uint8>(InColor >> 24))
	{
	}

	// The four bytes as one word, in their memory order.
	uint32 DWColor() const { return std::bit_cast<uint32>(*this); }
	// Each byte is widened to uint32 first, since a uint8 promotes to signed int and a high alpha
	// shifted by 24 would not fit. FColor(255, 128, 0) gives 0xFFFF8000.
	uint32 ToPackedARGB() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	// The same colour, FColor(255, 128, 0), gives 0xFF8000FF here.
	uint32 ToPackedRGBA() const { return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A); }
	// Red lands in the low byte here: FColor(255, 128, 0) gives 0xFF0080FF.
	uint32 ToPackedABGR() const { return (uint32(A) << 24) | (uint32(B) << 16) | (uint32(G) << 8) | uint32(R); }

	constexpr bool operator==(const FColor& C) const { return B == C.B && G == C.G && R == C.R && A == C.A; }
	constexpr bool operator!=(const FColor& C) const { return !(*this == C); }
	// Channel-wise saturating add.
	FColor& operator+=(const FColor& C)
	{
		// The sum is formed in int32 so it can pass 255 before the cap: 200 + 100 gives 300 and
		// stores 255, where byte arithmetic would wrap to 44.
		R = static_cast<uint8>(FMath::Min(int32(R) + int32(C.R), 255));
		G = static_cast<uint8>(FMath::Min(int32(G) + int32(C.G), 255));
		B = static_cast<uint8>(FMath::Min(int32(B) + int32(C.B), 255));
		A = static_cast<uint8>(FMath::Min(int32(A) + int32(C.A), 255));
		return *this;
	}

	constexpr FColor WithAlpha(uint8 Alpha) const { return {R, G, B, Alpha}; }
	// Bytes divided by 255, with no sRGB decoding.
	FLinearColor ReinterpretAsLinear() const
	{
		// A byte of 128 becomes about 0.502, whereas sRGB decoding would make it about 0.216.
		constexpr float OneOver255 = 1.0f / 255.0f;
		return {R * OneOver255, G * OneOver255, B * OneOver255, A * OneOver255};
	}
	FString ToString() const;
};

// Alpha defaults to 255, so of these constants only Transparent is see-through.
inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0};
inline constexpr FColor FColor::Cyan{0, 255, 255};
inline constexpr FColor FColor::Magenta{255, 0, 255};
inline constexpr FColor FColor::Orange{243, 156, 18};
inline constexpr FColor FColor::Purple{169, 7, 228};
inline constexpr FColor FColor::Turquoise{26, 188, 156};
inline constexpr FColor FColor::Silver{189, 195, 199};
inline constexpr FColor FColor::Emerald{46, 204, 113};

// All four bytes make up the hash, so equal colours hash alike and different colours, even those
// differing only in alpha, get different values.
inline uint32 GetTypeHash(const FColor& Color)
{
	return Color.DWColor();
}

// Alpha is dropped, so converting back through FLinearColor gives an opaque colour.
inline FVector::FVector(const FLinearColor& InColor)
	: X(InColor.R)
	, Y(InColor.G)
	, Z(InColor.B)
{
}

// Alpha goes into W, which the FLinearColor constructor reads back, so a round trip keeps all four
// channels.
inline FVector4::FVector4(const FLinearColor& InColor)
	: X(InColor.R)
	, Y(InColor.G)
	, Z(InColor.B)
	, W(InColor.A)
{
}
