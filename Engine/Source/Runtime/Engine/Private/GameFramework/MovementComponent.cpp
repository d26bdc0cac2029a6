/*
 * Provides the base for components that move a scene component, optionally held to a plane.
 * Registration and initialization choose the owner's root when no component has been set, and
 * SetUpdatedComponent also arranges tick order with the owner. Moves go through
 * MoveUpdatedComponent, which filters the delta through the plane constraint before the component
 * is moved. Velocity is only stored here and is copied to the component when
 * UpdateComponentVelocity is called.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PhysicsVolume.h"

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer), UpdatedComponent(nullptr), UpdatedPrimitive(nullptr), Velocity(0.f, 0.f, 0.f),
	  PlaneConstraintNormal(0.f, 0.f, 0.f), PlaneConstraintOrigin(0.f, 0.f, 0.f)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	bWantsInitializeComponent = true;
	bAutoActivate = true;
	bAutoRegisterUpdatedComponent = true;
	bConstrainToPlane = false;
	bSnapToPlaneAtStart = false;
	bUpdateOnlyIfRendered = false;
	bTickBeforeOwner = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	UpdatedComponent = IsValid(NewUpdatedComponent) ? NewUpdatedComponent : nullptr;
	// The cast gives null for a null or non-primitive component, so UpdatedPrimitive never
	// outlives a change of UpdatedComponent.
	UpdatedPrimitive = Cast<UPrimitiveComponent>(UpdatedComponent);
	AActor* Owner = GetOwner();
	if (bTickBeforeOwner && UpdatedComponent && Owner && Owner->PrimaryActorTick.bCanEverTick && PrimaryComponentTick.bCanEverTick)
	{
		// Makes the owner's tick wait for this one, so the owner sees the position after this
		// frame's movement.
		Owner->PrimaryActorTick.AddPrerequisite(this, PrimaryComponentTick);
	}
}

void UMovementComponent::OnRegister()
{
	UActorComponent::OnRegister();
	// A component chosen explicitly before registration is kept.
	if (bAutoRegisterUpdatedComponent && !UpdatedComponent)
	{
		if (AActor* Owner = GetOwner())
		{
			SetUpdatedComponent(Owner->GetRootComponent());
		}
	}
}

void UMovementComponent::InitializeComponent()
{
	UActorComponent::InitializeComponent();
	// The root may have changed since registration (a constructor that set it late).
	if (bAutoRegisterUpdatedComponent && !UpdatedComponent)
	{
		if (AActor* Owner = GetOwner())
		{
			SetUpdatedComponent(Owner->GetRootComponent());
		}
	}
	// Moves use only a constrained delta, which keeps an existing offset from the plane, so the
	// start position has to be put on the plane here.
	if (UpdatedComponent && bSnapToPlaneAtStart && bConstrainToPlane)
	{
		UpdatedComponent->SetWorldLocation(ConstrainLocationToPlane(UpdatedComponent->GetComponentLocation()));
	}
}

void UMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

APhysicsVolume* UMovementComponent::GetPhysicsVolume() const
{
	if (UpdatedComponent)
	{
		// This may be null even with a component set; GetGravityZ then falls back to the world's
		// gravity.
		return UpdatedComponent->GetPhysicsVolume();
	}
	const UWorld* World = GetWorld();
	return World ? World->GetDefaultPhysicsVolume() : nullptr;
}

float UMovementComponent::GetGravityZ() const
{
	const APhysicsVolume* Volume = GetPhysicsVolume();
	if (Volume)
	{
		return Volume->GetGravityZ();
	}
	const UWorld* World = GetWorld();
	return World ? World->GetGravityZ() : 0.f;
}

float UMovementComponent::GetMaxSpeed() const
{
	return 0.f;
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit, ETeleportType Teleport)
{
	if (!UpdatedComponent)
	{
		// Time 1 in a hit result stands for a move that nothing blocked, so the false return is
		// what tells callers that no move took place.
		if (OutHit)
		{
			*OutHit = FHitResult(1.f);
		}
		return false;
	}
	const FVector ConstrainedDelta = ConstrainDirectionToPlane(Delta);
	return UpdatedComponent->MoveComponent(ConstrainedDelta, NewRotation, bSweep, OutHit, MOVECOMP_NoFlags, Teleport);
}

void UMovementComponent::UpdateComponentVelocity()
{
	if (UpdatedComponent)
	{
		UpdatedComponent->ComponentVelocity = Velocity;
	}
}

void UMovementComponent::SetPlaneConstraintNormal(FVector PlaneNormal)
{
	// A vector too short to normalize becomes zero, which both constrain methods treat as having
	// no plane. Otherwise length is dropped: (0,0,5) is stored as (0,0,1).
	PlaneConstraintNormal = PlaneNormal.GetSafeNormal();
}

FVector UMovementComponent::ConstrainDirectionToPlane(FVector Direction) const
{
	if (bConstrainToPlane && !PlaneConstraintNormal.IsZero())
	{
		// Removes the part along the normal: with normal (0,0,1), a delta of (10,0,5) becomes
		// (10,0,0). The origin plays no part for a direction.
		Direction = FVector::VectorPlaneProject(Direction, PlaneConstraintNormal);
	}
	return Direction;
}

FVector UMovementComponent::ConstrainLocationToPlane(FVector Location) const
{
	if (bConstrainToPlane && !PlaneConstraintNormal.IsZero())
	{
		// A location does depend on the origin: with origin (0,0,2) and normal (0,0,1), (3,4,9)
		// becomes (3,4,2).
		Location = FVector::PointPlaneProject(Location, PlaneConstraintOrigin, PlaneConstraintNormal);
	}
	return Location;
}
