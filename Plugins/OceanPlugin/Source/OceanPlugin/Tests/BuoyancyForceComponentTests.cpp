/*
 * Checks the forces, damping and velocities that a buoyancy force component gives its parent body
 * or, in bone mode, the bone bodies of a skeletal mesh, plus the component's setup and its
 * reflected properties. A fixture builds a small game world with an ocean actor, and the spawn
 * helpers attach a configured component to a box or a skeleton. Most tests then tick the component
 * directly, so the physics step does not run and the applied force can still be read as pending on
 * the body. Where a test needs a second measurement, it ticks the world in between to use up the
 * forces already applied. Water is flat at the ocean root's height unless a test turns the waves
 * on.
 */
#include "BuoyancyForceComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "OceanManager.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/BodySetup.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr float Gravity = 980.0f;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr float BoxMass = 100.0f;
const FName Pelvis(TEXT("Pelvis"));
const FName Spine(TEXT("Spine"));
const FName Head(TEXT("Head"));
const FName Tail(TEXT("Tail")); // a bone without a body

// Reads the force gathered on the body since the last physics step. The body must already have its
// physics state, because the pointer is used unchecked.
FVector PendingForce(const FBodyInstance* Body) { return Body->GetPhysicsBody()->GetPendingForce(); }
FVector PendingTorque(const FBodyInstance* Body) { return Body->GetPhysicsBody()->GetPendingTorque(); }

// Compares each axis with its own non-fatal check, so a failure on X still reports Y and Z. A
// tolerance of zero demands exact equality, which the tests use where no force at all may be
// applied. Failures are reported at these lines, which is why loops add a scoped trace to tell
// their cases apart.
void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Upward force on a body by Archimedes: mass over density is the displaced volume, times the
// default fluid density 1025, times gravity, times the submerged share Weight from 0 to 1. For 100
// kg at density 600 and full submersion this is 100 / 600 * 1025 * 980, about 167417 in kg cm/s².
float Buoyancy(float Mass, float Density, float Weight) { return Mass / Density * 1025.0f * Gravity * Weight; }

// Makes a cube with the given side length in cm. The physics asset matches bodies to bones by
// BoneName, while the static mesh has no bones and passes NAME_None.
UBodySetup* BoxSetup(UObject* Outer, FName BoneName, float Size)
{
	UBodySetup* Setup = NewObject<UBodySetup>(Outer);
	Setup->AggGeom.BoxElems.Add(FKBoxElem(Size, Size, Size));
	Setup->BoneName = BoneName;
	return Setup;
}

class BuoyancyForceComponentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		BoxMesh = NewObject<UStaticMesh>(World);
		BoxMesh->BodySetup = BoxSetup(BoxMesh, NAME_None, 100.0f);
		// Four bones 150 cm apart, three of them with a 50 cm body.
		Skeleton = NewObject<USkeletalMesh>(World);
		// Tail has no body and stands before Head, so bone and body indices part here: Head is
		// bone 3 but body 2. Code that used one index for the other would hit the wrong body. The
		// order must match RefBonePose below.
		Skeleton->BoneNames = {Pelvis, Spine, Tail, Head};
		Skeleton->RefBonePose = {FTransform(FVector(0.0f)), FTransform(FVector(150.0f, 0.0f, 0.0f)), FTransform(FVector(-150.0f, 0.0f, 0.0f)),
			FTransform(FVector(300.0f, 0.0f, 0.0f))};
		Skeleton->PhysicsAsset = NewObject<UPhysicsAsset>(Skeleton);
		for (const FName& Bone : {Pelvis, Spine, Head})
		{
			Skeleton->PhysicsAsset->SkeletalBodySetups.Add(BoxSetup(Skeleton->PhysicsAsset, Bone, 50.0f));
		}
		// The ocean must exist before any component is spawned, since the tests never assign it
		// and expect the component to have found it by itself during initialisation.
		Ocean = World->SpawnActor<AOceanManager>();
		Ocean->SetRootComponent(NewObject<USceneComponent>(Ocean));
		// With waves off the water surface is simply the height of the ocean's root, so submersion
		// can be worked out by hand. Wave tests turn this back on for themselves.
		Ocean->EnableGerstnerWaves = false;
	}

	void TearDown() override { World->DestroyWorld(); }

	void SetWaterHeight(float Height) { Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height)); }

	// An actor whose root is Parent (made by MakeParent) with a buoyancy force component attached to
	// it, set up by Configure before the actor initialises its components.
	UBuoyancyForceComponent* Spawn(const std::function<UPrimitiveComponent*(AActor*)>& MakeParent,
		const std::function<void(UBuoyancyForceComponent&)>& Configure)
	{
		FActorSpawnParameters Parameters;
		// Construction is deferred so that the components can be added and configured first.
		// Settings read during initialisation, such as the tick group or the upright constraint,
		// would otherwise come too late.
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		UPrimitiveComponent* Parent = MakeParent(Actor);
		Actor->SetRootComponent(Parent);
		Actor->AddInstanceComponent(Parent);
		UBuoyancyForceComponent* Force =
			NewObject<UBuoyancyForceComponent>(Actor, UBuoyancyForceComponent::StaticClass(), FName(TEXT("BuoyancyForce")));
		// Attachment comes before Configure, so that a test's Configure can reach the parent
		// through GetAttachParent and change it before its body is created.
		Force->SetupAttachment(Parent);
		Configure(*Force);
		Actor->AddInstanceComponent(Force);
		World->FinishSpawningActor(Actor);
		return Force;
	}

	UBuoyancyForceComponent* SpawnBox(const FVector& Location, const std::function<void(UBuoyancyForceComponent&)>& Configure, bool bSimulate = true)
	{
		return Spawn(
			[&](AActor* Actor) {
				UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")));
				Mesh->SetStaticMesh(BoxMesh);
				Mesh->RelativeLocation = Location;
				Mesh->BodyInstance.bSimulatePhysics = bSimulate;
				// The override fixes the mass at 100 kg instead of letting it follow from the
				// cube's volume. Zero damping on the body means that any damping read later comes
				// from the component, unless a test sets its own base value.
				Mesh->BodyInstance.bOverrideMass = true;
				Mesh->BodyInstance.MassInKgOverride = BoxMass;
				Mesh->BodyInstance.LinearDamping = 0.0f;
				Mesh->BodyInstance.AngularDamping = 0.0f;
				return Mesh;
			},
			Configure);
	}

	// Bone masses 10, 20 and 30 kg (Pelvis, Spine, Head).
	UBuoyancyForceComponent* SpawnSkeleton(const FVector& Location, const std::function<void(UBuoyancyForceComponent&)>& Configure)
	{
		UBuoyancyForceComponent* Force = Spawn(
			[&](AActor* Actor) {
				USkeletalMeshComponent* Mesh =
					NewObject<USkeletalMeshComponent>(Actor, USkeletalMeshComponent::StaticClass(), FName(TEXT("Skeleton")));
				Mesh->SetSkeletalMesh(Skeleton);
				Mesh->RelativeLocation = Location;
				Mesh->BodyInstance.bSimulatePhysics = true;
				Mesh->BodyInstance.LinearDamping = 0.0f;
				Mesh->BodyInstance.AngularDamping = 0.0f;
				return Mesh;
			},
			Configure);
		// Bone masses are set after Spawn returns, because the bodies they apply to are created
		// when the actor finishes spawning. Together they weigh 60 kg, the figure the whole-mesh
		// test relies on.
		USkeletalMeshComponent* Mesh = SkeletalParent(Force);
		Mesh->SetMassOverrideInKg(Pelvis, 10.0f);
		Mesh->SetMassOverrideInKg(Spine, 20.0f);
		Mesh->SetMassOverrideInKg(Head, 30.0f);
		return Force;
	}

	static UPrimitiveComponent* Parent(UBuoyancyForceComponent* Force) { return Cast<UPrimitiveComponent>(Force->GetAttachParent()); }
	// Gives null for a box parent, and Bone dereferences the result, so Bone is meant for
	// components made by SpawnSkeleton.
	static USkeletalMeshComponent* SkeletalParent(UBuoyancyForceComponent* Force) { return Cast<USkeletalMeshComponent>(Force->GetAttachParent()); }
	static FBodyInstance* Bone(UBuoyancyForceComponent* Force, FName BoneName) { return SkeletalParent(Force)->GetBodyInstance(BoneName, false); }
	// Calls the component's tick directly, outside the world's tick. No physics step follows, so
	// positions stay put and applied forces remain pending. It also reaches an inactive component,
	// which then has to refuse the work itself.
	static void Tick(UBuoyancyForceComponent* Force) { Force->TickComponent(FrameTime, LEVELTICK_All, &Force->PrimaryComponentTick); }

	UWorld* World = nullptr;
	UStaticMesh* BoxMesh = nullptr;
	USkeletalMesh* Skeleton = nullptr;
	AOceanManager* Ocean = nullptr;
};

TEST_F(BuoyancyForceComponentTest, DefaultsInitialisationAndTickGroup)
{
	// A negative radius is turned into its absolute value during initialisation: -12 is read back
	// as 12 below.
	UBuoyancyForceComponent* Force = SpawnBox(FVector(0.0f), [](UBuoyancyForceComponent& F) { F.TestPointRadius = -12.0f; });
	EXPECT_EQ(Force->TickGroup, TG_PrePhysics);
	EXPECT_EQ(Force->PrimaryComponentTick.TickGroup, TG_PrePhysics);
	EXPECT_TRUE(Force->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Force->bAutoActivate);
	EXPECT_TRUE(Force->IsActive());
	EXPECT_FALSE(Force->ApplyForceToBones || Force->SnapToSurfaceIfNoPhysics || Force->TwoGerstnerIterations);
	EXPECT_EQ(Force->MeshDensity, 600.0f);
	EXPECT_EQ(Force->FluidDensity, 1025.0f);
	EXPECT_EQ(Force->OceanManager, Ocean);
	EXPECT_EQ(Force->TestPointRadius, 12.0f);

	// A group set on the instance before it joins the world (as a level does) is the one it ticks in.
	UBuoyancyForceComponent* Late = SpawnBox(FVector(0.0f), [](UBuoyancyForceComponent& F) { F.TickGroup = TG_PostPhysics; });
	EXPECT_EQ(Late->PrimaryComponentTick.TickGroup, TG_PostPhysics);
}

TEST_F(BuoyancyForceComponentTest, PointModeBuoyancyAndDampingOnTheParent)
{
	UBuoyancyForceComponent* Force = SpawnBox(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyForceComponent& F) {
		F.TestPoints = {FVector(0.0f, 0.0f, -50.0f), FVector(0.0f, 0.0f, 50.0f)};
		// Overrides go by point index, so density 300 belongs to the low point and the high point
		// keeps the component's own density.
		F.PointDensityOverride = {300.0f};
		F.FluidLinearDamping = 2.0f;
	});
	UPrimitiveComponent* Box = Parent(Force);
	SetWaterHeight(950.0f); // the low point is half under, the high one dry
	const FVector Velocity(10.0f, 0.0f, -40.0f);
	Box->SetPhysicsLinearVelocity(Velocity);
	Tick(Force);
	const float Weight = 0.5f;
	// Buoyancy is shared over both points, dry ones included: 100 / 300 * 1025 * 980 * 0.5 / 2 is
	// about 83708. The velocity term is not divided by the point count; it gives -10 * 0.1 * 100 *
	// 0.5 = -50 on X and +200 on Z, each against the motion.
	const FVector Expected(-Velocity.X * 0.1f * BoxMass * Weight, 0.0f,
		Buoyancy(BoxMass, 300.0f, Weight) / 2.0f - Velocity.Z * 0.1f * BoxMass * Weight);
	ExpectVectorNear(PendingForce(Box->GetBodyInstance()), Expected, 0.5f);
	// The fluid damping of 2 is scaled by one half. Averaging the submerged shares of the two
	// points, 0.5 and 0, would give 0.25 and a result of 0.5 instead of 1.
	EXPECT_FLOAT_EQ(Box->GetLinearDamping(), 0.5f * 2.0f);
}

TEST_F(BuoyancyForceComponentTest, ParentWithoutGravityDoesNotFloatAndGetsItsOwnDampingBack)
{
	UBuoyancyForceComponent* Force = SpawnBox(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyForceComponent& F) {
		F.TestPoints = {FVector(0.0f)};
		Cast<UPrimitiveComponent>(F.GetAttachParent())->BodyInstance.LinearDamping = 0.25f;
	});
	UPrimitiveComponent* Box = Parent(Force);
	Tick(Force);
	// The component adds to the body's own damping and does not replace it: 0.25 plus the default
	// fluid damping of 1 at full submersion.
	EXPECT_FLOAT_EQ(Box->GetLinearDamping(), 1.25f);
	Box->SetEnableGravity(false);
	// The step uses up the buoyancy from the first tick. Without it that force would still be
	// pending and the exact zero check below would fail.
	World->Tick(LEVELTICK_All, FrameTime);
	Tick(Force);
	ExpectVectorNear(PendingForce(Box->GetBodyInstance()), FVector(0.0f), 0.0f);
	EXPECT_FLOAT_EQ(Box->GetLinearDamping(), 0.25f);
}

TEST_F(BuoyancyForceComponentTest, PointModeWavePushGrowsWithTheHorizontalDisplacement)
{
	Ocean->EnableGerstnerWaves = true;
	Ocean->GlobalWaveDirection = FVector2D(0.0f, 1.0f);
	UBuoyancyForceComponent* Force = SpawnBox(FVector(130.0f, -70.0f, -400.0f), [](UBuoyancyForceComponent& F) {
		// Two points at the same spot must yield the same total as one. The expected force holds a
		// single push and a single full buoyancy, so a sum without division by the point count
		// would come out doubled.
		F.TestPoints = {FVector(0.0f), FVector(0.0f)};
		F.EnableWaveForces = true;
		F.WaveForceMultiplier = 3.0f;
		F.VelocityDamper = FVector(0.0f);
	});
	UPrimitiveComponent* Box = Parent(Force);
	const FVector Wave = Ocean->GetWaveHeightValue(Box->GetComponentLocation(), World, false, false);
	// Guards against an empty test: with no displacement the expected push would be zero. Above 1
	// cm it is at least 3 * 100 * 1 = 300, far beyond the tolerance of 1.
	ASSERT_GT(FVector2D(Wave.X, Wave.Y).Size(), 1.0f);
	Tick(Force);
	const float Push = 3.0f * BoxMass * FVector2D(Wave.X, Wave.Y).Size();
	ExpectVectorNear(PendingForce(Box->GetBodyInstance()), FVector(0.0f, Push, Buoyancy(BoxMass, 600.0f, 1.0f)), 1.0f);

	// Beyond the ocean's distance check there is no horizontal displacement, so no push.
	Ocean->DistanceCheck = 100.0f;
	World->Tick(LEVELTICK_All, FrameTime);
	Box->SetPhysicsLinearVelocity(FVector(0.0f));
	Tick(Force);
	ExpectVectorNear(PendingForce(Box->GetBodyInstance()), FVector(0.0f, 0.0f, Buoyancy(BoxMass, 600.0f, 1.0f)), 1.0f);
}

TEST_F(BuoyancyForceComponentTest, TwoPassQueriesDecideTheWaterHeight)
{
	Ocean->EnableGerstnerWaves = true;
	const FVector Where(0.0f, 0.0f, 0.0f);
	const float TwoPass = Ocean->GetWaveHeightValue(Where, World, true, true).Z;
	const float OnePass = Ocean->GetWaveHeightValue(Where, World, true, false).Z;
	// The two heights must differ clearly for the cases to be told apart. A gap of 5 cm over a 200
	// cm point diameter shifts the submerged share by 0.025, which is over 4000 in force against a
	// tolerance of 2.
	ASSERT_GT(FMath::Abs(TwoPass - OnePass), 5.0f);
	// The point sits at the two-pass water height: half submerged by that measure.
	for (const bool bTwoPasses : {true, false})
	{
		SCOPED_TRACE(bTwoPasses);
		UBuoyancyForceComponent* Force = SpawnBox(FVector(Where.X, Where.Y, TwoPass), [bTwoPasses](UBuoyancyForceComponent& F) {
			F.TestPoints = {FVector(0.0f)};
			F.TwoGerstnerIterations = bTwoPasses;
			F.TestPointRadius = 100.0f;
		});
		Tick(Force);
		const float Water = bTwoPasses ? TwoPass : OnePass;
		// Submerged share is the water's height above the bottom of the point sphere, divided by
		// its diameter. The two-pass case gives 100 / 200 = 0.5; a one-pass height 20 cm lower
		// would give 80 / 200 = 0.4.
		const float Weight = (Water - (TwoPass - 100.0f)) / 200.0f;
		EXPECT_NEAR(PendingForce(Parent(Force)->GetBodyInstance()).Z, Buoyancy(BoxMass, 600.0f, Weight), 2.0f);
		Force->GetOwner()->Destroy();
	}
}

TEST_F(BuoyancyForceComponentTest, NonSimulatingParentIsSnappedOnlyWhenAsked)
{
	SetWaterHeight(42.0f);
	for (const bool bSnap : {false, true})
	{
		SCOPED_TRACE(bSnap);
		UBuoyancyForceComponent* Force = SpawnBox(FVector(10.0f, 20.0f, 300.0f), [bSnap](UBuoyancyForceComponent& F) {
			F.TestPoints = {FVector(0.0f)};
			F.SnapToSurfaceIfNoPhysics = bSnap;
		}, false);
		Tick(Force);
		// Snapping moves only the height, to the water at 42. X and Y stay as spawned, and without
		// the flag the parent does not move at all.
		ExpectVectorNear(Parent(Force)->GetComponentLocation(), FVector(10.0f, 20.0f, bSnap ? 42.0f : 300.0f), 0.001f);
		Force->GetOwner()->Destroy();
	}
}

TEST_F(BuoyancyForceComponentTest, InactiveComponentAppliesNothingAndLeavesTheLastDamping)
{
	UBuoyancyForceComponent* Force = SpawnBox(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyForceComponent& F) { F.TestPoints = {FVector(0.0f)}; });
	UPrimitiveComponent* Box = Parent(Force);
	Tick(Force);
	EXPECT_FLOAT_EQ(Box->GetLinearDamping(), 1.0f);
	World->Tick(LEVELTICK_All, FrameTime);
	Force->ToggleActive();
	// Dropping the water makes a wrongly running tick visible: it would lower the damping from 1
	// to 0. The value therefore has to stay at 1 while inactive and fall to 0 on the first tick
	// after reactivation.
	SetWaterHeight(-5000.0f);
	Tick(Force);
	ExpectVectorNear(PendingForce(Box->GetBodyInstance()), FVector(0.0f), 0.0f);
	EXPECT_FLOAT_EQ(Box->GetLinearDamping(), 1.0f);
	Force->ToggleActive();
	Tick(Force);
	EXPECT_FLOAT_EQ(Box->GetLinearDamping(), 0.0f);
}

// The constraint is there without any tick, so it is created while the actor finishes spawning. It
// is attached to the parent and also has the parent as its outer.
TEST_F(BuoyancyForceComponentTest, StayUprightConstraintBelongsToTheParent)
{
	UBuoyancyForceComponent* Force = SpawnBox(FVector(5.0f, 6.0f, 7.0f), [](UBuoyancyForceComponent& F) {
		F.EnableStayUprightConstraint = true;
		F.StayUprightStiffness = 90.0f;
	});
	UPrimitiveComponent* Box = Parent(Force);
	UPhysicsConstraintComponent* Constraint = nullptr;
	for (USceneComponent* Child : Box->GetAttachChildren())
	{
		Constraint = Constraint ? Constraint : Cast<UPhysicsConstraintComponent>(Child);
	}
	ASSERT_NE(Constraint, nullptr);
	EXPECT_EQ(Constraint->GetOuter(), Box);
	EXPECT_TRUE(Constraint->IsBound());
	ExpectVectorNear(Constraint->GetComponentLocation(), FVector(5.0f, 6.0f, 7.0f), 0.01f);
	// Swing2 and twist are locked and only Swing1 stays free, so the body can turn about one axis
	// but not tip over.
	EXPECT_EQ(Constraint->ConstraintInstance.Swing2Motion, ACM_Locked);
	EXPECT_EQ(Constraint->ConstraintInstance.TwistMotion, ACM_Locked);
	EXPECT_EQ(Constraint->ConstraintInstance.Swing1Motion, ACM_Free);
	EXPECT_EQ(Constraint->ConstraintInstance.SwingDrive.Stiffness, 90.0f);
}

TEST_F(BuoyancyForceComponentTest, BoneModePushesEachBoneBodyAtItsCentreWithItsOwnMass)
{
	UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyForceComponent& F) {
		F.ApplyForceToBones = true;
		F.DrawDebugPoints = true;
	});
	SetWaterHeight(1000.0f); // every bone half submerged
	Tick(Force);
	const float Masses[] = {10.0f, 20.0f, 30.0f};
	const FName Bones[] = {Pelvis, Spine, Head};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		SCOPED_TRACE(Index);
		// Each force follows the bone's own mass: 10 / 600 * 1025 * 980 * 0.5 is about 8371 for
		// Pelvis, with twice and three times that for Spine and Head. Zero torque shows that the
		// force acts at the centre of mass, since an offset would turn the body.
		ExpectVectorNear(PendingForce(Bone(Force, Bones[Index])), FVector(0.0f, 0.0f, Buoyancy(Masses[Index], 600.0f, 0.5f)), 0.5f);
		ExpectVectorNear(PendingTorque(Bone(Force, Bones[Index])), FVector(0.0f), 0.01f);
	}
	// The bone without a body is skipped: three colours for four bones.
	EXPECT_EQ(Force->GetDebugPointColors().Num(), 3);
	// Bone mode leaves the parent's damping alone.
	EXPECT_FLOAT_EQ(SkeletalParent(Force)->GetLinearDamping(), 0.0f);
}

// Gravity is judged for each body, not for the mesh as a whole: switching it off for Spine leaves
// Pelvis and Head floating.
TEST_F(BuoyancyForceComponentTest, BoneWithoutGravityIsSkipped)
{
	UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyForceComponent& F) { F.ApplyForceToBones = true; });
	Bone(Force, Spine)->SetEnableGravity(false);
	Tick(Force);
	ExpectVectorNear(PendingForce(Bone(Force, Spine)), FVector(0.0f), 0.0f);
	EXPECT_GT(PendingForce(Bone(Force, Pelvis)).Z, 0.0f);
	EXPECT_GT(PendingForce(Bone(Force, Head)).Z, 0.0f);
}

TEST_F(BuoyancyForceComponentTest, BoneOverridesLastEntryWinsWithAnAbsoluteRadius)
{
	// The two Spine entries are far enough apart to show which one was used. The last gives 20 /
	// 400 * 1025 * 980 * 0.625, about 31391, while the first would be fully under water and give
	// about 200900.
	UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyForceComponent& F) {
		F.ApplyForceToBones = true;
		FStructBoneOverride First;
		First.BoneName = Spine;
		First.Density = 100.0f;
		First.TestRadius = 5.0f;
		FStructBoneOverride Last;
		Last.BoneName = Spine;
		Last.Density = 400.0f;
		Last.TestRadius = -40.0f;
		FStructBoneOverride Other;
		Other.BoneName = FName(TEXT("Spine"), 2); // the same text with another number is another name
		Other.Density = 1.0f;
		F.BoneOverride = {First, Last, Other};
	});
	SetWaterHeight(1010.0f);
	Tick(Force);
	// Spine: radius 40, wet line at 960, water 50 above it: w = 50 / 80.
	EXPECT_NEAR(PendingForce(Bone(Force, Spine)).Z, Buoyancy(20.0f, 400.0f, 50.0f / 80.0f), 0.5f);
	// The others keep the component's density and radius: w = 20 / 20.
	EXPECT_NEAR(PendingForce(Bone(Force, Head)).Z, Buoyancy(30.0f, 600.0f, 1.0f), 0.5f);
}

TEST_F(BuoyancyForceComponentTest, BoneVelocitiesAreDampedPerTick)
{
	// One row holds the two damping inputs and the share of linear and angular velocity left after
	// a single tick. The linear loss is a tenth of the damping, so 3 keeps 0.7. The angular loss
	// carries a further factor of pi / 180, so 100 keeps about 0.825. Negative damping counts as
	// none.
	struct FCase
	{
		float FluidLinearDamping;
		float FluidAngularDamping;
		float LinearKept;
		float AngularKept;
	};
	const FCase Cases[] = {
		{1.0f, 1.0f, 0.9f, 1.0f - 0.1f * 0.017453292f},
		{3.0f, 100.0f, 0.7f, 1.0f - 10.0f * 0.017453292f},
		// Above 10 the share would reverse the velocity (and above 20 grow it): it stops at all of it.
		{30.0f, 0.0f, 0.0f, 1.0f},
		{-5.0f, -5.0f, 1.0f, 1.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.FluidLinearDamping);
		UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, -1000.0f), [&Case](UBuoyancyForceComponent& F) {
			F.ApplyForceToBones = true;
			F.FluidLinearDamping = Case.FluidLinearDamping;
			F.FluidAngularDamping = Case.FluidAngularDamping;
			F.VelocityDamper = FVector(0.0f);
		});
		FBodyInstance* Head_ = Bone(Force, Head);
		const FVector Velocity(100.0f, -50.0f, 20.0f);
		const FVector Spin(1.0f, 2.0f, -3.0f);
		// The false argument replaces the current velocity instead of adding to it, so the kept
		// share can be checked against a known start.
		Head_->SetLinearVelocity(Velocity, false);
		Head_->SetAngularVelocityInRadians(Spin, false);
		Tick(Force);
		ExpectVectorNear(Head_->GetUnrealWorldVelocity(), Velocity * Case.LinearKept, 0.01f);
		ExpectVectorNear(Head_->GetUnrealWorldAngularVelocityInRadians(), Spin * Case.AngularKept, 1e-4f);
		// The damping force still opposes nothing here (no velocity damper), so only buoyancy is pending.
		ExpectVectorNear(PendingForce(Head_), FVector(0.0f, 0.0f, Buoyancy(30.0f, 600.0f, 1.0f)), 0.5f);
		Force->GetOwner()->Destroy();
	}
}

TEST_F(BuoyancyForceComponentTest, BoneForceDampsAndPushesWithTheBoneVelocity)
{
	Ocean->GlobalWaveDirection = FVector2D(1.0f, 0.0f);
	UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, 1000.0f), [](UBuoyancyForceComponent& F) {
		F.ApplyForceToBones = true;
		F.EnableWaveForces = true;
		F.ClampMaxVelocity = true;
		F.MaxUnderwaterVelocity = 50.0f;
	});
	SetWaterHeight(1000.0f); // w = 0.5
	FBodyInstance* Pelvis_ = Bone(Force, Pelvis);
	const FVector Velocity(0.0f, 40.0f, 100.0f);
	Pelvis_->SetLinearVelocity(Velocity, false);
	Tick(Force);
	const float Mass = 10.0f;
	const float Weight = 0.5f;
	// The push grows with the dry share of the bone and with its upward speed of 100: 2 * 10 * 0.5
	// * 100 = 1000 along the wave direction. A fully submerged bone would get none.
	const float Push = 2.0f * Mass * (1.0f - Weight) * 100.0f;
	// The damping terms use the velocity from before the tick, 40 on Y and 100 on Z, although the
	// tick itself also slows and caps the bone. They come to -20 and -50, so the forces must be
	// worked out from the unchanged velocity.
	const FVector Expected(Push, -Velocity.Y * 0.1f * Mass * Weight, Buoyancy(Mass, 600.0f, Weight) - Velocity.Z * 0.1f * Mass * Weight);
	ExpectVectorNear(PendingForce(Pelvis_), Expected, 0.5f);
	// Damped by 10 % to 97.5 cm/s, then capped to 50.
	EXPECT_NEAR(Pelvis_->GetUnrealWorldVelocity().Size(), 50.0f, 0.01f);
}

// Without bone mode the mesh is treated like any other parent: one body takes the buoyancy of all
// 60 kg, about 100450, and the parent's linear damping is changed, which bone mode does not do.
TEST_F(BuoyancyForceComponentTest, SkeletalParentWithoutBoneModeUsesTestPoints)
{
	UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, -1000.0f), [](UBuoyancyForceComponent& F) { F.TestPoints = {FVector(0.0f)}; });
	Tick(Force);
	USkeletalMeshComponent* Mesh = SkeletalParent(Force);
	// The whole mesh's mass, on the component's own (first) body.
	EXPECT_NEAR(PendingForce(Mesh->GetBodyInstance()).Z, Buoyancy(60.0f, 600.0f, 1.0f), 0.5f);
	ExpectVectorNear(PendingForce(Bone(Force, Head)), FVector(0.0f), 0.0f);
	EXPECT_FLOAT_EQ(Mesh->GetLinearDamping(), 1.0f);
}

TEST_F(BuoyancyForceComponentTest, SkeletonFloatsByItsBonesInAWorldRun)
{
	SetWaterHeight(0.0f);
	UBuoyancyForceComponent* Force = SpawnSkeleton(FVector(0.0f, 0.0f, 200.0f), [](UBuoyancyForceComponent& F) {
		F.ApplyForceToBones = true;
		F.TestPointRadius = 25.0f;
	});
	// Runs ten simulated seconds with the world ticking the component itself, so tick
	// registration, force and physics step are tested together. That leaves time to fall from 200
	// cm and come to rest.
	for (int32 Frame = 0; Frame < 600; ++Frame)
	{
		World->Tick(LEVELTICK_All, FrameTime);
	}
	// Each bone rests where its weight share w = 600 / 1025 is under water: 25 - 50 w below the surface
	// line through its centre.
	const float Expected = -(50.0f * 600.0f / 1025.0f - 25.0f);
	const FName Bones[] = {Pelvis, Spine, Head};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		SCOPED_TRACE(Index);
		const FName BoneName = Bones[Index];
		EXPECT_NEAR(Bone(Force, BoneName)->GetUnrealWorldTransform().GetLocation().Z, Expected, 1.0f);
		EXPECT_LT(Bone(Force, BoneName)->GetUnrealWorldVelocity().Size(), 1.0f);
	}
}

// Needs no world, as it reads only the class's reflection data. The property list is compared in
// order, so adding, removing, renaming or moving a property requires the same change here.
TEST(BuoyancyForceComponentRegistrationTest, ClassAndPropertiesRegisterInDeclarationOrder)
{
	UClass* Class = UBuoyancyForceComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("BuoyancyForceComponent")));
	EXPECT_EQ(Class->GetSuperClass(), USceneComponent::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_MinimalAPI));
	TArray<FString> Names;
	int32 NumBools = 0;
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
		// Each property must be both editable and visible to Blueprints; having just one of the
		// two flags fails.
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
		NumBools += (CastField<FBoolProperty>(Property) != nullptr) ? 1 : 0;
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("OceanManager"), TEXT("MeshDensity"), TEXT("FluidDensity"), TEXT("FluidLinearDamping"),
		TEXT("FluidAngularDamping"), TEXT("VelocityDamper"), TEXT("ClampMaxVelocity"), TEXT("MaxUnderwaterVelocity"),
		TEXT("TestPointRadius"), TEXT("TestPoints"), TEXT("ApplyForceToBones"), TEXT("SnapToSurfaceIfNoPhysics"),
		TEXT("TwoGerstnerIterations"), TEXT("PointDensityOverride"), TEXT("BoneOverride"), TEXT("DrawDebugPoints"),
		TEXT("EnableStayUprightConstraint"), TEXT("StayUprightStiffness"), TEXT("StayUprightDamping"),
		TEXT("StayUprightDesiredRotation"), TEXT("EnableWaveForces"), TEXT("WaveForceMultiplier"), TEXT("TickGroup")}));
	EXPECT_EQ(NumBools, 7);
	// The tick group is expected to be stored as a byte property, which is how a byte-sized enum
	// value is reflected.
	EXPECT_TRUE(CastField<FByteProperty>(Class->FindPropertyByName(FName(TEXT("TickGroup")))) != nullptr);
	EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("BoneOverride")))->HasAllPropertyFlags(CPF_AdvancedDisplay));
}
}
