#pragma once

#include "CoreMinimal.h"

// Volume and centroid of the convex hull of a point set (zero volume for fewer than four points or
// points that span no volume).
struct FConvexHullMass
{
	float Volume = 0.f;
	FVector Centroid = FVector(0.f);

	static FConvexHullMass Compute(const TArray<FVector>& Points, const FVector& Scale3D);
};
