#pragma once

#include "CoreMinimal.h"
#include "Math/Box.h"
#include "Math/Transform.h"

// A box and a sphere about a common origin; the bounds every scene component keeps.
struct FBoxSphereBounds
{
	FVector Origin;
	FVector BoxExtent;
	float SphereRadius;

	FBoxSphereBounds() : Origin(0.f, 0.f, 0.f), BoxExtent(0.f, 0.f, 0.f), SphereRadius(0.f) {}
	explicit FBoxSphereBounds(EForceInit) : FBoxSphereBounds() {}
	FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, float InSphereRadius)
		: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
	{
	}
	explicit FBoxSphereBounds(const FBox& Box)
	{
		Box.GetCenterAndExtents(Origin, BoxExtent);
		SphereRadius = BoxExtent.Size();
	}

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
	FVector GetBoxExtrema(bool bMax) const { return bMax ? Origin + BoxExtent : Origin - BoxExtent; }
	FBoxSphereBounds ExpandBy(float ExpandAmount) const
	{
		return FBoxSphereBounds(Origin, BoxExtent + FVector(ExpandAmount, ExpandAmount, ExpandAmount), SphereRadius + ExpandAmount);
	}

	// The bounds around these bounds carried through a transform: the box of the transformed box,
	// and the sphere scaled by the largest axis scale.
	FBoxSphereBounds TransformBy(const FTransform& M) const
	{
		const FBox Transformed = GetBox().TransformBy(M);
		FBoxSphereBounds Result(Transformed);
		Result.SphereRadius = FMath::Min(Result.SphereRadius, SphereRadius * M.GetMaximumAxisScale());
		return Result;
	}

	FBoxSphereBounds operator+(const FBoxSphereBounds& Other) const
	{
		FBox Box = GetBox();
		Box += Other.GetBox();
		return FBoxSphereBounds(Box);
	}
};
