#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
class UStaticMesh;

// The engine's built-in meshes, found by path like any asset: "/Engine/BasicShapes/Cube" (100 cm
// box), "Sphere" (50 cm radius), "Cylinder" (50 cm radius, 100 cm tall), "Plane" (100 cm square, 1 cm
// thick) and "Hull" (a boat-like hull, 400 x 160 x 80 cm, keel down). Each has its bounds, simple
// collision, a collision triangle mesh and render data of one level of detail with the same points
// and triangles. They are made on first use, in the package
// "/Engine/BasicShapes".
class ENGINE_API FBasicShapes
{
public:
	// Null when there is no built-in mesh of that name.
	static UStaticMesh* Find(const FString& Name);
	// The built-in skeletal mesh "Raft": three bones in a row along X ("Root" at the origin, "Bow" at
	// +120 cm, "Stern" at -120 cm), each with a 100 x 100 x 40 cm box body.
	static USkeletalMesh* FindSkeletal(const FString& Name);
};
