#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PhysicsVolume.h"

#include "DefaultPhysicsVolume.generated.h"

// The volume a world makes for the space no placed volume covers.
UCLASS(notplaceable, transient)
class ENGINE_API ADefaultPhysicsVolume : public APhysicsVolume
{
	GENERATED_BODY()

public:
	ADefaultPhysicsVolume(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : APhysicsVolume(ObjectInitializer) {}
};
