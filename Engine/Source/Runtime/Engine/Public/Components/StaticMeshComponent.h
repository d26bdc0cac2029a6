#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"
#include "Engine/StaticMeshComponentLODInfo.h"

#include "StaticMeshComponent.generated.h"

class UStaticMesh;

// A primitive showing a static mesh.
UCLASS(ClassGroup = Rendering, editinlinenew, BlueprintType, Blueprintable)
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UStaticMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = StaticMesh)
	UStaticMesh* StaticMesh;

	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = LOD)
	int32 ForcedLodModel;

	// Instance data per level of detail of the mesh.
	UPROPERTY()
	TArray<FStaticMeshComponentLODInfo> LODData;

	// False (and no change) when the component cannot take a new mesh.
	UFUNCTION(BlueprintCallable, Category = "Components|StaticMesh")
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);

	UStaticMesh* GetStaticMesh() const { return StaticMesh; }
	// The mesh's box in the component's own space; zero without a mesh.
	void GetLocalBounds(FVector& Min, FVector& Max) const;

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	// The mesh's collision (physics integration).
	UBodySetup* GetBodySetup() override;
};
