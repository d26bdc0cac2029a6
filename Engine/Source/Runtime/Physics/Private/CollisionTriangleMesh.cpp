/*
 * Holds a triangle mesh for collision in compact form and builds Bullet's tree over it on first
 * use. The constructor filters the triangles and packs their indices into 16 or 32 bits; GetIndex
 * hides that width from GetVolume. GetBulletShape hands Bullet pointers into the same arrays, so
 * they must stay unchanged and alive as long as the shape does.
 */
#include "Physics/CollisionTriangleMesh.h"

#include "BulletConversions.h"
#include "Physics/PhysicsTypes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cstring>

FCollisionTriangleMesh::FCollisionTriangleMesh(const TArray<FVector>& InVertices, const TArray<uint32>& InIndices, bool bAllow16BitIndices)
	: Vertices(InVertices)
{
	TArray<uint32> Kept;
	Kept.Reserve(InIndices.Num());
	const uint32 VertexCount = uint32(Vertices.Num());
	// Takes whole triples only, so seven indices give two triangles. A triple with an index
	// outside the vertices is dropped entirely, which keeps later lookups in range.
	for (int32 First = 0; First + 2 < InIndices.Num(); First += 3)
	{
		if (InIndices[First] < VertexCount && InIndices[First + 1] < VertexCount && InIndices[First + 2] < VertexCount)
		{
			Kept.Add(InIndices[First]);
			Kept.Add(InIndices[First + 1]);
			Kept.Add(InIndices[First + 2]);
		}
	}
	NumTriangles = Kept.Num() / 3;

	// With 65536 vertices the highest index is 65535, the largest value a uint16 can hold.
	const bool b16Bit = bAllow16BitIndices && VertexCount <= 65536u;
	Flags = b16Bit ? SixteenBitIndices : None;
	const int32 EntrySize = b16Bit ? int32(sizeof(uint16)) : int32(sizeof(uint32));
	IndexData.SetNumZeroed(Kept.Num() * EntrySize);
	for (int32 I = 0; I < Kept.Num(); ++I)
	{
		if (b16Bit)
		{
			const uint16 Entry = uint16(Kept[I]);
			// Entries are copied as bytes because the storage is a byte array, not an array of the
			// entry type.
			std::memcpy(IndexData.GetData() + I * EntrySize, &Entry, sizeof(Entry));
		}
		else
		{
			std::memcpy(IndexData.GetData() + I * EntrySize, &Kept[I], sizeof(uint32));
		}
	}
}

// Defined here, where the Bullet types held by unique_ptr are complete and can be deleted.
FCollisionTriangleMesh::~FCollisionTriangleMesh() = default;

uint32 FCollisionTriangleMesh::GetIndex(int32 I) const
{
	if (Has16BitIndices())
	{
		uint16 Entry = 0;
		std::memcpy(&Entry, IndexData.GetData() + I * int32(sizeof(uint16)), sizeof(Entry));
		return Entry;
	}
	uint32 Entry = 0;
	std::memcpy(&Entry, IndexData.GetData() + I * int32(sizeof(uint32)), sizeof(Entry));
	return Entry;
}

float FCollisionTriangleMesh::GetVolume() const
{
	double Volume = 0.0;
	for (int32 T = 0; T < NumTriangles; ++T)
	{
		const FVector A = Vertices[int32(GetIndex(T * 3))];
		const FVector B = Vertices[int32(GetIndex(T * 3 + 1))];
		const FVector C = Vertices[int32(GetIndex(T * 3 + 2))];
		// Signed volume of the tetrahedron from the origin to the triangle. For a closed mesh the
		// parts outside cancel; reversing the winding flips the sign of the total.
		Volume += double(A | (B ^ C)) / 6.0;
	}
	return float(Volume);
}

// Returns a shape this mesh keeps owning, or null when no triangle survived the filter.
btBvhTriangleMeshShape* FCollisionTriangleMesh::GetBulletShape() const
{
	if (NumTriangles == 0)
	{
		return nullptr;
	}
	if (!BvhShape)
	{
		btIndexedMesh Part;
		Part.m_numTriangles = NumTriangles;
		Part.m_triangleIndexBase = IndexData.GetData();
		Part.m_indexType = Has16BitIndices() ? PHY_SHORT : PHY_INTEGER;
		Part.m_triangleIndexStride = 3 * (Has16BitIndices() ? int32(sizeof(uint16)) : int32(sizeof(uint32)));
		Part.m_numVertices = Vertices.Num();
		Part.m_vertexBase = reinterpret_cast<const unsigned char*>(GetVertices());
		Part.m_vertexStride = int32(sizeof(FVector));
		Part.m_vertexType = PHY_FLOAT;
		// The interface is made first and kept as a member, since the tree refers to it rather
		// than copying the triangles.
		MeshInterface = std::make_unique<btTriangleIndexVertexArray>();
		MeshInterface->addIndexedMesh(Part, Part.m_indexType);
		BvhShape = std::make_unique<btBvhTriangleMeshShape>(MeshInterface.get(), true);
		BvhShape->setMargin(PhysicsConstants::TriangleMeshMargin);
	}
	return BvhShape.get();
}
