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

	// A triangle with a horizontal edge B-C: its area and its centre of pressure, measured from the
	// apex A, which lies above the edge, or below it when bApexDown. A triangle whose pressure depth
	// and height are both 0 has its centre of pressure at its centroid.
	FForceTriangle(const FBuoyancyVertex& InVertexA, const FBuoyancyVertex& InVertexB, const FBuoyancyVertex& InVertexC, const FVector& InArrow,
		bool bApexDown);

	// Force := the water pressure on a submerged triangle, pushing against Arrow; zero otherwise.
	void UpdateForce();

	// The area of the triangle A, B, C, from its two edges at A and the angle between them.
	static float TriangleArea(const FVector& A, const FVector& B, const FVector& C);
};
