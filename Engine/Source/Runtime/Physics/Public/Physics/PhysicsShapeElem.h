#pragma once

#include "Physics/CollisionTriangleMesh.h"
#include "Physics/PhysicsTypes.h"

// One collision shape of a body, placed in the body's own space. A body is built from a list of them
// (a compound when there are several); the body's scale is applied when it is built.
struct PHYSICS_API FPhysicsShapeElem
{
	EPhysicsShapeType Type = EPhysicsShapeType::Box;
	// Rotation and translation in the body's space; its scale is not used.
	FTransform LocalTransform;
	// Box: half the size along each local axis.
	FVector HalfExtent = FVector(50.f);
	// Sphere and capsule.
	float Radius = 50.f;
	// Capsule: length of the cylinder between the two caps, along the local Z axis.
	float Length = 0.f;
	// Convex: the points whose hull is the shape.
	TArray<FVector> ConvexPoints;
	// Triangle mesh: bodies that do not simulate only.
	std::shared_ptr<const FCollisionTriangleMesh> TriangleMesh;

	static FPhysicsShapeElem MakeBox(const FVector& InHalfExtent, const FTransform& InLocalTransform = FTransform());
	static FPhysicsShapeElem MakeSphere(float InRadius, const FVector& Center = FVector(0.f));
	static FPhysicsShapeElem MakeCapsule(float InRadius, float InLength, const FTransform& InLocalTransform = FTransform());
	static FPhysicsShapeElem MakeConvex(const TArray<FVector>& Points, const FTransform& InLocalTransform = FTransform());
	static FPhysicsShapeElem MakeTriangleMesh(std::shared_ptr<const FCollisionTriangleMesh> Mesh, const FTransform& InLocalTransform = FTransform());

	// Solid volume in cm^3 under the body scale Scale3D (0 for triangle meshes, which carry no mass).
	float GetVolume(const FVector& Scale3D = FVector(1.f)) const;
	bool HasMass() const { return Type != EPhysicsShapeType::TriangleMesh; }
};
