/*
 * Holds a body's collision geometry and turns it into shapes for the physics layer, preferring
 * simple shapes over triangle meshes.
 */
#include "PhysicsEngine/BodySetup.h"

#include "Physics/CollisionTriangleMesh.h"
#include "Physics/PhysicsShapeElem.h"

UBodySetup::UBodySetup(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
}

FCollisionTriangleMesh* UBodySetup::AddTriMesh(const TArray<FVector>& Vertices, const TArray<uint32>& Indices, bool bAllow16BitIndices)
{
	TriMeshes.Add(std::make_shared<FCollisionTriangleMesh>(Vertices, Indices, bAllow16BitIndices));
	// The returned pointer is only borrowed: TriMeshes keeps shared ownership, and shapes built
	// from the mesh are given the shared pointer.
	return TriMeshes.Last().get();
}

void UBodySetup::GetPhysicsShapes(TArray<FPhysicsShapeElem>& OutShapes) const
{
	if (AggGeom.GetElementCount() > 0)
	{
		AggGeom.GetPhysicsShapes(OutShapes);
		return;
	}
	// Without simple shapes the triangle meshes are the collision; such a body never simulates.
	for (const std::shared_ptr<FCollisionTriangleMesh>& Mesh : TriMeshes)
	{
		if (Mesh && Mesh->GetNumTriangles() > 0)
		{
			OutShapes.Add(FPhysicsShapeElem::MakeTriangleMesh(Mesh));
		}
	}
}
