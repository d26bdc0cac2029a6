#include "BuoyancyComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "OceanManager.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/BodySetup.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr float Gravity = 980.0f;
constexpr float CrateMass = 100.0f;
constexpr float CrateSize = 100.0f;
constexpr float FrameTime = 1.0f / 60.0f;

// The eight corners of a crate, in its own space.
TArray<FVector> CornerPoints(float Half)
{
	TArray<FVector> Points;
	for (float Z : {-Half, Half})
	{
		for (float Y : {-Half, Half})
		{
			for (float X : {-Half, Half})
			{
				Points.Add(FVector(X, Y, Z));
			}
		}
	}
	return Points;
}

// The force and torque (about the centre of mass) that the body will feel in the coming step: what
// the components pushed into it since the last step.
FVector PendingForce(UPrimitiveComponent* Body)
{
	return Body->BodyInstance.GetPhysicsBody()->GetPendingForce();
}

FVector PendingTorque(UPrimitiveComponent* Body)
{
	return Body->BodyInstance.GetPhysicsBody()->GetPendingTorque();
}

void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// One submerged test point's buoyancy, written out from the model with every factor named.
float ExpectedBuoyancy(float Mass, float Density, float NumPoints, float Weight)
{
	return Gravity * (Mass / Density * 1025.0f) * (1.0f / NumPoints) * Weight;
}

class BuoyancyComponentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		BoxMesh = NewObject<UStaticMesh>(World);
		UBodySetup* Setup = NewObject<UBodySetup>(BoxMesh);
		Setup->AggGeom.BoxElems.Add(FKBoxElem(CrateSize, CrateSize, CrateSize));
		BoxMesh->BodySetup = Setup;
		Ocean = SpawnFlatOcean(0.0f);
	}

	void TearDown() override { World->DestroyWorld(); }

	// Flat water at Height: no waves, so the water height is the ocean's own height everywhere.
	AOceanManager* SpawnFlatOcean(float Height)
	{
		AOceanManager* NewOcean = World->SpawnActor<AOceanManager>();
		NewOcean->SetRootComponent(NewObject<USceneComponent>(NewOcean));
		NewOcean->SetActorLocation(FVector(0.0f, 0.0f, Height));
		NewOcean->EnableGerstnerWaves = false;
		return NewOcean;
	}

	void SetWaterHeight(float Height) { Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height)); }

	// A 1 m crate of CrateMass kg at Location with a buoyancy component set up by Configure before the
	// actor initialises its components, the way a level sets properties.
	UBuoyancyComponent* SpawnCrate(const FVector& Location, const std::function<void(UBuoyancyComponent&)>& Configure,
		bool bSimulate = true, const FRotator& Rotation = FRotator(0.0f, 0.0f, 0.0f))
	{
		FActorSpawnParameters Parameters;
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")));
		Mesh->SetStaticMesh(BoxMesh);
		Mesh->RelativeLocation = Location;
		Mesh->RelativeRotation = Rotation;
		Mesh->BodyInstance.bSimulatePhysics = bSimulate;
		Mesh->BodyInstance.bOverrideMass = true;
		Mesh->BodyInstance.MassInKgOverride = CrateMass;
		// No damping of its own, so the fluid's shows plainly.
		Mesh->BodyInstance.LinearDamping = 0.0f;
		Mesh->BodyInstance.AngularDamping = 0.0f;
		Actor->SetRootComponent(Mesh);
		Actor->AddInstanceComponent(Mesh);
		UBuoyancyComponent* Buoyancy = NewObject<UBuoyancyComponent>(Actor, UBuoyancyComponent::StaticClass(), FName(TEXT("Buoyancy")));
		Configure(*Buoyancy);
		Actor->AddInstanceComponent(Buoyancy);
		World->FinishSpawningActor(Actor);
		return Buoyancy;
	}

	static void Tick(UBuoyancyComponent* Buoyancy) { Buoyancy->TickComponent(FrameTime, LEVELTICK_All, &Buoyancy->PrimaryComponentTick); }

	UWorld* World = nullptr;
	UStaticMesh* BoxMesh = nullptr;
	AOceanManager* Ocean = nullptr;
};

TEST_F(BuoyancyComponentTest, DefaultsAndInitialisation)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 0.0f), [](UBuoyancyComponent& B) { B.TestPointRadius = -15.0f; });
	EXPECT_EQ(Buoyancy->MeshDensity, 600.0f);
	EXPECT_EQ(Buoyancy->FluidDensity, 1025.0f);
	EXPECT_EQ(Buoyancy->VelocityDamper, FVector(0.1f, 0.1f, 0.1f));
	EXPECT_EQ(Buoyancy->MaxUnderwaterVelocity, 1000.0f);
	EXPECT_EQ(Buoyancy->StayUprightStiffness, 50.0f);
	EXPECT_EQ(Buoyancy->StayUprightDamping, 5.0f);
	EXPECT_EQ(Buoyancy->WaveForceMultiplier, 2.0f);
	EXPECT_FALSE(Buoyancy->ClampMaxVelocity || Buoyancy->DrawDebugPoints || Buoyancy->EnableStayUprightConstraint || Buoyancy->EnableWaveForces);
	EXPECT_EQ(Buoyancy->PrimaryComponentTick.TickGroup, TG_PrePhysics);
	// Initialisation found the ocean, took the root as the body and made the radius positive.
	EXPECT_EQ(Buoyancy->OceanManager, Ocean);
	EXPECT_EQ(Buoyancy->UpdatedPrimitive, Buoyancy->GetOwner()->GetRootComponent());
	EXPECT_EQ(Buoyancy->TestPointRadius, 15.0f);
	EXPECT_EQ(Buoyancy->GetStayUprightConstraint(), nullptr);
}

TEST_F(BuoyancyComponentTest, OceanSetBeforeInitialisationIsKept)
{
	AOceanManager* Second = SpawnFlatOcean(-500.0f);
	UBuoyancyComponent* Found = SpawnCrate(FVector(0.0f), [](UBuoyancyComponent&) {});
	UBuoyancyComponent* Kept = SpawnCrate(FVector(0.0f), [Second](UBuoyancyComponent& B) { B.OceanManager = Second; });
	EXPECT_EQ(Found->OceanManager, Ocean);
	EXPECT_EQ(Kept->OceanManager, Second);
}

// One test point at the body's centre of mass, so the whole force is the point's and no torque.
TEST_F(BuoyancyComponentTest, SubmersionRunsFromTheWetLineOverTwiceTheRadius)
{
	struct FCase
	{
		float WaterAbovePoint;
		float Weight; // 0: dry, no force at all
	};
	const FCase Cases[] = {
		{-10.0f, 0.0f},  // the water at the wet line itself counts as dry
		{-11.0f, 0.0f},
		{-9.0f, 0.05f},  // just wet
		{0.0f, 0.5f},    // up to the point itself
		{5.0f, 0.75f},
		{10.0f, 1.0f},   // 2 x radius above the wet line: fully submerged
		{400.0f, 1.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.WaterAbovePoint);
		UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyComponent& B) { B.TestPoints = {FVector(0.0f)}; });
		SetWaterHeight(1000.0f + Case.WaterAbovePoint);
		Tick(Buoyancy);
		ExpectVectorNear(PendingForce(Buoyancy->UpdatedPrimitive), FVector(0.0f, 0.0f, ExpectedBuoyancy(CrateMass, 600.0f, 1.0f, Case.Weight)), 0.5f);
		ExpectVectorNear(PendingTorque(Buoyancy->UpdatedPrimitive), FVector(0.0f), 1.0f);
		// The share of submerged points raises the damping: 1 point of 1 when wet.
		EXPECT_FLOAT_EQ(Buoyancy->UpdatedPrimitive->GetLinearDamping(), Case.Weight > 0.0f ? 1.0f : 0.0f);
		Buoyancy->GetOwner()->Destroy();
	}
}

TEST_F(BuoyancyComponentTest, FullySubmergedCrateIsPushedUpBy1025Over600OfItsWeight)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(300.0f, -200.0f, -1000.0f), [](UBuoyancyComponent& B) { B.TestPoints = CornerPoints(50.0f); });
	Tick(Buoyancy);
	const FVector Force = PendingForce(Buoyancy->UpdatedPrimitive);
	ExpectVectorNear(Force, FVector(0.0f, 0.0f, CrateMass * Gravity * 1025.0f / 600.0f), 1.0f);
	// Symmetric points: the sum acts through the centre.
	ExpectVectorNear(PendingTorque(Buoyancy->UpdatedPrimitive), FVector(0.0f), 10.0f);
}

TEST_F(BuoyancyComponentTest, DensityOverridesApplyByIndexAndShortListsFallBack)
{
	// Two points on the X axis: a lighter left one and a default right one, so the difference shows as
	// a torque about Y.
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyComponent& B) {
		B.TestPoints = {FVector(-50.0f, 0.0f, 0.0f), FVector(50.0f, 0.0f, 0.0f)};
		B.PointDensityOverride = {300.0f};
	});
	Tick(Buoyancy);
	const float Left = ExpectedBuoyancy(CrateMass, 300.0f, 2.0f, 1.0f);
	const float Right = ExpectedBuoyancy(CrateMass, 600.0f, 2.0f, 1.0f);
	ExpectVectorNear(PendingForce(Buoyancy->UpdatedPrimitive), FVector(0.0f, 0.0f, Left + Right), 1.0f);
	// Torque r x F about the centre: (-50, 0, 0) x (0, 0, Left) + (50, 0, 0) x (0, 0, Right).
	ExpectVectorNear(PendingTorque(Buoyancy->UpdatedPrimitive), FVector(0.0f, 50.0f * Left - 50.0f * Right, 0.0f), 50.0f);

	// Entries past the points are ignored.
	Buoyancy->PointDensityOverride = {600.0f, 600.0f, 1.0f};
	World->Tick(LEVELTICK_All, FrameTime);
	Buoyancy->UpdatedPrimitive->SetPhysicsLinearVelocity(FVector(0.0f));
	Buoyancy->UpdatedPrimitive->SetPhysicsAngularVelocityInRadians(FVector(0.0f));
	Tick(Buoyancy);
	EXPECT_NEAR(PendingForce(Buoyancy->UpdatedPrimitive).Z, 2.0f * Right, 1.0f);
}

TEST_F(BuoyancyComponentTest, ZeroDensityGivesNoBuoyancyInsteadOfAnInfiniteForce)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyComponent& B) {
		B.TestPoints = {FVector(0.0f), FVector(0.0f)};
		B.PointDensityOverride = {0.0f};
	});
	Tick(Buoyancy);
	const FVector Force = PendingForce(Buoyancy->UpdatedPrimitive);
	EXPECT_TRUE(FMath::IsFinite(Force.Z));
	EXPECT_NEAR(Force.Z, ExpectedBuoyancy(CrateMass, 600.0f, 2.0f, 1.0f), 0.5f);
	EXPECT_FLOAT_EQ(Buoyancy->UpdatedPrimitive->GetLinearDamping(), 1.0f);
}

TEST_F(BuoyancyComponentTest, DampingOpposesThePointVelocityPerAxisUndividedByThePointCount)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyComponent& B) {
		B.TestPoints = {FVector(0.0f), FVector(0.0f)};
		B.VelocityDamper = FVector(0.1f, 0.2f, 0.3f);
	});
	SetWaterHeight(1000.0f); // both points half submerged
	const FVector Velocity(100.0f, -200.0f, 50.0f);
	Buoyancy->UpdatedPrimitive->SetPhysicsLinearVelocity(Velocity);
	Tick(Buoyancy);
	const float Weight = 0.5f;
	const FVector DampingPerPoint(-Velocity.X * 0.1f * CrateMass * Weight, -Velocity.Y * 0.2f * CrateMass * Weight,
		-Velocity.Z * 0.3f * CrateMass * Weight);
	const FVector Buoyant(0.0f, 0.0f, 2.0f * ExpectedBuoyancy(CrateMass, 600.0f, 2.0f, Weight));
	ExpectVectorNear(PendingForce(Buoyancy->UpdatedPrimitive), Buoyant + 2.0f * DampingPerPoint, 1.0f);
}

TEST_F(BuoyancyComponentTest, DampingUsesTheVelocityAtThePointIncludingSpin)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyComponent& B) { B.TestPoints = {FVector(50.0f, 0.0f, 0.0f)}; });
	// Spinning about Z at 2 rad/s: the point at +X moves along +Y at 100 cm/s.
	Buoyancy->UpdatedPrimitive->SetPhysicsAngularVelocityInRadians(FVector(0.0f, 0.0f, 2.0f));
	Tick(Buoyancy);
	const FVector Force = PendingForce(Buoyancy->UpdatedPrimitive);
	EXPECT_NEAR(Force.X, 0.0f, 0.5f);
	EXPECT_NEAR(Force.Y, -100.0f * 0.1f * CrateMass, 1.0f);
}

TEST_F(BuoyancyComponentTest, WavePushFollowsTheOceanDirectionForRisingPartlyWetPoints)
{
	struct FCase
	{
		float WaterAbovePoint;
		float VerticalVelocity;
		float ExpectedPush; // (1 - w) x clamp(vz, -20, 150)
	};
	const FCase Cases[] = {
		{0.0f, 100.0f, 0.5f * 100.0f},
		{0.0f, 400.0f, 0.5f * 150.0f},  // rising fast: capped at 150
		{0.0f, -300.0f, 0.5f * -20.0f}, // sinking: capped at -20
		{-5.0f, 0.0f, 0.0f},            // still water
		{10.0f, 100.0f, 0.0f},          // fully submerged
	};
	Ocean->GlobalWaveDirection = FVector2D(0.6f, -0.8f);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.VerticalVelocity);
		UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyComponent& B) {
			B.TestPoints = {FVector(0.0f), FVector(0.0f)};
			B.EnableWaveForces = true;
			B.WaveForceMultiplier = 3.0f;
			B.VelocityDamper = FVector(0.0f); // leave the push alone in X and Y
		});
		SetWaterHeight(1000.0f + Case.WaterAbovePoint);
		Buoyancy->UpdatedPrimitive->SetPhysicsLinearVelocity(FVector(0.0f, 0.0f, Case.VerticalVelocity));
		Tick(Buoyancy);
		const float PerPoint = CrateMass * Case.ExpectedPush * 3.0f / 2.0f;
		const FVector Force = PendingForce(Buoyancy->UpdatedPrimitive);
		EXPECT_NEAR(Force.X, 2.0f * 0.6f * PerPoint, 0.5f);
		EXPECT_NEAR(Force.Y, 2.0f * -0.8f * PerPoint, 0.5f);
		const float Weight = FMath::Clamp((Case.WaterAbovePoint + 10.0f) / 20.0f, 0.0f, 1.0f);
		EXPECT_NEAR(Force.Z, 2.0f * ExpectedBuoyancy(CrateMass, 600.0f, 2.0f, Weight), 0.5f);
		Buoyancy->GetOwner()->Destroy();
	}
}

TEST_F(BuoyancyComponentTest, SpeedIsCappedOnlyWhileAPointIsSubmerged)
{
	for (const bool bSubmerged : {true, false})
	{
		SCOPED_TRACE(bSubmerged);
		UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyComponent& B) {
			B.TestPoints = {FVector(0.0f, 0.0f, -50.0f), FVector(0.0f, 0.0f, 50.0f)};
			B.ClampMaxVelocity = true;
			B.MaxUnderwaterVelocity = 500.0f;
		});
		SetWaterHeight(bSubmerged ? 1000.0f : 0.0f);
		const FVector Velocity(1200.0f, 0.0f, -1600.0f);
		Buoyancy->UpdatedPrimitive->SetPhysicsLinearVelocity(Velocity);
		Tick(Buoyancy);
		const FVector After = Buoyancy->UpdatedPrimitive->GetPhysicsLinearVelocity();
		ExpectVectorNear(After, bSubmerged ? Velocity.GetSafeNormal() * 500.0f : Velocity, 0.01f);
		Buoyancy->GetOwner()->Destroy();
	}
}

TEST_F(BuoyancyComponentTest, DampingFollowsTheSubmergedShareAndReturnsToTheBodysOwn)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyComponent& B) {
		B.TestPoints = {FVector(0.0f, 0.0f, -50.0f), FVector(0.0f, 0.0f, -50.0f), FVector(0.0f, 0.0f, -50.0f), FVector(0.0f, 0.0f, 50.0f)};
		B.FluidLinearDamping = 2.0f;
		B.FluidAngularDamping = 4.0f;
		UPrimitiveComponent* Body = Cast<UPrimitiveComponent>(B.GetOwner()->GetRootComponent());
		Body->BodyInstance.LinearDamping = 0.3f;
		Body->BodyInstance.AngularDamping = 0.2f;
	});
	UPrimitiveComponent* Body = Buoyancy->UpdatedPrimitive;
	SetWaterHeight(1000.0f); // the three low points are under, the high one is dry
	Tick(Buoyancy);
	EXPECT_FLOAT_EQ(Body->GetLinearDamping(), 3.0f / 4.0f * 2.0f + 0.3f);
	EXPECT_FLOAT_EQ(Body->GetAngularDamping(), 3.0f / 4.0f * 4.0f + 0.2f);
	SetWaterHeight(0.0f);
	Tick(Buoyancy);
	EXPECT_FLOAT_EQ(Body->GetLinearDamping(), 0.3f);
	EXPECT_FLOAT_EQ(Body->GetAngularDamping(), 0.2f);
}

TEST_F(BuoyancyComponentTest, ZeroGravityAtInitialisationMeasuresSubmersionAtThePoint)
{
	World->GetWorldSettings()->WorldGravityZ = 0.0f;
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyComponent& B) { B.TestPoints = {FVector(0.0f)}; });
	World->GetWorldSettings()->WorldGravityZ = -Gravity;
	// 5 below the point: wet with a radius below it, dry when measured at the point.
	SetWaterHeight(995.0f);
	Tick(Buoyancy);
	EXPECT_FLOAT_EQ(Buoyancy->UpdatedPrimitive->GetLinearDamping(), 0.0f);
	ExpectVectorNear(PendingForce(Buoyancy->UpdatedPrimitive), FVector(0.0f), 0.01f);
	// 5 above it: wet, a quarter of the radius deep counted from the point.
	SetWaterHeight(1005.0f);
	Tick(Buoyancy);
	EXPECT_FLOAT_EQ(Buoyancy->UpdatedPrimitive->GetLinearDamping(), 1.0f);
	EXPECT_NEAR(PendingForce(Buoyancy->UpdatedPrimitive).Z, ExpectedBuoyancy(CrateMass, 600.0f, 1.0f, 0.25f), 0.5f);
}

TEST_F(BuoyancyComponentTest, BodyWithoutPhysicsIsSetOntoTheSurface)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(120.0f, -80.0f, 700.0f), [](UBuoyancyComponent& B) { B.TestPoints = CornerPoints(50.0f); }, false);
	SetWaterHeight(35.0f);
	Tick(Buoyancy);
	ExpectVectorNear(Buoyancy->UpdatedComponent->GetComponentLocation(), FVector(120.0f, -80.0f, 35.0f), 0.001f);
	EXPECT_FLOAT_EQ(Buoyancy->UpdatedPrimitive->GetLinearDamping(), 0.0f);
}

TEST_F(BuoyancyComponentTest, NothingHappensWithoutAnOceanOrTestPoints)
{
	UBuoyancyComponent* NoOcean = SpawnCrate(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyComponent& B) { B.TestPoints = {FVector(0.0f)}; });
	NoOcean->OceanManager = nullptr;
	Tick(NoOcean);
	ExpectVectorNear(PendingForce(NoOcean->UpdatedPrimitive), FVector(0.0f), 0.0f);
	EXPECT_FLOAT_EQ(NoOcean->UpdatedPrimitive->GetLinearDamping(), 0.0f);

	UBuoyancyComponent* NoPoints = SpawnCrate(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyComponent&) {});
	NoPoints->UpdatedPrimitive->SetLinearDamping(0.7f);
	Tick(NoPoints);
	ExpectVectorNear(PendingForce(NoPoints->UpdatedPrimitive), FVector(0.0f), 0.0f);
	EXPECT_FLOAT_EQ(NoPoints->UpdatedPrimitive->GetLinearDamping(), 0.7f);
}

TEST_F(BuoyancyComponentTest, DebugColoursMarkDryAndSubmergedPoints)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(0.0f, 0.0f, 0.0f), [](UBuoyancyComponent& B) {
		B.TestPoints = {FVector(0.0f, 0.0f, -50.0f), FVector(0.0f, 0.0f, 50.0f)};
		B.DrawDebugPoints = true;
	});
	Tick(Buoyancy);
	ASSERT_EQ(Buoyancy->GetDebugPointColors().Num(), 2);
	EXPECT_EQ(Buoyancy->GetDebugPointColors()[0], FLinearColor(0.0f, 0.2f, 0.7f, 0.8f));
	EXPECT_EQ(Buoyancy->GetDebugPointColors()[1], FLinearColor(0.8f, 0.7f, 0.2f, 0.8f));
}

TEST_F(BuoyancyComponentTest, StayUprightConstraintIsMadeAtInitialisationAndRefreshedOnTheFirstSimulatingTick)
{
	UBuoyancyComponent* Buoyancy = SpawnCrate(FVector(50.0f, 60.0f, 70.0f), [](UBuoyancyComponent& B) {
		B.TestPoints = {FVector(0.0f)};
		B.EnableStayUprightConstraint = true;
		B.StayUprightStiffness = 80.0f;
		B.StayUprightDamping = 7.0f;
		B.StayUprightDesiredRotation = FRotator(0.0f, 30.0f, 0.0f);
	}, true, FRotator(10.0f, 20.0f, 5.0f));
	UPhysicsConstraintComponent* Constraint = Buoyancy->GetStayUprightConstraint();
	ASSERT_NE(Constraint, nullptr);
	EXPECT_EQ(Constraint->GetOuter(), Buoyancy->UpdatedPrimitive);
	EXPECT_EQ(Constraint->GetAttachParent(), Buoyancy->UpdatedComponent);
	ExpectVectorNear(Constraint->GetComponentLocation(), FVector(50.0f, 60.0f, 70.0f), 0.01f);
	EXPECT_TRUE(Constraint->IsBound());

	const FConstraintInstance& Instance = Constraint->ConstraintInstance;
	EXPECT_EQ(Instance.XMotion, LCM_Free);
	EXPECT_EQ(Instance.YMotion, LCM_Free);
	EXPECT_EQ(Instance.ZMotion, LCM_Free);
	EXPECT_EQ(Instance.Swing1Motion, ACM_Free);
	EXPECT_EQ(Instance.Swing2Motion, ACM_Locked);
	EXPECT_EQ(Instance.TwistMotion, ACM_Locked);
	EXPECT_EQ(Instance.Swing2LimitDegrees, 0.0f);
	EXPECT_EQ(Instance.TwistLimitDegrees, 0.0f);
	EXPECT_EQ(Instance.GetAngularDriveMode(), EAngularDriveMode::TwistAndSwing);
	EXPECT_TRUE(Instance.TwistDrive.bEnablePositionDrive);
	EXPECT_TRUE(Instance.SwingDrive.bEnablePositionDrive);
	for (const FConstraintDrive* Drive : {&Instance.TwistDrive, &Instance.SwingDrive, &Instance.SlerpDrive})
	{
		EXPECT_EQ(Drive->Stiffness, 80.0f);
		EXPECT_EQ(Drive->Damping, 7.0f);
		EXPECT_EQ(Drive->MaxForce, 0.0f);
	}
	EXPECT_NEAR(Instance.AngularRotationOffset.Pitch, -10.0f, 1e-3f);
	EXPECT_NEAR(Instance.AngularRotationOffset.Yaw, 10.0f, 1e-3f);
	EXPECT_NEAR(Instance.AngularRotationOffset.Roll, -5.0f, 1e-3f);

	// The body turned before it first simulated: the offset is taken again from its rotation then,
	// on the same constraint.
	Buoyancy->UpdatedPrimitive->SetWorldRotation(FRotator(0.0f, 45.0f, 0.0f), false, nullptr, ETeleportType::TeleportPhysics);
	Tick(Buoyancy);
	EXPECT_EQ(Buoyancy->GetStayUprightConstraint(), Constraint);
	EXPECT_TRUE(Constraint->IsBound());
	EXPECT_NEAR(Constraint->ConstraintInstance.AngularRotationOffset.Pitch, 0.0f, 1e-3f);
	EXPECT_NEAR(Constraint->ConstraintInstance.AngularRotationOffset.Yaw, -15.0f, 1e-3f);
	EXPECT_NEAR(Constraint->ConstraintInstance.AngularRotationOffset.Roll, 0.0f, 1e-3f);

	// Only the first simulating tick refreshes.
	Buoyancy->UpdatedPrimitive->SetWorldRotation(FRotator(0.0f, 90.0f, 0.0f), false, nullptr, ETeleportType::TeleportPhysics);
	Tick(Buoyancy);
	EXPECT_NEAR(Constraint->ConstraintInstance.AngularRotationOffset.Yaw, -15.0f, 1e-3f);
}

TEST_F(BuoyancyComponentTest, StayUprightConstraintWaitsForABodyToOwnIt)
{
	// The owner's root is a plain scene component: there is no body to own or hold a constraint.
	FActorSpawnParameters Parameters;
	Parameters.bDeferConstruction = true;
	AActor* Actor = World->SpawnActor<AActor>(Parameters);
	USceneComponent* Root = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), FName(TEXT("Root")));
	Actor->SetRootComponent(Root);
	Actor->AddInstanceComponent(Root);
	UBuoyancyComponent* Buoyancy = NewObject<UBuoyancyComponent>(Actor, UBuoyancyComponent::StaticClass(), FName(TEXT("Buoyancy")));
	Buoyancy->EnableStayUprightConstraint = true;
	Buoyancy->TestPoints = {FVector(0.0f)};
	Actor->AddInstanceComponent(Buoyancy);
	World->FinishSpawningActor(Actor);
	EXPECT_EQ(Buoyancy->UpdatedComponent, Root);
	EXPECT_EQ(Buoyancy->UpdatedPrimitive, nullptr);
	EXPECT_EQ(Buoyancy->GetStayUprightConstraint(), nullptr);
	Tick(Buoyancy);
	ExpectVectorNear(Root->GetComponentLocation(), FVector(0.0f), 0.0f);
}

// A whole world run: the components tick before physics and the physics step integrates their
// forces, frame after frame.
class BuoyancyWorldRunTest : public BuoyancyComponentTest
{
protected:
	struct FRunStats
	{
		float MaxHorizontalDistance = 0.0f;
		float MaxTiltDegrees = 0.0f;
		float EarlyPeakVerticalSpeed = 0.0f;
		float LatePeakVerticalSpeed = 0.0f;
		float MaxDepthBelowWater = -1e9f;
		float MinDepthBelowWater = 1e9f;
	};

	// Runs Seconds of frames; statistics are gathered after the first SettleSeconds.
	FRunStats Run(UBuoyancyComponent* Buoyancy, float Seconds, float SettleSeconds)
	{
		FRunStats Stats;
		UPrimitiveComponent* Body = Buoyancy->UpdatedPrimitive;
		const FVector Start = Body->GetComponentLocation();
		const int32 Frames = int32(Seconds / FrameTime);
		const int32 SettleFrames = int32(SettleSeconds / FrameTime);
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			World->Tick(LEVELTICK_All, FrameTime);
			if (Frame < SettleFrames)
			{
				continue;
			}
			const FVector Location = Body->GetComponentLocation();
			Stats.MaxHorizontalDistance = FMath::Max(Stats.MaxHorizontalDistance, FVector(Location.X - Start.X, Location.Y - Start.Y, 0.0f).Size());
			const float UpZ = FMath::Clamp(Body->GetUpVector().Z, -1.0f, 1.0f);
			Stats.MaxTiltDegrees = FMath::Max(Stats.MaxTiltDegrees, FMath::RadiansToDegrees(FMath::Acos(UpZ)));
			const float Speed = FMath::Abs(Body->GetPhysicsLinearVelocity().Z);
			float& Peak = Frame < (Frames + SettleFrames) / 2 ? Stats.EarlyPeakVerticalSpeed : Stats.LatePeakVerticalSpeed;
			Peak = FMath::Max(Peak, Speed);
			const float Depth = Ocean->GetWaveHeightValue(Location, nullptr, true, false).Z - Location.Z;
			Stats.MaxDepthBelowWater = FMath::Max(Stats.MaxDepthBelowWater, Depth);
			Stats.MinDepthBelowWater = FMath::Min(Stats.MinDepthBelowWater, Depth);
		}
		return Stats;
	}

	// A crate sampled at four points round its middle, each reaching half the crate's height up and
	// down: it floats level with its centre a little under the water and follows the wave slopes.
	UBuoyancyComponent* SpawnFloatingCrate(const FVector& Location, bool bStayUpright = false)
	{
		return SpawnCrate(Location, [bStayUpright](UBuoyancyComponent& B) {
			B.TestPoints = {FVector(-50.0f, -50.0f, 0.0f), FVector(50.0f, -50.0f, 0.0f), FVector(-50.0f, 50.0f, 0.0f), FVector(50.0f, 50.0f, 0.0f)};
			B.TestPointRadius = 50.0f;
			B.EnableStayUprightConstraint = bStayUpright;
		});
	}
};

// Where the floating crate's summed point forces carry its weight: every point at weight
// w = 600 / 1025, which is 2 x radius x w above the wet line one radius below the centre.
constexpr float FloatingCrateDepth = 2.0f * 50.0f * 600.0f / 1025.0f - 50.0f;

TEST_F(BuoyancyWorldRunTest, CrateDroppedOnCalmWaterSettlesWhereItsPointForcesCarryItsWeight)
{
	Ocean->EnableGerstnerWaves = true;
	Ocean->GlobalWaveAmplitude = 0.0f;
	SetWaterHeight(100.0f);
	UBuoyancyComponent* Buoyancy = SpawnFloatingCrate(FVector(0.0f, 0.0f, 400.0f));
	const FRunStats Stats = Run(Buoyancy, 20.0f, 15.0f);
	UPrimitiveComponent* Body = Buoyancy->UpdatedPrimitive;
	const float Depth = 100.0f - Body->GetComponentLocation().Z;
	EXPECT_NEAR(Depth, FloatingCrateDepth, 0.5f);
	EXPECT_LT(Body->GetPhysicsLinearVelocity().Size(), 0.5f);
	EXPECT_LT(Body->GetPhysicsAngularVelocityInRadians().Size(), 0.01f);
	EXPECT_LT(Stats.MaxHorizontalDistance, 1.0f);
	EXPECT_LT(Stats.MaxTiltDegrees, 0.5f);
	// At rest only buoyancy acts, and it carries exactly the weight.
	World->Tick(LEVELTICK_All, FrameTime);
	Tick(Buoyancy);
	EXPECT_NEAR(PendingForce(Body).Z, CrateMass * Gravity, CrateMass * Gravity * 0.01f);
}

TEST_F(BuoyancyWorldRunTest, CrateOnTheDefaultWavesBobsWithoutDriftingOrGainingEnergy)
{
	Ocean->EnableGerstnerWaves = true;
	UBuoyancyComponent* Buoyancy = SpawnFloatingCrate(FVector(0.0f, 0.0f, 0.0f));
	const FRunStats Stats = Run(Buoyancy, 60.0f, 5.0f);
	EXPECT_LT(Stats.MaxHorizontalDistance, 20.0f);
	// It rides the water instead of leaving it or sinking.
	EXPECT_GT(Stats.MinDepthBelowWater, -60.0f);
	EXPECT_LT(Stats.MaxDepthBelowWater, 80.0f);
	// It does move with the waves, and no faster later than earlier.
	EXPECT_GT(Stats.EarlyPeakVerticalSpeed, 100.0f);
	EXPECT_LT(Stats.LatePeakVerticalSpeed, 1.1f * Stats.EarlyPeakVerticalSpeed);
}

TEST_F(BuoyancyWorldRunTest, StayUprightConstraintKeepsTheCrateLevelOnTheWaves)
{
	Ocean->EnableGerstnerWaves = true;
	UBuoyancyComponent* Free = SpawnFloatingCrate(FVector(0.0f, 0.0f, 0.0f));
	const FRunStats FreeStats = Run(Free, 20.0f, 2.0f);
	Free->GetOwner()->Destroy();
	UBuoyancyComponent* Upright = SpawnFloatingCrate(FVector(0.0f, 0.0f, 0.0f), true);
	const FRunStats UprightStats = Run(Upright, 20.0f, 2.0f);
	EXPECT_GT(FreeStats.MaxTiltDegrees, 10.0f);
	EXPECT_LT(UprightStats.MaxTiltDegrees, 1.0f);
	EXPECT_LT(UprightStats.MaxHorizontalDistance, 20.0f);
	EXPECT_GT(UprightStats.EarlyPeakVerticalSpeed, 100.0f);
}

// Levels and Blueprints bind to these names, types and flags.
TEST(BuoyancyComponentRegistrationTest, ClassAndPropertiesRegisterInDeclarationOrder)
{
	UClass* Class = UBuoyancyComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("BuoyancyComponent")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), UMovementComponent::StaticClass());
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
	TArray<FString> Names;
	int32 NumBools = 0;
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
		NumBools += (CastField<FBoolProperty>(Property) != nullptr) ? 1 : 0;
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("OceanManager"), TEXT("MeshDensity"), TEXT("FluidDensity"), TEXT("FluidLinearDamping"),
		TEXT("FluidAngularDamping"), TEXT("VelocityDamper"), TEXT("ClampMaxVelocity"), TEXT("MaxUnderwaterVelocity"),
		TEXT("TestPointRadius"), TEXT("TestPoints"), TEXT("PointDensityOverride"), TEXT("DrawDebugPoints"),
		TEXT("EnableStayUprightConstraint"), TEXT("StayUprightStiffness"), TEXT("StayUprightDamping"),
		TEXT("StayUprightDesiredRotation"), TEXT("EnableWaveForces"), TEXT("WaveForceMultiplier")}));
	EXPECT_EQ(NumBools, 4);
	EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("OceanManager")))->HasAllPropertyFlags(CPF_AdvancedDisplay));
	EXPECT_FALSE(Class->FindPropertyByName(FName(TEXT("MeshDensity")))->HasAnyPropertyFlags(CPF_AdvancedDisplay));
}
}
