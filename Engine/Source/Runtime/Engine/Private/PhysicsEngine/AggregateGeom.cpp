/*
 * Gathers a body's simple collision elements, turns them into physics shapes and sums their
 * volume. GetVolume goes through GetPhysicsShapes, so both work from the same shapes.
 */
#include "PhysicsEngine/AggregateGeom.h"

#include "Physics/PhysicsShapeElem.h"

void FKAggregateGeom::EmptyElements()
{
	SphereElems.Reset();
	BoxElems.Reset();
	SphylElems.Reset();
	ConvexElems.Reset();
}

void FKAggregateGeom::GetPhysicsShapes(TArray<FPhysicsShapeElem>& OutShapes) const
{
	// Shapes are appended; what the caller already had in OutShapes stays.
	for (const FKSphereElem& Sphere : SphereElems)
	{
		OutShapes.Add(FPhysicsShapeElem::MakeSphere(Sphere.Radius, Sphere.Center));
	}
	for (const FKBoxElem& Box : BoxElems)
	{
		// Box elements store full edge lengths while the shape takes half extents: an X of 100
		// becomes 50.
		OutShapes.Add(FPhysicsShapeElem::MakeBox(FVector(Box.X, Box.Y, Box.Z) * 0.5f, FTransform(Box.Rotation, Box.Center)));
	}
	for (const FKSphylElem& Sphyl : SphylElems)
	{
		OutShapes.Add(FPhysicsShapeElem::MakeCapsule(Sphyl.Radius, Sphyl.Length, FTransform(Sphyl.Rotation, Sphyl.Center)));
	}
	for (const FKConvexElem& Convex : ConvexElems)
	{
		OutShapes.Add(FPhysicsShapeElem::MakeConvex(Convex.VertexData, Convex.Transform));
	}
}

float FKAggregateGeom::GetVolume(const FVector& Scale3D) const
{
	TArray<FPhysicsShapeElem> Shapes;
	GetPhysicsShapes(Shapes);
	float Volume = 0.f;
	for (const FPhysicsShapeElem& Shape : Shapes)
	{
		// Overlapping elements are counted in full, so the sum can exceed the space they fill
		// together.
		Volume += Shape.GetVolume(Scale3D);
	}
	return Volume;
}
