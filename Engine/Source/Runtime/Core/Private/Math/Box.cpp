#include "Math/Box.h"

#include "Containers/UnrealString.h"
#include "Math/Matrix.h"
#include "Math/Transform.h"

FBox::FBox(const FVector* Points, int32 Count)
	: Min(0.f, 0.f, 0.f)
	, Max(0.f, 0.f, 0.f)
	, IsValid(0)
{
	for (int32 i = 0; i < Count; ++i)
	{
		*this += Points[i];
	}
}

FBox FBox::Overlap(const FBox& Other) const
{
	if (!Intersect(Other))
	{
		return FBox(ForceInit);
	}
	return FBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
}

FBox FBox::TransformBy(const FMatrix& M) const
{
	if (!IsValid)
	{
		return FBox(ForceInit);
	}
	// Carry the centre through the matrix; the new half-size on each world axis is the sum of the
	// magnitudes that the three transformed local axes contribute to it.
	const FVector Origin = GetCenter();
	const FVector Extent = GetExtent();
	const FVector NewOrigin = M.TransformPosition(Origin);
	const FVector NewExtent = M.GetScaledAxis(EAxis::X).GetAbs() * Extent.X + M.GetScaledAxis(EAxis::Y).GetAbs() * Extent.Y +
		M.GetScaledAxis(EAxis::Z).GetAbs() * Extent.Z;
	return FBox(NewOrigin - NewExtent, NewOrigin + NewExtent);
}

FBox FBox::TransformBy(const FTransform& M) const
{
	return TransformBy(M.ToMatrixWithScale());
}

FString FBox::ToString() const
{
	return FString::Printf(TEXT("IsValid=%s, Min=(%s), Max=(%s)"), IsValid ? TEXT("true") : TEXT("false"), *Min.ToString(), *Max.ToString());
}
