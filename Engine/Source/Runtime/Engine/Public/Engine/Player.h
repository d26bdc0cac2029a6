#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Player.generated.h"

class APlayerController;

// A person playing: on this machine (ULocalPlayer) or over the network.
UCLASS(transient, config = Engine)
class ENGINE_API UPlayer : public UObject
{
	GENERATED_BODY()

public:
	UPlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer), PlayerController(nullptr) {}

	UPROPERTY()
	APlayerController* PlayerController;

	APlayerController* GetPlayerController(UWorld* InWorld) const;
};
