/*
 * Uses the static mesh's own body setup, or null without a mesh.
 */
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "PhysicsEngine/BodySetup.h"

UBodySetup* UStaticMeshComponent::GetBodySetup()
{
	return StaticMesh ? StaticMesh->BodySetup : nullptr;
}
