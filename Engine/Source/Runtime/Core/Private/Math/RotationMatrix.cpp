/*
 * Builds rotation matrices from a quaternion or from one or two directions. The first direction is
 * normalised and kept, and cross products supply the other two axes. A second direction only picks
 * the plane, so the matching axis may be tilted to stay perpendicular. Taking the products in
 * cyclic order gives each builder the same handedness.
 */
#include "Math/RotationMatrix.h"

#include "Math/Quat.h"
#include "Math/Transform.h"

namespace
{
	// World up, unless the axis is (nearly) vertical itself; then world X, which cannot be parallel to it.
	FVector UpReferenceFor(const FVector& Axis)
	{
		return FMath::Abs(Axis.Z) < (1.f - KINDA_SMALL_NUMBER) ? FVector(0.f, 0.f, 1.f) : FVector(1.f, 0.f, 0.f);
	}
}

FMatrix FRotationMatrix::Make(const FQuat& Rot)
{
	return FTransform(Rot).ToMatrixNoScale();
}

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	const FVector UpVector = UpReferenceFor(NewX);
	// Normalised because the reference is rarely perpendicular to X; the next product joins
	// perpendicular unit vectors and needs no such step.
	const FVector NewY = (UpVector ^ NewX).GetSafeNormal();
	const FVector NewZ = NewX ^ NewY;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	const FVector UpVector = UpReferenceFor(NewY);
	// World Y does not give identity here: Z becomes (-1, 0, 0) and X becomes (0, 0, 1).
	const FVector NewZ = (UpVector ^ NewY).GetSafeNormal();
	const FVector NewX = NewY ^ NewZ;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	const FVector UpVector = UpReferenceFor(NewZ);
	// For world Z the reference is world X, giving X = (0, -1, 0) and Y = (1, 0, 0).
	const FVector NewX = (UpVector ^ NewZ).GetSafeNormal();
	const FVector NewY = NewZ ^ NewX;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	FVector Norm = ZAxis.GetSafeNormal();
	// A Z reference along X fixes nothing; fall back to the world axis X is furthest from.
	if (FMath::IsNearlyEqual(FMath::Abs(NewX | Norm), 1.f))
	{
		Norm = FMath::Abs(NewX.Z) < (1.f - KINDA_SMALL_NUMBER) ? FVector(0.f, 0.f, 1.f) : FVector(1.f, 0.f, 0.f);
	}
	const FVector NewY = (Norm ^ NewX).GetSafeNormal();
	const FVector NewZ = NewX ^ NewY;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	FVector Norm = YAxis.GetSafeNormal();
	if (FMath::IsNearlyEqual(FMath::Abs(NewX | Norm), 1.f))
	{
		Norm = FMath::Abs(NewX.Z) < (1.f - KINDA_SMALL_NUMBER) ? FVector(0.f, 0.f, 1.f) : FVector(1.f, 0.f, 0.f);
	}
	// Z is found first so that the rebuilt Y stays on the same side of X as the reference.
	const FVector NewZ = (NewX ^ Norm).GetSafeNormal();
	const FVector NewY = NewZ ^ NewX;
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}
