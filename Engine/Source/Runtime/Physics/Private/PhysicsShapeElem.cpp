/*
 * Builds collision shape descriptions and computes their scaled volumes. Each factory sets the
 * type and the fields that type uses, leaving the rest at their defaults, and GetVolume picks its
 * formula by that type. The local transform plays no part in the volume.
 */
#include "Physics/PhysicsShapeElem.h"

#include "ConvexHullMass.h"

FPhysicsShapeElem FPhysicsShapeElem::MakeBox(const FVector& InHalfExtent, const FTransform& InLocalTransform)
{
	FPhysicsShapeElem Elem;
	Elem.Type = EPhysicsShapeType::Box;
	Elem.HalfExtent = InHalfExtent;
	Elem.LocalTransform = InLocalTransform;
	return Elem;
}

FPhysicsShapeElem FPhysicsShapeElem::MakeSphere(float InRadius, const FVector& Center)
{
	FPhysicsShapeElem Elem;
	Elem.Type = EPhysicsShapeType::Sphere;
	Elem.Radius = InRadius;
	Elem.LocalTransform = FTransform(Center);
	return Elem;
}

FPhysicsShapeElem FPhysicsShapeElem::MakeCapsule(float InRadius, float InLength, const FTransform& InLocalTransform)
{
	FPhysicsShapeElem Elem;
	Elem.Type = EPhysicsShapeType::Capsule;
	Elem.Radius = InRadius;
	Elem.Length = InLength;
	Elem.LocalTransform = InLocalTransform;
	return Elem;
}

FPhysicsShapeElem FPhysicsShapeElem::MakeConvex(const TArray<FVector>& Points, const FTransform& InLocalTransform)
{
	FPhysicsShapeElem Elem;
	Elem.Type = EPhysicsShapeType::Convex;
	Elem.ConvexPoints = Points;
	Elem.LocalTransform = InLocalTransform;
	return Elem;
}

// The mesh is held through shared ownership, so elements can refer to the same mesh data.
FPhysicsShapeElem FPhysicsShapeElem::MakeTriangleMesh(std::shared_ptr<const FCollisionTriangleMesh> Mesh, const FTransform& InLocalTransform)
{
	FPhysicsShapeElem Elem;
	Elem.Type = EPhysicsShapeType::TriangleMesh;
	Elem.TriangleMesh = std::move(Mesh);
	Elem.LocalTransform = InLocalTransform;
	return Elem;
}

float FPhysicsShapeElem::GetVolume(const FVector& Scale3D) const
{
	const FVector AbsScale = Scale3D.GetAbs();
	switch (Type)
	{
	case EPhysicsShapeType::Box:
	{
		// Mirroring scales and negative extents count by size: half extents (1, 2, 3) at scale (2,
		// 1, -1) give 4 x 4 x 6 = 96.
		const FVector Size = (HalfExtent * AbsScale).GetAbs() * 2.f;
		return Size.X * Size.Y * Size.Z;
	}
	case EPhysicsShapeType::Sphere:
	{
		// A sphere stays round under uneven scale by taking the smallest axis: radius 2 at scale
		// (1, 3, 2) stays 2.
		const float R = FMath::Abs(Radius) * AbsScale.GetMin();
		return 4.f / 3.f * PI * R * R * R;
	}
	case EPhysicsShapeType::Capsule:
	{
		// The capsule's axis is Z: X and Y scale the radius, Z the length. Length covers the
		// cylinder without its caps, so radius 1 and length 4 at scale (2, 1, 3) give R = 1, L =
		// 12 and a volume of about 41.9.
		const float R = FMath::Abs(Radius) * FMath::Min(AbsScale.X, AbsScale.Y);
		const float L = FMath::Max(0.f, Length) * AbsScale.Z;
		return PI * R * R * L + 4.f / 3.f * PI * R * R * R;
	}
	case EPhysicsShapeType::Convex:
		return FConvexHullMass::Compute(ConvexPoints, Scale3D).Volume;
	case EPhysicsShapeType::TriangleMesh:
		// A triangle mesh counts as having no volume, so it adds nothing to a fragment's share of
		// mass.
		return 0.f;
	}
	return 0.f;
}
