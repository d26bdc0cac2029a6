#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Landscape.generated.h"

// A terrain actor. Its root's location is the heightmap's corner and its scale the size of one
// heightmap pixel (X, Y) and the height range (Z) in the world.
UCLASS()
class LANDSCAPE_API ALandscape : public AActor
{
	GENERATED_BODY()

public:
	ALandscape(const FObjectInitializer& ObjectInitializer);
};
