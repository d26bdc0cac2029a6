/*
 * Offers static helpers that reach world, time and player state from any object that knows its
 * world. Each call first resolves the context object to a world, and a missing object or world
 * leads to a neutral result instead of a failure. The player helpers build on GetPlayerController,
 * so they share its meaning of a player index.
 */
#include "Kismet/GameplayStatics.h"

#include "Camera/PlayerCameraManager.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

UWorld* UGameplayStatics::GetWorldFromContextObject(const UObject* WorldContextObject)
{
	return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	// Cleared before the checks, so a failed call leaves an empty array and not the caller's
	// earlier contents.
	OutActors.Reset();
	UWorld* World = GetWorldFromContextObject(WorldContextObject);
	UClass* Class = ActorClass.Get();
	// A null class yields nothing; it does not mean all actors.
	if (!World || !Class)
	{
		return;
	}
	for (TActorIterator<AActor> It(World, Class); It; ++It)
	{
		OutActors.Add(*It);
	}
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	const UWorld* World = GetWorldFromContextObject(WorldContextObject);
	return World ? World->GetDeltaSeconds() : 0.f;
}

float UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	const UWorld* World = GetWorldFromContextObject(WorldContextObject);
	return World ? World->GetTimeSeconds() : 0.f;
}

float UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	const UWorld* World = GetWorldFromContextObject(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.f;
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	const UWorld* World = GetWorldFromContextObject(WorldContextObject);
	return World && World->IsPaused();
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = GetWorldFromContextObject(WorldContextObject);
	if (!World)
	{
		return false;
	}
	World->SetPaused(bPaused);
	// True says that a world was found and the request passed on, not that the game is now paused.
	return true;
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
	UWorld* World = GetWorldFromContextObject(WorldContextObject);
	if (AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr)
	{
		// With the default limits, a request of 100 is stored as 20 and one of 0 as 0.0001, so
		// time slows greatly but does not stop.
		Settings->TimeDilation = FMath::Clamp(TimeDilation, Settings->MinGlobalTimeDilation, Settings->MaxGlobalTimeDilation);
	}
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
	UWorld* World = GetWorldFromContextObject(WorldContextObject);
	const AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
	// Without settings the answer is 1, normal speed, so callers can multiply by it.
	return Settings ? Settings->GetEffectiveTimeDilation() : 1.f;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const UWorld* World = GetWorldFromContextObject(WorldContextObject);
	// A negative index could never match the count below.
	if (!World || PlayerIndex < 0)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (const TWeakObjectPtr<APlayerController>& Weak : World->GetPlayerControllerIterator())
	{
		if (APlayerController* Controller = Weak.Get())
		{
			// Only live controllers are counted, so stale weak pointers leave no gaps: for a list
			// of stale, A, B, index 0 is A and index 1 is B. An index can therefore mean another
			// player after an earlier controller goes away.
			if (Index++ == PlayerIndex)
			{
				return Controller;
			}
		}
	}
	return nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	// Null means either no such player or a player without a pawn.
	return Controller ? Controller->GetPawn() : nullptr;
}

APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex)
{
	const APlayerController* Controller = GetPlayerController(WorldContextObject, PlayerIndex);
	return Controller ? Controller->PlayerCameraManager : nullptr;
}
