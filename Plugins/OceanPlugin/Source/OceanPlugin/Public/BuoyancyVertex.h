#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "BuoyancyVertex.generated.h"

// A mesh vertex in world space with its height above the water (negative under water).
USTRUCT(BlueprintType)
struct FBuoyancyVertex
{
	GENERATED_BODY()

	FVector Position;
	float Depth;

	FBuoyancyVertex() : Position(0.0f, 0.0f, 0.0f), Depth(0.0f) {}
	FBuoyancyVertex(const FVector& InPosition, float InDepth) : Position(InPosition), Depth(InDepth) {}
};
