#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"

#include "SkeletalMeshComponent.generated.h"

class USkeletalMesh;

// A primitive showing a skeletal mesh, with one body per simulated bone (added by the physics asset).
UCLASS(ClassGroup = Rendering, editinlinenew, BlueprintType, Blueprintable)
class ENGINE_API USkeletalMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Mesh)
	USkeletalMesh* SkeletalMesh;

	UFUNCTION(BlueprintCallable, Category = "Components|SkinnedMesh")
	virtual void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);

	UFUNCTION(BlueprintPure, Category = "Components|SkinnedMesh")
	int32 GetNumBones() const;

	// INDEX_NONE for a name the skeleton does not have.
	UFUNCTION(BlueprintPure, Category = "Components|SkinnedMesh")
	int32 GetBoneIndex(FName BoneName) const;

	// NAME_None for an index outside the skeleton.
	UFUNCTION(BlueprintPure, Category = "Components|SkinnedMesh")
	FName GetBoneName(int32 BoneIndex) const;

	void GetBoneNames(TArray<FName>& BoneNames) const;

	// One body per bone of the mesh's physics asset (physics integration, SkeletalMeshComponentPhysics.cpp).
	// The component follows the first body; the others stay where the physics step puts them.
	TArray<FBodyInstance*> Bodies;

	FBodyInstance* GetBodyInstance(FName BoneName = NAME_None, bool bGetWelded = true) const override;
	bool IsSimulatingPhysics(FName BoneName = NAME_None) const override;
	void SetSimulatePhysics(bool bSimulate) override;
	void SetEnableGravity(bool bGravityEnabled) override;
	bool IsGravityEnabled() const override;
	void SetLinearDamping(float InDamping) override;
	void SetAngularDamping(float InDamping) override;
	void SetMassOverrideInKg(FName BoneName = NAME_None, float MassInKg = 1.f, bool bOverrideMass = true) override;
	// The mass of a bone's body (0 for a bone without one); the whole mesh's for None.
	float GetBoneMass(FName BoneName = NAME_None, bool bScaleMass = true) const;
	float GetMass() const override;
	void CreatePhysicsState() override;
	void DestroyPhysicsState() override;
	void SyncComponentToRBPhysics() override;
	void UpdatePhysicsFilter() override;

protected:
	void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;
};
