#pragma once

#include "CoreMinimal.h"
#include "PhysicsEngine/AggregateGeom.h"
#include "UObject/Object.h"

#include <memory>

#include "BodySetup.generated.h"

class FCollisionTriangleMesh;
struct FPhysicsShapeElem;

// The collision of a mesh (or of one bone): simple shapes, and triangle meshes for static geometry
// and complex queries. Bodies built from it share its triangle meshes.
UCLASS()
class ENGINE_API UBodySetup : public UObject
{
	GENERATED_BODY()

public:
	UBodySetup(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = BodySetup)
	FKAggregateGeom AggGeom;

	// The bone this setup belongs to in a physics asset.
	UPROPERTY(EditAnywhere, Category = BodySetup)
	FName BoneName;

	// The collision triangle meshes, in order.
	TArray<std::shared_ptr<FCollisionTriangleMesh>> TriMeshes;

	// Adds a triangle mesh (three indices per triangle) and returns it.
	FCollisionTriangleMesh* AddTriMesh(const TArray<FVector>& Vertices, const TArray<uint32>& Indices, bool bAllow16BitIndices = true);
	void ClearTriMeshes() { TriMeshes.Reset(); }

	// The shapes a body gets: the simple ones, or the triangle meshes when there are none.
	void GetPhysicsShapes(TArray<FPhysicsShapeElem>& OutShapes) const;
	float GetVolume(const FVector& Scale3D) const { return AggGeom.GetVolume(Scale3D); }
};
