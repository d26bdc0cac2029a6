#pragma once

#include "CollisionQueryParams.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include <functional>
#include <memory>

#include "World.generated.h"

class AActor;
class AController;
class APawn;
class APhysicsVolume;
class APlayerController;
class AWorldSettings;
class FPhysScene;
class FTickTaskManager;
class ULevel;
class ULocalPlayer;
class UPrimitiveComponent;

// How an actor is spawned. The defaults spawn into the persistent level with a generated name.
struct FActorSpawnParameters
{
	FName Name;
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	ULevel* OverrideLevel = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	// Leaves BeginPlay and the component set-up to the caller (FinishSpawning).
	bool bDeferConstruction = false;
	bool bNoFail = false;
	EObjectFlags ObjectFlags = RF_Transactional;
};

// The world: its levels and their actors, the frame, game time and the players.
//
// A frame (Tick) runs the registered tick functions group by group: TG_PrePhysics,
// TG_StartPhysics, TG_DuringPhysics, then the physics step (the handler set with
// SetPhysicsStepHandler), then the overlap events queued so far, then TG_EndPhysics,
// TG_PostPhysics, TG_PostUpdateWork and TG_LastDemotable, then the overlap events queued by those
// groups, and last the removal of the actors destroyed during the frame.
//
// Destroyed actors are pending kill at once and skipped by every iteration; they leave their
// level's actor list at the end of the frame. Their memory is kept until the world is destroyed,
// so plain pointers that game code still holds never point at freed memory.
UCLASS(customConstructor, config = Engine)
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	~UWorld() override;

	// The physics step: runs once a frame with the frame's game delta (0 while paused).
	using FPhysicsStepHandler = std::function<void(UWorld& World, float DeltaSeconds)>;

	// Makes a world of the given type with its persistent level, world settings and default
	// physics volume. The world is rooted until DestroyWorld.
	static UWorld* CreateWorld(EWorldType::Type InWorldType, FName WorldName = NAME_None);
	// Ends play, destroys every actor and frees everything the world holds.
	void DestroyWorld();

	// Initialises and begins play for every actor already in the world (once).
	void InitializeActorsForPlay();
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	bool AreActorsInitialized() const { return bActorsInitialized; }

	// Runs one frame.
	void Tick(ELevelTick TickType, float DeltaSeconds);

	// Spawning and destruction.
	AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	// Completes a spawn made with bDeferConstruction.
	void FinishSpawningActor(AActor* Actor);
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);

	// Levels.
	ULevel* PersistentLevel = nullptr;
	const TArray<ULevel*>& GetLevels() const { return Levels; }
	ULevel* AddLevel(FName LevelName);
	ULevel* GetCurrentLevel() const { return PersistentLevel; }

	// The kind of world and the services every actor reaches through it.
	EWorldType::Type WorldType = EWorldType::None;
	bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview; }
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }
	ENetMode GetNetMode() const { return NM_Standalone; }
	UWorld* GetWorld() const override;
	AWorldSettings* GetWorldSettings() const { return WorldSettings; }
	APhysicsVolume* GetDefaultPhysicsVolume() const { return DefaultPhysicsVolume; }
	float GetGravityZ() const;

	// Game time: advances by the dilated frame delta and stands still while paused.
	float GetTimeSeconds() const { return TimeSeconds; }
	// Wall time of the frames, neither dilated nor paused.
	float GetRealTimeSeconds() const { return RealTimeSeconds; }
	float GetAudioTimeSeconds() const { return TimeSeconds; }
	// The dilated delta of the current (or last) frame.
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	uint32 GetFrameNumber() const { return FrameNumber; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }

	// Players.
	APlayerController* GetFirstPlayerController() const;
	ULocalPlayer* GetFirstLocalPlayerFromController() const;
	// Creates a local player with a player controller (of ControllerClass, APlayerController when
	// none) and its camera manager. The first one made is the world's first player.
	APlayerController* CreateLocalPlayer(UClass* ControllerClass = nullptr);
	// The player leaves: its controller loses the player and is destroyed (its pawn goes with it).
	void RemoveLocalPlayer(ULocalPlayer* LocalPlayer);
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	const TArray<TWeakObjectPtr<APlayerController>>& GetPlayerControllerIterator() const { return PlayerControllers; }
	const TArray<TWeakObjectPtr<AController>>& GetControllerIterator() const { return Controllers; }
	void AddController(AController* Controller);
	void RemoveController(AController* Controller);

	// Physics.
	void SetPhysicsStepHandler(FPhysicsStepHandler Handler) { PhysicsStepHandler = std::move(Handler); }
	bool HasPhysicsStepHandler() const { return bool(PhysicsStepHandler); }
	// The world's physics scene (defined with the physics integration, WorldPhysics.cpp): made with
	// the first body, stepped by the physics step with the world's gravity, which then writes the
	// bodies' transforms back to their components and queues the overlaps that began and ended.
	FPhysScene* GetPhysicsScene() const { return PhysicsScene.get(); }
	FPhysScene* CreatePhysicsScene();
	// The closest primitive between Start and End that blocks TraceChannel (and that the query's
	// responses block), skipping ignored actors and components.
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

	// Overlap events found during the frame (by the physics step or by moves) are queued here and
	// delivered on the game thread at the two dispatch points of the frame, never inside a tick.
	void QueueBeginOverlap(UPrimitiveComponent* Component, UPrimitiveComponent* OtherComponent, bool bFromSweep, const FHitResult& SweepResult);
	void QueueEndOverlap(UPrimitiveComponent* Component, UPrimitiveComponent* OtherComponent);
	void DispatchOverlapEvents();

	FTickTaskManager& GetTickTaskManager() const { return *TickTaskManager; }
	// Actors that are part of the world, in spawn order, pending kill included (for iterators).
	void GetAllActors(TArray<AActor*>& OutActors) const;

	// Internal: called by the actor when it is destroyed so that the frame can remove it.
	void NotifyActorDestroyed(AActor* Actor);

private:
	void RemoveDestroyedActors();
	void RunTickGroup(ETickingGroup Group, ELevelTick TickType, float DeltaSeconds);
	AActor* SpawnActorInternal(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters);

	struct FPendingOverlap
	{
		TWeakObjectPtr<UPrimitiveComponent> Component;
		TWeakObjectPtr<UPrimitiveComponent> OtherComponent;
		FHitResult SweepResult;
		bool bBegin = true;
		bool bFromSweep = false;
	};

	TArray<ULevel*> Levels;
	AWorldSettings* WorldSettings = nullptr;
	APhysicsVolume* DefaultPhysicsVolume = nullptr;
	TArray<TWeakObjectPtr<AController>> Controllers;
	TArray<TWeakObjectPtr<APlayerController>> PlayerControllers;
	TArray<ULocalPlayer*> LocalPlayers;
	TArray<AActor*> DestroyedActors;
	TArray<FPendingOverlap> PendingOverlaps;
	TArray<FPendingOverlap> DispatchingOverlaps;
	std::unique_ptr<FTickTaskManager> TickTaskManager;
	FPhysicsStepHandler PhysicsStepHandler;
	// Shared so that this header and the world's own source need not know the scene's type.
	std::shared_ptr<FPhysScene> PhysicsScene;
	float TimeSeconds = 0.f;
	float RealTimeSeconds = 0.f;
	float DeltaTimeSeconds = 0.f;
	uint32 FrameNumber = 0;
	bool bPaused = false;
	bool bBegunPlay = false;
	bool bActorsInitialized = false;
	bool bInTick = false;
	bool bDestroying = false;
};
