#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "StaticMeshComponentLODInfo.generated.h"

// What one static mesh component keeps per level of detail of its mesh.
USTRUCT()
struct FStaticMeshComponentLODInfo
{
	GENERATED_BODY()

	// Per-vertex colours that replace the mesh's own; empty for none.
	UPROPERTY()
	TArray<FColor> OverrideVertexColors;
};
