/*
 * Runs a console command through this player's controller, failing with a message if none matches
 * the world.
 */
#include "Engine/LocalPlayer.h"

#include "GameFramework/PlayerController.h"

bool ULocalPlayer::Exec(UWorld* InWorld, const TCHAR* Cmd, FString& OutError)
{
	APlayerController* Controller = GetPlayerController(InWorld);
	if (!Controller)
	{
		OutError = FString::Printf("no player controller to run '%s'", Cmd);
		return false;
	}
	return Controller->ProcessConsoleExec(Cmd, OutError);
}
