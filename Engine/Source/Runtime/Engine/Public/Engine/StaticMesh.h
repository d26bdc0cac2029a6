#pragma once

#include "CoreMinimal.h"
#include "Math/BoxSphereBounds.h"
#include "UObject/Object.h"

#include <memory>

#include "StaticMesh.generated.h"

class FStaticMeshRenderData;
class UBodySetup;

// A mesh asset. This holds what components and tools ask of any mesh, its bounds in its own space;
// the render data and levels of detail are added by the asset pipeline.
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	UStaticMesh(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	~UStaticMesh() override;

	// Bounds in the mesh's own space.
	FBoxSphereBounds ExtendedBounds;

	FBoxSphereBounds GetBounds() const { return ExtendedBounds; }
	FBox GetBoundingBox() const { return ExtendedBounds.GetBox(); }
	void SetBounds(const FBoxSphereBounds& InBounds) { ExtendedBounds = InBounds; }

	// The mesh's collision: simple shapes and triangle meshes.
	UPROPERTY(EditAnywhere, Category = StaticMesh)
	UBodySetup* BodySetup = nullptr;

	// The levels of detail as the renderer holds them; none for a mesh without render data.
	std::unique_ptr<FStaticMeshRenderData> RenderData;

	// Sends the render data's buffers to the thread that renders to be made, or freed.
	void InitResources();
	void ReleaseResources();
	void BeginDestroy() override;
};
