#pragma once

#include "CoreMinimal.h"

#include <memory>

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

// A triangle mesh for the collision of static geometry, in the layout of a cooked collision mesh:
// vertices as float triples, a triangle count and an index array of 16- or 32-bit entries, three per
// triangle. The flags carry SixteenBitIndices (bit value 2) when the entries are 16 bits wide.
// Meshes are shared (a body setup owns them, every body built from it holds a reference): the
// collision structure the physics scene walks points into these arrays, so they live as long as the
// last body that uses them and never change after construction.
class PHYSICS_API FCollisionTriangleMesh
{
public:
	enum EFlags : uint8
	{
		None = 0,
		SixteenBitIndices = 2,
	};

	// Indices are taken three per triangle; a trailing incomplete triangle and triangles that name a
	// vertex past the end are dropped. The entries are stored 16 bits wide when every index fits and
	// bAllow16BitIndices is set, else 32 bits wide.
	FCollisionTriangleMesh(const TArray<FVector>& InVertices, const TArray<uint32>& InIndices, bool bAllow16BitIndices = true);
	~FCollisionTriangleMesh();
	FCollisionTriangleMesh(const FCollisionTriangleMesh&) = delete;
	FCollisionTriangleMesh& operator=(const FCollisionTriangleMesh&) = delete;

	int32 GetNumVertices() const { return Vertices.Num(); }
	// X, Y, Z floats per vertex, packed.
	const float* GetVertices() const { return Vertices.Num() ? &Vertices[0].X : nullptr; }
	int32 GetNumTriangles() const { return NumTriangles; }
	// 3 x GetNumTriangles() entries, uint16 when Has16BitIndices(), else uint32.
	const void* GetTriangles() const { return IndexData.Num() ? IndexData.GetData() : nullptr; }
	uint8 GetFlags() const { return Flags; }
	bool Has16BitIndices() const { return (Flags & SixteenBitIndices) != 0; }
	// Entry I of the index array, whatever its width.
	uint32 GetIndex(int32 I) const;
	FVector GetVertex(int32 I) const { return Vertices[I]; }

	// Volume enclosed by the mesh (cm^3), by the divergence theorem; meaningful for closed meshes
	// whose triangles wind consistently, and positive when they wind counter-clockwise seen from outside.
	float GetVolume() const;

	// The collision structure over the arrays, built on first use; null for a mesh without triangles.
	btBvhTriangleMeshShape* GetBulletShape() const;

private:
	TArray<FVector> Vertices;
	TArray<uint8> IndexData;
	int32 NumTriangles = 0;
	uint8 Flags = None;
	mutable std::unique_ptr<btTriangleIndexVertexArray> MeshInterface;
	mutable std::unique_ptr<btBvhTriangleMeshShape> BvhShape;
};
