#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "ConvexElem.generated.h"

// A convex collision hull in a body setup: the hull of its points, placed by Transform.
USTRUCT()
struct ENGINE_API FKConvexElem
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Convex)
	TArray<FVector> VertexData;

	// Not reflected: transforms are no reflected core type here.
	FTransform Transform;

	FKConvexElem() = default;
};
