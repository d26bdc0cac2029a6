#include "Physics/PhysicsConstraint.h"
#include "PhysicsTestHelpers.h"

namespace
{
	// A floating box bound to the world where it stands: free to move, swing 1 (about Z) free,
	// swing 2 and twist locked, as a body kept upright on the water is.
	class FUprightFixture : public ::testing::Test
	{
	protected:
		FPhysicsTestScene Test;
		FPhysicsBody* Body = nullptr;
		FPhysicsConstraint Constraint;

		FPhysicsConstraintSettings UprightSettings() const
		{
			FPhysicsConstraintSettings Settings;
			Settings.LinearMotion[0] = Settings.LinearMotion[1] = Settings.LinearMotion[2] = EPhysicsMotion::Free;
			Settings.Swing1Motion = EPhysicsMotion::Free;
			Settings.Swing2Motion = EPhysicsMotion::Locked;
			Settings.TwistMotion = EPhysicsMotion::Locked;
			Settings.Frame1 = FTransform();
			Settings.Frame2 = Body->GetWorldTransform();
			return Settings;
		}

		void SetUp() override
		{
			Body = &Test.Add(FPhysicsTestScene::FreeBox(FVector(100.f, 0.f, 50.f), FVector(100.f, 40.f, 20.f), 200.f));
		}

		float AngleOf(const FVector& Axis) const
		{
			return FMath::Acos(FMath::Clamp(Body->GetWorldTransform().GetRotation().RotateVector(Axis) | Axis, -1.f, 1.f));
		}
	};
}

TEST_F(FUprightFixture, HoldsTheLockedAxesAgainstATippingTorqueAndLeavesTheOpenOnesFree)
{
	ASSERT_TRUE(Constraint.Init(*Body, nullptr, UprightSettings()));
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		// A roll torque, a pitch torque, a yaw torque and a sideways push, all at once.
		Body->AddTorqueInRadians(FVector(2.e7f, 1.e7f, 4.e5f));
		Body->AddForce(FVector(0.f, 20000.f, 0.f));
		Test.Scene.Step(1.f / 60.f);
	}
	// Up stays up: no roll, no pitch.
	EXPECT_LT(AngleOf(FVector(0.f, 0.f, 1.f)), FMath::DegreesToRadians(1.f));
	// Yaw turned freely: 4e5 / 773333 rad/s^2 for 2 s is about 1 rad.
	EXPECT_NEAR(AngleOf(FVector(1.f, 0.f, 0.f)), 0.5f * 4.e5f / 773333.f * 4.f, 0.05f);
	// The free linear motion let the push carry it away: 100 cm/s^2 for 2 s.
	EXPECT_NEAR(Body->GetWorldTransform().GetTranslation().Y, 200.f, 10.f);
}

TEST_F(FUprightFixture, WithoutTheConstraintTheSameTorqueTipsTheBody)
{
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Body->AddTorqueInRadians(FVector(2.e7f, 0.f, 0.f));
		Test.Scene.Step(1.f / 60.f);
	}
	EXPECT_GT(AngleOf(FVector(0.f, 0.f, 1.f)), FMath::DegreesToRadians(30.f));
}

TEST_F(FUprightFixture, TheRotationOffsetTurnsTheHeldOrientation)
{
	FPhysicsConstraintSettings Settings = UprightSettings();
	const FQuat Roll(FVector(1.f, 0.f, 0.f), FMath::DegreesToRadians(20.f));
	Settings.AngularRotationOffset = Roll;
	ASSERT_TRUE(Constraint.Init(*Body, nullptr, Settings));
	Test.StepFrames(120, 1.f / 60.f);
	EXPECT_NEAR(AngleOf(FVector(0.f, 0.f, 1.f)), FMath::DegreesToRadians(20.f), FMath::DegreesToRadians(1.f));
	const FVector Up = Body->GetWorldTransform().GetRotation().RotateVector(FVector(0.f, 0.f, 1.f));
	ExpectVectorNear(Up, Roll.RotateVector(FVector(0.f, 0.f, 1.f)), 0.02f);
}

TEST_F(FUprightFixture, LimitedMotionsStopAtTheirLimits)
{
	FPhysicsConstraintSettings Settings = UprightSettings();
	Settings.Swing1Motion = EPhysicsMotion::Limited;
	Settings.Swing1LimitDegrees = 15.f;
	Settings.LinearMotion[0] = EPhysicsMotion::Limited;
	Settings.LinearLimit = 30.f;
	ASSERT_TRUE(Constraint.Init(*Body, nullptr, Settings));
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Body->AddTorqueInRadians(FVector(0.f, 0.f, 5.e6f));
		Body->AddForce(FVector(20000.f, 0.f, 0.f));
		Test.Scene.Step(1.f / 60.f);
	}
	EXPECT_NEAR(AngleOf(FVector(1.f, 0.f, 0.f)), FMath::DegreesToRadians(15.f), FMath::DegreesToRadians(2.f));
	EXPECT_NEAR(Body->GetWorldTransform().GetTranslation().X, 130.f, 3.f);
}

// Drives are springs: stiffness is torque per radian of error. A drive about the free axis brings a
// turned body back; with the drive off it stays turned.
TEST_F(FUprightFixture, OrientationDrivesPullTowardsTheTarget)
{
	const EPhysicsAngularDriveMode Modes[] = {EPhysicsAngularDriveMode::TwistAndSwing, EPhysicsAngularDriveMode::SLERP};
	for (const EPhysicsAngularDriveMode Mode : Modes)
	{
		FPhysicsTestScene Scene;
		FPhysicsBody& Turned = Scene.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(100.f, 40.f, 20.f), 200.f));
		FPhysicsConstraintSettings Settings;
		Settings.LinearMotion[0] = Settings.LinearMotion[1] = Settings.LinearMotion[2] = EPhysicsMotion::Free;
		Settings.Frame2 = Turned.GetWorldTransform();
		Settings.AngularDriveMode = Mode;
		FPhysicsDriveParams& Drive = Mode == EPhysicsAngularDriveMode::SLERP ? Settings.SlerpDrive : Settings.SwingDrive;
		Drive.bEnablePositionDrive = true;
		// About Z the box's inertia is 200/12 (200^2 + 80^2) = 773333 kg cm^2: a natural frequency of
		// 2 rad/s and near-critical damping.
		Drive.Stiffness = 4.f * 773333.f;
		Drive.Damping = 2.f * 2.f * 773333.f;
		FPhysicsConstraint Joint;
		ASSERT_TRUE(Joint.Init(Turned, nullptr, Settings));
		Turned.SetWorldTransform(FTransform(FQuat(FVector(0.f, 0.f, 1.f), 0.6f), FVector(0.f)));
		Scene.StepFrames(300, 1.f / 60.f);
		const FQuat Rotation = Turned.GetWorldTransform().GetRotation();
		EXPECT_LT(Rotation.GetAngle(), 0.02f) << int32(Mode);
		Joint.Term();
	}
}

TEST_F(FUprightFixture, ABodyToBodyJointHoldsTwoBodiesTogether)
{
	FPhysicsBody& Other = Test.Add(FPhysicsTestScene::FreeBox(FVector(400.f, 0.f, 50.f), FVector(20.f), 50.f));
	FPhysicsConstraintSettings Settings;
	// Everything locked: a weld at the midpoint.
	Settings.Swing1Motion = Settings.Swing2Motion = Settings.TwistMotion = EPhysicsMotion::Locked;
	Settings.Frame1 = FTransform(FVector(150.f, 0.f, 0.f));
	Settings.Frame2 = FTransform(FVector(-150.f, 0.f, 0.f));
	ASSERT_TRUE(Constraint.Init(*Body, &Other, Settings));
	Other.SetLinearVelocity(FVector(0.f, 100.f, 0.f));
	Test.StepFrames(60, 1.f / 60.f);
	const float Gap = (Other.GetWorldTransform().GetTranslation() - Body->GetWorldTransform().GetTranslation()).Size();
	EXPECT_NEAR(Gap, 300.f, 2.f);
	// The push on the other body drags this one along.
	EXPECT_GT(Body->GetLinearVelocity().Y, 1.f);
}

TEST_F(FUprightFixture, TerminatingABodyReleasesItsJoints)
{
	ASSERT_TRUE(Constraint.Init(*Body, nullptr, UprightSettings()));
	EXPECT_TRUE(Constraint.IsValid());
	Body->Term();
	EXPECT_FALSE(Constraint.IsValid());
	Test.Scene.Step(1.f / 60.f);
	FPhysicsBody Unbuilt;
	EXPECT_FALSE(Constraint.Init(Unbuilt, nullptr, FPhysicsConstraintSettings()));
}
