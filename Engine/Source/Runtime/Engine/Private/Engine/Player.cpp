/*
 * Returns the player's controller unless it is in another world; a null world matches any.
 */
#include "Engine/Player.h"

#include "GameFramework/PlayerController.h"

APlayerController* UPlayer::GetPlayerController(UWorld* InWorld) const
{
	if (!PlayerController || (InWorld && PlayerController->GetWorld() != InWorld))
	{
		return nullptr;
	}
	return PlayerController;
}
