/*
 * Holds the skeletal mesh of a component and answers bone queries by forwarding them to that
 * asset. With no mesh set, the queries give zero, INDEX_NONE, NAME_None or an empty array.
 */
#include "Components/SkeletalMeshComponent.h"

#include "Engine/SkeletalMesh.h"

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer) : UMeshComponent(ObjectInitializer), SkeletalMesh(nullptr)
{
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	(void)bReinitPose;
	SkeletalMesh = NewMesh;
	// Bounds and physics state depend on the mesh, so both are refreshed after the pointer
	// changes.
	UpdateBounds();
	RecreatePhysicsState();
}

int32 USkeletalMeshComponent::GetNumBones() const
{
	return SkeletalMesh ? SkeletalMesh->GetNumBones() : 0;
}

int32 USkeletalMeshComponent::GetBoneIndex(FName BoneName) const
{
	return SkeletalMesh && !BoneName.IsNone() ? SkeletalMesh->FindBoneIndex(BoneName) : INDEX_NONE;
}

FName USkeletalMeshComponent::GetBoneName(int32 BoneIndex) const
{
	return SkeletalMesh && SkeletalMesh->BoneNames.IsValidIndex(BoneIndex) ? SkeletalMesh->BoneNames[BoneIndex] : NAME_None;
}

void USkeletalMeshComponent::GetBoneNames(TArray<FName>& BoneNames) const
{
	BoneNames.Reset();
	if (SkeletalMesh)
	{
		BoneNames.Append(SkeletalMesh->BoneNames);
	}
}
