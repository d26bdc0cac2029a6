/*
 * Sorts a triangle's vertices by height above the water and cuts away the part that is not
 * submerged. Make fixes the normal and the order from highest to lowest, and
 * GetSubmergedSubtriangles relies on that order to tell its cases apart by sign alone.
 */
#include "BuoyantMesh/BuoyantMeshTriangle.h"

#include <utility>

namespace
{
// Ties keep their order, so equal heights never swap.
bool IsHigherOrLevel(const FBuoyantMeshVertex& First, const FBuoyantMeshVertex& Second)
{
	return First.HeightAboveWater >= Second.HeightAboveWater;
}

// The point between From and To where the height, linear along the edge, is zero.
FVector WaterlinePoint(const FBuoyantMeshVertex& From, const FBuoyantMeshVertex& To)
{
	// Callers pass a From below water and a To at or above it, so the divisor is positive and T
	// stays within 0 and 1: heights -1 and 3 give 0.25.
	const float T = -From.HeightAboveWater / (To.HeightAboveWater - From.HeightAboveWater);
	return From.Position + (To.Position - From.Position) * T;
}
}

float FBuoyantMeshSubtriangle::GetArea() const
{
	const float A = (V1 - V0).Size();
	const float B = (V2 - V1).Size();
	const float C = (V0 - V2).Size();
	const float S = (A + B + C) * 0.5f;
	return FMath::Sqrt(S * (S - A) * (S - B) * (S - C));
}

FBuoyantMeshTriangle FBuoyantMeshTriangle::Make(const FBuoyantMeshVertex& A, const FBuoyantMeshVertex& B, const FBuoyantMeshVertex& C)
{
	FBuoyantMeshTriangle Triangle;
	// Taken before the sort, since a swap can reverse the winding and flip the normal.
	Triangle.Normal = ((B.Position - A.Position) ^ (C.Position - A.Position)).GetSafeNormal();

	FBuoyantMeshVertex X = A;
	FBuoyantMeshVertex Y = B;
	FBuoyantMeshVertex Z = C;
	// The first two swaps sink the lowest vertex into Z, the last orders the other two: 1, 3, 2
	// becomes 2, 3, 1, then 3, 2, 1.
	if (!IsHigherOrLevel(X, Z))
	{
		std::swap(X, Z);
	}
	if (!IsHigherOrLevel(Y, Z))
	{
		std::swap(Y, Z);
	}
	if (!IsHigherOrLevel(X, Y))
	{
		std::swap(X, Y);
	}
	Triangle.Top = X;
	Triangle.Middle = Y;
	Triangle.Bottom = Z;
	return Triangle;
}

int32 FBuoyantMeshTriangle::GetSubmergedSubtriangles(FBuoyantMeshSubtriangle (&OutSubtriangles)[MaxSubtriangles]) const
{
	const float HT = Top.HeightAboveWater;
	const float HM = Middle.HeightAboveWater;
	const float HB = Bottom.HeightAboveWater;
	const FVector& T = Top.Position;
	const FVector& M = Middle.Position;
	const FVector& B = Bottom.Position;

	if (HT < 0.0f)
	{
		OutSubtriangles[0] = {T, M, B};
		return 1;
	}
	if (HT >= 0.0f && HM < 0.0f && HB < 0.0f)
	{
		const FVector PM = WaterlinePoint(Middle, Top);
		const FVector PB = WaterlinePoint(Bottom, Top);
		// The quadrilateral M, PM, PB, B is split along the diagonal from PM to B.
		OutSubtriangles[0] = {M, PM, B};
		OutSubtriangles[1] = {PM, PB, B};
		return 2;
	}
	if (HT >= 0.0f && HM >= 0.0f && HB < 0.0f)
	{
		const FVector QM = WaterlinePoint(Bottom, Middle);
		const FVector QT = WaterlinePoint(Bottom, Top);
		OutSubtriangles[0] = {QT, QM, B};
		return 1;
	}
	// Dry, or heights that are not numbers.
	return 0;
}
