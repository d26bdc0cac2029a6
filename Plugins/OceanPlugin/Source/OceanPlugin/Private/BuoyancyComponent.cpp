#include "BuoyancyComponent.h"

#include "Components/PrimitiveComponent.h"
#include "EngineUtils.h"
#include "OceanManager.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

UBuoyancyComponent::UBuoyancyComponent(const FObjectInitializer& ObjectInitializer)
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
	, DrawDebugPoints(false)
	, EnableStayUprightConstraint(false)
	, StayUprightStiffness(50.0f)
	, StayUprightDamping(5.0f)
	, StayUprightDesiredRotation(0.0f, 0.0f, 0.0f)
	, EnableWaveForces(false)
	, WaveForceMultiplier(2.0f)
	, StayUprightConstraint(nullptr)
	, bStayUprightRefreshed(false)
	, SignedTestPointRadius(0.0f)
	, BaseLinearDamping(0.0f)
	, BaseAngularDamping(0.0f)
{
}

void UBuoyancyComponent::InitializeComponent()
{
	Super::InitializeComponent();

	if (!OceanManager)
	{
		OceanManager = FindOceanManager(GetWorld());
	}
	SetupStayUprightConstraint();

	TestPointRadius = FMath::Abs(TestPointRadius);
	SignedTestPointRadius = GravitySign(GetGravityZ()) * TestPointRadius;

	if (IsValid(UpdatedPrimitive))
	{
		BaseLinearDamping = UpdatedPrimitive->GetLinearDamping();
		BaseAngularDamping = UpdatedPrimitive->GetAngularDamping();
	}
}

void UBuoyancyComponent::SetupStayUprightConstraint()
{
	// The constraint belongs to the body it holds; without one there is nothing to own or bind it yet,
	// and the first simulating tick (which has a body) makes it.
	if (!EnableStayUprightConstraint || !UpdatedPrimitive || !UpdatedComponent)
	{
		return;
	}
	if (!StayUprightConstraint)
	{
		StayUprightConstraint = NewObject<UPhysicsConstraintComponent>(UpdatedPrimitive);
	}
	if (StayUprightConstraint)
	{
		SetupStayUprightConstraintOn(*StayUprightConstraint, *UpdatedPrimitive, *UpdatedComponent, StayUprightStiffness,
			StayUprightDamping, StayUprightDesiredRotation);
	}
}

void UBuoyancyComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// The forces are forces, integrated by the physics step; the frame time is not needed here, and
	// the movement base's own tick has nothing to add for a body moved by physics.
	(void)DeltaTime;
	(void)TickType;
	(void)ThisTickFunction;

	if (!IsValid(OceanManager) || !UpdatedComponent || !UpdatedPrimitive)
	{
		return;
	}
	if (!UpdatedComponent->IsSimulatingPhysics())
	{
		SnapToSurface();
		return;
	}
	if (!bStayUprightRefreshed)
	{
		bStayUprightRefreshed = true;
		SetupStayUprightConstraint();
	}

	const float NumPoints = float(TestPoints.Num());
	if (NumPoints < 1.0f)
	{
		return;
	}

	DebugPointColors.Reset();
	const FTransform& ComponentToWorld = UpdatedComponent->GetComponentTransform();
	int32 NumSubmerged = 0;
	for (int32 PointIndex = 0; float(PointIndex) < NumPoints; ++PointIndex)
	{
		const FVector PointLocation = ComponentToWorld.TransformPosition(TestPoints[PointIndex]);
		FVector Force;
		const bool bSubmerged = ComputeTestPointForce(PointIndex, NumPoints, PointLocation, Force);
		if (bSubmerged)
		{
			++NumSubmerged;
			UpdatedPrimitive->AddForceAtLocation(Force, PointLocation);
		}
		if (DrawDebugPoints)
		{
			DebugPointColors.Add(DebugPointColor(bSubmerged));
		}
	}

	if (ClampMaxVelocity && NumSubmerged > 0)
	{
		ClampUnderwaterVelocity();
	}
	UpdateDamping(NumPoints, NumSubmerged);
}

void UBuoyancyComponent::SnapToSurface()
{
	const FVector Location = UpdatedComponent->GetComponentLocation();
	const float WaterHeight = OceanManager->GetWaveHeightValue(Location, nullptr, true, false).Z;
	UpdatedPrimitive->SetWorldLocation(FVector(Location.X, Location.Y, WaterHeight), true);
}

bool UBuoyancyComponent::ComputeTestPointForce(int32 PointIndex, float NumPoints, const FVector& PointLocation, FVector& OutForce) const
{
	const float WaterHeight = OceanManager->GetWaveHeightValue(PointLocation, nullptr, true, false).Z;
	const float WetFrom = PointLocation.Z + SignedTestPointRadius;
	if (!(WaterHeight > WetFrom))
	{
		return false;
	}

	const float Weight = SubmergedWeight(WaterHeight - WetFrom, TestPointRadius);
	const float Density = PointIndex < PointDensityOverride.Num() ? PointDensityOverride[PointIndex] : MeshDensity;
	const float Mass = UpdatedPrimitive->GetMass();
	const float GravityZ = GetGravityZ();

	FVector Buoyancy(0.0f);
	if (Density != 0.0f)
	{
		Buoyancy.Z = -GravityZ * (Mass / Density * FluidDensity) * (1.0f / NumPoints) * Weight;
	}

	const FVector PointVelocity = BodyVelocityAtPoint(*UpdatedPrimitive, PointLocation);
	const FVector Damping = DampingForce(PointVelocity, VelocityDamper, Mass, Weight);

	FVector WavePush(0.0f);
	if (EnableWaveForces)
	{
		const float Push = WavePushAmount(Weight, PointVelocity.Z);
		const FVector2D& Direction = OceanManager->GlobalWaveDirection;
		WavePush = FVector(Direction.X * Mass * Push * WaveForceMultiplier / NumPoints,
			Direction.Y * Mass * Push * WaveForceMultiplier / NumPoints, 0.0f);
	}

	OutForce = Buoyancy + Damping + WavePush;
	return true;
}

void UBuoyancyComponent::ClampUnderwaterVelocity()
{
	const FVector Velocity = UpdatedPrimitive->GetPhysicsLinearVelocity();
	if (Velocity.Size() > MaxUnderwaterVelocity)
	{
		UpdatedPrimitive->SetPhysicsLinearVelocity(Velocity.GetSafeNormal() * MaxUnderwaterVelocity);
	}
}

void UBuoyancyComponent::UpdateDamping(float NumPoints, int32 NumSubmerged)
{
	// Runs with nothing submerged too, so a body that leaves the water gets its own damping back.
	const float SubmergedShare = 1.0f / NumPoints;
	UpdatedPrimitive->SetLinearDamping(SubmergedShare * FluidLinearDamping * float(NumSubmerged) + BaseLinearDamping);
	UpdatedPrimitive->SetAngularDamping(SubmergedShare * FluidAngularDamping * float(NumSubmerged) + BaseAngularDamping);
}

AOceanManager* UBuoyancyComponent::FindOceanManager(const UWorld* World)
{
	TActorIterator<AOceanManager> It(World);
	return It ? Cast<AOceanManager>(*It) : nullptr;
}

float UBuoyancyComponent::GravitySign(float GravityZ)
{
	return GravityZ > 0.0f ? 1.0f : (GravityZ == 0.0f ? 0.0f : -1.0f);
}

float UBuoyancyComponent::SubmergedWeight(float DepthAboveWetLine, float Radius)
{
	// A zero radius makes any wet point fully submerged (the division gives +inf, clamped to 1).
	return FMath::Clamp(DepthAboveWetLine / (2.0f * Radius), 0.0f, 1.0f);
}

FVector UBuoyancyComponent::DampingForce(const FVector& PointVelocity, const FVector& Damper, float Mass, float Weight)
{
	return FVector(-PointVelocity.X * Damper.X * Mass * Weight, -PointVelocity.Y * Damper.Y * Mass * Weight,
		-PointVelocity.Z * Damper.Z * Mass * Weight);
}

float UBuoyancyComponent::WavePushAmount(float Weight, float VerticalVelocity)
{
	return (1.0f - Weight) * FMath::Clamp(VerticalVelocity, -20.0f, 150.0f);
}

FVector UBuoyancyComponent::BodyVelocityAtPoint(const UPrimitiveComponent& Primitive, const FVector& Point)
{
	const FBodyInstance* Body = Primitive.GetBodyInstance(NAME_None, true);
	return Body && Body->IsValidBodyInstance() ? Body->GetUnrealWorldVelocityAtPoint(Point) : FVector(0.0f);
}

FLinearColor UBuoyancyComponent::DebugPointColor(bool bSubmerged)
{
	return bSubmerged ? FLinearColor(0.0f, 0.2f, 0.7f, 0.8f) : FLinearColor(0.8f, 0.7f, 0.2f, 0.8f);
}

void UBuoyancyComponent::SetupStayUprightConstraintOn(UPhysicsConstraintComponent& Constraint, UPrimitiveComponent& Body,
	USceneComponent& AttachTo, float Stiffness, float Damping, const FRotator& DesiredRotation)
{
	FConstraintInstance Instance;
	Instance.XMotion = LCM_Free;
	Instance.YMotion = LCM_Free;
	Instance.ZMotion = LCM_Free;
	// Limited first so the twist and swing drive can be switched on, then locked flat: the drive pulls,
	// the locks hold pitch and roll, and swing 1 (yaw) stays free.
	Instance.Swing2Motion = ACM_Limited;
	Instance.TwistMotion = ACM_Limited;
	Instance.SetOrientationDriveTwistAndSwing(true, true);
	Instance.SetAngularSwing2Limit(ACM_Locked, 0.0f);
	Instance.SetAngularTwistLimit(ACM_Locked, 0.0f);
	Instance.SetAngularDriveParams(Stiffness, Damping, 0.0f);
	// The joint's world frame is taken from the body as it stands, so the offset turns it back to the
	// desired rotation.
	const FRotator Current = Body.GetComponentRotation();
	Instance.AngularRotationOffset = FRotator(DesiredRotation.Pitch - Current.Pitch, DesiredRotation.Yaw - Current.Yaw,
		DesiredRotation.Roll - Current.Roll);

	Constraint.ConstraintInstance = Instance;
	Constraint.SetWorldLocation(Body.GetComponentLocation());
	Constraint.AttachToComponent(&AttachTo,
		FAttachmentTransformRules(EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, EAttachmentRule::KeepRelative, false));
	// Keeping the relative transform would read the world location just set as an offset from the body
	// and put the joint that far away from it; the joint belongs at the body.
	Constraint.SetWorldLocation(Body.GetComponentLocation());
	Constraint.SetConstrainedComponents(&Body, NAME_None, nullptr, NAME_None);
}
