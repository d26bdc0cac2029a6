/*
 * Checks that a destructible block is one body until it fractures and one body per fragment
 * afterwards. TwoPieceBlock describes the block, Init builds it in the scene as chunk 0, and
 * Fracture swaps that chunk for fragments numbered from 1, which take over its pose and motion.
 * Bodies are looked up by chunk index and come back null for a chunk that is not visible, so a
 * test has to fetch them again after Fracture.
 */
#include "Physics/PhysicsDestructible.h"
#include "PhysicsTestHelpers.h"

namespace
{
	// A 200 x 100 x 100 block that breaks into its two cubes.
	FPhysicsDestructibleDesc TwoPieceBlock(const FVector& Location)
	{
		FPhysicsDestructibleDesc Desc;
		Desc.Whole = FPhysicsTestScene::Box(Location, FVector(100.f, 50.f, 50.f), true);
		Desc.Whole.bEnableGravity = false;
		Desc.Whole.LinearDamping = 0.f;
		Desc.Whole.bOverrideMass = true;
		Desc.Whole.MassInKgOverride = 100.f;
		// Centres at -50 and 50 with half extents of 49 span -99 to -1 and 1 to 99, so the two
		// cubes start 2 cm apart and do not push each other.
		for (const float X : {-50.f, 50.f})
		{
			FPhysicsFragmentDesc& Fragment = Desc.Fragments.Emplace_GetRef();
			Fragment.Shapes.Add(FPhysicsShapeElem::MakeBox(FVector(49.f, 49.f, 49.f)));
			Fragment.LocalTransform = FTransform(FVector(X, 0.f, 0.f));
		}
		return Desc;
	}
}

TEST(PhysicsDestructible, ABlockIsOneChunkUntilItFracturesIntoItsFragments)
{
	FPhysScene Scene;
	// Declared after the scene so that it is destroyed first, while the scene still exists.
	FPhysicsDestructible Block;
	ASSERT_TRUE(Block.Init(Scene, TwoPieceBlock(FVector(0.f, 0.f, 500.f))));
	ASSERT_EQ(Block.GetNumVisibleChunks(), 1u);
	EXPECT_EQ(Block.GetVisibleChunks()[0], 0);
	FPhysicsBody* Whole = Block.GetChunkBody(0);
	ASSERT_NE(Whole, nullptr);
	EXPECT_EQ(Block.GetChunkBody(1), nullptr);
	EXPECT_FLOAT_EQ(Whole->GetMass(), 100.f);

	// Spinning about Z at 1 rad/s while moving along X.
	Whole->SetLinearVelocity(FVector(100.f, 0.f, 0.f));
	Whole->SetAngularVelocityInRadians(FVector(0.f, 0.f, 1.f));
	// The description set damping to 0, so a 2 read from a fragment later can only have come from
	// the live body.
	Whole->SetLinearDamping(2.f);
	Whole->SetSleepThreshold(0.f);

	ASSERT_TRUE(Block.Fracture());
	EXPECT_TRUE(Block.IsFractured());
	EXPECT_FALSE(Block.Fracture());
	ASSERT_EQ(Block.GetNumVisibleChunks(), 2u);
	EXPECT_EQ(Block.GetVisibleChunks()[0], 1);
	EXPECT_EQ(Block.GetVisibleChunks()[1], 2);
	EXPECT_EQ(Block.GetChunkBody(0), nullptr);
	// Two and not three: the whole's body has left the scene.
	EXPECT_EQ(Scene.GetNumBodies(), 2);

	for (uint32 I = 0; I < Block.GetNumVisibleChunks(); ++I)
	{
		FPhysicsBody* Chunk = Block.GetChunkBody(Block.GetVisibleChunks()[I]);
		ASSERT_NE(Chunk, nullptr);
		const float Side = I == 0 ? -1.f : 1.f;
		ExpectVectorNear(Chunk->GetWorldTransform().GetTranslation(), FVector(50.f * Side, 0.f, 500.f), 1.e-3f);
		// Mass shared by volume, motion carried on: v + w x r.
		EXPECT_NEAR(Chunk->GetMass(), 50.f, 1.f);
		// With w = (0, 0, 1) and r = (-50, 0, 0), w x r is (0, -50, 0); the other side gives +50.
		ExpectVectorNear(Chunk->GetLinearVelocity(), FVector(100.f, 50.f * Side, 0.f), 1.e-3f);
		ExpectVectorNear(Chunk->GetAngularVelocityInRadians(), FVector(0.f, 0.f, 1.f), 1.e-4f);
		EXPECT_FLOAT_EQ(Chunk->GetLinearDamping(), 2.f);
		EXPECT_FLOAT_EQ(Chunk->GetSleepThreshold(), 0.f);
		EXPECT_EQ(Chunk->GetUserIndex(), int32(Block.GetVisibleChunks()[I]));
	}
}

// The operations a floating chunk needs: its pose and centre of mass, its mass and velocity, a force
// that wakes it, thresholds, damping and a velocity that wakes it.
TEST(PhysicsDestructible, ChunkBodiesOfferTheChunkOperations)
{
	FPhysScene Scene;
	FPhysicsDestructible Block;
	ASSERT_TRUE(Block.Init(Scene, TwoPieceBlock(FVector(0.f, 0.f, 500.f))));
	ASSERT_TRUE(Block.Fracture());
	FPhysicsBody* Chunk = Block.GetChunkBody(2);
	ASSERT_NE(Chunk, nullptr);

	const FTransform Pose = Chunk->GetWorldTransform();
	const FVector CenterOfMass = Pose.GetRotation().RotateVector(Chunk->GetCenterOfMassLocalPose().GetTranslation()) + Pose.GetTranslation();
	ExpectVectorNear(CenterOfMass, Chunk->GetCenterOfMass(), 1.e-3f);

	Chunk->PutToSleep();
	EXPECT_FALSE(Chunk->IsAwake());
	// 3000 kg cm/s^2 on about 50 kg for 1/60 s adds 1 cm/s. Gravity would add about 16 cm/s in
	// that step, so the check below also needs it off on the fragment.
	Chunk->AddForce(FVector(0.f, 0.f, 50.f * 60.f), false, true);
	EXPECT_TRUE(Chunk->IsAwake());
	Chunk->SetSleepThreshold(0.f);
	Chunk->SetStabilizationThreshold(10.f);
	EXPECT_FLOAT_EQ(Chunk->GetStabilizationThreshold(), 10.f);
	Chunk->SetLinearDamping(0.f);
	Chunk->SetAngularDamping(1.f);
	Scene.Step(1.f / 60.f);
	EXPECT_NEAR(Chunk->GetLinearVelocity().Z, 1.f, 0.03f);

	Chunk->PutToSleep();
	Chunk->SetLinearVelocity(FVector(10.f, 0.f, 0.f), false, true);
	EXPECT_TRUE(Chunk->IsAwake());
	EXPECT_NEAR(Chunk->GetLinearVelocity().X, 10.f, 1.e-4f);
}

TEST(PhysicsDestructible, AMeshWithoutFragmentsCannotFracture)
{
	FPhysScene Scene;
	FPhysicsDestructibleDesc Desc = TwoPieceBlock(FVector(0.f));
	// Init still succeeds without fragments; only breaking is refused, and the whole stays
	// visible.
	Desc.Fragments.Reset();
	FPhysicsDestructible Block;
	ASSERT_TRUE(Block.Init(Scene, Desc));
	EXPECT_FALSE(Block.CanFracture());
	EXPECT_FALSE(Block.Fracture());
	EXPECT_EQ(Block.GetNumVisibleChunks(), 1u);
	Block.Term();
	EXPECT_EQ(Scene.GetNumBodies(), 0);
	EXPECT_EQ(Block.GetNumVisibleChunks(), 0u);
	EXPECT_EQ(Block.GetChunkBody(0), nullptr);
}
