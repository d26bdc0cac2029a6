/*
 * Exercises a flocking fish at three levels: its reflected class description, its rules called one
 * at a time through the access helper, and long swims in a ticking world. Tests of single rules
 * report overlaps by hand to fill the fish's nearby lists, then tick the fish or update one of its
 * states (seek, flee, chase) and read back speed, step and rotation. The physics tests leave
 * overlaps and traces to the engine. Where a state or a derived distance is used without a tick,
 * the set-up has to be called first. Exact wander and catch places are checked by rewinding the
 * shared random generator.
 */
#include "FishTestAccess.h"

#include "Components/StaticMeshComponent.h"
#include "EngineUtils.h"
#include "Math/RotationMatrix.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using Access = FFlockFishTestAccess;

namespace
{
	// Exposes the two separation rules of the states for measuring.
	class FSeparationProbe : public FSeekState
	{
	public:
		using FSeekState::FSeekState;
		using FFishState::ChaseSeparation;
		using FFishState::FollowSeparation;
	};

	// The result is in degrees and does not depend on the vector's length, so a test can pass the
	// offset from the fish to its aim without normalising it.
	float YawTowards(const FVector& Direction) { return FRotationMatrix::MakeFromX(Direction).Rotator().Yaw; }

	// Random value the generator gives next, as the fish turn it into a coordinate.
	float NextCoordinate(float Low, float High) { return Low + static_cast<float>(FMath::Rand()) * (1.0f / 32767.0f) * (High - Low); }
}

// Overlaps are reported by hand in these tests, so each nearby list holds just what the test put
// there, in the order it was reported.
class FlockFishTest : public FFishWorldTest
{
protected:
	// A fish that has run its set-up without ticking, so its states can be driven one step at a time.
	AFlockFish* SetUpFish(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		AFlockFish* Fish = SpawnFish(Location, Rotation);
		// The set-up looks in the world for a manager and, without one, for a leader of the
		// neighbour type. Tests that need a certain manager therefore spawn it beforehand, and
		// tests that need a certain leader assign it afterwards.
		Access::Setup(*Fish);
		return Fish;
	}
};

// Compares the chain of reflected properties with a fixed list of names, in declaration order.
// Adding, removing or moving a reflected field of the fish needs the same change in the list here.
TEST(FlockFishReflectionTest, RegistersTheClassItsPropertiesInOrderAndTheOverlapHandlers)
{
	UClass* Class = AFlockFish::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("FlockFish")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), APawn::StaticClass());
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_RequiredAPI));

	const TCHAR* const Names[] = {TEXT("FishInteractionSphere"), TEXT("isLeader"), TEXT("enemyTypes"), TEXT("preyTypes"),
		TEXT("neighborType"), TEXT("followDist"), TEXT("speed"), TEXT("maxSpeed"), TEXT("turnSpeed"), TEXT("turnFrequency"),
		TEXT("hungerResetTime"), TEXT("distBehindSpeedUpRange"), TEXT("SeperationDistanceMultiplier"), TEXT("FleeDistanceMultiplier"),
		TEXT("FleeAccelerationMultiplier"), TEXT("ChaseAccelerationMultiplier"), TEXT("SeekDecelerationMultiplier"),
		TEXT("AvoidForceMultiplier"), TEXT("AvoidanceForce"), TEXT("playerType"), TEXT("underwaterMin"), TEXT("underwaterMax"),
		TEXT("CustomZSeekMin"), TEXT("CustomZSeekMax"), TEXT("NumNeighborsToEvaluate"), TEXT("UpdateEveryTick"), TEXT("DebugMode")};
	FProperty* Property = Class->ChildProperties;
	for (const TCHAR* Name : Names)
	{
		// A chain that is shorter than the list has to end the test at this point, because the
		// next two lines dereference the property.
		ASSERT_TRUE(Property) << "missing " << *FString(Name);
		EXPECT_EQ(Property->GetName(), FString(Name));
		Property = Property->Next;
	}
	// The chain must run out together with the list; anything left over would be a property the
	// list does not name.
	EXPECT_EQ(Property, nullptr);

	FProperty* Sphere = Class->FindPropertyByName(FName(TEXT("FishInteractionSphere")));
	EXPECT_TRUE(Sphere->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference));
	// Starting after the sphere works because the walk above has shown it to be the first
	// property. The fields behind it are tuning values, so each must stay editable and writable
	// from Blueprints.
	for (FProperty* Field = Sphere->Next; Field; Field = Field->Next)
	{
		EXPECT_TRUE(Field->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << *Field->GetName();
		EXPECT_FALSE(Field->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintReadOnly | CPF_Protected)) << *Field->GetName();
	}

	const TArray<FNativeFunctionLookup>& Table = Class->NativeFunctionLookupTable;
	// The two entries are read by index below, so a wrong count stops the test before it reads
	// past the table.
	ASSERT_EQ(Table.Num(), 2);
	EXPECT_EQ(Table[0].Name, FName(TEXT("OnBeginOverlap")));
	EXPECT_EQ(Table[1].Name, FName(TEXT("OnEndOverlap")));
	UFunction* Begin = Class->FindFunctionByName(FName(TEXT("OnBeginOverlap")));
	UFunction* End = Class->FindFunctionByName(FName(TEXT("OnEndOverlap")));
	ASSERT_TRUE(Begin && End);
	// Of the two handlers, the begin handler alone carries the out-parameter flag: the engine's
	// begin-overlap signature passes the sweep result by reference, while the end signature has no
	// such parameter.
	EXPECT_TRUE(Begin->HasAllFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Protected | FUNC_HasOutParms));
	EXPECT_TRUE(End->HasAllFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Protected));
	EXPECT_FALSE(End->HasAnyFunctionFlags(FUNC_HasOutParms | FUNC_Public | FUNC_BlueprintCallable));
	EXPECT_FALSE(Begin->HasAnyFunctionFlags(FUNC_Public | FUNC_BlueprintCallable | FUNC_HasDefaults));
}

// Pins the component tree and the default values that later tests build on, such as the sphere
// radius of 10 and the underwater box of ±40000 sideways and -9000 to -950 in height.
TEST_F(FlockFishTest, ConstructsTheMeshAsRootWithTheSphereAttachedAndDefaultsSet)
{
	AFlockFish* Fish = SpawnFish();
	UStaticMeshComponent* Mesh = Cast<UStaticMeshComponent>(Fish->GetRootComponent());
	ASSERT_TRUE(Mesh);
	EXPECT_EQ(Mesh->GetName(), FString(TEXT("FishMesh")));
	USphereComponent* Sphere = Fish->GetFishInteractionSphere();
	ASSERT_TRUE(Sphere);
	EXPECT_EQ(Sphere->GetName(), FString(TEXT("FishInteractionSphere")));
	EXPECT_EQ(Sphere->GetAttachParent(), Mesh);
	EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 10.0f);
	EXPECT_TRUE(Fish->DebugMode);
	EXPECT_EQ(Fish->underwaterMin, FVector(-40000.0f, -40000.0f, -9000.0f));
	EXPECT_EQ(Fish->underwaterMax, FVector(40000.0f, 40000.0f, -950.0f));

	// The steering distances scale with the sphere as the world sees it.
	Fish->SetActorScale3D(FVector(3.0f, -2.0f, 4.0f));
	// The sphere's world radius follows the smallest absolute scale: min(3, 2, 4) = 2, so 10
	// becomes 20. From that come a flee distance of 100, a separation distance of 15 and a trace
	// length of 40. The negative Y scale shows that the sign must not reach the distances.
	Access::Setup(*Fish);
	EXPECT_FLOAT_EQ(Access::FleeDistance(*Fish), 20.0f * 5.0f);
	EXPECT_FLOAT_EQ(Access::SeparationDistance(*Fish), 20.0f * 0.75f);
	EXPECT_FLOAT_EQ(Access::AvoidTraceLength(*Fish), 40.0f);
	EXPECT_TRUE(dynamic_cast<FSeekState*>(Access::State(*Fish)));
}

// Each row sets the class lists, reports one actor, counts where it landed and ends the overlap
// again, so a single fish can serve all rows.
TEST_F(FlockFishTest, OverlapsSortActorsByTheirExactClass)
{
	AFlockFish* Fish = SpawnFish();
	APawn* Pawn = World->SpawnActor<APawn>();
	AActor* Plain = World->SpawnActor<AActor>();
	AFlockFish* Follower = SpawnFish();
	AFlockFish* Leader = SpawnFish();
	Leader->isLeader = true;

	struct FCase
	{
		const char* What;
		TArray<UClass*> Enemies;
		TArray<UClass*> Prey;
		AActor* Other;
		// Expected sizes of the three lists. The underscore keeps this count apart from the class
		// list Prey above.
		int32 Enemy, Prey_, Neighbor;
	};
	// The rows also fix the order of the rules. With the fish's own class listed as both enemy and
	// prey, the other fish lands among the enemies alone. The same leader is a neighbour when no
	// prey class is set, but lands nowhere once its class is prey.
	const FCase Cases[] = {
		{"enemy class", {APawn::StaticClass()}, {}, Pawn, 1, 0, 0},
		{"a subclass of an enemy class is no enemy", {APawn::StaticClass()}, {}, Follower, 0, 0, 1},
		{"enemy wins over own class", {AFlockFish::StaticClass()}, {AFlockFish::StaticClass()}, Follower, 1, 0, 0},
		{"prey class", {}, {APawn::StaticClass()}, Pawn, 0, 1, 0},
		{"own kind as prey", {}, {AFlockFish::StaticClass()}, Follower, 0, 1, 0},
		{"own kind's leader is spared and is no neighbour", {}, {AFlockFish::StaticClass()}, Leader, 0, 0, 0},
		{"own class is a neighbour", {}, {}, Leader, 0, 0, 1},
		{"unrelated class", {APawn::StaticClass()}, {APawn::StaticClass()}, Plain, 0, 0, 0},
		{"itself", {}, {AFlockFish::StaticClass()}, Fish, 0, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		Fish->enemyTypes = Case.Enemies;
		Fish->preyTypes = Case.Prey;
		BeginOverlap(Fish, Case.Other);
		EXPECT_EQ(Access::Enemies(*Fish).Num(), Case.Enemy) << Case.What;
		EXPECT_EQ(Access::Prey(*Fish).Num(), Case.Prey_) << Case.What;
		EXPECT_EQ(Access::Neighbors(*Fish).Num(), Case.Neighbor) << Case.What;
		EndOverlap(Fish, Case.Other);
		// Each row must leave all three lists empty, or its leftovers would be counted in the next
		// one.
		EXPECT_EQ(Access::Enemies(*Fish).Num() + Access::Prey(*Fish).Num() + Access::Neighbors(*Fish).Num(), 0) << Case.What;
	}
}

// The same actor can be in a list more than once, and in more than one list, because a begin
// report is appended without looking for an earlier entry.
TEST_F(FlockFishTest, EndOfOverlapRemovesEveryCopyFromTheFirstListHoldingTheActor)
{
	AFlockFish* Fish = SpawnFish();
	APawn* Pawn = World->SpawnActor<APawn>();
	APawn* Other = World->SpawnActor<APawn>();
	Fish->enemyTypes = {APawn::StaticClass()};
	BeginOverlap(Fish, Pawn);
	BeginOverlap(Fish, Other);
	BeginOverlap(Fish, Pawn);
	ASSERT_EQ(Access::Enemies(*Fish).Num(), 3);
	// Swapping the class lists between reports puts the same pawn into a second list: the enemies
	// are now Pawn, Other, Pawn and the prey is Pawn.
	Fish->enemyTypes.Reset();
	Fish->preyTypes = {APawn::StaticClass()};
	BeginOverlap(Fish, Pawn);

	// One end report takes both copies out of the enemies, 3 - 2 = 1, and goes no further, so the
	// entry among the prey survives.
	EndOverlap(Fish, Pawn);
	ASSERT_EQ(Access::Enemies(*Fish).Num(), 1);
	EXPECT_EQ(Access::Enemies(*Fish)[0].Get(), Other);
	ASSERT_EQ(Access::Prey(*Fish).Num(), 1);
	EXPECT_EQ(Access::Prey(*Fish)[0].Get(), Pawn);
}

// Follows the choice of state over several ticks: an enemy outranks prey, and prey counts only
// while the fish is hungry.
TEST_F(FlockFishTest, FleesBeforeChasingAndLeavesPreyAloneWhileFull)
{
	AFlockFish* Fish = SpawnFish(FVector(0.0f, 0.0f, -5000.0f));
	Fish->enemyTypes = {APawn::StaticClass()};
	Fish->preyTypes = {AFlockFish::StaticClass()};
	Fish->hungerResetTime = 1.0f;
	APawn* Enemy = World->SpawnActor<APawn>();
	AFlockFish* Prey = SpawnFish(FVector(500.0f, 0.0f, -5000.0f));
	// The prey is reported before the enemy, so fleeing on the first tick comes from the priority
	// of enemies and not from the order of arrival.
	BeginOverlap(Fish, Prey);
	BeginOverlap(Fish, Enemy);

	Fish->Tick(0.25f);
	FFleeState* Flee = dynamic_cast<FFleeState*>(Access::State(*Fish));
	ASSERT_TRUE(Flee);
	EXPECT_EQ(Flee->GetTarget(), Enemy);

	// With the enemy gone the fish chases, and catching on that very update fills it.
	EndOverlap(Fish, Enemy);
	// The prey is 500 away, within the catch distance of 1000 that a later test pins, so this tick
	// both enters the chase and completes it.
	Fish->Tick(0.25f);
	FChaseState* Chase = dynamic_cast<FChaseState*>(Access::State(*Fish));
	ASSERT_TRUE(Chase);
	EXPECT_EQ(Chase->GetTarget(), Prey);
	EXPECT_TRUE(Access::IsFull(*Fish));
	EXPECT_NE(Prey->GetActorLocation(), FVector(500.0f, 0.0f, -5000.0f));

	// The prey still overlaps, but a full fish seeks until its hunger returns a second later.
	for (int32 Tick = 0; Tick < 3; ++Tick)
	{
		Fish->Tick(0.25f);
		EXPECT_TRUE(dynamic_cast<FSeekState*>(Access::State(*Fish))) << Tick;
	}
	// The fourth quarter second makes 4 × 0.25 = 1.0, the whole reset time, and the hunger is back
	// early enough for this same tick to choose the chase. The caught prey was moved away, but no
	// end of overlap was reported, so it is still listed.
	Fish->Tick(0.25f);
	EXPECT_TRUE(dynamic_cast<FChaseState*>(Access::State(*Fish)));
}

// Both rules push the fish away from the combined offset of its neighbours with a fixed length,
// but they read NumNeighborsToEvaluate differently. The eight neighbours are arranged so that the
// direction of the push reveals how many were counted.
TEST_F(FlockFishTest, FollowerAndChaserBoundTheirNeighboursDifferently)
{
	AFlockFish* Fish = SetUpFish();
	// Overwrites the distance the set-up derived, so that the length of every push is a known 300.
	Access::SeparationDistance(*Fish) = 300.0f;
	TArray<FVector> Offsets;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		// Uneven directions and lengths, so every count gives its own average.
		const float Angle = FMath::DegreesToRadians(37.0f * static_cast<float>(Index * Index));
		// The fish sits at the origin, so a neighbour's position is also its offset. Index 0 lies
		// 100 along X; index 2 is turned by 37 × 4 = 148 degrees, scaled by 180 and raised by 0.2
		// of that.
		Offsets.Add(FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.1f * static_cast<float>(Index)) * (100.0f + 40.0f * static_cast<float>(Index)));
		BeginOverlap(Fish, SpawnFish(Offsets.Last()));
	}
	ASSERT_EQ(Access::Neighbors(*Fish).Num(), 8);
	// Rebuilds the push from the first Count offsets: their sum reversed, brought to unit length
	// and multiplied by 300. Dividing by the count would not change the direction, so the sum is
	// enough. It relies on the neighbours being listed in the order they were reported.
	auto Expected = [&Offsets](int32 Count) {
		if (Count == 0)
		{
			return FVector::ZeroVector;
		}
		FVector Sum = FVector::ZeroVector;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Sum += Offsets[Index];
		}
		return (-Sum).GetSafeNormal() * 300.0f;
	};

	struct FCase
	{
		float NumToEvaluate;
		int32 FollowerCount;
		int32 ChaserCount;
	};
	// For a positive whole limit N the follower counts N + 1 neighbours, up to the eight present:
	// 5 gives 6 and 7 gives 8. Zero, negative and fractional limits give it all eight. The chaser
	// counts the indices below the limit, so 2.5 gives 3 (indices 0, 1 and 2), while 0 and -1 give
	// none.
	const FCase Cases[] = {{5.0f, 6, 5}, {0.0f, 8, 0}, {2.5f, 8, 3}, {-1.0f, 8, 0}, {1.0f, 2, 1}, {7.0f, 8, 7}, {12.0f, 8, 8}};
	FSeparationProbe Probe(Fish);
	for (const FCase& Case : Cases)
	{
		Fish->NumNeighborsToEvaluate = Case.NumToEvaluate;
		const FVector Follow = Probe.FollowSeparation();
		const FVector Chase = Probe.ChaseSeparation();
		EXPECT_TRUE(Follow.Equals(Expected(Case.FollowerCount), 1e-3f)) << Case.NumToEvaluate << ": " << *Follow.ToString();
		EXPECT_TRUE(Chase.Equals(Expected(Case.ChaserCount), 1e-3f)) << Case.NumToEvaluate << ": " << *Chase.ToString();
	}
}

// Half a second closes half of the gap between 2400 and the cruise speed of 1200, which gives
// 1800. The step already uses that new speed, 1800 × 0.5 = 900, and runs along +Y because the fish
// faces a yaw of 90.
TEST_F(FlockFishTest, WanderingLeaderEasesTowardsCruiseSpeedAndStepsAlongItsHeading)
{
	AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, -5000.0f), FRotator(0.0f, 90.0f, 0.0f));
	Fish->isLeader = true;
	Access::CurrentSpeed(*Fish) = 2400.0f;
	Access::SeekState(*Fish).Update(0.5f);
	EXPECT_FLOAT_EQ(Access::CurrentSpeed(*Fish), 1800.0f);
	EXPECT_TRUE(Access::MoveOffset(*Fish).Equals(FVector(0.0f, 900.0f, 0.0f), 1e-2f)) << *Access::MoveOffset(*Fish).ToString();
}

TEST_F(FlockFishTest, FollowerSpeedsUpOnlyWhenFarBehindItsLeader)
{
	struct FCase
	{
		float Distance;
		float ExpectedSpeed;
	};
	// From 1800 over half a second: towards 2400 beyond the range, towards 1200 within it.
	const FCase Cases[] = {{3500.0f, 2100.0f}, {2500.0f, 1500.0f}, {3000.0f, 1500.0f}};
	for (const FCase& Case : Cases)
	{
		AFlockFish* Leader = SpawnFish(FVector(Case.Distance, 0.0f, -5000.0f));
		Leader->isLeader = true;
		AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, -5000.0f));
		// Assigned after the set-up, so this row's own leader is followed even though the leaders
		// of earlier rows are still in the world.
		Access::SetLeader(*Fish, Leader);
		Access::CurrentSpeed(*Fish) = 1800.0f;
		Access::SeekState(*Fish).Update(0.5f);
		EXPECT_FLOAT_EQ(Access::CurrentSpeed(*Fish), Case.ExpectedSpeed) << Case.Distance;
	}
}

// The aim lies 50 behind the leader, measured against the direction of its last step. The length
// of that step must not matter: a step of 0.001 shifts the aim as far as one of 10 does.
TEST_F(FlockFishTest, FollowerAimsBehindTheLeadersLastStep)
{
	struct FCase
	{
		FVector LeaderStep;
		FVector Aim;
	};
	// followDist 50 behind a leader at (1000, 1000); a leader that stands still gives no offset.
	const FCase Cases[] = {
		{FVector::ZeroVector, FVector(1000.0f, 1000.0f, 0.0f)},
		{FVector(10.0f, 0.0f, 0.0f), FVector(950.0f, 1000.0f, 0.0f)},
		{FVector(0.0f, -0.001f, 0.0f), FVector(1000.0f, 1050.0f, 0.0f)},
	};
	for (const FCase& Case : Cases)
	{
		AFlockFish* Leader = SpawnFish(FVector(1000.0f, 1000.0f, -5000.0f));
		Leader->isLeader = true;
		Access::MoveOffset(*Leader) = Case.LeaderStep;
		AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, -5000.0f));
		Access::SetLeader(*Fish, Leader);
		// A turn rate that completes the turn within the step shows the aim itself.
		Fish->turnSpeed = 100.0f;
		Access::SeekState(*Fish).Update(0.5f);
		// The yaws to tell apart are close together: 45 degrees for the leader itself, about 46.47
		// for (950, 1000) and about 46.40 for (1000, 1050). A loose tolerance would hide the
		// difference. Fish and leader share one height, so the aims can leave Z at zero.
		EXPECT_NEAR(Access::NewRotation(*Fish).Yaw, YawTowards(Case.Aim), 1e-3f) << *Case.LeaderStep.ToString();
	}
}

// Checks one flee update on its own: the speed gained, the share of the turn that is made, and
// that an enemy at the same height causes no pitch.
TEST_F(FlockFishTest, FleeingFishTurnsAwayFromItsEnemyAtTheTurnRate)
{
	struct FCase
	{
		FVector Enemy;
		float ExpectedYaw;
	};
	// Straight behind, away is straight ahead; from the side, away is a quarter turn, of which
	// dt × turnSpeed = 0.3 is made in one update.
	const FCase Cases[] = {{FVector(-500.0f, 0.0f, -5000.0f), 0.0f}, {FVector(0.0f, -500.0f, -5000.0f), 27.0f}};
	for (const FCase& Case : Cases)
	{
		AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, -5000.0f));
		APawn* Enemy = SpawnPlaced<APawn>(Case.Enemy);
		FFleeState& Flee = Access::FleeState(*Fish);
		Flee.SetTarget(Enemy);
		Flee.Update(0.1f);
		// In 0.1 seconds the speed rises by 2 × 0.1 × 1200 = 240, from 1200 to 1440, whichever
		// side the enemy is on.
		EXPECT_FLOAT_EQ(Access::CurrentSpeed(*Fish), 1200.0f + 2.0f * 0.1f * 1200.0f);
		// With the enemy on the -Y side, away is a yaw of 90, and 0.3 of that quarter turn is 27
		// degrees.
		EXPECT_NEAR(Access::NewRotation(*Fish).Yaw, Case.ExpectedYaw, 1e-3f);
		EXPECT_NEAR(Access::NewRotation(*Fish).Pitch, 0.0f, 1e-3f);
	}
}

// Everything an update could change starts away from its goal: the speed is 2000 instead of 1200
// and the wander target lies off to the side. Any progress made without time would therefore show.
TEST_F(FlockFishTest, ZeroTimeStepLeavesSpeedOffsetAndRotationAsTheyWere)
{
	AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, -5000.0f), FRotator(0.0f, 30.0f, 0.0f));
	// The actor's rotation and the fish's own stored rotation are both put at 30. The stored one
	// starts at zero, so without this line the expected yaw would not be the starting value.
	Access::NewRotation(*Fish) = FRotator(0.0f, 30.0f, 0.0f);
	Access::WanderTarget(*Fish) = FVector(0.0f, -3000.0f, -5000.0f);
	Fish->isLeader = true;
	Access::CurrentSpeed(*Fish) = 2000.0f;
	Access::SeekState(*Fish).Update(0.0f);
	EXPECT_EQ(Access::CurrentSpeed(*Fish), 2000.0f);
	EXPECT_EQ(Access::MoveOffset(*Fish), FVector::ZeroVector);
	EXPECT_NEAR(Access::NewRotation(*Fish).Yaw, 30.0f, 1e-3f);
}

// The two distances sit on either side of the limit: 999 is caught, exactly 1000 is not. A catch
// fills the fish and moves the prey to a random X and Y in the seek box at a fixed height.
TEST_F(FlockFishTest, CatchesPreyCloserThanTheCatchDistanceAndPutsItInTheBox)
{
	struct FCase
	{
		float Distance;
		bool bCaught;
	};
	const FCase Cases[] = {{999.0f, true}, {1000.0f, false}};
	for (const FCase& Case : Cases)
	{
		AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, -5000.0f));
		AFlockFish* Prey = SpawnFish(FVector(Case.Distance, 0.0f, -5000.0f));
		Access::SeekMin(*Fish) = FVector(-2000.0f, 3000.0f, -9000.0f);
		Access::SeekMax(*Fish) = FVector(2000.0f, 5000.0f, -950.0f);
		FChaseState& Chase = Access::ChaseState(*Fish);
		Chase.SetTarget(Prey);

		// The expected values use up two numbers of the shared generator, so the same seed is set
		// again before the catch draws its own. Y is drawn before X, and the two ranges differ, so
		// swapped draws would not pass.
		FMath::SRand(777);
		const float ExpectedY = NextCoordinate(3000.0f, 5000.0f);
		const float ExpectedX = NextCoordinate(-2000.0f, 2000.0f);
		FMath::SRand(777);
		Chase.CatchPrey();
		EXPECT_EQ(Access::IsFull(*Fish), Case.bCaught) << Case.Distance;
		if (Case.bCaught)
		{
			// The height is not drawn. In this box it is the floor plus a quarter of the top's
			// absolute height: -9000 + 950 / 4 = -8762.5.
			EXPECT_EQ(Prey->GetActorLocation(), FVector(ExpectedX, ExpectedY, -8762.5f));
		}
		else
		{
			EXPECT_EQ(Prey->GetActorLocation(), FVector(Case.Distance, 0.0f, -5000.0f));
		}
	}
}

// Here the prey is raised by a quarter of the box's own height, 50000 + 10000 / 4 = 52500. Adding
// 60000 / 4 instead would give 65000, above the top of 60000.
TEST_F(FlockFishTest, CaughtPreyLandsInsideABoxFarAboveTheOrigin)
{
	AFlockFish* Fish = SetUpFish(FVector(0.0f, 0.0f, 55000.0f));
	AFlockFish* Prey = SpawnFish(FVector(10.0f, 0.0f, 55000.0f));
	// A quarter of the top height added to the floor would lie far above this box.
	Access::SeekMin(*Fish) = FVector(-100.0f, -100.0f, 50000.0f);
	Access::SeekMax(*Fish) = FVector(100.0f, 100.0f, 60000.0f);
	FChaseState& Chase = Access::ChaseState(*Fish);
	Chase.SetTarget(Prey);
	for (int32 Catch = 0; Catch < 20; ++Catch)
	{
		// Each catch takes the prey to a height 2500 below the fish, beyond the catch distance, so
		// it has to be brought back before the next one.
		Prey->SetActorLocation(FVector(10.0f, 0.0f, 55000.0f));
		Chase.CatchPrey();
		const FVector Place = Prey->GetActorLocation();
		EXPECT_FLOAT_EQ(Place.Z, 52500.0f);
		EXPECT_TRUE(Place.X >= -100.0f && Place.X <= 100.0f && Place.Y >= -100.0f && Place.Y <= 100.0f) << *Place.ToString();
	}
}

// Sideways the box is centred on the manager and reaches 10000 each way; its heights come from the
// fish's own underwater limits. A fish past one side re-enters near the opposite side.
TEST_F(FlockFishTest, UpdateBoxWrapsSidewaysAndClampsHeight)
{
	struct FCase
	{
		const char* What;
		FVector Manager;
		FVector BoxZ; // underwater Z min, max (X, Y unused)
		FVector Fish;
		FVector Expected;
	};
	// The loop reads the floor from Y and the top from Z, so this stands for heights from -9000 to
	// -950; X plays no part.
	const FVector Reef(0.0f, -9000.0f, -950.0f);
	// Sideways the fish lands inside the far edge by a tenth of the largest coordinate: -10000 +
	// 1000 = -9000, or 90000 + 11000 = 101000 around a manager at 100000. At 1000000 that tenth
	// would exceed the box's width of 20000, and a tenth of the width is used: 990000 + 2000 =
	// 992000. From below, the fish lands a thousandth of the top's absolute height above the
	// floor: -9000 + 0.95, or 40000 + 50.
	const FCase Cases[] = {
		{"inside stays", FVector::ZeroVector, Reef, FVector(500.0f, -700.0f, -3000.0f), FVector(500.0f, -700.0f, -3000.0f)},
		{"past +X", FVector::ZeroVector, Reef, FVector(10500.0f, 0.0f, -3000.0f), FVector(-9000.0f, 0.0f, -3000.0f)},
		{"past -X", FVector::ZeroVector, Reef, FVector(-10500.0f, 0.0f, -3000.0f), FVector(9000.0f, 0.0f, -3000.0f)},
		{"past +Y", FVector::ZeroVector, Reef, FVector(0.0f, 10500.0f, -3000.0f), FVector(0.0f, -9000.0f, -3000.0f)},
		{"past -Y", FVector::ZeroVector, Reef, FVector(0.0f, -10500.0f, -3000.0f), FVector(0.0f, 9000.0f, -3000.0f)},
		{"box re-centred", FVector(100000.0f, 0.0f, 0.0f), Reef, FVector(110500.0f, 0.0f, -3000.0f), FVector(101000.0f, 0.0f, -3000.0f)},
		{"box re-centred, low side", FVector(100000.0f, 0.0f, 0.0f), Reef, FVector(89000.0f, 0.0f, -3000.0f), FVector(99000.0f, 0.0f, -3000.0f)},
		{"above", FVector::ZeroVector, Reef, FVector(0.0f, 0.0f, -900.0f), FVector(0.0f, 0.0f, -8050.95f)},
		{"below", FVector::ZeroVector, Reef, FVector(0.0f, 0.0f, -9100.0f), FVector(0.0f, 0.0f, -8999.05f)},
		// Far from the origin a tenth of the largest coordinate is wider than the box itself.
		{"far box, past +X", FVector(1.0e6f, 0.0f, 0.0f), Reef, FVector(1010500.0f, 0.0f, -3000.0f), FVector(992000.0f, 0.0f, -3000.0f)},
		{"far box, past -X", FVector(1.0e6f, 0.0f, 0.0f), Reef, FVector(989000.0f, 0.0f, -3000.0f), FVector(1008000.0f, 0.0f, -3000.0f)},
		{"high box, above", FVector::ZeroVector, FVector(0.0f, 40000.0f, 50000.0f), FVector(0.0f, 0.0f, 50100.0f), FVector(0.0f, 0.0f, 49990.0f)},
		{"high box, below", FVector::ZeroVector, FVector(0.0f, 40000.0f, 50000.0f), FVector(0.0f, 0.0f, 39000.0f), FVector(0.0f, 0.0f, 40050.0f)},
	};
	for (const FCase& Case : Cases)
	{
		AFishManager* Manager = SpawnPlaced<AFishManager>(Case.Manager);
		AFlockFish* Fish = SpawnFish(Case.Fish);
		Fish->underwaterMin.Z = Case.BoxZ.Y;
		Fish->underwaterMax.Z = Case.BoxZ.Z;
		Access::Setup(*Fish);
		// Each row has its own manager, which is destroyed at the end of the row. This confirms
		// that the set-up found the new one, since the box is centred on it.
		ASSERT_EQ(Access::Manager(*Fish), Manager) << Case.What;
		Access::UpdateBox(*Fish);
		const FVector Place = Fish->GetActorLocation();
		EXPECT_FLOAT_EQ(Place.X, Case.Expected.X) << Case.What;
		EXPECT_FLOAT_EQ(Place.Y, Case.Expected.Y) << Case.What;
		EXPECT_FLOAT_EQ(Place.Z, Case.Expected.Z) << Case.What;
		Manager->Destroy();
		Fish->Destroy();
		World->Tick(LEVELTICK_All, 0.0f);
	}
}

// The place is outside in both ways, 90000 along X and 0 in height against a top of -950, yet it
// must stay exactly as it is.
TEST_F(FlockFishTest, FishWithoutAManagerIsNeitherWrappedNorClamped)
{
	AFlockFish* Fish = SpawnFish(FVector(90000.0f, 0.0f, 0.0f));
	Access::Setup(*Fish);
	EXPECT_FALSE(Access::HasManager(*Fish));
	Access::UpdateBox(*Fish);
	EXPECT_EQ(Fish->GetActorLocation(), FVector(90000.0f, 0.0f, 0.0f));
}

// UpdateEveryTick is a time in seconds, not a number of ticks: at 60 ticks a second, 0.1 lets
// every sixth tick run the behaviour. The ticks between repeat the last step and hold the last
// rotation.
TEST_F(FlockFishTest, UpdateEveryTickThinsOutTheBehaviourButTheFishKeepsMoving)
{
	AFlockFish* Fish = SpawnFish(FVector(0.0f, 0.0f, -5000.0f), FRotator(0.0f, 45.0f, 0.0f));
	Fish->isLeader = true;
	Fish->UpdateEveryTick = 0.1f;
	const float Step = 1.0f / 60.0f;
	// Until the first update the fish holds the zero rotation and stays where it is.
	for (int32 Tick = 1; Tick <= 5; ++Tick)
	{
		Fish->Tick(Step);
		EXPECT_EQ(Fish->GetActorLocation(), FVector(0.0f, 0.0f, -5000.0f)) << Tick;
		EXPECT_EQ(Fish->GetActorRotation(), FRotator::ZeroRotator) << Tick;
	}
	Fish->Tick(Step);
	// The step is 1200 / 60 = 20 units, not the 120 that the whole interval of 0.1 would give. It
	// points along +X because the earlier ticks had set the spawned yaw of 45 to zero.
	const FVector Offset = Access::MoveOffset(*Fish);
	// The sixth tick's own time step, along the heading the fish had before it turned.
	EXPECT_TRUE(Offset.Equals(FVector(1200.0f * Step, 0.0f, 0.0f), 1e-3f)) << *Offset.ToString();
	const FRotator Turned = Fish->GetActorRotation();
	for (int32 Tick = 7; Tick <= 11; ++Tick)
	{
		const FVector Before = Fish->GetActorLocation();
		Fish->Tick(Step);
		EXPECT_TRUE((Fish->GetActorLocation() - Before).Equals(Offset, 1e-3f)) << Tick;
		EXPECT_TRUE(Fish->GetActorRotation().Equals(Turned, 1e-3f)) << Tick;
	}
	// The twelfth tick is the second update. It steps along the heading reached on the sixth, so
	// the offset has to change.
	Fish->Tick(Step);
	EXPECT_NE(Access::MoveOffset(*Fish), Offset);
}

// Four ticks of 0.25 make up one second without a draw, and the fifth brings the first target. The
// ranges are the default underwater limits.
TEST_F(FlockFishTest, LeaderDrawsWanderTargetsEveryTurnFrequencyFromItsSeekBox)
{
	AFlockFish* Fish = SpawnFish(FVector(0.0f, 0.0f, -5000.0f));
	Fish->isLeader = true;
	for (int32 Tick = 1; Tick <= 4; ++Tick)
	{
		Fish->Tick(0.25f);
		EXPECT_EQ(Access::WanderTarget(*Fish), FVector::ZeroVector) << Tick;
	}
	// Seeded just before the tick that draws, and seeded again after the expected values are
	// taken. The draws come in the order Z, Y, X, so another random call earlier in that tick, or
	// another order, would change the result.
	FMath::SRand(99);
	const float Z = NextCoordinate(-9000.0f, -950.0f);
	const float Y = NextCoordinate(-40000.0f, 40000.0f);
	const float X = NextCoordinate(-40000.0f, 40000.0f);
	FMath::SRand(99);
	Fish->Tick(0.25f);
	EXPECT_EQ(Access::WanderTarget(*Fish), FVector(X, Y, Z));
}

TEST_F(FlockFishTest, OnlyACustomUpperHeightSwitchesTheWanderHeights)
{
	struct FCase
	{
		float CustomMin, CustomMax, ExpectedMin, ExpectedMax;
	};
	// With an upper height of zero the custom pair is ignored, even though the lower one is set.
	// With a non-zero upper height both are taken as they are, including a lower height of 0 that
	// lies above an upper one of -2000.
	const FCase Cases[] = {{-3000.0f, 0.0f, -9000.0f, -950.0f}, {-3000.0f, -1000.0f, -3000.0f, -1000.0f}, {0.0f, -2000.0f, 0.0f, -2000.0f}};
	for (const FCase& Case : Cases)
	{
		AFlockFish* Fish = SpawnFish();
		Fish->CustomZSeekMin = Case.CustomMin;
		Fish->CustomZSeekMax = Case.CustomMax;
		Access::Setup(*Fish);
		EXPECT_EQ(Access::SeekMin(*Fish).Z, Case.ExpectedMin);
		EXPECT_EQ(Access::SeekMax(*Fish).Z, Case.ExpectedMax);
		for (int32 Draw = 0; Draw < 20; ++Draw)
		{
			Fish->PickWanderTarget();
			const float Height = Access::WanderTarget(*Fish).Z;
			// The limits may be in reverse order, as in the last row, so the smaller and the
			// larger are sorted out before the comparison.
			EXPECT_GE(Height, FMath::Min(Case.ExpectedMin, Case.ExpectedMax));
			EXPECT_LE(Height, FMath::Max(Case.ExpectedMin, Case.ExpectedMax));
		}
	}
}

// An axis counts by the side the hit is on, not by how far off it is: a hit at (100, 40) pushes
// equally along X and Y. The total stays at 20000, so two axes get 20000 / √2 ≈ 14142 each. Height
// joins in beyond the band of 10, hence the rows with 9 and 11.
TEST_F(FlockFishTest, AvoidancePushesAwayFromTheHitOnEveryOffsetAxis)
{
	AFlockFish* Fish = SetUpFish();
	const float Diagonal = 20000.0f / FMath::Sqrt(2.0f);
	struct FCase
	{
		FVector Impact;
		FVector Expected;
	};
	// The sphere's radius of 10 is the height band that counts as level.
	const FCase Cases[] = {
		{FVector(100.0f, 0.0f, 0.0f), FVector(-20000.0f, 0.0f, 0.0f)},
		{FVector(100.0f, 40.0f, 0.0f), FVector(-Diagonal, -Diagonal, 0.0f)},
		{FVector(100.0f, -40.0f, 0.0f), FVector(-Diagonal, Diagonal, 0.0f)},
		{FVector(100.0f, 0.0f, 9.0f), FVector(-20000.0f, 0.0f, 0.0f)},
		{FVector(100.0f, 0.0f, 11.0f), FVector(-Diagonal, 0.0f, -Diagonal)},
		{FVector(100.0f, 0.0f, -11.0f), FVector(-Diagonal, 0.0f, Diagonal)},
		{FVector::ZeroVector, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Avoidance = Access::AvoidanceFromHit(*Fish, FVector::ZeroVector, Case.Impact);
		EXPECT_TRUE(Avoidance.Equals(Case.Expected, 0.05f)) << *Case.Impact.ToString() << " gives " << *Avoidance.ToString();
	}
	Fish->AvoidForceMultiplier = 0.0f;
	EXPECT_EQ(Access::AvoidanceFromHit(*Fish, FVector::ZeroVector, FVector(100.0f, 0.0f, 0.0f)), FVector::ZeroVector);
}

// The pawn matches the neighbour type but is no fish, and the first fish is no leader; the search
// has to pass over both and stop at the first leader, although a second one exists.
TEST_F(FlockFishTest, WithoutAManagerAFishTakesTheFirstLeaderOfItsNeighbourType)
{
	APawn* NotAFish = World->SpawnActor<APawn>();
	AFlockFish* Follower = SpawnFish();
	AFlockFish* Leader = SpawnFish();
	Leader->isLeader = true;
	AFlockFish* SecondLeader = SpawnFish();
	SecondLeader->isLeader = true;
	(void)NotAFish;

	AFlockFish* Fish = SpawnFish();
	Fish->neighborType = APawn::StaticClass();
	Access::Setup(*Fish);
	EXPECT_EQ(Access::Leader(*Fish), Leader);
	EXPECT_NE(Access::Leader(*Follower), Leader);

	// With a manager in the world the fish takes it and looks for no leader.
	AFishManager* Manager = World->SpawnActor<AFishManager>();
	AFlockFish* Managed = SpawnFish();
	// Uses the same neighbour type that found a leader above, so the empty leader below is due to
	// the manager.
	Managed->neighborType = APawn::StaticClass();
	Access::Setup(*Managed);
	EXPECT_TRUE(Access::HasManager(*Managed));
	EXPECT_EQ(Access::Manager(*Managed), Manager);
	EXPECT_EQ(Access::Leader(*Managed), nullptr);
}

// The fish has to notice by itself that actors have gone: no end of overlap is reported for any of
// them, so the next tick must clear the lists and the leader.
TEST_F(FlockFishTest, DestroyedActorsAreDroppedAndALeaderlessFollowerWanders)
{
	AFlockFish* Leader = SpawnFish(FVector(300.0f, 0.0f, -5000.0f));
	Leader->isLeader = true;
	AFlockFish* Fish = SpawnFish(FVector(0.0f, 0.0f, -5000.0f));
	Fish->enemyTypes = {APawn::StaticClass()};
	// With no waiting time, a fish that wanders draws a target on its next tick. That makes an
	// untouched target a sign of following and a changed one a sign of wandering.
	Fish->turnFrequency = 0.0f;
	Access::SetLeader(*Fish, Leader);
	AFlockFish* Neighbor = SpawnFish(FVector(0.0f, 100.0f, -5000.0f));
	APawn* Enemy = World->SpawnActor<APawn>();
	BeginOverlap(Fish, Neighbor);
	BeginOverlap(Fish, Enemy);
	BeginOverlap(Fish, Leader);

	Fish->Tick(0.1f);
	EXPECT_TRUE(dynamic_cast<FFleeState*>(Access::State(*Fish)));
	// Following draws no wander targets.
	EXPECT_EQ(Access::WanderTarget(*Fish), FVector::ZeroVector);

	Leader->Destroy();
	Neighbor->Destroy();
	Enemy->Destroy();
	Fish->Tick(0.1f);
	EXPECT_EQ(Access::Leader(*Fish), nullptr);
	EXPECT_EQ(Access::Enemies(*Fish).Num(), 0);
	EXPECT_EQ(Access::Neighbors(*Fish).Num(), 0);
	EXPECT_TRUE(dynamic_cast<FSeekState*>(Access::State(*Fish)));
	EXPECT_NE(Access::WanderTarget(*Fish), FVector::ZeroVector);
}

// With the world's physics: the sphere's overlaps and the trace ahead come from the engine.
class FlockFishPhysicsTest : public FlockFishTest
{
protected:
	// A blocking ball standing in for a rock.
	AActor* SpawnRock(const FVector& Location, float Radius)
	{
		// A plain actor has no root and hence no place of its own, so the sphere becomes its root
		// before the location is set. Blocking every channel makes the rock stop the fish's trace
		// whichever channel that uses.
		AActor* Rock = World->SpawnActor<AActor>();
		USphereComponent* Shape = NewObject<USphereComponent>(Rock, USphereComponent::StaticClass(), FName(TEXT("Rock")));
		Shape->SetSphereRadius(Radius, false);
		Shape->SetCollisionResponseToAllChannels(ECR_Block);
		Rock->SetRootComponent(Shape);
		Shape->RegisterComponent();
		Rock->SetActorLocation(Location);
		return Rock;
	}

	void Frame() { World->Tick(LEVELTICK_All, 1.0f / 60.0f); }
};

TEST_F(FlockFishPhysicsTest, SphereOverlapsFillAndEmptyTheNearbyLists)
{
	AFlockFish* Fish = SpawnFish(FVector(0.0f, 0.0f, -2000.0f));
	// At 300 the neighbour is well inside the radius of 500, and a fish cruising at 1200 moves
	// about 20 in a frame, so the outcome does not depend on where they drift.
	Fish->GetFishInteractionSphere()->SetSphereRadius(500.0f);
	AFlockFish* Near = SpawnFish(FVector(300.0f, 0.0f, -2000.0f));
	Frame();
	ASSERT_EQ(Access::Neighbors(*Fish).Num(), 1);
	EXPECT_EQ(Access::Neighbors(*Fish)[0].Get(), Near);
	Near->SetActorLocation(FVector(5000.0f, 0.0f, -2000.0f));
	Frame();
	EXPECT_EQ(Access::Neighbors(*Fish).Num(), 0);
}

// The rock's near face is 600 - 100 = 500 ahead, outside the sphere's radius of 400, so the trace
// must look further than the sphere reaches. The hit lies straight ahead, which leaves a push
// along -X alone.
TEST_F(FlockFishPhysicsTest, TraceAheadFindsARockAndPushesAwayFromIt)
{
	AFlockFish* Fish = SpawnFish(FVector(0.0f, 0.0f, -2000.0f));
	Fish->GetFishInteractionSphere()->SetSphereRadius(400.0f);
	Access::Setup(*Fish);
	EXPECT_EQ(Fish->AvoidObstacles(), FVector::ZeroVector);
	SpawnRock(FVector(600.0f, 0.0f, -2000.0f), 100.0f);
	const FVector Avoidance = Fish->AvoidObstacles();
	EXPECT_TRUE(Avoidance.Equals(FVector(-20000.0f, 0.0f, 0.0f), 1.0f)) << *Avoidance.ToString();
}

// The fish starts about 2828 from the rock's centre and heads straight for it. At 1200 a second it
// would get there in under three seconds, so ten seconds are enough to go round.
TEST_F(FlockFishPhysicsTest, AFishHeadingForARockSteersRoundIt)
{
	const FVector Centre(0.0f, 0.0f, -1500.0f);
	const float Radius = 400.0f;
	SpawnRock(Centre, Radius);
	AFlockFish* Fish = SpawnFish(FVector(-2000.0f, -2000.0f, -1500.0f), FRotator(0.0f, 45.0f, 0.0f));
	Fish->GetFishInteractionSphere()->SetSphereRadius(400.0f);
	Fish->isLeader = true;
	// Its one wander target lies straight beyond the rock.
	Fish->turnFrequency = 1000.0f;
	Access::WanderTarget(*Fish) = FVector(2000.0f, 2000.0f, -1500.0f);
	float Closest = BIG_NUMBER;
	FVector Last = Fish->GetActorLocation();
	for (int32 Tick = 0; Tick < 60 * 10; ++Tick)
	{
		Frame();
		const FVector Place = Fish->GetActorLocation();
		// Measures against the whole path of the frame and not just its end point, so a short cut
		// through the rock between two frames would be seen.
		Closest = FMath::Min(Closest, (FMath::ClosestPointOnSegment(Centre, Last, Place) - Centre).Size());
		Last = Place;
	}
	EXPECT_GT(Closest, Radius);
}

// A long run with all parts together: the manager spawns two flocks of the same class, 10 + 6 = 16
// fish, and a hunter is added by hand. Every frame checks the box and the rocks, and the run must
// bring at least one catch.
TEST_F(FlockFishPhysicsTest, AReefRunKeepsFishInTheBoxClearOfRocksAndFeedsTheHunter)
{
	AFishManager* Manager = SpawnPlaced<AFishManager>(FVector::ZeroVector);
	Manager->flockTypes = {AFlockFish::StaticClass(), AFlockFish::StaticClass()};
	Manager->numInFlock = {10.0f, 6.0f};
	Manager->minZ = -3000.0f;
	Manager->maxZ = -500.0f;
	Manager->underwaterBoxLength = 4000.0f;
	struct FRock
	{
		FVector Centre;
		float Radius;
	};
	const FRock Rocks[] = {{FVector(1500.0f, -1000.0f, -1800.0f), 350.0f}, {FVector(-1800.0f, 1500.0f, -1500.0f), 450.0f}};
	for (const FRock& Rock : Rocks)
	{
		SpawnRock(Rock.Centre, Rock.Radius);
	}
	Frame();

	TArray<AFlockFish*> Fish;
	for (TActorIterator<AFlockFish> It(World); It; ++It)
	{
		Fish.Add(*It);
	}
	// Fish[0] supplies the hunter's limits further down, so a missing flock has to stop the test
	// here.
	ASSERT_EQ(Fish.Num(), 16);
	// The fish of this reef see as far as a Blueprint of the class would tune them to.
	for (AFlockFish* Each : Fish)
	{
		Each->GetFishInteractionSphere()->SetSphereRadius(400.0f);
		Access::BoxLength(*Each) = 4000.0f;
	}
	AFlockFish* Hunter = SpawnFish(FVector(0.0f, 0.0f, -1000.0f));
	// As a leader the hunter wanders by itself instead of following. Its prey is its own class, of
	// which leaders are spared, so the followers are what it can catch.
	Hunter->isLeader = true;
	Hunter->preyTypes = {AFlockFish::StaticClass()};
	Hunter->maxSpeed = 3000.0f;
	Hunter->hungerResetTime = 2.0f;
	// The manager did not spawn the hunter, so the box limits and the box length are handed to it
	// from the flock's values.
	Hunter->underwaterMin = Fish[0]->underwaterMin;
	Hunter->underwaterMax = Fish[0]->underwaterMax;
	Hunter->GetFishInteractionSphere()->SetSphereRadius(1500.0f);
	Access::BoxLength(*Hunter) = 4000.0f;
	Fish.Add(Hunter);

	const FVector Min = Fish[0]->underwaterMin;
	const FVector Max = Fish[0]->underwaterMax;
	TArray<FVector> Last;
	for (AFlockFish* Each : Fish)
	{
		Last.Add(Each->GetActorLocation());
	}
	const float FishGraze = 40.0f;
	int32 Catches = 0;
	bool bWasFull = false;
	for (int32 Tick = 0; Tick < 60 * 40; ++Tick)
	{
		Frame();
		for (int32 Index = 0; Index < Fish.Num(); ++Index)
		{
			const FVector Place = Fish[Index]->GetActorLocation();
			// A fish may cross the edge before it is put back. The hunter's top speed of 3000 is
			// 50 units in a frame, which stays within this slack.
			const float Slack = 60.0f;
			ASSERT_TRUE(Place.X >= Min.X - Slack && Place.X <= Max.X + Slack && Place.Y >= Min.Y - Slack && Place.Y <= Max.Y + Slack &&
						Place.Z >= Min.Z - Slack && Place.Z <= Max.Z + Slack)
				<< Tick << ": " << *Place.ToString();
			// A fish swimming from outside a rock never goes through it: it may graze the surface by
			// about its own size as it turns away, no more. Being put back into the box or relocated
			// by a catch is no swim, and a fish spawned inside a rock may swim out.
			if ((Place - Last[Index]).Size() < 200.0f)
			{
				for (const FRock& Rock : Rocks)
				{
					// The fish must have been outside at the previous frame; one that began inside
					// would otherwise be reported all the way out.
					if ((Last[Index] - Rock.Centre).Size() > Rock.Radius)
					{
						const FVector Closest = FMath::ClosestPointOnSegment(Rock.Centre, Last[Index], Place);
						EXPECT_GT((Closest - Rock.Centre).Size(), Rock.Radius - FishGraze) << "fish " << Index << " at tick " << Tick;
					}
				}
			}
			Last[Index] = Place;
		}
		const bool bFull = Access::IsFull(*Hunter);
		// Counts the change from hungry to full, so one catch is counted once however many frames
		// the hunter stays full.
		Catches += (bFull && !bWasFull) ? 1 : 0;
		bWasFull = bFull;
	}
	EXPECT_GE(Catches, 1);
}
