/*
 * Gives graphs and C++ static access to a world's actors, time, pause state and players, starting
 * from an object that lives in that world. The class declares no data of its own, so whatever a
 * call reads or changes belongs to the world its context object leads to. Queries are mostly pure
 * nodes, while the calls that change the world or fill an array are callable nodes with a place in
 * the execution order.
 */
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/Class.h"

#include "GameplayStatics.generated.h"

class AActor;
class APawn;
class APlayerCameraManager;
class APlayerController;
class UWorld;

// Lookups into the world of a world-context object (any object that lives in a world).
UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UGameplayStatics(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UBlueprintFunctionLibrary(ObjectInitializer) {}

	// Every actor of ActorClass or a subclass in the world's active levels, pending kill left out,
	// in spawn order. OutActors is emptied first.
	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (WorldContext = "WorldContextObject"))
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors);

	// The WorldContext metadata must spell the parameter's name exactly, so rename both together.
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);

	// A float has 24 significant bits: from 131072 seconds (about 36 hours) neighbouring values
	// lie 1/64 s apart, roughly a frame at 60 fps.
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetTimeSeconds(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetRealTimeSeconds(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static bool IsGamePaused(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);

	UFUNCTION(BlueprintCallable, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);

	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetGlobalTimeDilation(const UObject* WorldContextObject);

	// The result is a raw pointer; an object that stores it needs a UPROPERTY or weak pointer to
	// notice its destruction.
	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);

	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);

	UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
	static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);

	// Without UFUNCTION this is reachable from C++ only, not from graphs.
	static UWorld* GetWorldFromContextObject(const UObject* WorldContextObject);
};
