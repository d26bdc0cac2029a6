#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"

class FString;
struct FMatrix;

// A rotation as a unit quaternion. (A * B) rotates by B first, then by A.
struct alignas(16) FQuat
{
	float X;
	float Y;
	float Z;
	float W;

	static const FQuat Identity;

	FQuat() = default;
	explicit constexpr FQuat(EForceInit) : X(0.f), Y(0.f), Z(0.f), W(1.f) {}
	constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(const FRotator& R);
	explicit FQuat(const FMatrix& M);
	// AngleRad radians about Axis, which must be a unit vector.
	FQuat(FVector Axis, float AngleRad)
	{
		const float HalfA = 0.5f * AngleRad;
		float S;
		float C;
		FMath::SinCos(&S, &C, HalfA);
		X = S * Axis.X;
		Y = S * Axis.Y;
		Z = S * Axis.Z;
		W = C;
	}

	// Composition: the result applies Q first, then this.
	constexpr FQuat operator*(const FQuat& Q) const
	{
		return {
			W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
			W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
	}
	FQuat& operator*=(const FQuat& Q)
	{
		*this = *this * Q;
		return *this;
	}
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	constexpr FQuat operator*(float Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
	FQuat operator/(float Scale) const
	{
		const float Recip = 1.0f / Scale;
		return {X * Recip, Y * Recip, Z * Recip, W * Recip};
	}
	constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
	constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
	FQuat& operator+=(const FQuat& Q) { X += Q.X; Y += Q.Y; Z += Q.Z; W += Q.W; return *this; }
	FQuat& operator-=(const FQuat& Q) { X -= Q.X; Y -= Q.Y; Z -= Q.Z; W -= Q.W; return *this; }
	FQuat& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; W *= Scale; return *this; }
	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	// Dot product of the quaternions as four-component vectors.
	constexpr float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	// Q and -Q are the same rotation, so either sign matches.
	bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance) ||
			(FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance);
	}
	bool IsIdentity(float Tolerance = SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

	float Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_QUAT_NORMALIZED; }
	// A quaternion too short to carry a rotation becomes the identity.
	void Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = SizeSquared();
		if (SquareSum >= Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
		}
		else
		{
			*this = Identity;
		}
	}
	FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const
	{
		FQuat Result(*this);
		Result.Normalize(Tolerance);
		return Result;
	}
	// The inverse of a unit quaternion.
	constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W); }

	FVector RotateVector(FVector V) const
	{
		// v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
		const FVector Q(X, Y, Z);
		const FVector T = 2.f * FVector::CrossProduct(Q, V);
		return V + (W * T) + FVector::CrossProduct(Q, T);
	}
	FVector UnrotateVector(FVector V) const
	{
		const FVector Q(-X, -Y, -Z);
		const FVector T = 2.f * FVector::CrossProduct(Q, V);
		return V + (W * T) + FVector::CrossProduct(Q, T);
	}

	float GetAngle() const { return 2.f * FMath::Acos(FMath::Clamp(W, -1.f, 1.f)); }
	void ToAxisAndAngle(FVector& Axis, float& Angle) const;
	FVector GetRotationAxis() const;
	float AngularDistance(const FQuat& Q) const;

	FVector GetAxisX() const { return RotateVector(FVector(1.f, 0.f, 0.f)); }
	FVector GetAxisY() const { return RotateVector(FVector(0.f, 1.f, 0.f)); }
	FVector GetAxisZ() const { return RotateVector(FVector(0.f, 0.f, 1.f)); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	FVector Vector() const { return GetAxisX(); }

	FRotator Rotator() const;
	FVector Euler() const;
	static FQuat MakeFromEuler(const FVector& Euler);

	// The shortest rotation turning direction A into direction B.
	static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }
	static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
	static FQuat FindBetweenNormals(const FVector& A, const FVector& B);

	// Spherical interpolation along the shorter arc; the result is normalised.
	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, float Slerp);
	static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Slerp);
	// Linear blend along the shorter arc, normalised: cheaper than Slerp, uneven in speed.
	static FQuat FastLerp(const FQuat& A, const FQuat& B, float Alpha);

	FString ToString() const;
};

inline constexpr FQuat FQuat::Identity{0.f, 0.f, 0.f, 1.f};

inline FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}
