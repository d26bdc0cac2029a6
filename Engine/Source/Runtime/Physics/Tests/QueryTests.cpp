/*
 * Checks line traces and overlap queries against one small scene that the fixture rebuilds for
 * each test, so a body moved or refiltered in one test does not affect the next. Most tests send a
 * query straight down or across the stack and compare the reported body with the fixture's
 * pointers. The expected numbers all follow from the positions and sizes set in SetUp. Hit and
 * Found are reused between calls, so later checks also rely on a query replacing the earlier
 * result.
 */
#include "PhysicsTestHelpers.h"

namespace
{
	class FIgnoreUserData : public FPhysicsQueryFilter
	{
	public:
		// Compared by address only. Left null, it would match bodies that carry no user data.
		const void* Ignored = nullptr;
		bool IsIgnored(const FPhysicsBody& Body) const override { return Body.GetUserData() == Ignored; }
	};

	// A static floor, a box standing on it and a sphere above the box, each with its own owner.
	class FTraceFixture : public ::testing::Test
	{
	protected:
		FPhysicsTestScene Test;
		// Only the addresses of these three serve as identities; their values are not read.
		int32 FloorOwner = 0;
		int32 BoxOwner = 0;
		int32 BallOwner = 0;
		FPhysicsBody* Floor = nullptr;
		FPhysicsBody* Box = nullptr;
		FPhysicsBody* Ball = nullptr;

		void SetUp() override
		{
			// Centre -50 with half height 50 puts the top of the floor at Z = 0, reaching 1000
			// units each way in X and Y.
			FPhysicsBodyDesc FloorDesc = FPhysicsTestScene::Box(FVector(0.f, 0.f, -50.f), FVector(1000.f, 1000.f, 50.f), false);
			FloorDesc.bStatic = true;
			FloorDesc.UserData = &FloorOwner;
			Floor = &Test.Add(FloorDesc);
			// Spans Z 50 to 150, which leaves a gap of 50 above the floor.
			FPhysicsBodyDesc BoxDesc = FPhysicsTestScene::Box(FVector(0.f, 0.f, 100.f), FVector(50.f), false);
			BoxDesc.UserData = &BoxOwner;
			BoxDesc.UserIndex = 7;
			// Box and ball get channels of their own so that a query can leave out one without the
			// other.
			BoxDesc.Filter.ObjectChannel = 1;
			Box = &Test.Add(BoxDesc);
			// Spans Z 375 to 425.
			FPhysicsBodyDesc BallDesc = FPhysicsTestScene::Sphere(FVector(0.f, 0.f, 400.f), 25.f, false);
			BallDesc.UserData = &BallOwner;
			BallDesc.Filter.ObjectChannel = 2;
			Ball = &Test.Add(BallDesc);
		}
	};
}

TEST_F(FTraceFixture, ALineTraceReturnsTheClosestBlockingHit)
{
	FPhysicsHit Hit;
	// Starts at 300, below the ball, so the box is the first body on the way. Its top at 150 is
	// 150 units along a trace of 600, hence Time 0.25.
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, FVector(10.f, 0.f, 300.f), FVector(10.f, 0.f, -300.f), FPhysicsQueryParams()));
	EXPECT_TRUE(Hit.bBlockingHit);
	EXPECT_EQ(Hit.Body, Box);
	EXPECT_EQ(Hit.UserData, &BoxOwner);
	EXPECT_EQ(Hit.UserIndex, 7);
	ExpectVectorNear(Hit.ImpactPoint, FVector(10.f, 0.f, 150.f), 0.05f);
	// A line has no thickness, so both points must agree exactly.
	ExpectVectorNear(Hit.Location, Hit.ImpactPoint, 0.f);
	ExpectVectorNear(Hit.Normal, FVector(0.f, 0.f, 1.f), 1.e-4f);
	EXPECT_NEAR(Hit.Distance, 150.f, 0.05f);
	EXPECT_NEAR(Hit.Time, 0.25f, 1.e-3f);

	// Sideways into the box: the normal faces the trace.
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, FVector(-300.f, 0.f, 100.f), FVector(300.f, 0.f, 100.f), FPhysicsQueryParams()));
	ExpectVectorNear(Hit.Normal, FVector(-1.f, 0.f, 0.f), 1.e-4f);
	EXPECT_NEAR(Hit.ImpactPoint.X, -50.f, 0.05f);
}

TEST_F(FTraceFixture, ATraceThatMissesReportsNoHit)
{
	FPhysicsHit Hit;
	// Ends at 500, short of the ball's top at 425.
	EXPECT_FALSE(Test.Scene.LineTraceSingle(Hit, FVector(0.f, 0.f, 1000.f), FVector(0.f, 0.f, 500.f), FPhysicsQueryParams()));
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_EQ(Hit.Body, nullptr);
	ExpectVectorNear(Hit.TraceEnd, FVector(0.f, 0.f, 500.f), 0.f);
	// Runs beyond the floor's edge at X = 1000, where no body lies.
	EXPECT_FALSE(Test.Scene.LineTraceSingle(Hit, FVector(5000.f, 0.f, 100.f), FVector(6000.f, 0.f, 100.f), FPhysicsQueryParams()));
	// A trace of zero length reports nothing, even at the centre of the box.
	EXPECT_FALSE(Test.Scene.LineTraceSingle(Hit, FVector(0.f, 0.f, 100.f), FVector(0.f, 0.f, 100.f), FPhysicsQueryParams()));
}

TEST_F(FTraceFixture, IgnoredOwnersAndNonBlockingResponsesAreTracedThrough)
{
	FPhysicsHit Hit;
	const FVector Start(0.f, 0.f, 1000.f);
	const FVector End(0.f, 0.f, -1000.f);

	// With nothing left out, the ball is the first of the three bodies on the way down. The steps
	// below take bodies out of the way by different means.
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, Start, End, FPhysicsQueryParams()));
	EXPECT_EQ(Hit.Body, Ball);

	FIgnoreUserData IgnoreBall;
	IgnoreBall.Ignored = &BallOwner;
	FPhysicsQueryParams Params;
	Params.Filter = &IgnoreBall;
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, Start, End, Params));
	EXPECT_EQ(Hit.Body, Box);

	// The box overlaps channel 5 traces: a single trace goes on to the floor.
	FPhysicsCollisionFilter BoxFilter = Box->GetCollisionFilter();
	BoxFilter.SetResponse(5, EPhysicsResponse::Overlap);
	Box->SetCollisionFilter(BoxFilter);
	FPhysicsQueryParams Channel5(5);
	// The ball stays filtered out, so the result depends on the box's response alone.
	Channel5.Filter = &IgnoreBall;
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, Start, End, Channel5));
	EXPECT_EQ(Hit.Body, Floor);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 0.f, 0.05f);

	// The query ignores the ball's channel (2) from its side.
	FPhysicsQueryParams SkipChannel2;
	// No filter object is set here; the ball is passed over by its object channel alone.
	SkipChannel2.ResponseToChannels[2] = EPhysicsResponse::Ignore;
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, Start, End, SkipChannel2));
	EXPECT_EQ(Hit.Body, Box);

	// A body without queries is invisible to traces.
	FPhysicsCollisionFilter BallFilter = Ball->GetCollisionFilter();
	BallFilter.bQueryEnabled = false;
	Ball->SetCollisionFilter(BallFilter);
	// Default parameters again, so only the ball's own switch can hide it.
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, Start, End, FPhysicsQueryParams()));
	EXPECT_EQ(Hit.Body, Box);
}

TEST_F(FTraceFixture, TracesSeeABodyWhereItWasJustMoved)
{
	// No simulation step follows the move, so the query itself must see the new position. X = 2000
	// is clear of the floor, and the ball's top is at 100 + 25 = 125.
	Ball->SetWorldLocation(FVector(2000.f, 0.f, 100.f));
	FPhysicsHit Hit;
	ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, FVector(2000.f, 0.f, 1000.f), FVector(2000.f, 0.f, 0.f), FPhysicsQueryParams()));
	EXPECT_EQ(Hit.Body, Ball);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 125.f, 0.05f);
}

TEST_F(FTraceFixture, OverlapTestsFindTheBodiesTheyTouch)
{
	TArray<FPhysicsBody*> Found;
	// Reaches down to 140, just into the box, whose top is at 150.
	EXPECT_TRUE(Test.Scene.OverlapSphere(Found, FVector(0.f, 0.f, 180.f), 40.f, FPhysicsQueryParams()));
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], Box);

	// Spans -20 to 60 and so touches the floor's top at 0 and the box's underside at 50. The order
	// of the results is left open.
	EXPECT_TRUE(Test.Scene.OverlapSphere(Found, FVector(0.f, 0.f, 20.f), 40.f, FPhysicsQueryParams()));
	EXPECT_EQ(Found.Num(), 2);
	EXPECT_TRUE(Found.Contains(Box));
	EXPECT_TRUE(Found.Contains(Floor));

	// Spans 260 to 340, between box and ball. The count of 0 also shows that a query clears what
	// the last one found.
	EXPECT_FALSE(Test.Scene.OverlapSphere(Found, FVector(0.f, 0.f, 300.f), 40.f, FPhysicsQueryParams()));
	EXPECT_EQ(Found.Num(), 0);

	// A tall box from into the floor up past the ball, turned a quarter about Z.
	EXPECT_TRUE(Test.Scene.OverlapBox(Found, FVector(0.f, 0.f, 240.f), FVector(10.f, 10.f, 250.f), FQuat(FVector(0.f, 0.f, 1.f), HALF_PI), FPhysicsQueryParams()));
	EXPECT_EQ(Found.Num(), 3);
	FPhysicsQueryParams OnlyChannel0;
	// Channels 1 and 2 are those of the box and the ball, which leaves the floor.
	OnlyChannel0.ResponseToChannels[1] = EPhysicsResponse::Ignore;
	OnlyChannel0.ResponseToChannels[2] = EPhysicsResponse::Ignore;
	EXPECT_TRUE(Test.Scene.OverlapBox(Found, FVector(0.f, 0.f, 240.f), FVector(10.f, 10.f, 250.f), FQuat(ForceInit), OnlyChannel0));
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], Floor);
}
