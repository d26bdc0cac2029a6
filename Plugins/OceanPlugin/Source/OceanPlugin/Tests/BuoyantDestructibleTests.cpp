/*
 * Checks how a destructible block floats, by comparing the pending forces, damping and speeds of
 * its physics chunks with values worked out independently here. The fixture builds a world holding
 * an ocean without Gerstner waves and a mesh of four slices; SpawnBlock adds a block,
 * SetWaterHeight places the surface, and Tick runs the component alone. As that direct tick steps
 * no physics, the forces it adds stay on the body to be read. World->Tick is used where a test
 * needs physics to run, a destroyed actor to be gone, or a block to settle. The last test needs no
 * world and compares the reflected classes, flags and properties with fixed lists.
 */
#include "BuoyantDestructible.h"
#include "BuoyantDestructibleComponent.h"
#include "CoreUObject.h"
#include "DestructibleMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "OceanManager.h"
#include "Physics/PhysicsBody.h"
#include "Physics/PhysicsDestructible.h"
#include "PhysicsEngine/BodySetup.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A positive magnitude in cm/s^2; the expected lift multiplies by it and so points up.
constexpr float Gravity = 980.0f;
constexpr float FrameTime = 1.0f / 60.0f;
// The 200 x 100 x 100 cm block at 1 g/cm^3, and each of its four slices.
constexpr float BlockMass = 2000.0f;
// 50 x 100 x 100 cm at 1 g/cm^3 is 500000 g, or 500 kg; four of them make up the block's 2000 kg.
constexpr float SliceMass = 500.0f;

// Checks the axes separately with EXPECT, so one failure still reports the others. A tolerance of
// 0 demands equal values.
void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// One chunk's lift, written out from the model with every factor named.
float ExpectedBuoyancy(float Mass, float ChunkDensity, float Weight) { return Mass / ChunkDensity * 1025.0f * Gravity * Weight; }

// googletest builds a new fixture for each TEST_F, so a test may move or destroy the ocean, or
// change gravity and the mesh, without touching the next one.
class BuoyantDestructibleTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Play has begun before anything is spawned, so an actor goes through its whole
		// initialisation as soon as its spawning is finished.
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		// Breaks along X into four 50 cm slices.
		Mesh = NewObject<UDestructibleMesh>(World, UDestructibleMesh::StaticClass());
		// This box is the shape of the unbroken block; the fragments below give the shapes that
		// replace it after a fracture.
		Mesh->BodySetup = NewObject<UBodySetup>(Mesh, UBodySetup::StaticClass());
		Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(200.0f, 100.0f, 100.0f));
		for (int32 Slice = 0; Slice < 4; ++Slice)
		{
			FDestructibleFragment& Fragment = Mesh->Fragments.Emplace_GetRef();
			Fragment.Geometry.BoxElems.Add(FKBoxElem(50.0f, 100.0f, 100.0f));
			// Slice centres lie at X = -75, -25, 25 and 75, so the four 50 cm boxes fill the 200
			// cm block without gaps.
			Fragment.RelativeLocation = FVector(-75.0f + 50.0f * float(Slice), 0.0f, 0.0f);
		}
		// The manager is given a root component here because SetWaterHeight moves the water by
		// moving that root.
		Ocean = World->SpawnActor<AOceanManager>();
		Ocean->SetRootComponent(NewObject<USceneComponent>(Ocean));
		// Leaves a flat surface at the root's height, which the expected weights below are
		// computed from.
		Ocean->EnableGerstnerWaves = false;
	}

	void TearDown() override { World->DestroyWorld(); }

	// Height is a world Z in cm. The chunks only feel the change at the component's next tick.
	void SetWaterHeight(float Height) { Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height)); }

	// A simulating block with no damping of its own, set up by Configure before its components
	// initialise, the way a level sets properties.
	UBuoyantDestructibleComponent* SpawnBlock(const FVector& Location,
		const std::function<void(UBuoyantDestructibleComponent&)>& Configure = nullptr,
		const FRotator& Rotation = FRotator(0.0f, 0.0f, 0.0f))
	{
		FActorSpawnParameters Parameters;
		// Holds construction back until FinishSpawningActor. The component reads its damping and
		// looks for an ocean when it initialises, so properties set after that point would come
		// too late.
		Parameters.bDeferConstruction = true;
		ABuoyantDestructible* Actor = World->SpawnActor<ABuoyantDestructible>(Location, Rotation, Parameters);
		UBuoyantDestructibleComponent* Component = Actor->BuoyantDestructibleComponent;
		Component->DestructibleMesh = Mesh;
		Component->BodyInstance.bSimulatePhysics = true;
		// Zero damping makes the fluid's share stand out: a wet chunk with default settings then
		// reads exactly 1.
		Component->BodyInstance.LinearDamping = 0.0f;
		Component->BodyInstance.AngularDamping = 0.0f;
		// Both nullptr and {} give an empty std::function, and calling one of those would throw.
		if (Configure)
		{
			// Runs after the defaults above, so a test can replace any of them, including the mesh
			// and the damping.
			Configure(*Component);
		}
		World->FinishSpawningActor(Actor);
		return Component;
	}

	// Runs only this component, for one frame. Bodies neither move nor use up their pending
	// forces, so a test can read positions and velocities after the tick and still get the values
	// the tick worked with.
	static void Tick(UBuoyantDestructibleComponent* Component)
	{
		Component->TickComponent(FrameTime, LEVELTICK_All, &Component->PrimaryComponentTick);
	}

	// Collects the bodies of the chunks visible now: one for the whole block, four after the
	// fracture. Without a destructible actor the loop condition stops at once and the array is
	// empty. Call it again after a fracture, as the set of chunks changes.
	static TArray<FPhysicsBody*> Chunks(UBuoyantDestructibleComponent* Component)
	{
		TArray<FPhysicsBody*> Bodies;
		const FPhysicsDestructible* Destructible = Component->GetDestructibleActor();
		for (uint32 Index = 0; Destructible && Index < Destructible->GetNumVisibleChunks(); ++Index)
		{
			Bodies.Add(Destructible->GetChunkBody(Destructible->GetVisibleChunks()[Index]));
		}
		return Bodies;
	}

	// Chunk 0 is the unbroken block. The destructible actor is used without a null check, so the
	// component needs a mesh, and the tests call this only before they fracture the block.
	static FPhysicsBody* Whole(UBuoyantDestructibleComponent* Component) { return Component->GetDestructibleActor()->GetChunkBody(0); }

	// The fixture creates this world and destroys it in TearDown; the mesh and the ocean below
	// live inside it and are not released separately.
	UWorld* World = nullptr;
	UDestructibleMesh* Mesh = nullptr;
	AOceanManager* Ocean = nullptr;
};

TEST_F(BuoyantDestructibleTest, ActorsRootIsATickingBuoyantDestructibleThatFindsTheOcean)
{
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f), [](UBuoyantDestructibleComponent& C) {
		// These replace SpawnBlock's zeros, so the dry tick further down has recognisable values
		// to write back.
		C.BodyInstance.LinearDamping = 0.25f;
		C.BodyInstance.AngularDamping = 0.5f;
	});
	AActor* Actor = Component->GetOwner();
	EXPECT_EQ(Actor->GetRootComponent(), Component);
	EXPECT_EQ(Component->GetFName(), FName(TEXT("DestructibleComponent0")));
	EXPECT_EQ(Component->GetOuter(), Actor);
	EXPECT_TRUE(Component->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Component->bAutoActivate);
	EXPECT_TRUE(Component->bWantsInitializeComponent);
	EXPECT_TRUE(Component->IsActive());
	EXPECT_EQ(Component->OceanManager, Ocean);
	EXPECT_EQ(Component->ChunkDensity, 600.0f);
	EXPECT_EQ(Component->FluidDensity, 1025.0f);
	EXPECT_EQ(Component->FluidLinearDamping, 1.0f);
	EXPECT_EQ(Component->FluidAngularDamping, 1.0f);
	EXPECT_EQ(Component->VelocityDamper, FVector(0.1f, 0.1f, 0.1f));
	// One check for three switches: it fails as soon as one of them is on by default.
	EXPECT_FALSE(Component->ClampMaxVelocity || Component->DrawDebugPoints || Component->EnableWaveForces);
	EXPECT_EQ(Component->MaxUnderwaterVelocity, 1000.0f);
	EXPECT_EQ(Component->TestPointRadius, 10.0f);
	EXPECT_EQ(Component->WaveForceMultiplier, 2.0f);
	EXPECT_EQ(Component->ChunkSleepThreshold, 0.0f);
	EXPECT_EQ(Component->ChunkStabilizationThreshold, 10.0f);

	// The component's own damping, read at initialisation, is what every dry chunk is given.
	SetWaterHeight(-1000.0f);
	// Set after initialisation, so it must not last: the dry tick has to write 0.25 over this 3.
	Component->SetLinearDamping(3.0f);
	Tick(Component);
	EXPECT_FLOAT_EQ(Whole(Component)->GetLinearDamping(), 0.25f);
	EXPECT_FLOAT_EQ(Whole(Component)->GetAngularDamping(), 0.5f);

	// An ocean set before initialisation is kept, even with another in the world.
	AOceanManager* Chosen = World->SpawnActor<AOceanManager>();
	// The lambda runs before initialisation, so the search for an ocean finds the reference
	// already filled.
	UBuoyantDestructibleComponent* Other = SpawnBlock(FVector(1000.0f, 0.0f, 0.0f), [Chosen](UBuoyantDestructibleComponent& C) { C.OceanManager = Chosen; });
	EXPECT_EQ(Other->OceanManager, Chosen);
}

// Each case puts the block's centre of mass at Depth below calm water and gives it a velocity.
TEST_F(BuoyantDestructibleTest, ChunkForceIsBuoyancyDampingAndWavePushAtItsCentreOfMass)
{
	struct FCase
	{
		const char* Name;
		// Depth in cm below the surface fixes the weight: (Depth + 10) / 20, clamped to 0..1. With
		// the default radius of 10, -10 gives 0, -5 gives 0.25, 0 gives 0.5 and 10 gives 1.
		float Depth;
		FVector Velocity;
		bool bWaves;
		float Weight;
	};
	const FCase Cases[] = {
		{"at the wet line is dry", -10.0f, FVector(0.0f), false, 0.0f},
		{"half under", 0.0f, FVector(0.0f), false, 0.5f},
		{"fully under, 1025/600 of the weight", 10.0f, FVector(0.0f), false, 1.0f},
		{"far under is still full", 500.0f, FVector(0.0f), false, 1.0f},
		{"damped per axis by its velocity", 0.0f, FVector(30.0f, -20.0f, -40.0f), false, 0.5f},
		{"rising fast: push along the waves, clamped at 150", -5.0f, FVector(0.0f, 0.0f, 400.0f), true, 0.25f},
		{"sinking: push against the waves, clamped at -20", 0.0f, FVector(0.0f, 0.0f, -300.0f), true, 0.5f},
		{"fully under: no push", 10.0f, FVector(0.0f, 0.0f, 100.0f), true, 1.0f},
	};
	// A unit vector (0.36 + 0.64 = 1), so it splits the push between X and Y without changing its
	// size.
	Ocean->GlobalWaveDirection = FVector2D(0.6f, 0.8f);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Spawning at 1000 - Depth puts the centre of mass where the case wants it for water at
		// 1000: a depth of -5 becomes Z = 1005.
		UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 1000.0f - Case.Depth),
			[&Case](UBuoyantDestructibleComponent& C) { C.EnableWaveForces = Case.bWaves; });
		SetWaterHeight(1000.0f);
		FPhysicsBody* Chunk = Whole(Component);
		Chunk->SetLinearVelocity(Case.Velocity);
		Tick(Component);

		FVector Expected(0.0f);
		// At weight 0 the chunk is dry and gets no force at all, neither damping nor push.
		if (Case.Weight > 0.0f)
		{
			// Lift less damping, both scaled by the weight. For the case damped per axis the
			// factor is 0.1 x 2000 x 0.5 = 100, so a velocity of (30, -20, -40) adds (-3000, 2000,
			// 4000) to a lift of about 1674167.
			Expected = FVector(0.0f, 0.0f, ExpectedBuoyancy(BlockMass, 600.0f, Case.Weight)) - Case.Velocity * 0.1f * BlockMass * Case.Weight;
			if (Case.bWaves)
			{
				// The push fades as the chunk sinks and is gone at weight 1. Rising at 400 with
				// weight 0.25 gives 0.75 x 150 x 2000 x 2 = 450000; sinking at 300 with weight 0.5
				// gives 0.5 x -20 x 2000 x 2 = -40000, which reverses the direction.
				const float Push = (1.0f - Case.Weight) * FMath::Clamp(Case.Velocity.Z, -20.0f, 150.0f) * BlockMass * 2.0f;
				Expected += FVector(0.6f * Push, 0.8f * Push, 0.0f);
			}
		}
		// The lifts reach millions, where a float resolves only fractions of a unit, so a
		// tolerance of 1 is tight.
		ExpectVectorNear(Chunk->GetPendingForce(), Expected, 1.0f);
		// At the centre of mass: no turning.
		ExpectVectorNear(Chunk->GetPendingTorque(), FVector(0.0f), 1.0f);
		// The next case spawns its block around the same place, so this one is destroyed and a
		// frame is run before going on.
		Component->GetOwner()->Destroy();
		World->Tick(LEVELTICK_All, FrameTime);
	}
}

TEST_F(BuoyantDestructibleTest, SamplePointIsTheCentreOfMassPlacedByTheChunksPose)
{
	// The block's box sits 100 cm along its X from the actor, and the actor is pitched nose up, so the
	// centre of mass is 100 cm above the actor's origin.
	Mesh->BodySetup->AggGeom.BoxElems[0].Center = FVector(100.0f, 0.0f, 0.0f);
	// A pitch of 90 degrees turns local +X into world +Z, which carries the box centre from (100,
	// 0, 0) to (0, 0, 100).
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 0.0f), {}, FRotator(90.0f, 0.0f, 0.0f));
	FPhysicsBody* Chunk = Whole(Component);
	// An ASSERT, because the expected weight of 0.25 means nothing if the centre of mass is
	// elsewhere.
	ASSERT_NEAR(Chunk->GetCenterOfMass().Z, 100.0f, 0.01f);
	SetWaterHeight(95.0f); // a quarter of the way in from the wet line at 90
	Tick(Component);
	// A sample taken at the actor's origin would lie 95 cm under water and give the full lift,
	// four times this value.
	EXPECT_NEAR(Chunk->GetPendingForce().Z, ExpectedBuoyancy(BlockMass, 600.0f, 0.25f), 1.0f);
}

TEST_F(BuoyantDestructibleTest, FragmentsFloatFromTheTickAfterTheFracture)
{
	// Tilted 30 degrees about Y, the four slices sit at four heights: water at the block's centre
	// leaves the lowest two slices under and the highest two dry.
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 500.0f), {}, FRotator(30.0f, 0.0f, 0.0f));
	// Slice centres are at 500 -/+ 37.5 and 500 -/+ 12.5, since sin 30 is 0.5. Their wet lines lie
	// 10 cm lower, at 452.5, 477.5, 502.5 and 527.5, so water at 500 reaches two of them.
	SetWaterHeight(500.0f);
	Tick(Component);
	EXPECT_NEAR(Whole(Component)->GetPendingForce().Z, ExpectedBuoyancy(BlockMass, 600.0f, 0.5f), 1.0f);

	ASSERT_TRUE(Component->Fracture());
	// A whole frame lets the fracture take effect and physics run once. The slices have then moved
	// a little, which is why their positions and velocities are read back below instead of being
	// assumed.
	World->Tick(LEVELTICK_All, FrameTime);
	Tick(Component);
	const TArray<FPhysicsBody*> Slices = Chunks(Component);
	ASSERT_EQ(Slices.Num(), 4);
	int32 NumSubmerged = 0;
	for (FPhysicsBody* Slice : Slices)
	{
		ASSERT_NE(Slice, nullptr);
		const FVector Center = Slice->GetCenterOfMass();
		const FVector Velocity = Slice->GetLinearVelocity();
		// Each slice is a sample of its own, with its own mass; nothing is shared out by the count.
		const float Weight = FMath::Clamp((500.0f - (Center.Z - 10.0f)) / 20.0f, 0.0f, 1.0f);
		// Strictly above the wet line: water exactly on it leaves the slice dry.
		const bool bSubmerged = 500.0f > Center.Z - 10.0f;
		NumSubmerged += bSubmerged ? 1 : 0;
		const FVector Expected = bSubmerged
			? FVector(0.0f, 0.0f, ExpectedBuoyancy(SliceMass, 600.0f, Weight)) - Velocity * 0.1f * SliceMass * Weight
			: FVector(0.0f);
		EXPECT_NEAR(Slice->GetMass(), SliceMass, 0.1f);
		ExpectVectorNear(Slice->GetPendingForce(), Expected, 1.0f);
		// The block's own damping is 0, so a wet slice shows the fluid's 1 alone.
		EXPECT_FLOAT_EQ(Slice->GetLinearDamping(), bSubmerged ? 1.0f : 0.0f);
	}
	// Makes sure that both branches above were exercised, two slices each.
	EXPECT_EQ(NumSubmerged, 2);
}

TEST_F(BuoyantDestructibleTest, EveryChunkGetsTheThresholdsAndAllOrNothingFluidDamping)
{
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 500.0f), [](UBuoyantDestructibleComponent& C) {
		// Own and fluid damping add up when wet: 0.1 + 2 = 2.1 linear and 0.2 + 3 = 3.2 angular.
		C.BodyInstance.LinearDamping = 0.1f;
		C.BodyInstance.AngularDamping = 0.2f;
		C.FluidLinearDamping = 2.0f;
		C.FluidAngularDamping = 3.0f;
		C.ChunkSleepThreshold = 7.0f;
		C.ChunkStabilizationThreshold = 11.0f;
	});
	FPhysicsBody* Chunk = Whole(Component);
	struct FCase
	{
		const char* Name;
		float WaterHeight;
		float LinearDamping;
		float AngularDamping;
	};
	// The wet line is at 500 - 10 = 490. At 490.01 the weight is only 0.0005, yet damping applies
	// in full; at 490 exactly the chunk is dry. The cases share one block and run in order, so the
	// last also shows that damping is taken off again.
	const FCase Cases[] = {
		{"dry: its own damping", 0.0f, 0.1f, 0.2f},
		{"barely wet: the fluid's in full", 490.01f, 2.1f, 3.2f},
		{"out again: its own damping back", 490.0f, 0.1f, 0.2f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Overwritten before each tick, so the 7 and 11 below can only come from that tick and not
		// from an earlier one.
		Chunk->SetSleepThreshold(1.0f);
		Chunk->SetStabilizationThreshold(1.0f);
		SetWaterHeight(Case.WaterHeight);
		Tick(Component);
		EXPECT_FLOAT_EQ(Chunk->GetSleepThreshold(), 7.0f);
		EXPECT_FLOAT_EQ(Chunk->GetStabilizationThreshold(), 11.0f);
		EXPECT_FLOAT_EQ(Chunk->GetLinearDamping(), Case.LinearDamping);
		EXPECT_FLOAT_EQ(Chunk->GetAngularDamping(), Case.AngularDamping);
	}
}

TEST_F(BuoyantDestructibleTest, SpeedIsCappedOnlyForSubmergedChunks)
{
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 500.0f), [](UBuoyantDestructibleComponent& C) {
		C.ClampMaxVelocity = true;
		C.MaxUnderwaterVelocity = 500.0f;
	});
	FPhysicsBody* Chunk = Whole(Component);
	// The length is 2000 (a 3-4-5 triangle times 400), four times the cap set above.
	const FVector Fast(0.0f, 1200.0f, -1600.0f);
	// Far below the block, so the cap must leave the speed alone although it is switched on.
	SetWaterHeight(0.0f);
	Chunk->SetLinearVelocity(Fast);
	Tick(Component);
	ExpectVectorNear(Chunk->GetLinearVelocity(), Fast, 0.01f);

	SetWaterHeight(1000.0f);
	Tick(Component);
	// Scaled as a whole by 500 / 2000 = 0.25, which keeps the direction; clamping each axis would
	// give (0, 500, -500).
	ExpectVectorNear(Chunk->GetLinearVelocity(), FVector(0.0f, 300.0f, -400.0f), 0.01f);
	// Below the cap of 500: a slower chunk must not be brought up to it.
	Chunk->SetLinearVelocity(FVector(0.0f, 0.0f, -450.0f));
	Tick(Component);
	ExpectVectorNear(Chunk->GetLinearVelocity(), FVector(0.0f, 0.0f, -450.0f), 0.01f);
}

TEST_F(BuoyantDestructibleTest, RadiusAndGravityAreTakenAnewEveryTick)
{
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 500.0f));
	FPhysicsBody* Chunk = Whole(Component);
	// A negative radius is accepted: the tick writes its absolute value back to the property, then
	// uses it.
	Component->TestPointRadius = -20.0f;
	SetWaterHeight(500.0f); // half of the 40 cm band from the wet line at 480
	Tick(Component);
	EXPECT_EQ(Component->TestPointRadius, 20.0f);
	EXPECT_NEAR(Chunk->GetPendingForce().Z, ExpectedBuoyancy(BlockMass, 600.0f, 0.5f), 1.0f);

	// Without gravity the wet line is the centre of mass itself, and there is no lift to give: only
	// the damping of a chunk a quarter of the way into its (still 40 cm) band.
	World->GetWorldSettings()->WorldGravityZ = 0.0f;
	// The frame uses up the force already pending and may move the block, so the centre of mass is
	// read again before the water is placed.
	World->Tick(LEVELTICK_All, FrameTime);
	Chunk->SetLinearVelocity(FVector(0.0f, 0.0f, -10.0f));
	const float Center = Chunk->GetCenterOfMass().Z;
	SetWaterHeight(Center + 10.0f);
	Tick(Component);
	// The weight is 10 / 40 = 0.25, so the damping is 10 x 0.1 x 2000 x 0.25 = 500, upwards
	// against the fall. The earlier lift was in the millions, so a remnant of it would show.
	EXPECT_NEAR(Chunk->GetPendingForce().Z, 10.0f * 0.1f * BlockMass * 0.25f, 0.5f);
}

TEST_F(BuoyantDestructibleTest, NothingHappensWithoutAnOceanOrADestructibleActor)
{
	Ocean->Destroy();
	// Run before the block is spawned, so its search for an ocean at initialisation finds none.
	World->Tick(LEVELTICK_All, FrameTime);
	// Well below Z = 0, so treating a missing ocean as water at height 0 would push the block and
	// fail the test.
	UBuoyantDestructibleComponent* NoOcean = SpawnBlock(FVector(0.0f, 0.0f, -500.0f), [](UBuoyantDestructibleComponent& C) { C.TestPointRadius = -5.0f; });
	ASSERT_EQ(NoOcean->OceanManager, nullptr);
	FPhysicsBody* Chunk = Whole(NoOcean);
	// A marker value: the tick writes damping to each chunk it handles, so 4 survives only if the
	// chunk was not handled.
	Chunk->SetLinearDamping(4.0f);
	Tick(NoOcean);
	ExpectVectorNear(Chunk->GetPendingForce(), FVector(0.0f), 0.0f);
	EXPECT_EQ(Chunk->GetLinearDamping(), 4.0f);
	// Still negative, so the tick stopped before it corrected the radius.
	EXPECT_EQ(NoOcean->TestPointRadius, -5.0f);

	// Without a mesh there is no destructible actor and so no chunk to work on.
	Ocean = World->SpawnActor<AOceanManager>();
	Ocean->SetRootComponent(NewObject<USceneComponent>(Ocean));
	UBuoyantDestructibleComponent* NoMesh = SpawnBlock(FVector(0.0f), [](UBuoyantDestructibleComponent& C) {
		// Replaces the mesh SpawnBlock has just assigned, while the actor is still under
		// construction.
		C.DestructibleMesh = nullptr;
		C.TestPointRadius = -5.0f;
	});
	EXPECT_EQ(NoMesh->OceanManager, Ocean);
	ASSERT_EQ(NoMesh->GetDestructibleActor(), nullptr);
	Tick(NoMesh);
	// An ocean is present this time, so the untouched radius shows that a missing destructible
	// actor stops the tick by itself.
	EXPECT_EQ(NoMesh->TestPointRadius, -5.0f);
}

TEST_F(BuoyantDestructibleTest, ZeroChunkDensityGivesNoLiftInsteadOfAnInfiniteForce)
{
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 500.0f), [](UBuoyantDestructibleComponent& C) { C.ChunkDensity = 0.0f; });
	SetWaterHeight(1000.0f);
	FPhysicsBody* Chunk = Whole(Component);
	Chunk->SetLinearVelocity(FVector(0.0f, 0.0f, -10.0f));
	Tick(Component);
	// Only damping is left, at full weight: 10 x 0.1 x 2000 = 2000 upwards. An infinite or
	// undefined lift would fail the comparison.
	ExpectVectorNear(Chunk->GetPendingForce(), FVector(0.0f, 0.0f, 10.0f * 0.1f * BlockMass), 0.5f);
}

TEST_F(BuoyantDestructibleTest, DebugColoursMarkDryAndSubmergedChunks)
{
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 500.0f), {}, FRotator(30.0f, 0.0f, 0.0f));
	SetWaterHeight(500.0f);
	ASSERT_TRUE(Component->Fracture());
	// Ticked straight after the fracture with no world frame between, so the slices are still at
	// their tilted starting heights.
	Tick(Component);
	EXPECT_EQ(Component->GetDebugPointColors().Num(), 0);
	// The tick above had this off and recorded nothing; from here on there is one colour per
	// visible chunk.
	Component->DrawDebugPoints = true;
	Tick(Component);
	const TArray<FLinearColor>& Colors = Component->GetDebugPointColors();
	ASSERT_EQ(Colors.Num(), 4);
	// The slice at -X is lowest when the block's nose is up.
	EXPECT_EQ(Colors[0], FLinearColor(0.0f, 0.2f, 0.7f, 0.8f));
	// The slice at +X is highest, about 537.5 against water at 500, so it has the dry colour.
	// Colours are expected in slice order.
	EXPECT_EQ(Colors[3], FLinearColor(0.8f, 0.7f, 0.2f, 0.8f));
}

// A block dropped on calm water settles with its centre of mass where the lift of that one sample
// point carries its weight: 2 x radius x 600 / 1025 into the band that starts one radius down.
TEST_F(BuoyantDestructibleTest, FragmentsOfAFloatingBlockFloatInAWorldRun)
{
	const float Water = 100.0f;
	// The band starts at 110 for the centre of mass and the block sinks 20 x 600 / 1025 = 11.7 cm
	// into it, which gives about 98.3. Mass cancels out, so the same height serves for the block
	// and for each slice.
	const float Rest = Water + 10.0f - 2.0f * 10.0f * 600.0f / 1025.0f;
	SetWaterHeight(Water);
	UBuoyantDestructibleComponent* Component = SpawnBlock(FVector(0.0f, 0.0f, 200.0f));
	// 900 frames are 15 seconds, time for a drop of about 100 cm to damp out.
	for (int32 Frame = 0; Frame < 900; ++Frame)
	{
		World->Tick(LEVELTICK_All, FrameTime);
	}
	EXPECT_NEAR(Whole(Component)->GetCenterOfMass().Z, Rest, 0.5f);
	EXPECT_LT(Whole(Component)->GetLinearVelocity().Size(), 1.0f);

	// The blow throws the slices up and out of the water; they fall back and float again.
	Component->ApplyDamage(10.0f, FVector(0.0f), FVector(0.0f, 0.0f, 1.0f), SliceMass * 400.0f);
	World->Tick(LEVELTICK_All, FrameTime);
	// Keeps the highest centre of mass that any slice reaches in any frame; it does not show that
	// all of them left the water.
	float Highest = 0.0f;
	for (int32 Frame = 0; Frame < 900; ++Frame)
	{
		World->Tick(LEVELTICK_All, FrameTime);
		for (FPhysicsBody* Slice : Chunks(Component))
		{
			Highest = FMath::Max(Highest, Slice->GetCenterOfMass().Z);
		}
	}
	// Without this the test would also pass if the slices had stayed afloat. A 500 kg slice given
	// an impulse of 500 x 400 starts at 400 cm/s, which alone carries it about 82 cm up.
	EXPECT_GT(Highest, Water + 50.0f);
	const TArray<FPhysicsBody*> Slices = Chunks(Component);
	ASSERT_EQ(Slices.Num(), 4);
	for (FPhysicsBody* Slice : Slices)
	{
		EXPECT_NEAR(Slice->GetCenterOfMass().Z, Rest, 0.5f);
		EXPECT_LT(Slice->GetLinearVelocity().Size(), 1.0f);
	}
}

// Levels and Blueprints bind to these names, types and flags.
TEST(BuoyantDestructibleRegistrationTest, ClassesAndPropertiesRegisterAsDeclared)
{
	UClass* Class = UBuoyantDestructibleComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("BuoyantDestructibleComponent")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), UDestructibleComponent::StaticClass());
	EXPECT_TRUE(Class->HasAllClassFlags(
		CLASS_Native | CLASS_RequiredAPI | CLASS_EditInlineNew | CLASS_DefaultToInstanced | CLASS_HasInstancedReference));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_MinimalAPI));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
	TArray<FString> Names;
	TArray<FString> Advanced;
	int32 NumBools = 0;
	// ChildProperties links the properties this class itself declares, in declaration order, so
	// the lists below check order as well as names. Inherited properties do not appear.
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
		// The property name is streamed into the message, since a failure inside the loop would
		// not otherwise say which property it was.
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << *Property->GetName();
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintReadOnly)) << *Property->GetName();
		if (Property->HasAnyPropertyFlags(CPF_AdvancedDisplay))
		{
			Advanced.Add(Property->GetName());
		}
		// CastField gives null for a property of another type, so this counts the bools.
		NumBools += (CastField<FBoolProperty>(Property) != nullptr) ? 1 : 0;
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("OceanManager"), TEXT("ChunkDensity"), TEXT("FluidDensity"), TEXT("FluidLinearDamping"),
		TEXT("FluidAngularDamping"), TEXT("VelocityDamper"), TEXT("ClampMaxVelocity"), TEXT("MaxUnderwaterVelocity"),
		TEXT("TestPointRadius"), TEXT("DrawDebugPoints"), TEXT("EnableWaveForces"), TEXT("WaveForceMultiplier"),
		TEXT("ChunkSleepThreshold"), TEXT("ChunkStabilizationThreshold")}));
	EXPECT_EQ(Advanced, (TArray<FString>{TEXT("OceanManager"), TEXT("VelocityDamper"), TEXT("DrawDebugPoints"), TEXT("EnableWaveForces"),
		TEXT("WaveForceMultiplier")}));
	EXPECT_EQ(NumBools, 3);

	UClass* ActorClass = ABuoyantDestructible::StaticClass();
	EXPECT_EQ(ActorClass->GetName(), FString(TEXT("BuoyantDestructible")));
	EXPECT_EQ(ActorClass->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(ActorClass->GetSuperClass(), AActor::StaticClass());
	EXPECT_TRUE(ActorClass->HasAllClassFlags(CLASS_Native | CLASS_RequiredAPI | CLASS_HasInstancedReference));
	EXPECT_EQ(ActorClass->ClassConfigName, FName(TEXT("Engine")));
	FProperty* Root = ActorClass->ChildProperties;
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetName(), FString(TEXT("BuoyantDestructibleComponent")));
	// No second property: the component reference is the only one the actor class declares.
	EXPECT_EQ(Root->Next, nullptr);
	// The reference is visible but read-only, both in the editor and in Blueprints; the
	// component's own properties remain editable.
	EXPECT_TRUE(Root->HasAllPropertyFlags(CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_InstancedReference));
	FObjectProperty* Reference = CastField<FObjectProperty>(Root);
	ASSERT_NE(Reference, nullptr);
	EXPECT_EQ(Reference->PropertyClass, UBuoyantDestructibleComponent::StaticClass());

	// The actor's default object already holds its component, as the root.
	const ABuoyantDestructible* Defaults = ActorClass->GetDefaultObject<ABuoyantDestructible>();
	// An ASSERT, because the name check below goes through this pointer.
	ASSERT_NE(Defaults->BuoyantDestructibleComponent, nullptr);
	EXPECT_EQ(Defaults->GetRootComponent(), Defaults->BuoyantDestructibleComponent);
	EXPECT_EQ(Defaults->BuoyantDestructibleComponent->GetFName(), FName(TEXT("DestructibleComponent0")));
}
}
