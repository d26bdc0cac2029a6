/*
 * Passes render resource set-up and release on to the render data, if present.
 */
#include "Engine/StaticMesh.h"

#include "Engine/StaticMeshResources.h"

UStaticMesh::UStaticMesh(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
}

// Defined here because destroying the owned render data needs its complete type.
UStaticMesh::~UStaticMesh() = default;

void UStaticMesh::InitResources()
{
	if (RenderData)
	{
		RenderData->InitResources();
	}
}

void UStaticMesh::ReleaseResources()
{
	if (RenderData)
	{
		RenderData->ReleaseResources();
	}
}

void UStaticMesh::BeginDestroy()
{
	Super::BeginDestroy();
	ReleaseResources();
}
