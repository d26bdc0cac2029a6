/*
 * Holds three floats and does 3D vector arithmetic on them: sums, scaling, lengths, normals,
 * clamps and projections. The ^ and | operators carry the cross and dot products, and the plane,
 * projection and mirror helpers are built on |. Normalize, Set and the compound assignments change
 * the object in place, while the arithmetic operators return new vectors. The conversion to
 * FVector2D is defined here, where FVector is complete; the one from FVector4 is defined in
 * Vector4.h, so code using it needs that header.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

#include <bit>

class FString;
struct FRotator;
struct FQuat;
struct FVector4;
struct FLinearColor;

// A point or direction in three dimensions, in engine units (centimetres). X is forward, Y right, Z up.
struct FVector
{
	float X;
	float Y;
	float Z;

	// Only declared here, because a struct is still incomplete inside its own body; the inline
	// constexpr definitions below the struct supply the values.
	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector ForwardVector;
	static const FVector RightVector;

	// Left uninitialised, as the engine's is: hot loops declare vectors they fill right away.
	FVector() = default;
	// Explicit, so a bare float never turns into a vector with three equal components unasked.
	explicit constexpr FVector(float InF) : X(InF), Y(InF), Z(InF) {}
	constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
	explicit constexpr FVector(EForceInit) : X(0.f), Y(0.f), Z(0.f) {}
	explicit constexpr FVector(const FVector2D V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}
	// Drops W; defined with FVector4.
	FVector(const FVector4& V);
	explicit FVector(const FLinearColor& InColor);

	constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
	constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
	constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
	constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
	constexpr FVector operator+(float Bias) const { return {X + Bias, Y + Bias, Z + Bias}; }
	constexpr FVector operator-(float Bias) const { return {X - Bias, Y - Bias, Z - Bias}; }
	constexpr FVector operator*(float Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
	FVector operator/(float Scale) const
	{
		// One division and three multiplications, so the last bit can differ from dividing each
		// component. A zero Scale gives an infinite reciprocal, which turns zero components into
		// NaN.
		const float RScale = 1.f / Scale;
		return {X * RScale, Y * RScale, Z * RScale};
	}
	constexpr FVector operator-() const { return {-X, -Y, -Z}; }
	// Cross product.
	constexpr FVector operator^(const FVector& V) const { return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X}; }
	// Dot product.
	constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }

	FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FVector& operator-=(const FVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	FVector& operator*=(const FVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
	FVector& operator/=(const FVector& V) { X /= V.X; Y /= V.Y; Z /= V.Z; return *this; }
	FVector& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	FVector& operator/=(float V)
	{
		const float RV = 1.f / V;
		X *= RV;
		Y *= RV;
		Z *= RV;
		return *this;
	}

	// Exact comparison, with no tolerance: a NaN component makes a vector unequal even to itself.
	// Equals is the form for computed values.
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return X != V.X || Y != V.Y || Z != V.Z; }

	// No range check: an index other than 0 or 1 selects Z.
	float& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	float operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	// Named forms of ^ and |. Those operators bind more loosely than + and ==, so A | B + C means
	// A | (B + C) unless parenthesised.
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static constexpr float DotProduct(const FVector& A, const FVector& B) { return A | B; }
	// Skips the square root, so compare the result with a squared radius: (0,0,0) to (3,4,0) gives
	// 25, where Dist gives 5.
	static constexpr float DistSquared(const FVector& V1, const FVector& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y) + FMath::Square(V2.Z - V1.Z); }
	static float Dist(const FVector& V1, const FVector& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
	static float Distance(const FVector& V1, const FVector& V2) { return Dist(V1, V2); }
	static constexpr float DistSquaredXY(const FVector& V1, const FVector& V2) { return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y); }
	static float DistXY(const FVector& V1, const FVector& V2) { return FMath::Sqrt(DistSquaredXY(V1, V2)); }
	static float DistSquared2D(const FVector& V1, const FVector& V2) { return DistSquaredXY(V1, V2); }
	static float Dist2D(const FVector& V1, const FVector& V2) { return DistXY(V1, V2); }
	// Signed distance of Point from the plane through PlaneBase with unit normal PlaneNormal.
	static constexpr float PointPlaneDist(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal) { return (Point - PlaneBase) | PlaneNormal; }
	static FVector PointPlaneProject(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal)
	{
		// Steps back along the normal by the signed distance, which is right only for a unit
		// normal. Point (1,2,5) over a base at the origin with normal (0,0,1) has distance 5 and
		// lands on (1,2,0).
		return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
	}
	static FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal) { return V - V.ProjectOnToNormal(PlaneNormal); }

	void Set(float InX, float InY, float InZ) { X = InX; Y = InY; Z = InZ; }
	float GetMax() const { return FMath::Max3(X, Y, Z); }
	float GetMin() const { return FMath::Min3(X, Y, Z); }
	float GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	float GetAbsMin() const { return FMath::Min3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
	FVector ComponentMin(const FVector& Other) const { return {FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z)}; }
	FVector ComponentMax(const FVector& Other) const { return {FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z)}; }
	// Zero counts as positive, so a component of the result is 1 or -1 and never 0.
	FVector GetSignVector() const { return {X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f, Z >= 0.f ? 1.f : -1.f}; }

	float Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
	float Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
	constexpr float SizeSquared2D() const { return X * X + Y * Y; }
	constexpr bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		// Tests each axis alone, not the length: with a tolerance of 1, (1,1,1) passes although it
		// is about 1.73 long.
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	bool AllComponentsEqual(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		// The third pair is needed because closeness doesn't carry over: with a tolerance of 1,
		// (0,1,2) passes X-Y and Y-Z but fails X-Z.
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}
	// The tolerance applies to the squared length, which drifts about twice as fast as the length:
	// 1.01 squares to 1.0201, an error of 0.0201.
	bool IsUnit(float LengthSquaredTolerance = KINDA_SMALL_NUMBER) const { return FMath::Abs(1.f - SizeSquared()) < LengthSquaredTolerance; }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_VECTOR_NORMALIZED; }
	// Infinite components count too, since the test is for finite values.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	// Normalises in place when the vector is longer than the tolerance; a shorter one is left as it is.
	bool Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		// Tolerance is compared with the squared length. A NaN sum fails the test, so the vector
		// stays unchanged and the result is false.
		if (SquareSum > Tolerance)
		{
			const float Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			return true;
		}
		return false;
	}

	// A unit vector stays bit for bit as it is, a vector too short to have a direction becomes zero,
	// any other is divided by its length.
	FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum == 1.f)
		{
			return *this;
		}
		// Tolerance is again a squared length and must be above zero: at 0 a zero vector would
		// pass this test and reach 0/0 below.
		if (SquareSum < Tolerance)
		{
			return {0.f, 0.f, 0.f};
		}
		// Divided by the length itself (not times its reciprocal), so results match to the last bit.
		const float Length = FMath::Sqrt(SquareSum);
		return {X / Length, Y / Length, Z / Length};
	}

	// As GetSafeNormal, in the XY plane; Z of the result is 0.
	FVector GetSafeNormal2D(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = X * X + Y * Y;
		if (SquareSum == 1.f)
		{
			return {X, Y, 0.f};
		}
		if (SquareSum < Tolerance)
		{
			return {0.f, 0.f, 0.f};
		}
		const float Scale = FMath::InvSqrt(SquareSum);
		return {X * Scale, Y * Scale, 0.f};
	}

	// Has no length test, so the caller must already know that the vector isn't zero.
	FVector GetUnsafeNormal() const
	{
		const float Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z);
		return {X * Scale, Y * Scale, Z * Scale};
	}

	FVector GetClampedToMaxSize(float MaxSize) const
	{
		// Also catches negative limits, whose square would be positive below and whose scale would
		// flip the vector.
		if (MaxSize < KINDA_SMALL_NUMBER)
		{
			return {0.f, 0.f, 0.f};
		}
		const float VSq = SizeSquared();
		if (VSq > FMath::Square(MaxSize))
		{
			// Reached only when the vector is too long: (6,8,0) with MaxSize 5 has VSq 100 against
			// 25, so Scale is 0.5 and the result (3,4,0).
			const float Scale = MaxSize * FMath::InvSqrt(VSq);
			return {X * Scale, Y * Scale, Z * Scale};
		}
		return *this;
	}

	FVector GetClampedToSize(float Min, float Max) const
	{
		float VecSize = Size();
		// A vector without a usable direction stays zero even when Min is positive. Otherwise
		// (3,4,0) with limits 10 and 20 becomes direction (0.6,0.8,0) and is stretched to (6,8,0).
		const FVector VecDir = VecSize > SMALL_NUMBER ? *this / VecSize : FVector(0.f, 0.f, 0.f);
		VecSize = FMath::Clamp(VecSize, Min, Max);
		return VecDir * VecSize;
	}

	// Dividing by A | A lets A have any length except zero: (3,4,0) onto (2,0,0) gives a factor of
	// 6/4 and the result (3,0,0). ProjectOnToNormal drops the division and so needs a unit vector.
	FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / (A | A)); }
	FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
	// Taking away the normal part twice reverses it; the normal must be a unit vector. (1,0,-1)
	// mirrored by (0,0,1) has dot product -1 and becomes (1,0,1).
	FVector MirrorByVector(const FVector& MirrorNormal) const { return *this - MirrorNormal * (2.f * (*this | MirrorNormal)); }
	// Rotates about Axis (a unit vector) by AngleDeg degrees, right-handed about the axis.
	FVector RotateAngleAxis(float AngleDeg, const FVector& Axis) const;
	// Heading in radians in the XY plane, 0 along +X.
	float HeadingAngle() const;

	// The rotation whose X axis points along this vector, with no roll.
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	FQuat ToOrientationQuat() const;

	FString ToString() const;
};

inline constexpr FVector FVector::ZeroVector{0.f, 0.f, 0.f};
inline constexpr FVector FVector::OneVector{1.f, 1.f, 1.f};
inline constexpr FVector FVector::UpVector{0.f, 0.f, 1.f};
inline constexpr FVector FVector::ForwardVector{1.f, 0.f, 0.f};
inline constexpr FVector FVector::RightVector{0.f, 1.f, 0.f};

inline constexpr FVector operator*(float Scale, const FVector& V)
{
	return V * Scale;
}

inline FVector2D::FVector2D(const FVector& V)
	: X(V.X)
	, Y(V.Y)
{
}

inline uint32 GetTypeHash(const FVector& V)
{
	// Hash the bit patterns so equal vectors agree; +0 and -0 compare equal, so fold them first.
	const auto Bits = [](float F) {
		F = F == 0.f ? 0.f : F;
		return std::bit_cast<uint32>(F);
	};
	// Multiplying by 31 between components makes their order count; the unsigned arithmetic wraps
	// on overflow by definition.
	uint32 Hash = Bits(V.X);
	Hash = Hash * 31u + Bits(V.Y);
	Hash = Hash * 31u + Bits(V.Z);
	return Hash;
}
