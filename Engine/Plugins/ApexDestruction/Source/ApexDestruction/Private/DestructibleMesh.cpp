/*
 * Starts a mesh with no collision and a damage threshold of 1.
 */
#include "DestructibleMesh.h"

UDestructibleMesh::UDestructibleMesh(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer), BodySetup(nullptr), DamageThreshold(1.f)
{
}
