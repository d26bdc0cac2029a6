#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtr.h"

#include "FishManager.generated.h"

class AFlockFish;

// Populates the water with fish: on its first tick it spawns every flock at random points of an
// underwater box centred on itself, the first fish of each flock leading the others. It can then
// keep itself at the player, and since every fish re-centres its box on the manager, the fish
// travel with the player. It never destroys or respawns fish.
UCLASS()
class AFishManager : public AActor
{
	GENERATED_BODY()

public:
	AFishManager(const FObjectInitializer& ObjectInitializer);

	// The class of each flock, one flock per element.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	TArray<UClass*> flockTypes;

	// Fish per flock, rounded up; zero or less spawns none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	TArray<float> numInFlock;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	float minZ;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	float maxZ;

	// Half the side of the box in X and Y.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	float underwaterBoxLength;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	bool attachToPlayer;

	// Handed to every fish spawned.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	bool DebugMode;

	// The class by which the player actor is looked up.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FishManager")
	UClass* playerType;

	void Tick(float DeltaSeconds) override;

private:
	friend struct FFishManagerTestAccess;

	void Setup();
	void SpawnFlocks();
	void SpawnFlock(UClass* FishClass, float Count);
	void FindPlayer();
	void FollowPlayer();

	// A player that is destroyed is dropped, and the manager looks for a player again.
	TWeakObjectPtr<AActor> player;
	float maxX;
	float maxY;
	float minX;
	float minY;
	bool flocksSpawned;
	bool setupDone;
	// Reused by every player search.
	TArray<AActor*> foundPlayers;
};
