#pragma once

#include "HAL/Platform.h"
#include "Math/Axis.h"
#include "Math/Plane.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

class FString;
struct FQuat;
struct FRotator;

// A 4x4 matrix for row vectors: a point P maps to P * M, so A * B applies A first, then B.
// Rows 0 to 2 are the transformed X, Y, Z axes, row 3 the translation.
struct alignas(16) FMatrix
{
	float M[4][4];

	static const FMatrix Identity;

	FMatrix() = default;
	explicit constexpr FMatrix(EForceInit) : M{} {}
	constexpr FMatrix(const FPlane& InX, const FPlane& InY, const FPlane& InZ, const FPlane& InW)
		: M{{InX.X, InX.Y, InX.Z, InX.W}, {InY.X, InY.Y, InY.Z, InY.W}, {InZ.X, InZ.Y, InZ.Z, InZ.W}, {InW.X, InW.Y, InW.Z, InW.W}}
	{
	}
	constexpr FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
		: M{{InX.X, InX.Y, InX.Z, 0.f}, {InY.X, InY.Y, InY.Z, 0.f}, {InZ.X, InZ.Y, InZ.Z, 0.f}, {InW.X, InW.Y, InW.Z, 1.f}}
	{
	}

	void SetIdentity() { *this = Identity; }

	FMatrix operator*(const FMatrix& Other) const;
	FMatrix& operator*=(const FMatrix& Other)
	{
		*this = *this * Other;
		return *this;
	}
	FMatrix operator+(const FMatrix& Other) const;
	FMatrix operator*(float Other) const;
	bool operator==(const FMatrix& Other) const;
	bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
	bool Equals(const FMatrix& Other, float Tolerance = KINDA_SMALL_NUMBER) const;

	FVector4 TransformFVector4(const FVector4& V) const;
	// P * M with W = 1: rotation, scale and translation.
	FVector4 TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 1.0f)); }
	// V * M with W = 0: rotation and scale only.
	FVector4 TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 0.0f)); }
	FVector InverseTransformPosition(const FVector& V) const;
	FVector InverseTransformVector(const FVector& V) const;

	FMatrix GetTransposed() const;
	float Determinant() const;
	float RotDeterminant() const;
	// The general inverse; a singular matrix yields the identity.
	FMatrix Inverse() const;
	// Inverse of a matrix known to be invertible.
	FMatrix InverseFast() const;

	FVector GetOrigin() const { return {M[3][0], M[3][1], M[3][2]}; }
	FVector GetScaledAxis(EAxis::Type Axis) const;
	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
	void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const;
	void SetAxis(int32 i, const FVector& Axis)
	{
		M[i][0] = Axis.X;
		M[i][1] = Axis.Y;
		M[i][2] = Axis.Z;
	}
	void SetOrigin(const FVector& NewOrigin) { SetAxis(3, NewOrigin); }
	void SetAxes(const FVector* Axis0, const FVector* Axis1 = nullptr, const FVector* Axis2 = nullptr, const FVector* Origin = nullptr);
	FVector GetColumn(int32 i) const { return {M[0][i], M[1][i], M[2][i]}; }
	FVector GetScaleVector(float Tolerance = SMALL_NUMBER) const;
	FMatrix GetMatrixWithoutScale(float Tolerance = SMALL_NUMBER) const;
	void RemoveScaling(float Tolerance = SMALL_NUMBER);
	FMatrix RemoveTranslation() const;
	FMatrix ConcatTranslation(const FVector& Translation) const;
	FMatrix ApplyScale(float Scale) const;
	bool ContainsNaN() const;

	// The rotation of the (possibly scaled) axes; a mirrored matrix gives an arbitrary but valid answer.
	FRotator Rotator() const;
	FQuat ToQuat() const;

	FString ToString() const;
};

inline constexpr FMatrix FMatrix::Identity{FPlane(1, 0, 0, 0), FPlane(0, 1, 0, 0), FPlane(0, 0, 1, 0), FPlane(0, 0, 0, 1)};
