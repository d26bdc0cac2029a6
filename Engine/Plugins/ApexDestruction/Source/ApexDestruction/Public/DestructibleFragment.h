#pragma once

#include "CoreMinimal.h"
#include "PhysicsEngine/AggregateGeom.h"
#include "UObject/ObjectMacros.h"

#include "DestructibleFragment.generated.h"

// One piece a destructible mesh breaks into: its collision, placed in the whole mesh's space.
USTRUCT(BlueprintType)
struct DESTRUCTIBLE_API FDestructibleFragment
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Fragment)
	FKAggregateGeom Geometry;

	UPROPERTY(EditAnywhere, Category = Fragment)
	FVector RelativeLocation;

	UPROPERTY(EditAnywhere, Category = Fragment)
	FRotator RelativeRotation;

	FDestructibleFragment() : RelativeLocation(0.f), RelativeRotation(0.f, 0.f, 0.f) {}
};
