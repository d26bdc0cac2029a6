/*
 * Composes, inverts and converts transforms held as a quaternion rotation, a translation and a
 * per-axis scale, applied to a point in the order scale, rotation, translation. The matrix form is
 * for row vectors: rows 0 to 2 are the scaled axes and row 3 is the translation. Inverse and
 * GetRelativeTransform divide by scale through GetSafeScaleReciprocal, so a flattened axis yields
 * 0 and not infinity.
 */
#include "Math/Transform.h"

#include "Containers/UnrealString.h"

FMatrix FTransform::ToMatrixWithScale() const
{
	FMatrix OutMatrix;
	OutMatrix.M[3][0] = Translation.X;
	OutMatrix.M[3][1] = Translation.Y;
	OutMatrix.M[3][2] = Translation.Z;

	// Doubled components turn the quaternion into a matrix without trigonometry, which gives a
	// pure rotation only for a unit quaternion. Row i takes scale component i, so scale acts
	// before rotation.
	const float X2 = Rotation.X + Rotation.X;
	const float Y2 = Rotation.Y + Rotation.Y;
	const float Z2 = Rotation.Z + Rotation.Z;
	{
		const float XX2 = Rotation.X * X2;
		const float YY2 = Rotation.Y * Y2;
		const float ZZ2 = Rotation.Z * Z2;
		OutMatrix.M[0][0] = (1.0f - (YY2 + ZZ2)) * Scale3D.X;
		OutMatrix.M[1][1] = (1.0f - (XX2 + ZZ2)) * Scale3D.Y;
		OutMatrix.M[2][2] = (1.0f - (XX2 + YY2)) * Scale3D.Z;
	}
	{
		const float YZ2 = Rotation.Y * Z2;
		const float WX2 = Rotation.W * X2;
		OutMatrix.M[2][1] = (YZ2 - WX2) * Scale3D.Z;
		OutMatrix.M[1][2] = (YZ2 + WX2) * Scale3D.Y;
	}
	{
		const float XY2 = Rotation.X * Y2;
		const float WZ2 = Rotation.W * Z2;
		OutMatrix.M[1][0] = (XY2 - WZ2) * Scale3D.Y;
		OutMatrix.M[0][1] = (XY2 + WZ2) * Scale3D.X;
	}
	{
		const float XZ2 = Rotation.X * Z2;
		const float WY2 = Rotation.W * Y2;
		OutMatrix.M[2][0] = (XZ2 + WY2) * Scale3D.Z;
		OutMatrix.M[0][2] = (XZ2 - WY2) * Scale3D.X;
	}
	OutMatrix.M[0][3] = 0.0f;
	OutMatrix.M[1][3] = 0.0f;
	OutMatrix.M[2][3] = 0.0f;
	OutMatrix.M[3][3] = 1.0f;
	return OutMatrix;
}

FMatrix FTransform::ToMatrixNoScale() const
{
	return FTransform(Rotation, Translation).ToMatrixWithScale();
}

void FTransform::SetFromMatrix(const FMatrix& InMatrix)
{
	FMatrix M = InMatrix;
	// The scale must be read before RemoveScaling normalises the rows, or it would be lost.
	Scale3D = M.GetScaleVector();
	M.RemoveScaling();
	// A mirrored matrix has no rotation; fold the mirror into the X scale so the rest is one.
	if (InMatrix.Determinant() < 0.f)
	{
		Scale3D.X *= -1.f;
		// A diagonal of (1, -1, 1) thus becomes scale (-1, 1, 1) with a half turn about Z, which
		// gives the same matrix.
		M.SetAxis(0, -M.GetScaledAxis(EAxis::X));
	}
	Rotation = FQuat(M);
	Rotation.Normalize();
	Translation = InMatrix.GetOrigin();
}

// Applies this first and Other second: without rotation, a translation of 1 under an Other of
// scale 2 and translation 5 gives 2 * 1 + 5 = 7.
FTransform FTransform::operator*(const FTransform& Other) const
{
	// Mirroring (a negative scale) under rotation is only matrix-exact for uniform scales.
	FTransform Result;
	Result.Rotation = Other.Rotation * Rotation;
	Result.Scale3D = Scale3D * Other.Scale3D;
	Result.Translation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
	return Result;
}

FTransform FTransform::Inverse() const
{
	const FQuat InvRotation = Rotation.Inverse();
	const FVector InvScale3D = GetSafeScaleReciprocal(Scale3D);
	// Scaling before rotating matches the order in which a transform treats a point, so the
	// inverse takes Translation back to the origin.
	const FVector InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
	return FTransform(InvRotation, InvTranslation, InvScale3D);
}

FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
	// Scale = S(this) / S(Other), rotation = Q(Other)^-1 * Q(this),
	// translation = (Q(Other)^-1 applied to T(this) - T(Other)) / S(Other).
	if (!Other.Rotation.IsNormalized())
	{
		return Identity;
	}
	const FVector SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D);
	const FQuat InverseRotation = Other.Rotation.Inverse();

	FTransform Result;
	Result.Scale3D = Scale3D * SafeRecipScale3D;
	Result.Rotation = InverseRotation * Rotation;
	// The scale is divided out last because it lies along Other's own axes: 7 relative to an Other
	// at 5 with scale 2 gives (7 - 5) / 2 = 1.
	Result.Translation = InverseRotation.RotateVector(Translation - Other.Translation) * SafeRecipScale3D;
	return Result;
}

FVector FTransform::GetSafeScaleReciprocal(const FVector& InScale, float Tolerance)
{
	const auto SafeReciprocal = [Tolerance](float S) { return FMath::Abs(S) <= Tolerance ? 0.f : 1.f / S; };
	return FVector(SafeReciprocal(InScale.X), SafeReciprocal(InScale.Y), SafeReciprocal(InScale.Z));
}

FVector FTransform::GetScaledAxis(EAxis::Type InAxis) const
{
	switch (InAxis)
	{
	case EAxis::X:
		return TransformVector(FVector(1.f, 0.f, 0.f));
	case EAxis::Y:
		return TransformVector(FVector(0.f, 1.f, 0.f));
	case EAxis::Z:
		return TransformVector(FVector(0.f, 0.f, 1.f));
	case EAxis::None:
		break;
	}
	// EAxis::None ends up here and yields the zero vector.
	return FVector::ZeroVector;
}

FVector FTransform::GetUnitAxis(EAxis::Type InAxis) const
{
	switch (InAxis)
	{
	case EAxis::X:
		return TransformVectorNoScale(FVector(1.f, 0.f, 0.f));
	case EAxis::Y:
		return TransformVectorNoScale(FVector(0.f, 1.f, 0.f));
	case EAxis::Z:
		return TransformVectorNoScale(FVector(0.f, 0.f, 1.f));
	case EAxis::None:
		break;
	}
	return FVector::ZeroVector;
}

FString FTransform::ToString() const
{
	const FRotator R = Rotator();
	return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch, R.Yaw, R.Roll,
		Scale3D.X, Scale3D.Y, Scale3D.Z);
}
