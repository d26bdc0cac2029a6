#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

// The points P with (P | Normal) == W. The normal is the inherited X, Y, Z.
struct FPlane : public FVector
{
	float W;

	FPlane() = default;
	constexpr FPlane(const FVector4& V) : FVector(V.X, V.Y, V.Z), W(V.W) {}
	constexpr FPlane(float InX, float InY, float InZ, float InW) : FVector(InX, InY, InZ), W(InW) {}
	constexpr FPlane(FVector InNormal, float InW) : FVector(InNormal), W(InW) {}
	// The plane through InBase with normal InNormal.
	constexpr FPlane(FVector InBase, const FVector& InNormal) : FVector(InNormal), W(InBase | InNormal) {}
	// The plane through three points; its normal is (B - A) ^ (C - A), normalised.
	FPlane(FVector A, FVector B, FVector C) : FVector(((B - A) ^ (C - A)).GetSafeNormal()), W(0.f) { W = A | GetNormal(); }
	explicit constexpr FPlane(EForceInit) : FVector(ForceInit), W(0.f) {}

	constexpr FVector GetNormal() const { return FVector(X, Y, Z); }
	// Signed distance of P from the plane, when the normal is a unit vector.
	constexpr float PlaneDot(const FVector& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
	FPlane Flip() const { return FPlane(-X, -Y, -Z, -W); }
	bool Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
			return true;
		}
		return false;
	}

	constexpr bool operator==(const FPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const FPlane& V) const { return !(*this == V); }
	bool Equals(const FPlane& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FVector::Equals(V, Tolerance) && FMath::Abs(W - V.W) <= Tolerance;
	}
	// Dot product of the planes as four-component vectors.
	constexpr float operator|(const FPlane& V) const { return X * V.X + Y * V.Y + Z * V.Z + W * V.W; }
	constexpr FPlane operator+(const FPlane& V) const { return FPlane(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr FPlane operator-(const FPlane& V) const { return FPlane(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	constexpr FPlane operator*(float Scale) const { return FPlane(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	using FVector::operator|;
};
