#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"

#include "LocalPlayer.generated.h"

// A player on this machine.
UCLASS(transient, config = Engine)
class ENGINE_API ULocalPlayer : public UPlayer
{
	GENERATED_BODY()

public:
	ULocalPlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UPlayer(ObjectInitializer), ControllerId(0) {}

	UPROPERTY()
	int32 ControllerId;

	// Runs a console command for this player (through its player controller).
	bool Exec(UWorld* InWorld, const TCHAR* Cmd, FString& OutError);
};
