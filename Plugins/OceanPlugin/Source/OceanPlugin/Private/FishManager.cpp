#include "FishManager.h"

#include "Engine/World.h"
#include "FishMath.h"
#include "FlockFish.h"
#include "Kismet/GameplayStatics.h"

AFishManager::AFishManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;

	minZ = -9000.0f;
	maxZ = -950.0f;
	underwaterBoxLength = 10000.0f;
	attachToPlayer = false;
	DebugMode = false;
	playerType = nullptr;

	maxX = 0.0f;
	maxY = 0.0f;
	minX = 0.0f;
	minY = 0.0f;
	flocksSpawned = false;
	setupDone = false;
}

void AFishManager::Tick(float DeltaSeconds)
{
	// The manager raises no Blueprint tick event, so the base tick is not run.
	(void)DeltaSeconds;
	Setup();
	if (attachToPlayer)
	{
		FollowPlayer();
	}
}

void AFishManager::Setup()
{
	if (setupDone)
	{
		return;
	}
	if (!flocksSpawned)
	{
		SpawnFlocks();
		flocksSpawned = true;
	}
	if (!attachToPlayer)
	{
		setupDone = true;
		return;
	}
	FindPlayer();
}

void AFishManager::SpawnFlocks()
{
	// The box is fixed where the manager stands now; the fish re-centre it on the manager later.
	const FVector Centre = GetActorLocation();
	maxX = Centre.X + underwaterBoxLength;
	maxY = Centre.Y + underwaterBoxLength;
	minX = Centre.X - underwaterBoxLength;
	minY = Centre.Y - underwaterBoxLength;

	// A flock type without a count spawns nothing; surplus counts are ignored.
	for (int32 Flock = 0; Flock < flockTypes.Num() && Flock < numInFlock.Num(); ++Flock)
	{
		SpawnFlock(flockTypes[Flock], numInFlock[Flock]);
	}
}

void AFishManager::SpawnFlock(UClass* FishClass, float Count)
{
	if (!(Count > 0.0f))
	{
		return;
	}
	UWorld* World = GetWorld();
	AFlockFish* Leader = nullptr;
	// A fractional count rounds up: slots are spawned until the next slot number reaches Count.
	for (int32 Slot = 0;; ++Slot)
	{
		AActor* Spawned = World && FishClass ? World->SpawnActor(FishClass) : nullptr;
		// A slot whose spawn fails still counts; when it was the first the flock goes without a leader.
		if (AFlockFish* Fish = Cast<AFlockFish>(Spawned))
		{
			Fish->isLeader = false;
			Fish->DebugMode = DebugMode;
			Fish->underwaterMax = FVector(maxX, maxY, maxZ);
			Fish->underwaterMin = FVector(minX, minY, minZ);
			Fish->boxLength = underwaterBoxLength;

			const float Z = FishMath::RandomBetween(minZ, maxZ);
			const float Y = FishMath::RandomBetween(minY, maxY);
			const float X = FishMath::RandomBetween(minX, maxX);
			if (Slot == 0)
			{
				Fish->isLeader = true;
				Leader = Fish;
			}
			else if (Leader)
			{
				Fish->leader = Leader;
			}
			Fish->SetActorLocation(FVector(X, Y, Z), false, nullptr, ETeleportType::None);
		}
		if (!(static_cast<float>(Slot + 1) < Count))
		{
			break;
		}
	}
}

void AFishManager::FindPlayer()
{
	if (!playerType)
	{
		return;
	}
	UGameplayStatics::GetAllActorsOfClass(this, playerType, foundPlayers);
	if (foundPlayers.Num() > 0)
	{
		player = foundPlayers[0];
		setupDone = true;
	}
}

void AFishManager::FollowPlayer()
{
	if (player.IsStale())
	{
		// The player is gone: stop following and look for a player again from the next tick.
		player.Reset();
		setupDone = false;
		return;
	}
	if (const AActor* Player = player.Get())
	{
		SetActorLocation(Player->GetActorLocation(), false, nullptr, ETeleportType::None);
	}
}
