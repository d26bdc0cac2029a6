/*
 * Gives a skeletal mesh one physics body for each usable setup in its physics asset, instead of
 * the single body of a plain primitive component. CreatePhysicsState clones BodyInstance for each
 * setup, and Bodies owns the clones until DestroyPhysicsState deletes them. BodyInstance thus
 * serves as a template: the simulation, gravity and damping setters write to it as well as to the
 * live bodies, so bodies created later get the same values. The first entry of Bodies is the root,
 * whose motion the component follows, while OnUpdateTransform places the bodies from the
 * component.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "PhysicsEngine/BodySetup.h"
#include "PhysicsEngine/PhysicsAsset.h"

namespace
{
	// A bone's body sits at the bone's reference placement under the component.
	FTransform BoneWorldTransform(const USkeletalMesh& Mesh, FName BoneName, const FTransform& ComponentToWorld)
	{
		return Mesh.GetRefBoneTransform(Mesh.FindBoneIndex(BoneName)) * ComponentToWorld;
	}
}

FBodyInstance* USkeletalMeshComponent::GetBodyInstance(FName BoneName, bool bGetWelded) const
{
	(void)bGetWelded;
	if (BoneName.IsNone())
	{
		// The root is the first body created, which follows the order of the physics asset rather
		// than the bone hierarchy.
		return Bodies.Num() > 0 ? Bodies[0] : nullptr;
	}
	for (FBodyInstance* Body : Bodies)
	{
		if (Body->BoneName == BoneName)
		{
			return Body;
		}
	}
	return nullptr;
}

bool USkeletalMeshComponent::IsSimulatingPhysics(FName BoneName) const
{
	// Without a bone name, one simulating body is enough for true.
	if (BoneName.IsNone())
	{
		for (const FBodyInstance* Body : Bodies)
		{
			if (Body->IsInstanceSimulatingPhysics())
			{
				return true;
			}
		}
		return false;
	}
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body && Body->IsInstanceSimulatingPhysics();
}

void USkeletalMeshComponent::SetSimulatePhysics(bool bSimulate)
{
	BodyInstance.bSimulatePhysics = bSimulate;
	for (FBodyInstance* Body : Bodies)
	{
		Body->SetInstanceSimulatePhysics(bSimulate);
	}
}

void USkeletalMeshComponent::SetEnableGravity(bool bGravityEnabled)
{
	BodyInstance.bEnableGravity = bGravityEnabled;
	for (FBodyInstance* Body : Bodies)
	{
		Body->SetEnableGravity(bGravityEnabled);
	}
}

bool USkeletalMeshComponent::IsGravityEnabled() const
{
	const FBodyInstance* Root = GetBodyInstance();
	// The root body's value counts once bodies exist; before that the template answers.
	return Root ? bool(Root->bEnableGravity) : bool(BodyInstance.bEnableGravity);
}

void USkeletalMeshComponent::SetLinearDamping(float InDamping)
{
	BodyInstance.LinearDamping = InDamping;
	for (FBodyInstance* Body : Bodies)
	{
		Body->SetLinearDamping(InDamping);
	}
}

void USkeletalMeshComponent::SetAngularDamping(float InDamping)
{
	BodyInstance.AngularDamping = InDamping;
	for (FBodyInstance* Body : Bodies)
	{
		Body->SetAngularDamping(InDamping);
	}
}

void USkeletalMeshComponent::SetMassOverrideInKg(FName BoneName, float MassInKg, bool bOverrideMass)
{
	// Without a bone name only the root body changes, unlike the damping setters, which reach
	// every body.
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->SetMassOverride(MassInKg, bOverrideMass);
	}
}

// No bone name gives the sum over all bodies, so bodies of 10, 5 and 5 kg give 20; a bone without
// a body gives 0.
float USkeletalMeshComponent::GetBoneMass(FName BoneName, bool bScaleMass) const
{
	(void)bScaleMass;
	if (BoneName.IsNone())
	{
		return GetMass();
	}
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body ? Body->GetBodyMass() : 0.f;
}

float USkeletalMeshComponent::GetMass() const
{
	float Mass = 0.f;
	for (const FBodyInstance* Body : Bodies)
	{
		Mass += Body->GetBodyMass();
	}
	return Mass;
}

void USkeletalMeshComponent::CreatePhysicsState()
{
	// Existing bodies end the call at once, since a second pass would add a duplicate for each
	// bone.
	if (Bodies.Num() > 0 || !IsRegistered() || !IsCollisionEnabled() || !SkeletalMesh || !SkeletalMesh->PhysicsAsset)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	FPhysScene* Scene = World->CreatePhysicsScene();
	// Every bone body starts from the component's own body settings (simulation, gravity, damping).
	for (UBodySetup* Setup : SkeletalMesh->PhysicsAsset->SkeletalBodySetups)
	{
		// A setup may name a bone this mesh lacks. It is skipped here because BoneWorldTransform
		// looks the bone up without checking the index.
		if (!Setup || SkeletalMesh->FindBoneIndex(Setup->BoneName) == INDEX_NONE)
		{
			continue;
		}
		FBodyInstance* Body = new FBodyInstance(BodyInstance);
		Body->BoneName = Setup->BoneName;
		const FTransform BoneTransform = BoneWorldTransform(*SkeletalMesh, Setup->BoneName, GetComponentTransform());
		// Bodies takes ownership only on success; a clone that fails to initialise is deleted at
		// once, so the other methods can use each entry without a null test.
		if (Body->InitBody(Setup, BoneTransform, this, Scene))
		{
			Bodies.Add(Body);
		}
		else
		{
			delete Body;
		}
	}
}

void USkeletalMeshComponent::DestroyPhysicsState()
{
	for (FBodyInstance* Body : Bodies)
	{
		delete Body;
	}
	// The pointers are dangling after the loop, and CreatePhysicsState builds new bodies only when
	// the array is empty.
	Bodies.Reset();
	UMeshComponent::DestroyPhysicsState();
}

void USkeletalMeshComponent::SyncComponentToRBPhysics()
{
	FBodyInstance* Root = GetBodyInstance();
	if (!Root || !Root->IsValidBodyInstance() || !SkeletalMesh)
	{
		return;
	}
	// The component sits where the root body's bone says it must: body = bone * component.
	const FTransform RootBone = SkeletalMesh->GetRefBoneTransform(SkeletalMesh->FindBoneIndex(Root->BoneName));
	// Solving for the component means applying the inverse bone transform first: with no rotation
	// or scaling, a root bone at Z 90 and its body at Z 190 put the component at Z 100.
	const FTransform ComponentTransform = RootBone.Inverse() * Root->GetUnrealWorldTransform();
	ComponentVelocity = Root->GetUnrealWorldVelocity();
	InternalSetWorldLocationAndRotation(ComponentTransform.GetLocation(), ComponentTransform.GetRotation(), true, ETeleportType::None);
}

void USkeletalMeshComponent::UpdatePhysicsFilter()
{
	for (FBodyInstance* Body : Bodies)
	{
		Body->UpdatePhysicsFilterData();
	}
}

void USkeletalMeshComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	USceneComponent::OnUpdateTransform(UpdateTransformFlags, Teleport);
	if ((UpdateTransformFlags & EUpdateTransformFlags::SkipPhysicsUpdate) || !SkeletalMesh)
	{
		return;
	}
	for (FBodyInstance* Body : Bodies)
	{
		// A simulating body ignores a move inherited from the parent, but a direct move of the
		// component carries it along. The test is made for each body, so simulating and other
		// bodies can be mixed.
		if (!((UpdateTransformFlags & EUpdateTransformFlags::PropagateFromParent) && Body->IsInstanceSimulatingPhysics()))
		{
			Body->SetBodyTransform(BoneWorldTransform(*SkeletalMesh, Body->BoneName, GetComponentTransform()), Teleport);
		}
	}
}
