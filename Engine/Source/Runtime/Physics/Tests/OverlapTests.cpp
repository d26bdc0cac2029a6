#include "PhysicsTestHelpers.h"

namespace
{
	// Spheres moved by hand (not simulating) that report overlaps with each other, as sensing
	// spheres around moving actors do.
	FPhysicsBodyDesc SensingSphere(const FVector& Location, float Radius)
	{
		FPhysicsBodyDesc Desc = FPhysicsTestScene::Sphere(Location, Radius, false);
		Desc.Filter.bNotifyOverlaps = true;
		Desc.Filter.SetAllResponses(EPhysicsResponse::Overlap);
		return Desc;
	}

	bool HasPair(const TArray<FPhysicsOverlapPair>& Pairs, const FPhysicsBody* A, const FPhysicsBody* B)
	{
		return Pairs.ContainsByPredicate([A, B](const FPhysicsOverlapPair& Pair) { return Pair.Involves(A) && Pair.Involves(B); });
	}
}

TEST(PhysicsOverlaps, BeginAndEndPairsAreReportedOnceEach)
{
	FPhysicsTestScene Test;
	FPhysicsBody& A = Test.Add(SensingSphere(FVector(0.f), 50.f));
	FPhysicsBody& B = Test.Add(SensingSphere(FVector(500.f, 0.f, 0.f), 50.f));
	Test.Scene.Step(1.f / 60.f);
	EXPECT_EQ(Test.Scene.GetBeginOverlaps().Num(), 0);

	B.SetWorldLocation(FVector(80.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	ASSERT_EQ(Test.Scene.GetBeginOverlaps().Num(), 1);
	EXPECT_TRUE(HasPair(Test.Scene.GetBeginOverlaps(), &A, &B));
	EXPECT_EQ(Test.Scene.GetBeginOverlaps()[0].A, &A);
	EXPECT_EQ(Test.Scene.GetEndOverlaps().Num(), 0);
	TArray<FPhysicsBody*> Touching;
	Test.Scene.GetOverlappingBodies(A, Touching);
	ASSERT_EQ(Touching.Num(), 1);
	EXPECT_EQ(Touching[0], &B);

	// Still overlapping: nothing new.
	B.SetWorldLocation(FVector(90.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	EXPECT_EQ(Test.Scene.GetBeginOverlaps().Num(), 0);
	EXPECT_EQ(Test.Scene.GetEndOverlaps().Num(), 0);

	// Just apart (the AABBs still overlap, the spheres do not).
	B.SetWorldLocation(FVector(101.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	ASSERT_EQ(Test.Scene.GetEndOverlaps().Num(), 1);
	EXPECT_TRUE(HasPair(Test.Scene.GetEndOverlaps(), &A, &B));
	EXPECT_EQ(Test.Scene.GetBeginOverlaps().Num(), 0);

	B.SetWorldLocation(FVector(5000.f, 0.f, 0.f));
	Test.Scene.Step(1.f / 60.f);
	EXPECT_EQ(Test.Scene.GetEndOverlaps().Num(), 0);
}

TEST(PhysicsOverlaps, OnlyBodiesThatBothNotifyAndOverlapEachOtherArePaired)
{
	FPhysicsTestScene Test;
	FPhysicsBody& Sensor = Test.Add(SensingSphere(FVector(0.f), 50.f));
	FPhysicsBodyDesc Silent = SensingSphere(FVector(10.f, 0.f, 0.f), 50.f);
	Silent.Filter.bNotifyOverlaps = false;
	Test.Add(Silent);
	// Block against Block is a contact, not an overlap (one Block against an Overlap still overlaps).
	FPhysicsBodyDesc Blocking = SensingSphere(FVector(-10.f, 0.f, 0.f), 50.f);
	Blocking.Filter.ObjectChannel = 4;
	Blocking.Filter.SetAllResponses(EPhysicsResponse::Block);
	Test.Add(Blocking);
	FPhysicsBodyDesc Ignoring = SensingSphere(FVector(0.f, 10.f, 0.f), 50.f);
	Ignoring.Filter.ObjectChannel = 3;
	FPhysicsCollisionFilter SensorFilter = Sensor.GetCollisionFilter();
	SensorFilter.SetResponse(3, EPhysicsResponse::Ignore);
	SensorFilter.SetResponse(4, EPhysicsResponse::Block);
	Sensor.SetCollisionFilter(SensorFilter);
	Test.Add(Ignoring);
	FPhysicsBodyDesc HalfBlocking = SensingSphere(FVector(10.f, 10.f, 0.f), 50.f);
	HalfBlocking.Filter.SetAllResponses(EPhysicsResponse::Block);
	FPhysicsBody& HalfBlocker = Test.Add(HalfBlocking);
	FPhysicsBody& Friend = Test.Add(SensingSphere(FVector(0.f, -10.f, 0.f), 50.f));

	Test.Scene.Step(1.f / 60.f);
	TArray<FPhysicsBody*> Touching;
	Test.Scene.GetOverlappingBodies(Sensor, Touching);
	ASSERT_EQ(Touching.Num(), 2);
	EXPECT_TRUE(Touching.Contains(&Friend));
	EXPECT_TRUE(Touching.Contains(&HalfBlocker));
}

// A simulating body falling through a sensor it overlaps (and does not collide with) begins and
// ends its overlap, and a body that leaves the scene takes its pairs with it.
TEST(PhysicsOverlaps, SimulatingBodiesPassThroughSensorsAndLeavingClearsPairs)
{
	FPhysicsTestScene Test;
	FPhysicsBodyDesc SensorDesc = SensingSphere(FVector(0.f), 100.f);
	SensorDesc.bStatic = true;
	FPhysicsBody& Sensor = Test.Add(SensorDesc);
	FPhysicsBodyDesc BallDesc = SensingSphere(FVector(0.f, 0.f, 300.f), 10.f);
	BallDesc.bSimulatePhysics = true;
	FPhysicsBody& Ball = Test.Add(BallDesc);
	int32 Begins = 0;
	int32 Ends = 0;
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		Test.Scene.Step(1.f / 60.f);
		Begins += Test.Scene.GetBeginOverlaps().Num();
		Ends += Test.Scene.GetEndOverlaps().Num();
	}
	EXPECT_EQ(Begins, 1);
	EXPECT_EQ(Ends, 1);
	EXPECT_LT(Ball.GetWorldTransform().GetTranslation().Z, -200.f);

	Ball.SetWorldLocation(FVector(0.f));
	Test.Scene.Step(1.f / 60.f);
	EXPECT_EQ(Test.Scene.GetBeginOverlaps().Num(), 1);
	Ball.Term();
	TArray<FPhysicsBody*> Touching;
	Test.Scene.GetOverlappingBodies(Sensor, Touching);
	EXPECT_EQ(Touching.Num(), 0);
	EXPECT_EQ(Test.Scene.GetBeginOverlaps().Num(), 0);
	Test.Scene.Step(1.f / 60.f);
	EXPECT_EQ(Test.Scene.GetEndOverlaps().Num(), 0);
}

// Thousands of sensing spheres in a grid, each touching only the one beside it: the pairs come from
// the broadphase, every pair exactly once.
TEST(PhysicsOverlaps, ThousandsOfSpheresPairOnlyWithTheirNeighbours)
{
	FPhysicsTestScene Test;
	const int32 Side = 50;
	for (int32 X = 0; X < Side; ++X)
	{
		for (int32 Y = 0; Y < Side; ++Y)
		{
			// Spheres in twos: 0 and 1 touch, 1 and 2 do not.
			const float OffsetX = float(X / 2) * 500.f + float(X % 2) * 90.f;
			Test.Add(SensingSphere(FVector(OffsetX, float(Y) * 500.f, 0.f), 50.f));
		}
	}
	Test.Scene.Step(1.f / 60.f);
	EXPECT_EQ(Test.Scene.GetBeginOverlaps().Num(), Side * Side / 2);
	for (const FPhysicsOverlapPair& Pair : Test.Scene.GetBeginOverlaps())
	{
		EXPECT_LT(FVector::Dist(Pair.A->GetWorldTransform().GetTranslation(), Pair.B->GetWorldTransform().GetTranslation()), 100.f);
	}
}
