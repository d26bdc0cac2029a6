#include "BuoyantDestructibleComponent.h"

#include "BuoyancyComponent.h"
#include "OceanManager.h"
#include "Physics/PhysicsBody.h"
#include "Physics/PhysicsDestructible.h"

UBuoyantDestructibleComponent::UBuoyantDestructibleComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, OceanManager(nullptr)
	, ChunkDensity(600.0f)
	, FluidDensity(1025.0f)
	, FluidLinearDamping(1.0f)
	, FluidAngularDamping(1.0f)
	, VelocityDamper(0.1f, 0.1f, 0.1f)
	, ClampMaxVelocity(false)
	, MaxUnderwaterVelocity(1000.0f)
	, TestPointRadius(10.0f)
	, DrawDebugPoints(false)
	, EnableWaveForces(false)
	, WaveForceMultiplier(2.0f)
	, ChunkSleepThreshold(0.0f)
	, ChunkStabilizationThreshold(10.0f)
	, SignedTestPointRadius(0.0f)
	, BaseLinearDamping(0.0f)
	, BaseAngularDamping(0.0f)
{
	// A plain destructible leaves its chunks to the physics step; this one works on them every frame.
	PrimaryComponentTick.bCanEverTick = true;
	bAutoActivate = true;
	bWantsInitializeComponent = true;
}

void UBuoyantDestructibleComponent::InitializeComponent()
{
	Super::InitializeComponent();

	if (!OceanManager)
	{
		OceanManager = UBuoyancyComponent::FindOceanManager(GetWorld());
	}
	BaseLinearDamping = GetLinearDamping();
	BaseAngularDamping = GetAngularDamping();
}

void UBuoyantDestructibleComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	FPhysicsDestructible* Destructible = GetDestructibleActor();
	if (!IsValid(OceanManager) || !Destructible)
	{
		return;
	}

	// Gravity (of the physics volume) and the radius are taken anew each tick, so a change of either
	// acts at once.
	const float GravityZ = GetGravityZ();
	TestPointRadius = FMath::Abs(TestPointRadius);
	SignedTestPointRadius = UBuoyancyComponent::GravitySign(GravityZ) * TestPointRadius;

	DebugPointColors.Reset();
	// Read afresh every tick and never kept: a fracture replaces the chunks and their bodies, and the
	// fragments are floated from the next tick on.
	const uint32 NumChunks = Destructible->GetNumVisibleChunks();
	const uint16* ChunkIndices = Destructible->GetVisibleChunks();
	for (uint32 ListIndex = 0; ListIndex < NumChunks; ++ListIndex)
	{
		FPhysicsBody* Chunk = Destructible->GetChunkBody(ChunkIndices[ListIndex]);
		if (!Chunk)
		{
			continue;
		}
		const bool bSubmerged = ApplyChunkForce(*Chunk, GravityZ);
		if (DrawDebugPoints)
		{
			DebugPointColors.Add(UBuoyancyComponent::DebugPointColor(bSubmerged));
		}
		UpdateChunkSettings(*Chunk, bSubmerged);
		if (ClampMaxVelocity && bSubmerged)
		{
			ClampChunkVelocity(*Chunk);
		}
	}
}

bool UBuoyantDestructibleComponent::ApplyChunkForce(FPhysicsBody& Chunk, float GravityZ) const
{
	const FTransform Pose = Chunk.GetWorldTransform();
	const FVector CenterOfMass = Pose.GetRotation().RotateVector(Chunk.GetCenterOfMassLocalPose().GetLocation()) + Pose.GetLocation();
	const float WaterHeight = OceanManager->GetWaveHeightValue(CenterOfMass, nullptr, true, false).Z;
	const float WetFrom = CenterOfMass.Z + SignedTestPointRadius;
	if (!(WaterHeight > WetFrom))
	{
		return false;
	}

	const float Weight = UBuoyancyComponent::SubmergedWeight(WaterHeight - WetFrom, TestPointRadius);
	const float Mass = Chunk.GetMass();
	const FVector Velocity = Chunk.GetLinearVelocity();

	// A chunk of no density would displace an infinite mass of water; it gets no lift instead.
	FVector Buoyancy(0.0f);
	if (ChunkDensity != 0.0f)
	{
		Buoyancy.Z = -(Mass / ChunkDensity * FluidDensity * GravityZ * Weight);
	}
	const FVector Damping = UBuoyancyComponent::DampingForce(Velocity, VelocityDamper, Mass, Weight);

	FVector WavePush(0.0f);
	if (EnableWaveForces)
	{
		const float Push = UBuoyancyComponent::WavePushAmount(Weight, Velocity.Z);
		const FVector2D& Direction = OceanManager->GlobalWaveDirection;
		WavePush = FVector(Direction.X * Mass * Push * WaveForceMultiplier, Direction.Y * Mass * Push * WaveForceMultiplier, 0.0f);
	}

	Chunk.AddForce(Buoyancy + Damping + WavePush, false, true);
	return true;
}

void UBuoyantDestructibleComponent::UpdateChunkSettings(FPhysicsBody& Chunk, bool bSubmerged) const
{
	// Set on dry chunks too, so a chunk that leaves the water gets the component's own damping back.
	Chunk.SetSleepThreshold(ChunkSleepThreshold);
	Chunk.SetStabilizationThreshold(ChunkStabilizationThreshold);
	Chunk.SetLinearDamping((bSubmerged ? FluidLinearDamping : 0.0f) + BaseLinearDamping);
	Chunk.SetAngularDamping((bSubmerged ? FluidAngularDamping : 0.0f) + BaseAngularDamping);
}

void UBuoyantDestructibleComponent::ClampChunkVelocity(FPhysicsBody& Chunk) const
{
	const FVector Velocity = Chunk.GetLinearVelocity();
	if (Velocity.Size() > MaxUnderwaterVelocity)
	{
		Chunk.SetLinearVelocity(Velocity.GetSafeNormal() * MaxUnderwaterVelocity, false, true);
	}
}
