/*
 * Holds the static mesh of a component and takes its bounds from that asset, with fallbacks when
 * no mesh is set.
 */
#include "Components/StaticMeshComponent.h"

#include "Engine/StaticMesh.h"

UStaticMeshComponent::UStaticMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UMeshComponent(ObjectInitializer), StaticMesh(nullptr), ForcedLodModel(0)
{
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	// Setting the same mesh again returns false and skips the bounds and physics rebuild, so true
	// means that something changed.
	if (NewMesh == StaticMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	UpdateBounds();
	RecreatePhysicsState();
	return true;
}

void UStaticMeshComponent::GetLocalBounds(FVector& Min, FVector& Max) const
{
	if (StaticMesh)
	{
		const FBox Box = StaticMesh->GetBoundingBox();
		Min = Box.Min;
		Max = Box.Max;
	}
	else
	{
		Min = FVector::ZeroVector;
		Max = FVector::ZeroVector;
	}
}

FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	return StaticMesh ? StaticMesh->GetBounds().TransformBy(LocalToWorld) : UMeshComponent::CalcBounds(LocalToWorld);
}
