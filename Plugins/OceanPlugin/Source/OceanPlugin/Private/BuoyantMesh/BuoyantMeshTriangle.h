#pragma once

#include "BuoyantMeshComponent.h"
#include "CoreMinimal.h"

// The part of a triangle under water, or one of two: three world positions.
struct FBuoyantMeshSubtriangle
{
	FVector V0;
	FVector V1;
	FVector V2;

	FVector GetCentre() const { return (V0 + V1 + V2) * 0.33333334f; }
	// By Heron's formula: not a number, or nearly zero, for a sliver.
	float GetArea() const;
};

// A force and the world point it acts at.
struct FBuoyantMeshForce
{
	FVector Force = FVector(0.0f);
	FVector Location = FVector(0.0f);
};

// One mesh triangle on the current tick: its normal from the mesh's winding, and its vertices
// ordered from the highest above the water to the lowest.
struct FBuoyantMeshTriangle
{
	static constexpr int32 MaxSubtriangles = 2;

	// Unit length, or zero for a degenerate triangle.
	FVector Normal = FVector(0.0f);
	FBuoyantMeshVertex Top;
	FBuoyantMeshVertex Middle;
	FBuoyantMeshVertex Bottom;

	// A, B and C in the mesh's index order.
	static FBuoyantMeshTriangle Make(const FBuoyantMeshVertex& A, const FBuoyantMeshVertex& B, const FBuoyantMeshVertex& C);

	// Writes the parts under water (a height of 0 counts as dry) and returns how many there are:
	// none, the whole triangle, the tip below a waterline that leaves two vertices dry, or the
	// quadrilateral below a waterline that leaves one dry, split in two.
	int32 GetSubmergedSubtriangles(FBuoyantMeshSubtriangle (&OutSubtriangles)[MaxSubtriangles]) const;
};
