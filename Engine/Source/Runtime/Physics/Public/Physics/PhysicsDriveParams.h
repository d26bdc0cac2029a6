#pragma once

#include "CoreMinimal.h"

// One angular drive of a constraint: a spring (Stiffness, torque per radian) and a damper (Damping,
// torque per radian per second) towards the target orientation and angular velocity. MaxForce caps
// the drive's torque; 0 leaves it uncapped.
struct PHYSICS_API FPhysicsDriveParams
{
	bool bEnablePositionDrive = false;
	bool bEnableVelocityDrive = false;
	float Stiffness = 50.f;
	float Damping = 1.f;
	float MaxForce = 0.f;

	bool IsActive() const { return bEnablePositionDrive || bEnableVelocityDrive; }
};
