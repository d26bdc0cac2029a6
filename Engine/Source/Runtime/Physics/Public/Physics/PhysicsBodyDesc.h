#pragma once

#include "Physics/PhysicsCollisionFilter.h"
#include "Physics/PhysicsShapeElem.h"

// Everything a body is built from. The transform's scale is applied to the shapes; the body itself
// carries rotation and translation only.
struct PHYSICS_API FPhysicsBodyDesc
{
	TArray<FPhysicsShapeElem> Shapes;
	FTransform Transform;
	// A static body never moves and never simulates. Bodies holding triangle meshes never simulate.
	bool bStatic = false;
	bool bSimulatePhysics = false;
	bool bEnableGravity = true;
	// kg/cm^3; the mass is the shapes' volume times this unless overridden.
	float Density = PhysicsConstants::DefaultDensity;
	bool bOverrideMass = false;
	float MassInKgOverride = 100.f;
	// The engine's damping law: each substep v <- v / (1 + Damping * dt).
	float LinearDamping = 0.01f;
	float AngularDamping = 0.f;
	float SleepThreshold = PhysicsConstants::DefaultSleepThreshold;
	FPhysicsCollisionFilter Filter;
	// The owner's own pointer and index (a component and a bone, say), handed back by queries.
	void* UserData = nullptr;
	int32 UserIndex = INDEX_NONE;
};
