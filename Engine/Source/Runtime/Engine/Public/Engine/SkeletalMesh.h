#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "SkeletalMesh.generated.h"

class UPhysicsAsset;

// A mesh asset with a skeleton. Its bones are known by name and index; the bodies of the bones
// belong to the physics asset.
UCLASS(BlueprintType)
class ENGINE_API USkeletalMesh : public UObject
{
	GENERATED_BODY()

public:
	USkeletalMesh(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer) {}

	// The bones, root first.
	UPROPERTY(EditAnywhere, Category = Skeleton)
	TArray<FName> BoneNames;

	int32 GetNumBones() const { return BoneNames.Num(); }
	int32 FindBoneIndex(FName BoneName) const { return BoneNames.Find(BoneName); }

	// Each bone's reference placement in the component's space, root first; identity past the end.
	// Not reflected: transforms are no reflected core type here.
	TArray<FTransform> RefBonePose;

	// The bodies of the bones (physics integration).
	UPROPERTY(EditAnywhere, Category = Physics)
	UPhysicsAsset* PhysicsAsset = nullptr;

	FTransform GetRefBoneTransform(int32 BoneIndex) const { return RefBonePose.IsValidIndex(BoneIndex) ? RefBonePose[BoneIndex] : FTransform(); }
};
