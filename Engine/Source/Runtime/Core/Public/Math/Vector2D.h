/*
 * Holds two floats and does plane arithmetic on them, as the 2D counterpart of FVector. Products,
 * comparisons and clamps work on each axis separately, while | gives the dot product and ^ a
 * single signed number instead of a vector. Normalize is built on GetSafeNormal and so shares its
 * handling of short vectors. The constructor from FVector is only declared here and defined in
 * Vector.h, which includes this header; the forward declaration avoids a circular include.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"

struct FVector;
struct FIntPoint;
class FString;

// A point or direction in two dimensions.
struct FVector2D
{
	float X;
	float Y;

	static const FVector2D ZeroVector;
	// Both components are 1, so its length is about 1.414, not 1.
	static const FVector2D UnitVector;

	// Leaves X and Y unset; they must be written before they are read. The EForceInit constructor
	// gives zeros instead.
	FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
	explicit constexpr FVector2D(EForceInit) : X(0.f), Y(0.f) {}
	explicit FVector2D(const FIntPoint& InPos);
	// Drops Z; defined with FVector.
	explicit FVector2D(const FVector& V);

	constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
	constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
	constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
	constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
	constexpr FVector2D operator*(float Scale) const { return {X * Scale, Y * Scale}; }
	FVector2D operator/(float Scale) const
	{
		// A zero Scale makes the reciprocal infinite, and a zero component times that is NaN.
		const float RScale = 1.f / Scale;
		return {X * RScale, Y * RScale};
	}
	constexpr FVector2D operator+(float A) const { return {X + A, Y + A}; }
	constexpr FVector2D operator-(float A) const { return {X - A, Y - A}; }
	constexpr FVector2D operator-() const { return {-X, -Y}; }
	// Dot product.
	constexpr float operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	// Z of the cross product of the two vectors lifted into the XY plane.
	constexpr float operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }

	FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	FVector2D& operator*=(const FVector2D& V) { X *= V.X; Y *= V.Y; return *this; }
	FVector2D& operator/=(const FVector2D& V) { X /= V.X; Y /= V.Y; return *this; }
	FVector2D& operator*=(float Scale) { X *= Scale; Y *= Scale; return *this; }
	FVector2D& operator/=(float V)
	{
		const float RV = 1.f / V;
		X *= RV;
		Y *= RV;
		return *this;
	}

	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return X != V.X || Y != V.Y; }
	// Component-wise orderings: true only when the relation holds on both axes.
	constexpr bool operator<(const FVector2D& Other) const { return X < Other.X && Y < Other.Y; }
	// These comparisons leave some pairs unordered: for (1,5) and (2,3) none of the four holds. So
	// !(A < B) doesn't imply A >= B, and < can't serve as a sorting order.
	constexpr bool operator>(const FVector2D& Other) const { return X > Other.X && Y > Other.Y; }
	constexpr bool operator<=(const FVector2D& Other) const { return X <= Other.X && Y <= Other.Y; }
	constexpr bool operator>=(const FVector2D& Other) const { return X >= Other.X && Y >= Other.Y; }

	// No range check: a nonzero index selects Y.
	float& operator[](int32 Index) { return Index == 0 ? X : Y; }
	float operator[](int32 Index) const { return Index == 0 ? X : Y; }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	static constexpr float DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	// Positive when B lies counter-clockwise from A with Y up: (1,0) and (0,1) give 1, and
	// swapping them gives -1.
	static constexpr float CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	static constexpr float DistSquared(const FVector2D& V1, const FVector2D& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y); }
	static float Distance(const FVector2D& V1, const FVector2D& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
	// Picks per axis, so the result can be neither input: (1,5) and (3,2) give (3,5). Min works
	// the same way, which suits growing a bounding box.
	static constexpr FVector2D Max(const FVector2D& A, const FVector2D& B) { return {FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)}; }
	static constexpr FVector2D Min(const FVector2D& A, const FVector2D& B) { return {FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)}; }

	void Set(float InX, float InY) { X = InX; Y = InY; }
	float GetMax() const { return FMath::Max(X, Y); }
	float GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	float GetMin() const { return FMath::Min(X, Y); }
	float Size() const { return FMath::Sqrt(X * X + Y * Y); }
	constexpr float SizeSquared() const { return X * X + Y * Y; }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance; }
	constexpr bool IsZero() const { return X == 0.f && Y == 0.f; }
	bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

	// The unit vector along this one, or zero when it is too short to have a direction.
	FVector2D GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y;
		// Tolerance is compared with the squared length. A NaN sum fails the test and gives zero,
		// whereas FVector::GetSafeNormal would pass the NaN on.
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			return {X * Scale, Y * Scale};
		}
		return {0.f, 0.f};
	}
	// A vector that is too short is overwritten with zero, and no result reports it;
	// FVector::Normalize leaves such a vector alone and returns false.
	void Normalize(float Tolerance = SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }
	FVector2D GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y)}; }
	FVector2D GetSignVector() const { return {X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f}; }
	FVector2D ClampAxes(float MinAxisVal, float MaxAxisVal) const
	{
		// Clamping the axes separately can turn the vector: (10,2) limited to -5 and 5 becomes
		// (5,2).
		return {FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal)};
	}
	// Counter-clockwise by AngleDeg degrees.
	FVector2D GetRotated(float AngleDeg) const
	{
		float S;
		float C;
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		// At 90 degrees S is 1 and C is about 0, so (1,0) turns to (0,1).
		return {C * X - S * Y, S * X + C * Y};
	}
	FIntPoint IntPoint() const;
	FString ToString() const;
};

inline constexpr FVector2D FVector2D::ZeroVector{0.f, 0.f};
inline constexpr FVector2D FVector2D::UnitVector{1.f, 1.f};

inline constexpr FVector2D operator*(float Scale, const FVector2D& V)
{
	return V * Scale;
}
