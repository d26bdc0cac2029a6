/*
 * Runs single bodies through real scene steps and compares mass, motion, sleep and volume with
 * values worked out by hand from closed formulas. Cases build a body from a description, often
 * after switching off gravity or damping that would blur the expected number, then push or move
 * it, step the scene and read the state back. Bodies come mostly from the FPhysicsTestScene
 * helpers, and table-driven cases build a fresh scene per row so that no velocity or pending force
 * carries over. Expected values rest on the 1/60 s substep, so a change to that length or to the
 * integration order shifts many of them at once.
 */
#include "PhysicsTestHelpers.h"

#include <cmath>

namespace
{
	// One way of cutting a second into frames; Frames times SubstepsPerFrame has to come to 60 in
	// each row, or the shared expectations below no longer apply.
	struct FFrameCase
	{
		float DeltaSeconds;
		int32 Frames;
		int32 SubstepsPerFrame;
	};
}

// One second of free fall, whatever the frame length: every frame is cut into 1/60 s substeps, so
// all three runs take the same 60 substeps. The solver's semi-implicit Euler lands
// z = -g dt^2 n (n + 1) / 2 below the start, which is 1/2 g t^2 plus 1/2 g t dt (8.2 cm here).
TEST(PhysicsBody, FreeFallFollowsHalfGTSquaredAtSixtiethSubsteps)
{
	const FFrameCase Cases[] = {{1.f / 60.f, 60, 1}, {1.f / 20.f, 20, 3}, {1.f / 30.f, 30, 2}};
	for (const FFrameCase& Case : Cases)
	{
		FPhysicsTestScene Test;
		FPhysicsBodyDesc Desc = FPhysicsTestScene::Sphere(FVector(0.f, 0.f, 10000.f), 20.f, true);
		// The description's default damping of 0.01 would leave the sphere about 5 cm/s short of
		// 980 after one second, far outside the 0.01 tolerance below.
		Desc.LinearDamping = 0.f;
		FPhysicsBody& Body = Test.Add(Desc);
		for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
		{
			EXPECT_EQ(Test.Scene.Step(Case.DeltaSeconds), Case.SubstepsPerFrame);
		}
		const float G = 980.f;
		const float T = 1.f;
		const float Dt = 1.f / 60.f;
		const float Fallen = 10000.f - Body.GetWorldTransform().GetTranslation().Z;
		// The continuous formula gives 490 cm and the stepped one 498.17 cm, so this tolerance has
		// to admit the 8.17 cm of integration error. The next check pins the stepped value itself:
		// 980 / 3600 * 1830.
		EXPECT_NEAR(Fallen, 0.5f * G * T * T, 0.5f * G * T * Dt + 0.05f) << Case.DeltaSeconds;
		EXPECT_NEAR(Fallen, G * Dt * Dt * 60.f * 61.f / 2.f, 0.05f) << Case.DeltaSeconds;
		EXPECT_NEAR(Body.GetLinearVelocity().Z, -G * T, 0.01f) << Case.DeltaSeconds;
	}
}

// Gravity needs both the scene's value and the body's own flag, and the flag can be turned on
// after the body is built.
TEST(PhysicsBody, GravityFollowsTheSceneAndTheBodysFlag)
{
	FPhysicsTestScene Test;
	Test.Scene.SetGravityZ(-100.f);
	FPhysicsBodyDesc Desc = FPhysicsTestScene::Sphere(FVector(0.f), 20.f, true);
	Desc.LinearDamping = 0.f;
	FPhysicsBody& Falling = Test.Add(Desc);
	// The same description serves for the second sphere, moved 1000 cm aside so that the two, each
	// 20 cm in radius, never touch.
	Desc.Transform = FTransform(FVector(1000.f, 0.f, 0.f));
	Desc.bEnableGravity = false;
	FPhysicsBody& Floating = Test.Add(Desc);
	Test.StepFrames(60, 1.f / 60.f);
	EXPECT_NEAR(Falling.GetLinearVelocity().Z, -100.f, 0.01f);
	EXPECT_FLOAT_EQ(Floating.GetLinearVelocity().Z, 0.f);
	EXPECT_FALSE(Floating.IsGravityEnabled());

	Floating.SetEnableGravity(true);
	Test.StepFrames(30, 1.f / 60.f);
	// Thirty substeps at 100 cm/s^2 add 50 cm/s. The second spent without gravity contributes
	// nothing.
	EXPECT_NEAR(Floating.GetLinearVelocity().Z, -50.f, 0.01f);
}

// Each substep divides the velocity by (1 + c dt): after a second of 1/60 s substeps the velocity is
// v0 / (1 + c/60)^60, for any c >= 0 (the solver's own damping could not go past c = 60).
TEST(PhysicsBody, DampingFollowsTheEngineLawOnEverySubstep)
{
	const float Dampings[] = {0.f, 0.5f, 1.f, 4.f, 100.f};
	const float FrameLengths[] = {1.f / 60.f, 1.f / 20.f};
	for (const float C : Dampings)
	{
		// Sixty frames of one substep and twenty frames of three must agree, which fails if
		// damping is applied once per frame instead of once per substep.
		for (const float Frame : FrameLengths)
		{
			FPhysicsTestScene Test;
			FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(20.f), 10.f));
			Body.SetLinearDamping(C);
			Body.SetAngularDamping(C);
			Body.SetLinearVelocity(FVector(1000.f, 0.f, 0.f));
			Body.SetAngularVelocityInRadians(FVector(0.f, 0.f, 5.f));
			// Rounding matters because 1 / Frame in floats may land just below a whole number, and
			// truncation would then lose a frame.
			Test.StepFrames(FMath::RoundToInt(1.f / Frame), Frame);
			// For c = 1 the factor is (61/60)^60, about 2.70, which leaves 371 of the 1000 cm/s.
			// For c = 100 it is about 10^25, so the expected speed is practically zero and the
			// absolute 1e-6 part of the tolerance decides.
			const double Factor = std::pow(1.0 + double(C) / 60.0, 60.0);
			EXPECT_NEAR(Body.GetLinearVelocity().X, 1000.0 / Factor, 1000.0 / Factor * 1.e-3 + 1.e-6) << C << " " << Frame;
			EXPECT_NEAR(Body.GetAngularVelocityInRadians().Z, 5.0 / Factor, 5.0 / Factor * 1.e-3 + 1.e-6) << C << " " << Frame;
			EXPECT_FLOAT_EQ(Body.GetLinearDamping(), C);
		}
	}
}

TEST(PhysicsBody, NegativeDampingIsTakenAsNone)
{
	FPhysicsTestScene Test;
	FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(20.f), 10.f));
	// Kept as it is, -5 would divide the speed by 1 - 5/60 on each substep and multiply it about
	// 185 times within the second.
	Body.SetLinearDamping(-5.f);
	Body.SetLinearVelocity(FVector(100.f, 0.f, 0.f));
	Test.StepFrames(60, 1.f / 60.f);
	EXPECT_FLOAT_EQ(Body.GetLinearDamping(), 0.f);
	EXPECT_NEAR(Body.GetLinearVelocity().X, 100.f, 1.e-3f);
}

// A 3-substep frame: a force added once before the step pushes on all three substeps, then is gone.
TEST(PhysicsBody, FrameForcesActOnEverySubstepAndAreThenCleared)
{
	FPhysicsTestScene Test;
	FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(20.f), 10.f));
	Body.AddForce(FVector(60.f, 0.f, 0.f));
	Body.AddForce(FVector(40.f, 0.f, 0.f));
	// Both forces were added before the step, so their sum of 100 acts, not just the later one.
	EXPECT_EQ(Test.Scene.Step(1.f / 20.f), 3);
	EXPECT_FLOAT_EQ(Test.Scene.GetLastSubstepDeltaTime(), 1.f / 60.f);
	// 100 N / 10 kg for 3 x 1/60 s; the position sums the velocities after each substep.
	EXPECT_NEAR(Body.GetLinearVelocity().X, 0.5f, 1.e-4f);
	// The speed after each substep is 1/6, 2/6 and 3/6 cm/s. Each acts for 1/60 s because the
	// position moves with the already updated velocity, which gives 1/60 cm in total.
	EXPECT_NEAR(Body.GetWorldTransform().GetTranslation().X, (1.f + 2.f + 3.f) / 6.f / 60.f, 1.e-5f);
	EXPECT_TRUE(Body.GetPendingForce().IsZero());

	// A second frame without new forces must leave the speed at 0.5; a force that survived the
	// first step would double it.
	Test.Scene.Step(1.f / 20.f);
	EXPECT_NEAR(Body.GetLinearVelocity().X, 0.5f, 1.e-4f);
}

TEST(PhysicsBody, SubstepCountSplitsLongFramesIntoEqualSixtieths)
{
	FPhysScene Scene;
	struct FCase
	{
		float DeltaSeconds;
		int32 Substeps;
	};
	// 1/59 s is barely over the limit and already needs two substeps. 0.1 s and 1/20 s are whole
	// multiples of 1/60 s, where an upward rounding error in the quotient would add one substep
	// too many. Frames that are zero or negative take none.
	const FCase Cases[] = {{1.f / 60.f, 1}, {1.f / 120.f, 1}, {1.f / 59.f, 2}, {1.f / 30.f, 2}, {1.f / 20.f, 3}, {0.1f, 6}, {0.f, 0}, {-1.f, 0}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Scene.GetSubstepCount(Case.DeltaSeconds), Case.Substeps) << Case.DeltaSeconds;
	}
	// A hitch is not simulated in thousands of substeps: past the cap the substeps grow instead.
	Scene.SetMaxSubsteps(4);
	// One second would need 60 substeps; capped at 4, each covers 0.25 s.
	EXPECT_EQ(Scene.GetSubstepCount(1.f), 4);
}

TEST(PhysicsBody, AZeroFrameMovesNothingAndConsumesItsForces)
{
	FPhysicsTestScene Test;
	FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(20.f), 10.f));
	Body.AddForce(FVector(100.f, 0.f, 0.f));
	EXPECT_EQ(Test.Scene.Step(0.f), 0);
	// The force has to be gone by now although no substep ever applied it. If it had been kept,
	// this step would give the body 1/6 cm/s.
	Test.Scene.Step(1.f / 60.f);
	EXPECT_FLOAT_EQ(Body.GetLinearVelocity().X, 0.f);
}

namespace
{
	// One push on a resting body. Offset is measured from the centre of mass and matters only with
	// a force; a zero Force or Torque means that kind of push is not made.
	struct FPushCase
	{
		const char* Name;
		FVector Force;
		FVector Offset;
		FVector Torque;
		bool bAccelChange;
	};
}

// A force off the centre of mass turns the body by r x F through its inertia; a torque does so
// directly, and an acceleration-change torque ignores the inertia.
TEST(PhysicsBody, OffCentreForcesAndTorquesTurnTheBodyThroughItsInertia)
{
	const float Mass = 10.f;
	const FVector Half(50.f, 20.f, 10.f);
	// Box inertia about Y: m/12 (x^2 + z^2) with the full sizes.
	const float Iyy = Mass / 12.f * (100.f * 100.f + 20.f * 20.f);
	const float Dt = 1.f / 60.f;
	// The first and third rows must turn the body alike: (40, 0, 0) x (0, 0, 1000) is (0, -40000,
	// 0), the torque given directly in the third. The second row mirrors the offset and so flips
	// the sign.
	const FPushCase Cases[] = {
		{"force at +X", FVector(0.f, 0.f, 1000.f), FVector(40.f, 0.f, 0.f), FVector(0.f), false},
		{"force at -X", FVector(0.f, 0.f, 1000.f), FVector(-40.f, 0.f, 0.f), FVector(0.f), false},
		{"torque", FVector(0.f), FVector(0.f), FVector(0.f, -40000.f, 0.f), false},
		{"acceleration torque", FVector(0.f), FVector(0.f), FVector(0.f, -2.f, 0.f), true},
	};
	for (const FPushCase& Case : Cases)
	{
		FPhysicsTestScene Test;
		// The body sits away from the world origin, so a lever arm taken from the origin instead
		// of the centre of mass would show up as a wrong spin.
		FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(100.f, 200.f, 300.f), Half, Mass));
		// Asserted rather than expected, since the angular results below are divided by this
		// inertia and would mean nothing if it differed.
		ASSERT_FLOAT_EQ(Body.GetInertiaTensor().Y, Iyy);
		if (!Case.Force.IsZero())
		{
			Body.AddForceAtLocation(Case.Force, Body.GetCenterOfMass() + Case.Offset);
		}
		if (!Case.Torque.IsZero())
		{
			Body.AddTorqueInRadians(Case.Torque, Case.bAccelChange);
		}
		Test.Scene.Step(Dt);
		// The acceleration torque is multiplied by the inertia here and divided by it again below,
		// leaving -2 / 60 rad/s. The other rows give 40000 / 8666.7 / 60, about 0.077 rad/s in
		// size. Using Iyy alone is enough because all these torques lie along Y.
		const FVector ExpectedTorque = Case.bAccelChange ? Case.Torque * Iyy : (Case.Offset ^ Case.Force) + Case.Torque;
		ExpectVectorNear(Body.GetLinearVelocity(), Case.Force / Mass * Dt, 1.e-4f);
		ExpectVectorNear(Body.GetAngularVelocityInRadians(), ExpectedTorque / Iyy * Dt, 1.e-4f);
	}
}

TEST(PhysicsBody, VelocityAtAPointAddsTheSpinAboutTheCentreOfMass)
{
	FPhysicsTestScene Test;
	// Two boxes of equal volume side by side along X: the centre of mass sits between them, not at
	// the body's origin.
	FPhysicsBodyDesc Desc = FPhysicsTestScene::FreeBox(FVector(0.f), FVector(10.f), 20.f);
	// The helper's own box has to go first, or it would pull the centre of mass away from X = 150.
	Desc.Shapes.Reset();
	Desc.Shapes.Add(FPhysicsShapeElem::MakeBox(FVector(10.f), FTransform(FVector(100.f, 0.f, 0.f))));
	Desc.Shapes.Add(FPhysicsShapeElem::MakeBox(FVector(10.f), FTransform(FVector(200.f, 0.f, 0.f))));
	FPhysicsBody& Body = Test.Add(Desc);
	ExpectVectorNear(Body.GetCenterOfMass(), FVector(150.f, 0.f, 0.f), 1.e-3f);
	ExpectVectorNear(Body.GetCenterOfMassLocalPose().GetTranslation(), FVector(150.f, 0.f, 0.f), 1.e-3f);

	Body.SetLinearVelocity(FVector(100.f, 0.f, 0.f));
	Body.SetAngularVelocityInRadians(FVector(0.f, 0.f, 2.f));
	// The arm from the centre of mass is (30, 0, 0), and a spin of 2 rad/s about Z adds 60 cm/s
	// along Y. At the next point the arm is (0, 50, 0), whose -100 along X cancels the linear
	// velocity exactly.
	ExpectVectorNear(Body.GetLinearVelocityAtPoint(FVector(180.f, 0.f, 0.f)), FVector(100.f, 60.f, 0.f), 1.e-3f);
	ExpectVectorNear(Body.GetLinearVelocityAtPoint(FVector(150.f, 50.f, 0.f)), FVector(0.f, 0.f, 0.f), 1.e-3f);
	ExpectVectorNear(Body.GetLinearVelocityAtPoint(FVector(150.f, 0.f, 0.f)), FVector(100.f, 0.f, 0.f), 1.e-3f);

	// With the add flag set, the values are increments on the current velocities: the X speed of
	// 100 stays and the spin goes from 2 to 3.
	Body.SetLinearVelocity(FVector(0.f, 0.f, 10.f), true);
	Body.SetAngularVelocityInRadians(FVector(0.f, 0.f, 1.f), true);
	ExpectVectorNear(Body.GetLinearVelocity(), FVector(100.f, 0.f, 10.f), 1.e-4f);
	ExpectVectorNear(Body.GetAngularVelocityInRadians(), FVector(0.f, 0.f, 3.f), 1.e-4f);
}

TEST(PhysicsBody, WithoutPhysicsStateVelocitiesAreZeroAndPushesDoNothing)
{
	FPhysicsBody Unbuilt;
	EXPECT_FALSE(Unbuilt.HasPhysicsState());
	EXPECT_TRUE(Unbuilt.GetLinearVelocityAtPoint(FVector(10.f)).IsZero());
	Unbuilt.AddForceAtLocation(FVector(1.f), FVector(0.f));
	EXPECT_EQ(Unbuilt.GetMass(), 0.f);

	FPhysicsTestScene Test;
	FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(10.f), 20.f));
	Body.SetLinearVelocity(FVector(5.f, 0.f, 0.f));
	// Term drops the physics state but not the object, which can still be queried. The speed set
	// just before makes sure the zero read afterwards is not simply a body at rest.
	Body.Term();
	EXPECT_FALSE(Body.HasPhysicsState());
	EXPECT_TRUE(Body.GetLinearVelocityAtPoint(FVector(10.f)).IsZero());
	EXPECT_EQ(Test.Scene.GetNumBodies(), 0);

	// A body that does not simulate takes no forces or velocities.
	FPhysicsBody& Kinematic = Test.Add(FPhysicsTestScene::Box(FVector(0.f), FVector(10.f), false));
	Kinematic.AddForce(FVector(1000.f, 0.f, 0.f));
	Kinematic.SetLinearVelocity(FVector(100.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	EXPECT_TRUE(Kinematic.GetLinearVelocity().IsZero());
	ExpectVectorNear(Kinematic.GetWorldTransform().GetTranslation(), FVector(0.f), 1.e-5f);
}

TEST(PhysicsBody, MassComesFromVolumeAndDensityUnlessOverridden)
{
	FPhysicsTestScene Test;
	FPhysicsBodyDesc Desc = FPhysicsTestScene::Box(FVector(0.f), FVector(50.f), true);
	Desc.bEnableGravity = false;
	Desc.LinearDamping = 0.f;
	FPhysicsBody& Body = Test.Add(Desc);
	// 100 cm cube at the density of water.
	EXPECT_NEAR(Body.GetMass(), 1000.f, 1.e-2f);

	Body.SetMassOverrideInKg(50.f);
	EXPECT_FLOAT_EQ(Body.GetMass(), 50.f);
	Body.AddForce(FVector(500.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	// 500 / 50 kg is 10 cm/s^2 for one substep, so the override reaches the integration and not
	// just the getter.
	EXPECT_NEAR(Body.GetLinearVelocity().X, 10.f / 60.f, 1.e-5f);
	// Inertia scales with the mass: same shape, same distribution.
	EXPECT_NEAR(Body.GetInertiaTensor().Z, 50.f / 12.f * 2.f * 100.f * 100.f, 1.f);

	// Passing false drops the override whatever mass is given, and the mass returns to 1,000,000
	// cm^3 times the density. That is also why the density change below takes effect.
	Body.SetMassOverrideInKg(50.f, false);
	EXPECT_NEAR(Body.GetMass(), 1000.f, 1.e-2f);
	Body.SetDensity(0.0005f);
	EXPECT_NEAR(Body.GetMass(), 500.f, 1.e-2f);

	// Scale reaches the shapes and so the volume.
	Desc.Transform.SetScale3D(FVector(2.f, 1.f, 1.f));
	// Built from the description, which still holds the default density, so the doubled volume
	// gives 2000 kg whatever was set on the first body.
	FPhysicsBody& Scaled = Test.Add(Desc);
	EXPECT_NEAR(Scaled.GetMass(), 2000.f, 1.e-1f);
}

TEST(PhysicsBody, ShapeVolumesOfEveryKind)
{
	TArray<FVector> Cube;
	for (int32 I = 0; I < 8; ++I)
	{
		Cube.Add(FVector(I & 1 ? 10.f : -10.f, I & 2 ? 10.f : -10.f, I & 4 ? 30.f : 10.f));
	}
	EXPECT_NEAR(FPhysicsShapeElem::MakeBox(FVector(1.f, 2.f, 3.f)).GetVolume(), 48.f, 1.e-4f);
	EXPECT_NEAR(FPhysicsShapeElem::MakeSphere(10.f).GetVolume(), 4.f / 3.f * PI * 1000.f, 1.e-1f);
	EXPECT_NEAR(FPhysicsShapeElem::MakeCapsule(10.f, 20.f).GetVolume(), PI * 100.f * 20.f + 4.f / 3.f * PI * 1000.f, 1.e-1f);
	EXPECT_NEAR(FPhysicsShapeElem::MakeConvex(Cube).GetVolume(), 8000.f, 1.e-1f);
	EXPECT_NEAR(FPhysicsShapeElem::MakeConvex(Cube).GetVolume(FVector(2.f, 1.f, 1.f)), 16000.f, 1.f);

	// The hull's centre of mass, not the body origin, is where a convex body turns about.
	FPhysicsTestScene Test;
	FPhysicsBodyDesc Desc = FPhysicsTestScene::FreeBox(FVector(0.f), FVector(1.f), 10.f);
	Desc.Shapes.Reset();
	Desc.Shapes.Add(FPhysicsShapeElem::MakeConvex(Cube));
	FPhysicsBody& Hull = Test.Add(Desc);
	ExpectVectorNear(Hull.GetCenterOfMass(), FVector(0.f, 0.f, 20.f), 1.e-3f);
}

TEST(PhysicsBody, TeleportingKeepsVelocityAndMovesNonSimulatingBodiesWithoutSpeed)
{
	FPhysicsTestScene Test;
	FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(10.f), 10.f));
	Body.SetLinearVelocity(FVector(60.f, 0.f, 0.f));
	Body.SetWorldLocation(FVector(500.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	// The step carries on from the new place at the old speed: 500 + 60 / 60.
	ExpectVectorNear(Body.GetWorldTransform().GetTranslation(), FVector(501.f, 0.f, 0.f), 1.e-3f);
	EXPECT_NEAR(Body.GetLinearVelocity().X, 60.f, 1.e-4f);

	FPhysicsBody& Kinematic = Test.Add(FPhysicsTestScene::Box(FVector(0.f, 1000.f, 0.f), FVector(10.f), false));
	const FQuat Turned(FVector(0.f, 0.f, 1.f), 0.5f);
	// A speed derived from this jump would be 300 cm in 1/60 s, or 18,000 cm/s, which the last
	// check rules out.
	Kinematic.SetWorldTransform(FTransform(Turned, FVector(300.f, 1000.f, 0.f)));
	Test.Scene.Step(1.f / 60.f);
	ExpectVectorNear(Kinematic.GetWorldTransform().GetTranslation(), FVector(300.f, 1000.f, 0.f), 1.e-3f);
	EXPECT_TRUE(Kinematic.GetWorldTransform().GetRotation().Equals(Turned, 1.e-5f));
	EXPECT_TRUE(Kinematic.GetLinearVelocity().IsNearlyZero(1.e-3f));
}

TEST(PhysicsBody, SimulationCanBeSwitchedOnAndOff)
{
	FPhysicsTestScene Test;
	FPhysicsBodyDesc Desc = FPhysicsTestScene::Sphere(FVector(0.f), 10.f, false);
	Desc.LinearDamping = 0.f;
	FPhysicsBody& Body = Test.Add(Desc);
	Test.StepFrames(10, 1.f / 60.f);
	EXPECT_FALSE(Body.IsSimulatingPhysics());
	EXPECT_FLOAT_EQ(Body.GetWorldTransform().GetTranslation().Z, 0.f);

	EXPECT_TRUE(Body.SetSimulatePhysics(true));
	Test.StepFrames(60, 1.f / 60.f);
	EXPECT_TRUE(Body.IsSimulatingPhysics());
	EXPECT_NEAR(Body.GetLinearVelocity().Z, -980.f, 0.01f);

	EXPECT_TRUE(Body.SetSimulatePhysics(false));
	const float Z = Body.GetWorldTransform().GetTranslation().Z;
	Test.StepFrames(10, 1.f / 60.f);
	EXPECT_FLOAT_EQ(Body.GetWorldTransform().GetTranslation().Z, Z);
	// The body was falling at 980 cm/s when simulation was switched off, so switching off has to
	// discard the velocity as well as hold the position.
	EXPECT_TRUE(Body.GetLinearVelocity().IsNearlyZero());

	FPhysicsBodyDesc StaticDesc = FPhysicsTestScene::Box(FVector(0.f, 0.f, -1000.f), FVector(100.f), false);
	StaticDesc.bStatic = true;
	FPhysicsBody& Ground = Test.Add(StaticDesc);
	// A static body refuses and reports it through the return value; its mass reads as zero
	// although its shape has volume.
	EXPECT_FALSE(Ground.SetSimulatePhysics(true));
	EXPECT_EQ(Ground.GetMass(), 0.f);
}

TEST(PhysicsBody, RestingBodiesSleepBelowTheirThresholdAndForcesWakeThem)
{
	FPhysicsTestScene Test;
	FPhysicsBodyDesc GroundDesc = FPhysicsTestScene::Box(FVector(0.f, 0.f, -50.f), FVector(1000.f, 1000.f, 50.f), false);
	GroundDesc.bStatic = true;
	Test.Add(GroundDesc);
	// Starts exactly on the ground, whose top face is at Z = 0, so it can settle without a drop.
	FPhysicsBody& Sleepy = Test.Add(FPhysicsTestScene::Box(FVector(0.f, 0.f, 20.f), FVector(20.f), true));
	FPhysicsBody& Restless = Test.Add(FPhysicsTestScene::Box(FVector(300.f, 0.f, 20.f), FVector(20.f), true));
	// Kinetic energy cannot fall below zero, so a zero threshold keeps a body awake even at
	// complete rest.
	Restless.SetSleepThreshold(0.f);
	Test.StepFrames(240, 1.f / 60.f);
	EXPECT_FALSE(Sleepy.IsAwake());
	EXPECT_TRUE(Restless.IsAwake());
	EXPECT_NEAR(Sleepy.GetWorldTransform().GetTranslation().Z, 20.f, 1.f);

	// A force without waking leaves a sleeper alone; with waking it moves it.
	Sleepy.AddForce(FVector(0.f, 0.f, 1.e6f), false, false);
	EXPECT_FALSE(Sleepy.IsAwake());
	// The box weighs 64 kg, so its weight is about 62,700 in these units and a force of 1e6
	// clearly lifts it.
	Sleepy.AddForce(FVector(0.f, 0.f, 1.e6f));
	EXPECT_TRUE(Sleepy.IsAwake());
	Test.Scene.Step(1.f / 60.f);
	EXPECT_GT(Sleepy.GetLinearVelocity().Z, 0.f);
}

TEST(PhysicsBody, StabilisationSlowsLowEnergyBodiesOnlyWhenTheSceneAsksForIt)
{
	// The run with stabilisation off is the control: it shows that the slowdown comes from the
	// scene's switch and not from the body's threshold alone.
	for (const bool bStabilize : {false, true})
	{
		FPhysicsTestScene Test;
		Test.Scene.SetEnableStabilization(bStabilize);
		FPhysicsBody& Body = Test.Add(FPhysicsTestScene::FreeBox(FVector(0.f), FVector(10.f), 10.f));
		Body.SetStabilizationThreshold(10.f);
		// 1/2 v^2 = 2 cm^2/s^2, below the threshold.
		Body.SetLinearVelocity(FVector(2.f, 0.f, 0.f));
		Test.StepFrames(10, 1.f / 60.f);
		if (bStabilize)
		{
			EXPECT_LT(Body.GetLinearVelocity().X, 0.01f);
		}
		else
		{
			EXPECT_NEAR(Body.GetLinearVelocity().X, 2.f, 1.e-5f);
		}
	}
}

TEST(PhysicsBody, BodiesWithoutUsableShapesAreRefusedAndMeshBodiesNeverSimulate)
{
	// Declared before the body so that it is destroyed after it, as the body keeps a pointer to
	// its scene.
	FPhysScene Scene;
	FPhysicsBody Body;
	FPhysicsBodyDesc Desc;
	EXPECT_FALSE(Body.Init(Scene, Desc));
	// Zero extent along X leaves a box without volume, which does not count as a usable shape.
	Desc.Shapes.Add(FPhysicsShapeElem::MakeBox(FVector(0.f, 10.f, 10.f)));
	EXPECT_FALSE(Body.Init(Scene, Desc));

	const TArray<FVector> Vertices = {FVector(0.f), FVector(100.f, 0.f, 0.f), FVector(0.f, 100.f, 0.f)};
	const TArray<uint32> Indices = {0, 1, 2};
	Desc.Shapes.Reset();
	Desc.Shapes.Add(FPhysicsShapeElem::MakeTriangleMesh(std::make_shared<FCollisionTriangleMesh>(Vertices, Indices)));
	// Neither failed Init may leave an entry behind in the scene, and the same body object can be
	// initialised again afterwards.
	EXPECT_EQ(Scene.GetNumBodies(), 0);
	// A mesh can be moved about but never simulates.
	Desc.bSimulatePhysics = true;
	// Asking a mesh body to simulate does not make Init fail; the body is built and simply stays
	// non-simulating.
	ASSERT_TRUE(Body.Init(Scene, Desc));
	EXPECT_EQ(Scene.GetNumBodies(), 1);
	EXPECT_FALSE(Body.IsSimulatingPhysics());
	EXPECT_FALSE(Body.SetSimulatePhysics(true));
	EXPECT_EQ(Body.GetMass(), 0.f);
}
