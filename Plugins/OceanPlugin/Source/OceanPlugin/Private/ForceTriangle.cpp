#include "ForceTriangle.h"

namespace
{
// Unit vector of V from its squared length and length: unchanged when already of length 1, zero
// when too short to have a direction.
FVector SafeUnit(const FVector& V, float SizeSquared, float Size)
{
	if (SizeSquared == 1.0f)
	{
		return V;
	}
	if (SizeSquared < SMALL_NUMBER)
	{
		return FVector(0.0f, 0.0f, 0.0f);
	}
	return FVector(V.X / Size, V.Y / Size, V.Z / Size);
}
}

FForceTriangle::FForceTriangle(const FBuoyancyVertex& InVertexA, const FBuoyancyVertex& InVertexB, const FBuoyancyVertex& InVertexC,
	const FVector& InArrow, bool bApexDown)
	: VertexA(InVertexA), VertexB(InVertexB), VertexC(InVertexC),
	  Area(TriangleArea(InVertexA.Position, InVertexB.Position, InVertexC.Position)), Center(0.0f, 0.0f, 0.0f), CenterDepth(0.0f),
	  ForcePoint(0.0f, 0.0f, 0.0f), Arrow(InArrow), bSubmerged(false), Force(0.0f, 0.0f, 0.0f)
{
	const FVector& Apex = VertexA.Position;
	const FVector Mid = (VertexB.Position + VertexC.Position) * 0.5f;
	const float Height = FMath::Abs(Apex.Z - Mid.Z);
	// The pressure grows with depth, so the force acts below the centroid: for an apex above the edge
	// the head at the apex sets the shift, for an apex below it the height of the edge does.
	const float ApexHead = bApexDown ? FMath::Abs(Mid.Z) : FMath::Abs(VertexA.Depth);
	const float Numerator = bApexDown ? 2.0f * ApexHead + Height : 4.0f * ApexHead + 3.0f * Height;
	const float Denominator = bApexDown ? 6.0f * ApexHead + 2.0f * Height : 6.0f * ApexHead + 4.0f * Height;
	const float Factor = Numerator / Denominator;
	if (!(Denominator > 0.0f) || !FMath::IsFinite(Factor))
	{
		ForcePoint = (VertexA.Position + VertexB.Position + VertexC.Position) / 3.0f;
	}
	else if (bApexDown)
	{
		ForcePoint = Mid + (Apex - Mid) * Factor;
	}
	else
	{
		ForcePoint = Apex + (Mid - Apex) * Factor;
	}
}

void FForceTriangle::UpdateForce()
{
	Force = bSubmerged ? -Arrow * Area * FMath::Abs(CenterDepth) : FVector(0.0f, 0.0f, 0.0f);
}

float FForceTriangle::TriangleArea(const FVector& A, const FVector& B, const FVector& C)
{
	const FVector EdgeB = B - A;
	const FVector EdgeC = C - A;
	const float SizeSquaredB = EdgeB.SizeSquared();
	const float SizeSquaredC = EdgeC.SizeSquared();
	const float SizeB = FMath::Sqrt(SizeSquaredB);
	const float SizeC = FMath::Sqrt(SizeSquaredC);
	const float Cosine = FMath::Clamp(SafeUnit(EdgeB, SizeSquaredB, SizeB) | SafeUnit(EdgeC, SizeSquaredC, SizeC), -1.0f, 1.0f);
	return (SizeB * SizeC * 0.5f) * FMath::Sin(FMath::Acos(Cosine));
}
