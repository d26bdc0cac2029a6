#pragma once

#include "Physics/PhysicsDriveParams.h"
#include "Physics/PhysicsTypes.h"

// A six-degree-of-freedom joint between two bodies, or between a body and the world.
//
// Frame1 is placed in the first body's space, Frame2 in the second body's space (in world space when
// there is no second body). The motions are those of frame 1 relative to frame 2: linear along X, Y,
// Z, angular as twist about X, swing 2 about Y and swing 1 about Z. AngularRotationOffset turns
// frame 2 about itself, so a joint bound where both frames coincide holds the body at that offset.
struct PHYSICS_API FPhysicsConstraintSettings
{
	FTransform Frame1;
	FTransform Frame2;

	EPhysicsMotion LinearMotion[3] = {EPhysicsMotion::Locked, EPhysicsMotion::Locked, EPhysicsMotion::Locked};
	// Half the range of a limited linear motion, in centimetres.
	float LinearLimit = 0.f;
	EPhysicsMotion Swing1Motion = EPhysicsMotion::Free;
	EPhysicsMotion Swing2Motion = EPhysicsMotion::Free;
	EPhysicsMotion TwistMotion = EPhysicsMotion::Free;
	// Half the range of limited angular motions.
	float Swing1LimitDegrees = 45.f;
	float Swing2LimitDegrees = 45.f;
	float TwistLimitDegrees = 45.f;

	FQuat AngularRotationOffset = FQuat(0.f, 0.f, 0.f, 1.f);

	EPhysicsAngularDriveMode AngularDriveMode = EPhysicsAngularDriveMode::SLERP;
	FPhysicsDriveParams TwistDrive;
	FPhysicsDriveParams SwingDrive;
	FPhysicsDriveParams SlerpDrive;
	// Orientation of frame 1 in frame 2 that the drives pull towards, and the angular velocity (rad/s,
	// in frame 2) they pull towards.
	FQuat OrientationTarget = FQuat(0.f, 0.f, 0.f, 1.f);
	FVector AngularVelocityTarget = FVector(0.f);

	bool bDisableCollision = false;

	bool HasActiveDrive() const;
};
