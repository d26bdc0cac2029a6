/*
 * Gives mesh components a common abstract base that adds no state or behaviour to
 * UPrimitiveComponent and only forwards construction.
 */
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

#include "MeshComponent.generated.h"

// A primitive drawn from a mesh asset.
UCLASS(abstract)
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UMeshComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UPrimitiveComponent(ObjectInitializer) {}
};
