#pragma once

#include "CoreMinimal.h"
#include "Math/BoxSphereBounds.h"
#include "UObject/Object.h"

#include "StaticMesh.generated.h"

class UBodySetup;

// A mesh asset. This holds what components and tools ask of any mesh, its bounds in its own space;
// the render data and levels of detail are added by the asset pipeline.
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	UStaticMesh(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer) {}

	// Bounds in the mesh's own space.
	FBoxSphereBounds ExtendedBounds;

	FBoxSphereBounds GetBounds() const { return ExtendedBounds; }
	FBox GetBoundingBox() const { return ExtendedBounds.GetBox(); }
	void SetBounds(const FBoxSphereBounds& InBounds) { ExtendedBounds = InBounds; }

	// The mesh's collision: simple shapes and triangle meshes.
	UPROPERTY(EditAnywhere, Category = StaticMesh)
	UBodySetup* BodySetup = nullptr;
};
