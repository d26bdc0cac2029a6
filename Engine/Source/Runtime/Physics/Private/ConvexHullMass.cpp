/*
 * Computes the volume and centroid of a scaled point set's convex hull. Bullet finds the hull,
 * then each face is cut into triangles that form tetrahedra with an interior point, and these are
 * summed.
 */
#include "ConvexHullMass.h"

#include <LinearMath/btConvexHullComputer.h>

#include <vector>

// The scale is applied before the hull is built, so both results are in scaled units. Input
// without volume returns the default result.
FConvexHullMass FConvexHullMass::Compute(const TArray<FVector>& Points, const FVector& Scale3D)
{
	FConvexHullMass Result;
	if (Points.Num() < 4)
	{
		return Result;
	}
	std::vector<float> Coords;
	Coords.reserve(size_t(Points.Num()) * 3);
	for (const FVector& P : Points)
	{
		Coords.push_back(P.X * Scale3D.X);
		Coords.push_back(P.Y * Scale3D.Y);
		Coords.push_back(P.Z * Scale3D.Z);
	}
	btConvexHullComputer Hull;
	// The two zeros ask for no shrinking, so the hull keeps its full size.
	Hull.compute(Coords.data(), int(sizeof(float) * 3), Points.Num(), 0.f, 0.f);
	if (Hull.vertices.size() < 4)
	{
		return Result;
	}

	// Tetrahedra from an interior point to every face triangle; their signed volumes sum to the
	// hull's and weight their centroids into the hull's.
	btVector3 Reference(0.f, 0.f, 0.f);
	for (int32 I = 0; I < Hull.vertices.size(); ++I)
	{
		Reference += Hull.vertices[I];
	}
	Reference /= btScalar(Hull.vertices.size());

	double Volume = 0.0;
	btVector3 Weighted(0.f, 0.f, 0.f);
	for (int32 F = 0; F < Hull.faces.size(); ++F)
	{
		const btConvexHullComputer::Edge* First = &Hull.edges[Hull.faces[F]];
		const btVector3& A = Hull.vertices[First->getSourceVertex()];
		// Fans the face out from its first vertex. For a face 0, 1, 2, 3 the walk starts at edge
		// 1-2 and gives triangles 0-1-2 and 0-2-3, then stops at edge 3-0.
		const btConvexHullComputer::Edge* Edge = First->getNextEdgeOfFace();
		while (Edge->getTargetVertex() != First->getSourceVertex())
		{
			const btVector3& B = Hull.vertices[Edge->getSourceVertex()];
			const btVector3& C = Hull.vertices[Edge->getTargetVertex()];
			const btScalar TetVolume = (A - Reference).dot((B - Reference).cross(C - Reference)) / btScalar(6);
			Volume += TetVolume;
			// A tetrahedron's centroid is the mean of its four corners, hence the quarter.
			Weighted += (Reference + A + B + C) * (TetVolume * btScalar(0.25));
			Edge = Edge->getNextEdgeOfFace();
		}
	}
	if (FMath::Abs(float(Volume)) <= SMALL_NUMBER)
	{
		return Result;
	}
	// Divides by the signed volume, so the sign cancels if the faces wind the other way; the
	// reported volume is made positive.
	const btVector3 Centroid = Weighted / btScalar(Volume);
	Result.Volume = FMath::Abs(float(Volume));
	Result.Centroid = FVector(Centroid.x(), Centroid.y(), Centroid.z());
	return Result;
}
