/*
 * Keeps the limits and drives of a joint between two bodies, or between one body and the world,
 * and mirrors them into a physics-layer joint. The settings live in the instance and outlast the
 * joint: a setter stores its value and calls UpdateJoint, which rebuilds the whole settings block
 * and sends it only while a valid joint exists. InitConstraint creates the joint from the settings
 * stored at that time and remembers both frames for later updates. TermConstraint drops the joint
 * but leaves the settings, so they apply again to the next InitConstraint.
 */
#include "PhysicsEngine/ConstraintInstance.h"

#include "Physics/PhysicsBody.h"
#include "Physics/PhysicsConstraint.h"
#include "PhysicsEngine/BodyInstance.h"

namespace
{
	// Anything above Locked becomes Locked, so an out-of-range motion holds its axis rather than
	// freeing it.
	EPhysicsMotion ToPhysicsMotion(uint8 Motion)
	{
		// Free, limited and locked share their order with the physics layer's motions.
		return Motion <= uint8(EPhysicsMotion::Locked) ? EPhysicsMotion(Motion) : EPhysicsMotion::Locked;
	}

	FPhysicsDriveParams ToPhysicsDrive(const FConstraintDrive& Drive)
	{
		FPhysicsDriveParams Params;
		Params.bEnablePositionDrive = Drive.bEnablePositionDrive;
		Params.bEnableVelocityDrive = Drive.bEnableVelocityDrive;
		Params.Stiffness = Drive.Stiffness;
		Params.Damping = Drive.Damping;
		Params.MaxForce = Drive.MaxForce;
		return Params;
	}

	// Both InitConstraint and UpdateJoint send this block, so a setting left out here would never
	// reach the joint.
	FPhysicsConstraintSettings MakeSettings(const FConstraintInstance& Instance, const FTransform& Frame1, const FTransform& Frame2)
	{
		FPhysicsConstraintSettings Settings;
		Settings.Frame1 = Frame1;
		Settings.Frame2 = Frame2;
		Settings.LinearMotion[0] = ToPhysicsMotion(Instance.XMotion.GetValue());
		Settings.LinearMotion[1] = ToPhysicsMotion(Instance.YMotion.GetValue());
		Settings.LinearMotion[2] = ToPhysicsMotion(Instance.ZMotion.GetValue());
		// One limit distance serves all three linear axes.
		Settings.LinearLimit = Instance.LinearLimitSize;
		Settings.Swing1Motion = ToPhysicsMotion(Instance.Swing1Motion.GetValue());
		Settings.Swing2Motion = ToPhysicsMotion(Instance.Swing2Motion.GetValue());
		Settings.TwistMotion = ToPhysicsMotion(Instance.TwistMotion.GetValue());
		Settings.Swing1LimitDegrees = Instance.Swing1LimitDegrees;
		Settings.Swing2LimitDegrees = Instance.Swing2LimitDegrees;
		Settings.TwistLimitDegrees = Instance.TwistLimitDegrees;
		Settings.AngularRotationOffset = Instance.AngularRotationOffset.Quaternion();
		// Every mode other than SLERP is treated as twist and swing.
		Settings.AngularDriveMode =
			Instance.AngularDriveMode == EAngularDriveMode::SLERP ? EPhysicsAngularDriveMode::SLERP : EPhysicsAngularDriveMode::TwistAndSwing;
		Settings.TwistDrive = ToPhysicsDrive(Instance.TwistDrive);
		Settings.SwingDrive = ToPhysicsDrive(Instance.SwingDrive);
		Settings.SlerpDrive = ToPhysicsDrive(Instance.SlerpDrive);
		Settings.OrientationTarget = Instance.AngularOrientationTarget.Quaternion();
		// The engine gives target velocities in revolutions per second.
		Settings.AngularVelocityTarget = Instance.AngularVelocityTarget * (2.f * PI);
		Settings.bDisableCollision = Instance.bDisableCollision;
		return Settings;
	}
}

// The defaults hold the three linear axes and leave the three rotations free, like a ball joint;
// the 45 degree limits are stored for when a rotation becomes limited.
FConstraintInstance::FConstraintInstance()
	: XMotion(LCM_Locked), YMotion(LCM_Locked), ZMotion(LCM_Locked), LinearLimitSize(0.f), Swing1Motion(ACM_Free), Swing2Motion(ACM_Free),
	  TwistMotion(ACM_Free), Swing1LimitDegrees(45.f), Swing2LimitDegrees(45.f), TwistLimitDegrees(45.f), AngularRotationOffset(0.f, 0.f, 0.f),
	  AngularOrientationTarget(0.f, 0.f, 0.f), AngularVelocityTarget(0.f), bDisableCollision(false), AngularDriveMode(EAngularDriveMode::SLERP)
{
}

// Only settings are copied. The new instance starts without a joint and needs its own
// InitConstraint call.
FConstraintInstance::FConstraintInstance(const FConstraintInstance& Other) : FConstraintInstance()
{
	CopySettings(Other);
}

// This instance keeps its own joint and bound frames; the new settings are applied to that joint
// if it is live.
FConstraintInstance& FConstraintInstance::operator=(const FConstraintInstance& Other)
{
	if (this != &Other)
	{
		CopySettings(Other);
		UpdateJoint();
	}
	return *this;
}

FConstraintInstance::~FConstraintInstance()
{
	TermConstraint();
}

// The joint and the bound frames are not copied, because they belong to one particular pair of
// bodies. A new setting has to be added here as well as in MakeSettings, or copies would lose it.
void FConstraintInstance::CopySettings(const FConstraintInstance& Other)
{
	XMotion = Other.XMotion;
	YMotion = Other.YMotion;
	ZMotion = Other.ZMotion;
	LinearLimitSize = Other.LinearLimitSize;
	Swing1Motion = Other.Swing1Motion;
	Swing2Motion = Other.Swing2Motion;
	TwistMotion = Other.TwistMotion;
	Swing1LimitDegrees = Other.Swing1LimitDegrees;
	Swing2LimitDegrees = Other.Swing2LimitDegrees;
	TwistLimitDegrees = Other.TwistLimitDegrees;
	AngularRotationOffset = Other.AngularRotationOffset;
	TwistDrive = Other.TwistDrive;
	SwingDrive = Other.SwingDrive;
	SlerpDrive = Other.SlerpDrive;
	AngularOrientationTarget = Other.AngularOrientationTarget;
	AngularVelocityTarget = Other.AngularVelocityTarget;
	bDisableCollision = Other.bDisableCollision;
	AngularDriveMode = Other.AngularDriveMode;
}

void FConstraintInstance::UpdateJoint()
{
	if (IsValidConstraintInstance())
	{
		// A joint exists only after InitConstraint has stored these frames, so a change of
		// settings keeps the attachment points where they were.
		Joint->SetSettings(MakeSettings(*this, BoundFrame1, BoundFrame2));
	}
}

// LinearLimitSize is shared with the Y and Z setters, so the last call wins: X limited to 10
// followed by Y limited to 5 leaves both at 5.
void FConstraintInstance::SetLinearXLimit(ELinearConstraintMotion Motion, float InLinearLimitSize)
{
	XMotion = Motion;
	LinearLimitSize = InLinearLimitSize;
	UpdateJoint();
}

void FConstraintInstance::SetLinearYLimit(ELinearConstraintMotion Motion, float InLinearLimitSize)
{
	YMotion = Motion;
	LinearLimitSize = InLinearLimitSize;
	UpdateJoint();
}

void FConstraintInstance::SetLinearZLimit(ELinearConstraintMotion Motion, float InLinearLimitSize)
{
	ZMotion = Motion;
	LinearLimitSize = InLinearLimitSize;
	UpdateJoint();
}

void FConstraintInstance::SetAngularSwing1Limit(EAngularConstraintMotion Motion, float InSwing1LimitAngle)
{
	Swing1Motion = Motion;
	Swing1LimitDegrees = InSwing1LimitAngle;
	UpdateJoint();
}

void FConstraintInstance::SetAngularSwing2Limit(EAngularConstraintMotion Motion, float InSwing2LimitAngle)
{
	Swing2Motion = Motion;
	Swing2LimitDegrees = InSwing2LimitAngle;
	UpdateJoint();
}

void FConstraintInstance::SetAngularTwistLimit(EAngularConstraintMotion Motion, float InTwistLimitAngle)
{
	TwistMotion = Motion;
	TwistLimitDegrees = InTwistLimitAngle;
	UpdateJoint();
}

void FConstraintInstance::SetAngularDriveMode(EAngularDriveMode::Type DriveMode)
{
	AngularDriveMode = DriveMode;
	UpdateJoint();
}

// The mode changes even when both flags are false, and the velocity drive flags keep their values.
void FConstraintInstance::SetOrientationDriveTwistAndSwing(bool bEnableTwistDrive, bool bEnableSwingDrive)
{
	TwistDrive.bEnablePositionDrive = bEnableTwistDrive;
	SwingDrive.bEnablePositionDrive = bEnableSwingDrive;
	AngularDriveMode = EAngularDriveMode::TwistAndSwing;
	UpdateJoint();
}

void FConstraintInstance::SetOrientationDriveSLERP(bool bEnableSLERP)
{
	SlerpDrive.bEnablePositionDrive = bEnableSLERP;
	AngularDriveMode = EAngularDriveMode::SLERP;
	UpdateJoint();
}

void FConstraintInstance::SetAngularVelocityDriveTwistAndSwing(bool bEnableTwistDrive, bool bEnableSwingDrive)
{
	TwistDrive.bEnableVelocityDrive = bEnableTwistDrive;
	SwingDrive.bEnableVelocityDrive = bEnableSwingDrive;
	AngularDriveMode = EAngularDriveMode::TwistAndSwing;
	UpdateJoint();
}

void FConstraintInstance::SetAngularVelocityDriveSLERP(bool bEnableSLERP)
{
	SlerpDrive.bEnableVelocityDrive = bEnableSLERP;
	AngularDriveMode = EAngularDriveMode::SLERP;
	UpdateJoint();
}

// The strengths go to all three drives whatever the current mode, so a later change of mode finds
// the same tuning.
void FConstraintInstance::SetAngularDriveParams(float PositionStrength, float VelocityStrength, float InForceLimit)
{
	TwistDrive.SetDriveParams(PositionStrength, VelocityStrength, InForceLimit);
	SwingDrive.SetDriveParams(PositionStrength, VelocityStrength, InForceLimit);
	SlerpDrive.SetDriveParams(PositionStrength, VelocityStrength, InForceLimit);
	UpdateJoint();
}

// The target is stored as a rotator, and MakeSettings turns it back into a quaternion for the
// joint.
void FConstraintInstance::SetAngularOrientationTarget(const FQuat& InTarget)
{
	AngularOrientationTarget = InTarget.Rotator();
	UpdateJoint();
}

// InVelTarget stays in revolutions per second here; a stored 0.5 on one axis reaches the joint as
// about 3.14 radians per second.
void FConstraintInstance::SetAngularVelocityTarget(const FVector& InVelTarget)
{
	AngularVelocityTarget = InVelTarget;
	UpdateJoint();
}

// Any earlier joint is released first, so a call that returns false leaves the instance without a
// joint.
bool FConstraintInstance::InitConstraint(FBodyInstance* Body1, FBodyInstance* Body2, const FTransform& Frame1, const FTransform& Frame2)
{
	TermConstraint();
	FPhysicsBody* PhysicsBody1 = Body1 ? Body1->GetPhysicsBody() : nullptr;
	FPhysicsBody* PhysicsBody2 = Body2 ? Body2->GetPhysicsBody() : nullptr;
	// Body1 must have a valid physics body. Body2 may be null, which passes a null second body to
	// the joint, but a Body2 that was given and has no physics body is a failure rather than a
	// silent tie to the world.
	if (!PhysicsBody1 || !PhysicsBody1->IsValid() || (Body2 && !PhysicsBody2))
	{
		return false;
	}
	BoundFrame1 = Frame1;
	BoundFrame2 = Frame2;
	Joint = std::make_unique<FPhysicsConstraint>();
	if (!Joint->Init(*PhysicsBody1, PhysicsBody2, MakeSettings(*this, Frame1, Frame2)))
	{
		// A joint that failed to initialise is not kept, so Joint is either null or was set up
		// successfully.
		Joint.reset();
		return false;
	}
	return true;
}

// Does nothing when there is no joint, so it may be called repeatedly.
void FConstraintInstance::TermConstraint()
{
	Joint.reset();
}

bool FConstraintInstance::IsValidConstraintInstance() const
{
	return Joint && Joint->IsValid();
}
