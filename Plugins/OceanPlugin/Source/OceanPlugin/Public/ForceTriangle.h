#pragma once

#include "BuoyancyVertex.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "ForceTriangle.generated.h"

// A submerged part of a mesh triangle and the water pressure force on it.
USTRUCT(BlueprintType)
struct FForceTriangle
{
	GENERATED_BODY()

	// The apex the centre of pressure is measured from, and the two ends of the opposite edge.
	FBuoyancyVertex VertexA;
	FBuoyancyVertex VertexB;
	FBuoyancyVertex VertexC;
	float Area;
	// The centroid and its height above the water.
	FVector Center;
	float CenterDepth;
	// The centre of pressure, where the pressure force acts.
	FVector ForcePoint;
	// The triangle's normal.
	FVector Arrow;
	bool bSubmerged;
	FVector Force;

	FForceTriangle()
		: Area(0.0f), Center(0.0f, 0.0f, 0.0f), CenterDepth(0.0f), ForcePoint(0.0f, 0.0f, 0.0f), Arrow(0.0f, 0.0f, 0.0f),
		  bSubmerged(false), Force(0.0f, 0.0f, 0.0f)
	{
	}
};
