#pragma once

#include "CoreMinimal.h"
#include "PhysicsEngine/BoxElem.h"
#include "PhysicsEngine/ConvexElem.h"
#include "PhysicsEngine/SphereElem.h"
#include "PhysicsEngine/SphylElem.h"
#include "UObject/ObjectMacros.h"

#include "AggregateGeom.generated.h"

struct FPhysicsShapeElem;

// The simple collision of a body setup: spheres, boxes, capsules and convex hulls.
USTRUCT()
struct ENGINE_API FKAggregateGeom
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Collision)
	TArray<FKSphereElem> SphereElems;

	UPROPERTY(EditAnywhere, Category = Collision)
	TArray<FKBoxElem> BoxElems;

	UPROPERTY(EditAnywhere, Category = Collision)
	TArray<FKSphylElem> SphylElems;

	UPROPERTY(EditAnywhere, Category = Collision)
	TArray<FKConvexElem> ConvexElems;

	int32 GetElementCount() const { return SphereElems.Num() + BoxElems.Num() + SphylElems.Num() + ConvexElems.Num(); }
	void EmptyElements();
	// Solid volume (cm^3) under a scale.
	float GetVolume(const FVector& Scale3D) const;
	// The shapes for the physics scene, appended to OutShapes.
	void GetPhysicsShapes(TArray<FPhysicsShapeElem>& OutShapes) const;
};
