/*
 * Ties a component to the rigid bodies of its breakable mesh. CreatePhysicsState describes the
 * whole and its fragments to a destructible actor, and Fracture later swaps the whole's body for
 * the fragments' bodies in it. Chunk 0 is the whole: while it has a body, SyncComponentToRBPhysics
 * carries its pose to the component and OnUpdateTransform carries the component's pose back. The
 * other methods walk the visible chunks, so they work the same before and after a fracture.
 */
#include "DestructibleComponent.h"

#include "DestructibleMesh.h"
#include "Engine/World.h"
#include "Physics/PhysicsDestructible.h"
#include "PhysicsEngine/BodySetup.h"

UDestructibleComponent::UDestructibleComponent(const FObjectInitializer& ObjectInitializer)
	: UMeshComponent(ObjectInitializer), DestructibleMesh(nullptr)
{
	// Chunks are simulated bodies; nothing here needs a tick of its own.
	PrimaryComponentTick.bCanEverTick = false;
}

// Defined here, where FPhysicsDestructible is a complete type, because the unique_ptr must be able
// to delete it.
UDestructibleComponent::~UDestructibleComponent() = default;

void UDestructibleComponent::SetDestructibleMesh(UDestructibleMesh* NewMesh)
{
	DestructibleMesh = NewMesh;
	RecreatePhysicsState();
}

void UDestructibleComponent::CreatePhysicsState()
{
	if (DestructibleActor || !IsRegistered() || !IsCollisionEnabled() || !DestructibleMesh || !DestructibleMesh->BodySetup)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// Every chunk body speaks for this component: queries and overlaps find it through the body
	// instance, whose settings every chunk starts from.
	BodyInstance.OwnerComponent = this;
	FPhysicsDestructibleDesc Desc;
	DestructibleMesh->BodySetup->GetPhysicsShapes(Desc.Whole.Shapes);
	Desc.Whole.Transform = GetComponentTransform();
	Desc.Whole.bSimulatePhysics = BodyInstance.bSimulatePhysics;
	Desc.Whole.bEnableGravity = BodyInstance.bEnableGravity;
	Desc.Whole.Density = BodyInstance.Density;
	Desc.Whole.bOverrideMass = BodyInstance.bOverrideMass;
	Desc.Whole.MassInKgOverride = BodyInstance.MassInKgOverride;
	Desc.Whole.LinearDamping = BodyInstance.LinearDamping;
	Desc.Whole.AngularDamping = BodyInstance.AngularDamping;
	Desc.Whole.UserData = &BodyInstance;
	for (const FDestructibleFragment& Fragment : DestructibleMesh->Fragments)
	{
		FPhysicsFragmentDesc& Piece = Desc.Fragments.Emplace_GetRef();
		Fragment.Geometry.GetPhysicsShapes(Piece.Shapes);
		Piece.LocalTransform = FTransform(Fragment.RelativeRotation, Fragment.RelativeLocation);
	}
	DestructibleActor = std::make_unique<FPhysicsDestructible>();
	// A failed Init must not leave an empty actor behind: a non-null DestructibleActor stands for
	// live physics state, and it would make the next CreatePhysicsState return at once.
	if (!DestructibleActor->Init(*World->CreatePhysicsScene(), Desc))
	{
		DestructibleActor.reset();
		return;
	}
	UpdatePhysicsFilter();
}

void UDestructibleComponent::DestroyPhysicsState()
{
	DestructibleActor.reset();
	UMeshComponent::DestroyPhysicsState();
}

bool UDestructibleComponent::Fracture()
{
	if (!DestructibleActor || !DestructibleActor->Fracture())
	{
		return false;
	}
	// The filter so far went to the whole's body only; the fragments, visible from now on, need it
	// too.
	UpdatePhysicsFilter();
	return true;
}

void UDestructibleComponent::ApplyDamage(float DamageAmount, FVector HitLocation, FVector ImpulseDir, float ImpulseStrength)
{
	(void)HitLocation;
	// Fracture comes last in the test because it acts: damage below the threshold must not reach
	// it. An already broken mesh returns here as well and gets no impulse.
	if (!DestructibleMesh || DamageAmount < DestructibleMesh->DamageThreshold || !Fracture())
	{
		return;
	}
	// Each chunk gets the full impulse, not a share, so lighter ones gain more speed. A zero
	// direction normalizes to zero and pushes nothing.
	const FVector Impulse = ImpulseDir.GetSafeNormal() * ImpulseStrength;
	for (uint32 Index = 0; Index < DestructibleActor->GetNumVisibleChunks(); ++Index)
	{
		if (FPhysicsBody* Chunk = DestructibleActor->GetChunkBody(DestructibleActor->GetVisibleChunks()[Index]))
		{
			Chunk->AddImpulse(Impulse);
		}
	}
}

bool UDestructibleComponent::IsSimulatingPhysics(FName BoneName) const
{
	(void)BoneName;
	if (!DestructibleActor || DestructibleActor->GetNumVisibleChunks() == 0)
	{
		return false;
	}
	// The first visible chunk answers for all, since SetSimulatePhysics sets them alike.
	const FPhysicsBody* Chunk = DestructibleActor->GetChunkBody(DestructibleActor->GetVisibleChunks()[0]);
	return Chunk && Chunk->IsSimulatingPhysics();
}

void UDestructibleComponent::SetSimulatePhysics(bool bSimulate)
{
	// Stored first, so that it holds for bodies created later even when there are none now.
	BodyInstance.bSimulatePhysics = bSimulate;
	if (!DestructibleActor)
	{
		return;
	}
	for (uint32 Index = 0; Index < DestructibleActor->GetNumVisibleChunks(); ++Index)
	{
		if (FPhysicsBody* Chunk = DestructibleActor->GetChunkBody(DestructibleActor->GetVisibleChunks()[Index]))
		{
			Chunk->SetSimulatePhysics(bSimulate);
		}
	}
}

float UDestructibleComponent::GetMass() const
{
	float Mass = 0.f;
	if (DestructibleActor)
	{
		for (uint32 Index = 0; Index < DestructibleActor->GetNumVisibleChunks(); ++Index)
		{
			if (const FPhysicsBody* Chunk = DestructibleActor->GetChunkBody(DestructibleActor->GetVisibleChunks()[Index]))
			{
				Mass += Chunk->GetMass();
			}
		}
	}
	return Mass;
}

void UDestructibleComponent::SyncComponentToRBPhysics()
{
	// The component follows the whole mesh; once broken, the fragments go their own ways.
	const FPhysicsBody* Whole = DestructibleActor ? DestructibleActor->GetChunkBody(0) : nullptr;
	if (!Whole)
	{
		return;
	}
	const FTransform Transform = Whole->GetWorldTransform();
	ComponentVelocity = Whole->GetLinearVelocity();
	// The true argument skips the physics update, so OnUpdateTransform does not write the body's
	// own pose back to it.
	InternalSetWorldLocationAndRotation(Transform.GetLocation(), Transform.GetRotation(), true, ETeleportType::None);
}

void UDestructibleComponent::UpdatePhysicsFilter()
{
	if (!DestructibleActor)
	{
		return;
	}
	for (uint32 Index = 0; Index < DestructibleActor->GetNumVisibleChunks(); ++Index)
	{
		if (FPhysicsBody* Chunk = DestructibleActor->GetChunkBody(DestructibleActor->GetVisibleChunks()[Index]))
		{
			BodyInstance.ApplyPhysicsFilterData(*Chunk);
		}
	}
}

void UDestructibleComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	USceneComponent::OnUpdateTransform(UpdateTransformFlags, Teleport);
	FPhysicsBody* Whole = DestructibleActor ? DestructibleActor->GetChunkBody(0) : nullptr;
	if (!Whole || (UpdateTransformFlags & EUpdateTransformFlags::SkipPhysicsUpdate))
	{
		return;
	}
	// A simulating body goes its own way when only its parent moved; a direct move of the
	// component still places it.
	if ((UpdateTransformFlags & EUpdateTransformFlags::PropagateFromParent) && Whole->IsSimulatingPhysics())
	{
		return;
	}
	Whole->SetWorldTransform(GetComponentTransform());
}
