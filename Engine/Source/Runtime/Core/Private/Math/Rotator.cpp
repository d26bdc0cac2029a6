/*
 * Turns pitch, yaw and roll in degrees into directions, quaternions and rotated vectors. The axis
 * getters and vector rotations build a rotation matrix on each call, while the inverse goes
 * through a quaternion.
 */
#include "Math/Rotator.h"

#include "Containers/UnrealString.h"
#include "Math/Quat.h"
#include "Math/RotationMatrix.h"

FVector FRotator::Vector() const
{
	float CP;
	float SP;
	float CY;
	float SY;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Pitch));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Yaw));
	// Roll turns about this direction and so plays no part; yaw 90 at pitch 0 gives (0, 1, 0).
	return FVector(CP * CY, CP * SY, SP);
}

FQuat FRotator::Quaternion() const
{
	// Quaternions use half angles, folded here into the degree conversion.
	constexpr float DegToRadHalf = PI / 180.f / 2.f;
	float SP;
	float SY;
	float SR;
	float CP;
	float CY;
	float CR;
	FMath::SinCos(&SP, &CP, Pitch * DegToRadHalf);
	FMath::SinCos(&SY, &CY, Yaw * DegToRadHalf);
	FMath::SinCos(&SR, &CR, Roll * DegToRadHalf);

	// Roll about X first, then pitch about Y, then yaw about Z.
	return FQuat(
		CR * SP * SY - SR * CP * CY,
		-CR * SP * CY - SR * CP * SY,
		CR * CP * SY - SR * SP * CY,
		CR * CP * CY + SR * SP * SY);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).TransformVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	// A pure rotation's transpose is its inverse.
	return FRotationMatrix(*this).GetTransposed().TransformVector(V);
}

FRotator FRotator::GetInverse() const
{
	// Negating the three angles would not do, since undoing them also reverses their order.
	return Quaternion().Inverse().Rotator();
}

FVector FRotator::GetForwardVector() const
{
	return FRotationMatrix(*this).GetScaledAxis(EAxis::X);
}

FVector FRotator::GetRightVector() const
{
	return FRotationMatrix(*this).GetScaledAxis(EAxis::Y);
}

FVector FRotator::GetUpVector() const
{
	return FRotationMatrix(*this).GetScaledAxis(EAxis::Z);
}

FString FRotator::ToString() const
{
	return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll);
}
