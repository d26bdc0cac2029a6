/*
 * Holds four floats for homogeneous coordinates and plain four-component values. Arithmetic,
 * equality, Size and Dot4 include W, whereas the methods ending in 3, the cross product,
 * GetSafeNormal and Dot3 work on XYZ alone. Conversions to and from FVector are both implicit:
 * going up adds a W, coming back drops it.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;
struct FLinearColor;

// A homogeneous point or a four-component value; the three-component operations ignore W.
struct FVector4
{
	float X;
	float Y;
	float Z;
	float W;

	// W defaults to 1, which marks a point; pass 0 for a direction. Subtracting two such points
	// gives W 0, a direction again.
	constexpr FVector4(const FVector& InVector, float InW = 1.0f) : X(InVector.X), Y(InVector.Y), Z(InVector.Z), W(InW) {}
	// A single float sets only X, so FVector4(1.f) is (1,0,0,0), unlike FVector(1.f), which fills
	// its three components.
	explicit constexpr FVector4(float InX = 0.0f, float InY = 0.0f, float InZ = 0.0f, float InW = 0.0f) : X(InX), Y(InY), Z(InZ), W(InW) {}
	// Leaves the four fields unset, so they must be written before they are read.
	explicit FVector4(ENoInit) {}
	explicit FVector4(const FLinearColor& InColor);
	constexpr FVector4(FVector2D InXY, FVector2D InZW) : X(InXY.X), Y(InXY.Y), Z(InZW.X), W(InZW.Y) {}

	// No range check: an index outside 0 to 2 selects W.
	float& operator[](int32 ComponentIndex) { return ComponentIndex == 0 ? X : (ComponentIndex == 1 ? Y : (ComponentIndex == 2 ? Z : W)); }
	float operator[](int32 ComponentIndex) const { return ComponentIndex == 0 ? X : (ComponentIndex == 1 ? Y : (ComponentIndex == 2 ? Z : W)); }

	constexpr FVector4 operator-() const { return FVector4(-X, -Y, -Z, -W); }
	constexpr FVector4 operator+(const FVector4& V) const { return FVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr FVector4 operator-(const FVector4& V) const { return FVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	constexpr FVector4 operator*(const FVector4& V) const { return FVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	constexpr FVector4 operator/(const FVector4& V) const { return FVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	constexpr FVector4 operator*(float Scale) const { return FVector4(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	FVector4 operator/(float Scale) const
	{
		const float RScale = 1.f / Scale;
		return FVector4(X * RScale, Y * RScale, Z * RScale, W * RScale);
	}
	FVector4& operator+=(const FVector4& V) { X += V.X; Y += V.Y; Z += V.Z; W += V.W; return *this; }
	FVector4& operator-=(const FVector4& V) { X -= V.X; Y -= V.Y; Z -= V.Z; W -= V.W; return *this; }
	FVector4& operator*=(const FVector4& V) { X *= V.X; Y *= V.Y; Z *= V.Z; W *= V.W; return *this; }
	FVector4& operator*=(float S) { X *= S; Y *= S; Z *= S; W *= S; return *this; }
	// Scales W as well, and does not divide by W; a zero S makes the factor infinite.
	FVector4& operator/=(float S) { return *this *= 1.f / S; }
	// Cross product of the XYZ parts; W of the result is 0.
	constexpr FVector4 operator^(const FVector4& V) const
	{
		return FVector4(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, 0.0f);
	}

	constexpr bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }
	bool Equals(const FVector4& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
	}

	void Set(float InX, float InY, float InZ, float InW) { X = InX; Y = InY; Z = InZ; W = InW; }
	float Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	constexpr float SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	bool IsNearlyZero3(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool IsUnit3(float LengthSquaredTolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(1.f - SizeSquared3()) < LengthSquaredTolerance; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }
	// Unit length in XYZ with W cleared, or zero when too short.
	FVector4 GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = SizeSquared3();
		// Only XYZ decides whether the vector is too short: (0,0,0,5) gives zero despite its W.
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			return FVector4(X * Scale, Y * Scale, Z * Scale, 0.0f);
		}
		return FVector4(0.f);
	}
	// Has no length test, so XYZ must not be zero; W is cleared here too.
	FVector4 GetUnsafeNormal3() const
	{
		const float Scale = FMath::InvSqrt(SizeSquared3());
		return FVector4(X * Scale, Y * Scale, Z * Scale, 0.0f);
	}
	FString ToString() const;
};

inline constexpr FVector4 operator*(float Scale, const FVector4& V)
{
	return V * Scale;
}

inline constexpr float Dot3(const FVector4& V1, const FVector4& V2)
{
	return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z;
}

// With a plane stored as unit normal and negated offset, and a point with W 1, this is the signed
// distance: (0,0,1,-5) and (1,2,8,1) give 8 - 5 = 3.
inline constexpr float Dot4(const FVector4& V1, const FVector4& V2)
{
	return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z + V1.W * V2.W;
}

// Defined here because it reads the fields of a complete FVector4. W is dropped without dividing
// by it: (2,4,6,2) becomes (2,4,6), not (1,2,3).
inline FVector::FVector(const FVector4& V)
	: X(V.X)
	, Y(V.Y)
	, Z(V.Z)
{
}
