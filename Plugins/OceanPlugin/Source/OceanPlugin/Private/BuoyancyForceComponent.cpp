/*
 * Floats the primitive it is attached to by adding buoyancy, damping and wave forces while that
 * primitive simulates physics. InitializeComponent finds the ocean manager and stores the parent's
 * own damping, which has to be read before a tick raises it. A tick then takes one path: snap a
 * parent without physics to the surface if asked, treat the physics bodies of a skeletal parent
 * one by one, or sample TestPoints on the parent as a single body. The wet depth, drag and gravity
 * sign come from static helpers of UBuoyancyComponent.
 */
#include "BuoyancyForceComponent.h"

#include "BuoyancyComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/PhysicsVolume.h"
#include "OceanManager.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

namespace
{
// Share of a bone's velocity taken off per tick, per unit of fluid damping. Angular damping is given
// per degree, so its share is scaled down to radians.
constexpr float BoneLinearDampingShare = 0.1f;
// With a fluid damping of 1 a bone loses 0.1 of its linear velocity per tick, but only about
// 0.0017 of its angular velocity.
constexpr float BoneAngularDampingShare = 0.1f * 0.017453292f;

// A share above 1 would reverse the velocity (and above 2 grow it every tick), a negative one would
// grow it: the bone is never given back more than it had.
float ClampedDampingShare(float FluidDamping, float ShareFactor)
{
	// The linear share reaches its cap at a fluid damping of 10 (10 * 0.1 = 1), which stops the
	// bone outright; larger values change nothing more.
	return FMath::Clamp(FluidDamping * ShareFactor, 0.0f, 1.0f);
}
}

UBuoyancyForceComponent::UBuoyancyForceComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, OceanManager(nullptr)
	, MeshDensity(600.0f)
	, FluidDensity(1025.0f)
	, FluidLinearDamping(1.0f)
	, FluidAngularDamping(1.0f)
	, VelocityDamper(0.1f, 0.1f, 0.1f)
	, ClampMaxVelocity(false)
	, MaxUnderwaterVelocity(1000.0f)
	, TestPointRadius(10.0f)
	, ApplyForceToBones(false)
	, SnapToSurfaceIfNoPhysics(false)
	, TwoGerstnerIterations(false)
	, DrawDebugPoints(false)
	, EnableStayUprightConstraint(false)
	, StayUprightStiffness(50.0f)
	, StayUprightDamping(5.0f)
	, StayUprightDesiredRotation(0.0f, 0.0f, 0.0f)
	, EnableWaveForces(false)
	, WaveForceMultiplier(2.0f)
	, TickGroup(TG_PrePhysics)
	, CachedWorld(nullptr)
	, BaseLinearDamping(0.0f)
	, BaseAngularDamping(0.0f)
{
	PrimaryComponentTick.bCanEverTick = true;
	// Members are initialized before this body runs, so TickGroup already holds its default here.
	PrimaryComponentTick.TickGroup = TickGroup;
	bAutoActivate = true;
	// The engine calls InitializeComponent only with this flag set; without it no ocean manager
	// would be searched for and the base damping would stay 0.
	bWantsInitializeComponent = true;
}

void UBuoyancyForceComponent::RegisterComponentTickFunctions(bool bRegister)
{
	// A tick group set on the instance (a level, a Blueprint default) counts as well as the
	// constructor's: it is taken whenever the tick joins the world.
	if (bRegister)
	{
		PrimaryComponentTick.TickGroup = TickGroup;
	}
	// Comes after the assignment above because the base class registers the tick function with the
	// group it holds at that moment.
	Super::RegisterComponentTickFunctions(bRegister);
}

void UBuoyancyForceComponent::InitializeComponent()
{
	Super::InitializeComponent();
	CachedWorld = GetWorld();

	// A manager assigned beforehand wins; the search is only the fallback.
	if (!OceanManager)
	{
		OceanManager = UBuoyancyComponent::FindOceanManager(CachedWorld);
	}
	// The side of the wet line comes from the gravity sign alone, so a negative radius must not
	// flip it.
	TestPointRadius = FMath::Abs(TestPointRadius);

	if (UPrimitiveComponent* Parent = Cast<UPrimitiveComponent>(GetAttachParent()))
	{
		SetupStayUprightConstraint(Parent);
		// This is the undisturbed damping that UpdateParentDamping adds to. Read after a tick, it
		// would already contain the fluid's share.
		BaseLinearDamping = Parent->GetLinearDamping();
		BaseAngularDamping = Parent->GetAngularDamping();
	}
}

void UBuoyancyForceComponent::SetupStayUprightConstraint(UPrimitiveComponent* Parent)
{
	if (!EnableStayUprightConstraint)
	{
		return;
	}
	// The parent owns the constraint (its outer, and its attach child), so none is kept here.
	UPhysicsConstraintComponent* Constraint = NewObject<UPhysicsConstraintComponent>(Parent);
	if (Constraint)
	{
		UBuoyancyComponent::SetupStayUprightConstraintOn(
			*Constraint, *Parent, *Parent, StayUprightStiffness, StayUprightDamping, StayUprightDesiredRotation);
	}
}

void UBuoyancyForceComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	// Looked up anew each tick, so a detached or replaced parent is never reached through a stale
	// pointer.
	UPrimitiveComponent* Parent = Cast<UPrimitiveComponent>(GetAttachParent());
	if (!IsActive() || !Parent || !IsValid(OceanManager))
	{
		return;
	}
	if (!Parent->IsSimulatingPhysics())
	{
		if (SnapToSurfaceIfNoPhysics)
		{
			SnapToSurface(Parent);
		}
		return;
	}

	const APhysicsVolume* Volume = Parent->GetPhysicsVolume();
	// Without a volume gravity counts as 0: the wet line then lies at the point itself and the
	// lift is 0.
	const float GravityZ = Volume ? Volume->GetGravityZ() : 0.0f;

	USkeletalMeshComponent* SkeletalParent = Cast<USkeletalMeshComponent>(Parent);
	if (SkeletalParent && ApplyForceToBones)
	{
		ApplyBoneForces(SkeletalParent, GravityZ);
		// Bones get their damping directly in ApplyBoneForce, so the parent's damping settings are
		// left alone on this path.
		return;
	}
	ApplyPointForces(Parent, GravityZ);
}

void UBuoyancyForceComponent::SnapToSurface(UPrimitiveComponent* Parent)
{
	const FVector Location = Parent->GetComponentLocation();
	const float WaterHeight = OceanManager->GetWaveHeightValue(Location, CachedWorld, true, TwoGerstnerIterations).Z;
	Parent->SetWorldLocation(FVector(Location.X, Location.Y, WaterHeight));
}

// Treats the parent as one body and gives each test point an equal 1/NumPoints share of lift and
// wave push. The drag is not divided, so adding points strengthens it. Forces act at the points,
// so uneven immersion also turns the body.
void UBuoyancyForceComponent::ApplyPointForces(UPrimitiveComponent* Parent, float GravityZ)
{
	const float NumPoints = float(TestPoints.Num());
	if (NumPoints < 1.0f)
	{
		return;
	}

	DebugPointColors.Reset();
	const FTransform& ParentToWorld = Parent->GetComponentTransform();
	// With downward gravity the line lies one radius below the point. For a radius of 10, water
	// level with the point is 10 above the line, giving a weight of 10 / 20 = 0.5.
	const float WetLineOffset = UBuoyancyComponent::GravitySign(GravityZ) * TestPointRadius;
	const bool bGravityEnabled = Parent->IsGravityEnabled();
	const float Mass = Parent->GetMass();
	int32 NumSubmerged = 0;
	for (int32 PointIndex = 0; float(PointIndex) < NumPoints; ++PointIndex)
	{
		const FVector PointLocation = ParentToWorld.TransformPosition(TestPoints[PointIndex]);
		// The third argument is false only with wave forces on, the one case in which Wave.X and
		// Wave.Y are read below.
		const FVector Wave = OceanManager->GetWaveHeightValue(PointLocation, CachedWorld, !EnableWaveForces, TwoGerstnerIterations);
		const float WetLine = PointLocation.Z + WetLineOffset;
		// A body that gravity does not pull does not float either.
		const bool bSubmerged = Wave.Z > WetLine && bGravityEnabled;
		if (DrawDebugPoints)
		{
			DebugPointColors.Add(UBuoyancyComponent::DebugPointColor(bSubmerged));
		}
		if (!bSubmerged)
		{
			continue;
		}
		++NumSubmerged;

		const float Weight = UBuoyancyComponent::SubmergedWeight(Wave.Z - WetLine, TestPointRadius);
		const float Density = PointIndex < PointDensityOverride.Num() ? PointDensityOverride[PointIndex] : MeshDensity;
		FVector Buoyancy(0.0f);
		if (Density != 0.0f)
		{
			// Mass / Density is the displaced volume. With density 600 in fluid 1025, all points
			// fully wet lift 1025 / 600 = 1.71 times the body's weight, so it settles where the
			// weights average about 0.59.
			Buoyancy.Z = Mass * (-1.0f / Density) * FluidDensity * GravityZ * (1.0f / NumPoints) * Weight;
		}
		const FVector PointVelocity = UBuoyancyComponent::BodyVelocityAtPoint(*Parent, PointLocation);
		const FVector Damping = UBuoyancyComponent::DampingForce(PointVelocity, VelocityDamper, Mass, Weight);
		FVector WavePush(0.0f);
		if (EnableWaveForces)
		{
			// The push grows with the length of the horizontal wave offset, unlike the bone path,
			// which uses the vertical velocity.
			const float Push = (1.0f / NumPoints) * WaveForceMultiplier * Mass * FMath::Sqrt(Wave.X * Wave.X + Wave.Y * Wave.Y);
			const FVector2D& Direction = OceanManager->GlobalWaveDirection;
			WavePush = FVector(Push * Direction.X, Push * Direction.Y, 0.0f);
		}
		Parent->AddForceAtLocation(Buoyancy + Damping + WavePush, PointLocation);
	}

	// Limits the speed the body has now; the forces added above are integrated later, by the
	// physics step.
	if (ClampMaxVelocity && NumSubmerged > 0)
	{
		const FVector Velocity = Parent->GetPhysicsLinearVelocity();
		if (Velocity.Size() > MaxUnderwaterVelocity)
		{
			Parent->SetPhysicsLinearVelocity(Velocity.GetSafeNormal() * MaxUnderwaterVelocity);
		}
	}
	UpdateParentDamping(Parent, NumPoints, NumSubmerged);
}

// Sets the damping from the stored base rather than from the current value, so it cannot build up
// over ticks. With 2 of 4 points wet, fluid damping 1 and base 0.01 the result is 0.25 * 1 * 2 +
// 0.01 = 0.51; with none wet it is the base again.
void UBuoyancyForceComponent::UpdateParentDamping(UPrimitiveComponent* Parent, float NumPoints, int32 NumSubmerged)
{
	const float SubmergedShare = 1.0f / NumPoints;
	Parent->SetLinearDamping(SubmergedShare * FluidLinearDamping * float(NumSubmerged) + BaseLinearDamping);
	Parent->SetAngularDamping(SubmergedShare * FluidAngularDamping * float(NumSubmerged) + BaseAngularDamping);
}

void UBuoyancyForceComponent::ApplyBoneForces(USkeletalMeshComponent* Parent, float GravityZ)
{
	DebugPointColors.Reset();
	const int32 NumBones = Parent->GetNumBones();
	for (int32 BoneIndex = 0; BoneIndex < NumBones; ++BoneIndex)
	{
		const FName BoneName = Parent->GetBoneName(BoneIndex);
		FBodyInstance* Body = Parent->GetBodyInstance(BoneName, false);
		// Bones without a valid body of their own are passed over and add no debug colour, so
		// DebugPointColors does not line up with bone indices.
		if (!Body || !Body->IsValidBodyInstance() || !Body->bEnableGravity)
		{
			continue;
		}
		ApplyBoneForce(Parent, BoneName, *Body, GravityZ);
	}
}

void UBuoyancyForceComponent::ApplyBoneForce(USkeletalMeshComponent* Parent, FName BoneName, FBodyInstance& Body, float GravityZ)
{
	const FVector Location = Body.GetUnrealWorldTransform().GetLocation();
	const float WaterHeight = OceanManager->GetWaveHeightValue(Location, CachedWorld, true, TwoGerstnerIterations).Z;

	float Radius = FMath::Abs(TestPointRadius);
	float Density = MeshDensity;
	// The loop runs to the end, so the last entry naming this bone wins if there are several.
	for (const FStructBoneOverride& Override : BoneOverride)
	{
		if (Override.BoneName == BoneName)
		{
			Radius = FMath::Abs(Override.TestRadius);
			Density = Override.Density;
		}
	}
	const float WetLine = Location.Z + UBuoyancyComponent::GravitySign(GravityZ) * Radius;
	const bool bSubmerged = WaterHeight > WetLine;
	if (DrawDebugPoints)
	{
		DebugPointColors.Add(UBuoyancyComponent::DebugPointColor(bSubmerged));
	}
	if (!bSubmerged)
	{
		return;
	}

	const float Weight = UBuoyancyComponent::SubmergedWeight(WaterHeight - WetLine, Radius);
	const float Mass = Parent->GetBoneMass(BoneName);
	const FVector Velocity = Body.GetUnrealWorldVelocity();
	FVector Buoyancy(0.0f);
	if (Density != 0.0f)
	{
		// No division by a point count here: each bone body carries its own full lift.
		Buoyancy.Z = (-1.0f / Density) * Mass * FluidDensity * GravityZ * Weight;
	}
	const FVector Damping = UBuoyancyComponent::DampingForce(Velocity, VelocityDamper, Mass, Weight);
	FVector WavePush(0.0f);
	if (EnableWaveForces)
	{
		const float Push = UBuoyancyComponent::WavePushAmount(Weight, Velocity.Z);
		const FVector2D& Direction = OceanManager->GlobalWaveDirection;
		WavePush = WaveForceMultiplier * FVector(Direction.X * Mass * Push, Direction.Y * Mass * Push, 0.0f);
	}
	Body.AddForce(Buoyancy + Damping + WavePush, true, false);

	const float LinearShare = ClampedDampingShare(FluidLinearDamping, BoneLinearDampingShare);
	// The true adds to the current velocity, so a share of 0.1 takes 500 to 500 - 50 = 450.
	Body.SetLinearVelocity(-Body.GetUnrealWorldVelocity() * LinearShare, true);
	const float AngularShare = ClampedDampingShare(FluidAngularDamping, BoneAngularDampingShare);
	Body.SetAngularVelocityInRadians(-Body.GetUnrealWorldAngularVelocityInRadians() * AngularShare, true);

	if (ClampMaxVelocity)
	{
		// Read again because the damping above has just changed the velocity.
		const FVector BoneVelocity = Body.GetUnrealWorldVelocity();
		if (BoneVelocity.Size() > MaxUnderwaterVelocity)
		{
			Body.SetLinearVelocity(BoneVelocity.GetSafeNormal() * MaxUnderwaterVelocity, false);
		}
	}
}
