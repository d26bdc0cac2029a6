#include "Physics/PhysicsConstraint.h"

#include "BulletConversions.h"
#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace
{
	// The solver's angular axes: 3 twist (X), 4 swing 2 (Y), 5 swing 1 (Z).
	constexpr int32 TwistAxis = 3;
	constexpr int32 Swing2Axis = 4;
	constexpr int32 Swing1Axis = 5;

	// Lower above upper frees an axis in the solver, equal bounds lock it.
	void SetMotion(btGeneric6DofSpring2Constraint& Joint, int32 Axis, EPhysicsMotion Motion, float Limit)
	{
		switch (Motion)
		{
		case EPhysicsMotion::Free:
			Joint.setLimit(Axis, 1.f, -1.f);
			break;
		case EPhysicsMotion::Limited:
			Joint.setLimit(Axis, -FMath::Abs(Limit), FMath::Abs(Limit));
			break;
		case EPhysicsMotion::Locked:
			Joint.setLimit(Axis, 0.f, 0.f);
			break;
		}
	}

	// Rotation vector (axis times angle) of a quaternion, taking the short way round.
	btVector3 ToRotationVector(btQuaternion Q)
	{
		if (Q.w() < 0.f)
		{
			Q = -Q;
		}
		const btVector3 Axis(Q.x(), Q.y(), Q.z());
		const btScalar SinHalf = Axis.length();
		if (SinHalf < 1.e-7f)
		{
			return Axis * 2.f;
		}
		const btScalar Angle = 2.f * btAtan2(SinHalf, Q.w());
		return Axis * (Angle / SinHalf);
	}

	// The drive's torque, capped by its force limit (0: no cap).
	btVector3 CapTorque(const btVector3& Torque, const FPhysicsDriveParams& Drive)
	{
		const btScalar Size = Torque.length();
		if (Drive.MaxForce > 0.f && Size > Drive.MaxForce)
		{
			return Torque * (Drive.MaxForce / Size);
		}
		return Torque;
	}

	// Spring towards the orientation error and damper towards the target velocity, both in frame 2;
	// the spring needs the position drive, the damper either drive (a position drive without
	// damping would swing about its target for ever).
	btVector3 DriveTorque(const btVector3& Error, const btVector3& VelocityError, const FPhysicsDriveParams& Drive)
	{
		btVector3 Result(0.f, 0.f, 0.f);
		if (Drive.bEnablePositionDrive)
		{
			Result += Error * Drive.Stiffness;
		}
		if (Drive.IsActive())
		{
			Result += VelocityError * Drive.Damping;
		}
		return Result;
	}
}

FPhysicsConstraint::FPhysicsConstraint() = default;

FPhysicsConstraint::~FPhysicsConstraint()
{
	Term();
}

bool FPhysicsConstraint::Init(FPhysicsBody& InBody1, FPhysicsBody* InBody2, const FPhysicsConstraintSettings& InSettings)
{
	Term();
	Settings = InSettings;
	if (!InBody1.IsValid() || &InBody1 == InBody2 || (InBody2 && (!InBody2->IsValid() || InBody2->GetScene() != InBody1.GetScene())))
	{
		return false;
	}
	Body1 = &InBody1;
	Body2 = InBody2;
	Scene = Body1->GetScene();

	// The solver measures body B's frame against body A's; the engine measures frame 1 against
	// frame 2, so body 1 is B and body 2 (or the world) is A. Frames are given in actor space and
	// the solver's bodies sit at their centres of mass.
	const btTransform FrameInB = ToBt(Body1->GetCenterOfMassLocalPose()).inverse() * ToBt(Settings.Frame1);
	if (Body2)
	{
		const btTransform FrameInA = ToBt(Body2->GetCenterOfMassLocalPose()).inverse() * ToBt(Settings.Frame2);
		Joint = std::make_unique<btGeneric6DofSpring2Constraint>(*Body2->GetBulletBody(), *Body1->GetBulletBody(), FrameInA, FrameInB, RO_XYZ);
	}
	else
	{
		Joint = std::make_unique<btGeneric6DofSpring2Constraint>(*Body1->GetBulletBody(), FrameInB, RO_XYZ);
	}
	ApplyFrames();
	ApplyLimits();
	Scene->GetBulletWorld()->addConstraint(Joint.get(), Settings.bDisableCollision);
	Scene->RegisterConstraint(*this);
	Body1->AddConstraint(this);
	if (Body2)
	{
		Body2->AddConstraint(this);
	}
	Body1->WakeUp();
	return true;
}

void FPhysicsConstraint::Term()
{
	if (Joint && Scene)
	{
		Scene->GetBulletWorld()->removeConstraint(Joint.get());
		Scene->UnregisterConstraint(*this);
	}
	Joint.reset();
	if (Body1)
	{
		Body1->RemoveConstraint(this);
	}
	if (Body2)
	{
		Body2->RemoveConstraint(this);
	}
	Body1 = nullptr;
	Body2 = nullptr;
	Scene = nullptr;
}

void FPhysicsConstraint::OnBodyTerminated()
{
	Term();
}

void FPhysicsConstraint::SetSettings(const FPhysicsConstraintSettings& InSettings)
{
	Settings = InSettings;
	if (Joint)
	{
		ApplyFrames();
		ApplyLimits();
		Body1->WakeUp();
	}
}

void FPhysicsConstraint::ApplyFrames()
{
	const btTransform FrameInB = ToBt(Body1->GetCenterOfMassLocalPose()).inverse() * ToBt(Settings.Frame1);
	btTransform Frame2 = ToBt(Settings.Frame2);
	Frame2.setRotation(Frame2.getRotation() * ToBt(Settings.AngularRotationOffset.GetNormalized()));
	const btTransform FrameInA = Body2 ? ToBt(Body2->GetCenterOfMassLocalPose()).inverse() * Frame2 : Frame2;
	Joint->setFrames(FrameInA, FrameInB);
}

void FPhysicsConstraint::ApplyLimits()
{
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		SetMotion(*Joint, Axis, Settings.LinearMotion[Axis], Settings.LinearLimit);
	}
	SetMotion(*Joint, TwistAxis, Settings.TwistMotion, FMath::DegreesToRadians(Settings.TwistLimitDegrees));
	SetMotion(*Joint, Swing2Axis, Settings.Swing2Motion, FMath::DegreesToRadians(Settings.Swing2LimitDegrees));
	SetMotion(*Joint, Swing1Axis, Settings.Swing1Motion, FMath::DegreesToRadians(Settings.Swing1LimitDegrees));
}

FQuat FPhysicsConstraint::GetRelativeRotation() const
{
	if (!Joint)
	{
		return FQuat(0.f, 0.f, 0.f, 1.f);
	}
	Joint->calculateTransforms();
	const btQuaternion Frame2World = Joint->getCalculatedTransformA().getRotation();
	const btQuaternion Frame1World = Joint->getCalculatedTransformB().getRotation();
	return ToFQuat(Frame2World.inverse() * Frame1World);
}

void FPhysicsConstraint::ApplyDrives(float DeltaSeconds)
{
	(void)DeltaSeconds;
	if (!Joint || !Settings.HasActiveDrive())
	{
		return;
	}
	btRigidBody* B1 = Body1->GetBulletBody();
	btRigidBody* B2 = Body2 ? Body2->GetBulletBody() : nullptr;
	// Asleep or not simulating, a body takes no drive torque.
	const bool bDynamic1 = Body1->IsAwake();
	const bool bDynamic2 = Body2 && Body2->IsAwake();
	if (!bDynamic1 && !bDynamic2)
	{
		return;
	}

	Joint->calculateTransforms();
	const btQuaternion R2 = Joint->getCalculatedTransformA().getRotation();
	const btQuaternion R1 = Joint->getCalculatedTransformB().getRotation();
	const btMatrix3x3 Basis2(R2);

	// Rotation from frame 1 now to frame 1 on target, in frame 2's axes: T * (R2^-1 R1)^-1.
	const btQuaternion Current = R2.inverse() * R1;
	const btQuaternion Delta = ToBt(Settings.OrientationTarget.GetNormalized()) * Current.inverse();
	const btVector3 RelativeVelocity = B1->getAngularVelocity() - (B2 ? B2->getAngularVelocity() : btVector3(0.f, 0.f, 0.f));
	const btVector3 VelocityError = ToBt(Settings.AngularVelocityTarget) - Basis2.transpose() * RelativeVelocity;

	// Drives act as forces, not accelerations: stiffness is torque per radian of error and damping
	// torque per radian per second, whatever the bodies weigh, as the engine's drives do by default.
	auto ToWorldTorque = [&](const btVector3& LocalTorque, const FPhysicsDriveParams& Drive) { return CapTorque(Basis2 * LocalTorque, Drive); };

	btVector3 Torque(0.f, 0.f, 0.f);
	if (Settings.AngularDriveMode == EPhysicsAngularDriveMode::SLERP)
	{
		Torque = ToWorldTorque(DriveTorque(ToRotationVector(Delta), VelocityError, Settings.SlerpDrive), Settings.SlerpDrive);
	}
	else
	{
		// Delta = Swing * Twist, the twist about frame 2's X axis.
		btQuaternion Twist(Delta.x(), 0.f, 0.f, Delta.w());
		if (Twist.length2() < 1.e-12f)
		{
			Twist = btQuaternion::getIdentity();
		}
		Twist.normalize();
		const btQuaternion Swing = Delta * Twist.inverse();
		const btVector3 TwistError = ToRotationVector(Twist);
		btVector3 SwingError = ToRotationVector(Swing);
		SwingError.setX(0.f);
		const btVector3 TwistVelocity(VelocityError.x(), 0.f, 0.f);
		const btVector3 SwingVelocity(0.f, VelocityError.y(), VelocityError.z());
		Torque = ToWorldTorque(DriveTorque(TwistError, TwistVelocity, Settings.TwistDrive), Settings.TwistDrive) +
			ToWorldTorque(DriveTorque(SwingError, SwingVelocity, Settings.SwingDrive), Settings.SwingDrive);
	}
	if (bDynamic1)
	{
		B1->applyTorque(Torque);
	}
	if (bDynamic2)
	{
		B2->applyTorque(-Torque);
	}
}
