/*
 * Rotates vectors about an axis and turns a direction into a heading, a rotator or a quaternion.
 * The two orientation conversions derive the same yaw and pitch and leave roll at zero, since a
 * direction alone does not determine it.
 */
#include "Math/Vector.h"

#include "Containers/UnrealString.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"

FVector FVector::RotateAngleAxis(float AngleDeg, const FVector& Axis) const
{
	float S;
	float C;
	FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));

	// Expands Rodrigues' rotation formula, which needs a unit Axis. For 90 degrees about Z, C is 0
	// and S is 1, so (1, 0, 0) becomes (0, 1, 0).
	const float XX = Axis.X * Axis.X;
	const float YY = Axis.Y * Axis.Y;
	const float ZZ = Axis.Z * Axis.Z;
	const float XY = Axis.X * Axis.Y;
	const float YZ = Axis.Y * Axis.Z;
	const float ZX = Axis.Z * Axis.X;
	const float XS = Axis.X * S;
	const float YS = Axis.Y * S;
	const float ZS = Axis.Z * S;
	const float OMC = 1.f - C;

	return FVector(
		(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
		(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
		(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
}

float FVector::HeadingAngle() const
{
	const FVector PlaneDir = FVector(X, Y, 0.f).GetSafeNormal();
	// Acos only covers 0 to pi, so the sign of Y picks the side; the clamp keeps rounding from
	// leaving its domain.
	float Angle = FMath::Acos(FMath::Clamp(PlaneDir.X, -1.f, 1.f));
	if (PlaneDir.Y < 0.0f)
	{
		Angle *= -1.0f;
	}
	return Angle;
}

FRotator FVector::Rotation() const
{
	return ToOrientationRotator();
}

FRotator FVector::ToOrientationRotator() const
{
	FRotator R;
	R.Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
	R.Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
	R.Roll = 0.f;
	return R;
}

FQuat FVector::ToOrientationQuat() const
{
	// Yaw about Z, then pitch about the yawed Y axis, with no roll.
	const float YawRad = FMath::Atan2(Y, X);
	const float PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));
	float SP;
	float SY;
	float CP;
	float CY;
	FMath::SinCos(&SP, &CP, PitchRad * 0.5f);
	FMath::SinCos(&SY, &CY, YawRad * 0.5f);
	return FQuat(SP * SY, -SP * CY, CP * SY, CP * CY);
}

FString FVector::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
}
