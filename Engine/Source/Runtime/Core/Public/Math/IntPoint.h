/*
 * Does componentwise int32 arithmetic on coordinate pairs and converts them to and from FVector2D.
 * Operators return new values, while the compound forms change the object in place. The two
 * FVector2D members are defined at the end, where FIntPoint is a complete type.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

class FString;

// A point or size on an integer grid: texels, cells, screen pixels.
struct FIntPoint
{
	int32 X;
	int32 Y;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	// Leaves X and Y uninitialised; pass ForceInit to get zeros.
	FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	explicit constexpr FIntPoint(EForceInit) : X(0), Y(0) {}

	constexpr FIntPoint operator+(const FIntPoint& Other) const { return {X + Other.X, Y + Other.Y}; }
	constexpr FIntPoint operator-(const FIntPoint& Other) const { return {X - Other.X, Y - Other.Y}; }
	constexpr FIntPoint operator*(int32 Scale) const { return {X * Scale, Y * Scale}; }
	// Truncates toward zero, so (-3, 5) / 2 gives (-1, 2). No divisor component may be zero.
	constexpr FIntPoint operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor}; }
	constexpr FIntPoint operator/(const FIntPoint& Other) const { return {X / Other.X, Y / Other.Y}; }
	FIntPoint& operator+=(const FIntPoint& Other) { X += Other.X; Y += Other.Y; return *this; }
	FIntPoint& operator-=(const FIntPoint& Other) { X -= Other.X; Y -= Other.Y; return *this; }
	FIntPoint& operator*=(int32 Scale) { X *= Scale; Y *= Scale; return *this; }
	FIntPoint& operator/=(int32 Divisor) { X /= Divisor; Y /= Divisor; return *this; }
	constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }

	// Index 0 is X; every other index gives Y, with no range check.
	int32& operator[](int32 Index) { return Index == 0 ? X : Y; }
	int32 operator[](int32 Index) const { return Index == 0 ? X : Y; }

	constexpr FIntPoint ComponentMin(const FIntPoint& Other) const { return {FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)}; }
	constexpr FIntPoint ComponentMax(const FIntPoint& Other) const { return {FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)}; }
	constexpr int32 GetMax() const { return FMath::Max(X, Y); }
	constexpr int32 GetMin() const { return FMath::Min(X, Y); }
	// The sum must fit in int32: (32767, 32767) gives 2147352578, just under the limit.
	constexpr int32 SizeSquared() const { return X * X + Y * Y; }
	int32 Size() const { return static_cast<int32>(FMath::Sqrt(static_cast<float>(SizeSquared()))); }
	FString ToString() const;
};

inline constexpr FIntPoint FIntPoint::ZeroValue{0, 0};
inline constexpr FIntPoint FIntPoint::NoneValue{INDEX_NONE, INDEX_NONE};

// Scaling X before the XOR makes (1, 2) and (2, 1) hash differently. The unsigned casts let the
// product wrap with defined behaviour.
inline uint32 GetTypeHash(const FIntPoint& Point)
{
	return static_cast<uint32>(Point.X) * 2654435761u ^ static_cast<uint32>(Point.Y);
}

inline FVector2D::FVector2D(const FIntPoint& InPos)
	: X(static_cast<float>(InPos.X))
	, Y(static_cast<float>(InPos.Y))
{
}

// Halves round up: 2.5 becomes 3 and -2.5 becomes -2.
inline FIntPoint FVector2D::IntPoint() const
{
	return {FMath::RoundToInt(X), FMath::RoundToInt(Y)};
}
