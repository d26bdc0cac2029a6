/*
 * Runs one world: its levels and actors, their start and end of play, the frame tick, queued
 * overlap events and the players. Actors enter through SpawnActorInternal and join the world's
 * current stage at once, or are picked up later by InitializeActorsForPlay and BeginPlay. Tick
 * advances the clocks, runs the tick groups in order with the physics step between them, and
 * dispatches overlaps. A destroyed actor is shut down at once but stays in its level's list until
 * the end of a tick. Loops that call actor code work on a copy of the actor list, because that
 * code may spawn more.
 */
#include "Engine/World.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "EngineLog.h"
#include "GameFramework/Controller.h"
#include "GameFramework/DefaultPhysicsVolume.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "TickTaskManager.h"
#include "UObject/UObjectArray.h"

namespace
{
// Overlap events may queue further overlap events; a dispatch point delivers this many rounds.
constexpr int32 MaxOverlapDispatchRounds = 16;

bool IsInsideWorld(const UObject* Object, const UWorld* World)
{
	// The search starts at the outer, so the world does not count as inside itself.
	for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == World)
		{
			return true;
		}
	}
	return false;
}
}

UWorld::UWorld(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer), TickTaskManager(new FTickTaskManager())
{
}

// Defaulted here, where FTickTaskManager is a complete type and can be deleted.
UWorld::~UWorld() = default;

UWorld* UWorld::GetWorld() const
{
	// The class default object is a template and stands for no running world.
	return HasAnyFlags(RF_ClassDefaultObject) ? nullptr : const_cast<UWorld*>(this);
}

// The root set keeps the world from garbage collection until DestroyWorld takes it out again. The
// persistent level has to exist before the two spawns, which name no level and so fall back to it.
UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, FName WorldName)
{
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), WorldName);
	World->AddToRoot();
	World->WorldType = InWorldType;
	World->PersistentLevel = World->AddLevel(FName(TEXT("PersistentLevel")));
	World->WorldSettings = World->SpawnActor<AWorldSettings>();
	World->DefaultPhysicsVolume = World->SpawnActor<ADefaultPhysicsVolume>();
	return World;
}

ULevel* UWorld::AddLevel(FName LevelName)
{
	ULevel* Level = NewObject<ULevel>(this, ULevel::StaticClass(), LevelName);
	Level->OwningWorld = this;
	Levels.Add(Level);
	return Level;
}

// Ends play, unregisters everything, then frees the world and all it contains. The world itself is
// gone on return, so the caller must drop its pointer.
void UWorld::DestroyWorld()
{
	// Set first: from here on SpawnActorInternal returns null and Tick returns at once, so the
	// EndPlay calls below cannot add actors.
	bDestroying = true;
	TArray<AActor*> AllActors;
	GetAllActors(AllActors);
	for (AActor* Actor : AllActors)
	{
		if (Actor->HasActorBegunPlay() && !Actor->IsActorBeingDestroyed())
		{
			Actor->EndPlay(EEndPlayReason::Quit);
		}
		Actor->RegisterActorTickFunctions(false);
		Actor->UnregisterAllComponents();
	}
	PendingOverlaps.Reset();
	DispatchingOverlaps.Reset();
	// Everything the world holds has the world among its outers; inner objects were made after
	// their outers, so going backwards frees the inner ones first.
	TArray<UObject*> Owned;
	// Collected before anything is freed, since the outer chain that IsInsideWorld follows must
	// still be intact.
	for (int32 Index = 0; Index < GUObjectArray.GetObjectArrayNum(); ++Index)
	{
		const FUObjectItem* Item = GUObjectArray.IndexToObject(Index);
		UObject* Object = Item ? static_cast<UObject*>(Item->Object) : nullptr;
		if (Object && IsInsideWorld(Object, this))
		{
			Owned.Add(Object);
		}
	}
	for (int32 Index = Owned.Num() - 1; Index >= 0; --Index)
	{
		DestroyObjectImmediately(Owned[Index]);
	}
	RemoveFromRoot();
	DestroyObjectImmediately(this);
}

void UWorld::GetAllActors(TArray<AActor*>& OutActors) const
{
	OutActors.Reset();
	for (const ULevel* Level : Levels)
	{
		for (AActor* Actor : Level->Actors)
		{
			if (Actor)
			{
				OutActors.Add(Actor);
			}
		}
	}
}

void UWorld::InitializeActorsForPlay()
{
	if (bActorsInitialized)
	{
		return;
	}
	// Set before the loop, so that an actor spawned by one of these hooks initialises itself in
	// PostSpawnInitialize; it is not in the copied list.
	bActorsInitialized = true;
	TArray<AActor*> AllActors;
	GetAllActors(AllActors);
	for (AActor* Actor : AllActors)
	{
		// A deferred actor is left out: it goes through the same steps when FinishSpawningActor is
		// called.
		if (!Actor->IsPendingKill() && !Actor->IsActorInitialized() && !Actor->bDeferredSpawn)
		{
			Actor->PreInitializeComponents();
			Actor->InitializeComponents();
			Actor->PostInitializeComponents();
			Actor->bActorInitialized = true;
		}
	}
}

// Initialises the actors first if that has not happened yet. An actor spawned while others
// initialise is initialised but has not begun play; the list taken here, after that pass, includes
// it.
void UWorld::BeginPlay()
{
	InitializeActorsForPlay();
	if (bBegunPlay)
	{
		return;
	}
	// Set before the loop, so that an actor spawned during it begins play from its own spawn.
	// DispatchBeginPlay ignores an actor that has already begun.
	bBegunPlay = true;
	TArray<AActor*> AllActors;
	GetAllActors(AllActors);
	for (AActor* Actor : AllActors)
	{
		if (!Actor->IsPendingKill() && Actor->IsActorInitialized())
		{
			Actor->DispatchBeginPlay();
		}
	}
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	// With neither given, a null transform leaves the root where the class put it. With just one
	// given, the other becomes zero, so a location alone also resets the rotation.
	if (!Location && !Rotation)
	{
		return SpawnActorInternal(Class, nullptr, SpawnParameters);
	}
	const FTransform Transform(Rotation ? *Rotation : FRotator::ZeroRotator, Location ? *Location : FVector::ZeroVector);
	return SpawnActorInternal(Class, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
	return SpawnActorInternal(Class, Transform, SpawnParameters);
}

// Checks the class, the level and the name before anything is created, so a refused spawn returns
// null and leaves nothing behind. The new actor is then listed in its level and set up, or left
// half built when construction is deferred.
AActor* UWorld::SpawnActorInternal(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()))
	{
		LogEngineWarning(FString::Printf("SpawnActor: %s is not an actor class", Class ? *Class->GetName() : "none"));
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		LogEngineWarning(FString::Printf("SpawnActor: class %s is abstract", *Class->GetName()));
		return nullptr;
	}
	if (bDestroying)
	{
		return nullptr;
	}
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel;
	if (!Level || Level->GetWorld() != this)
	{
		LogEngineWarning(TEXT("SpawnActor: the level to spawn into is not part of this world"));
		return nullptr;
	}
	// A given name must be free within the level; with no name given the check is skipped.
	if (!SpawnParameters.Name.IsNone() && StaticFindObjectFast(nullptr, Level, SpawnParameters.Name))
	{
		LogEngineWarning(FString::Printf("SpawnActor: an object named %s already exists in the level", *SpawnParameters.Name.ToString()));
		return nullptr;
	}
	AActor* Actor = NewObject<AActor>(Level, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
	if (!Actor)
	{
		return nullptr;
	}
	Actor->Owner = SpawnParameters.Owner;
	Actor->Instigator = SpawnParameters.Instigator;
	// Listed before PostSpawnInitialize, so that code run by the actor's own setup already finds
	// it in the world. The same holds for a controller below.
	Level->Actors.Add(Actor);
	if (AController* Controller = Cast<AController>(Actor))
	{
		AddController(Controller);
	}
	if (SpawnParameters.bDeferConstruction)
	{
		Actor->bDeferredSpawn = true;
		if (USceneComponent* Root = Actor->GetRootComponent(); Root && Transform)
		{
			// The transform has to be applied now, because FinishSpawningActor passes none later.
			// The scales multiply: a class scale of 2 spawned at 1.5 gives 3.
			Root->SetWorldTransform(FTransform(Transform->GetRotation(), Transform->GetTranslation(), Root->RelativeScale3D * Transform->GetScale3D()));
		}
		return Actor;
	}
	Actor->PostSpawnInitialize(Transform);
	return Actor;
}

void UWorld::FinishSpawningActor(AActor* Actor)
{
	if (Actor && Actor->bDeferredSpawn)
	{
		// Cleared before the setup runs, so a second call, even from inside it, does nothing.
		Actor->bDeferredSpawn = false;
		Actor->PostSpawnInitialize(nullptr);
	}
}

// Returns true when the actor is destroyed or already on its way out, false for null, an actor of
// another world or the world settings of a living world. The memory is not freed here: the actor
// is only marked, and the pointer stays in the level's list until RemoveDestroyedActors.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	(void)bNetForce;
	(void)bShouldModifyLevel;
	if (!Actor || Actor->GetWorld() != this)
	{
		return false;
	}
	if (Actor->IsPendingKill() || Actor->IsActorBeingDestroyed())
	{
		return true;
	}
	if (Actor == WorldSettings && !bDestroying)
	{
		// The world cannot run without its settings.
		return false;
	}
	// Set before any hook runs: Destroyed or EndPlay may call Destroy again, and that call then
	// returns early instead of repeating the shutdown.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();
	if (Actor->HasActorBegunPlay())
	{
		Actor->EndPlay(EEndPlayReason::Destroyed);
	}
	// From here the tick manager no longer holds the actor, so it does not tick again even in the
	// frame under way.
	Actor->RegisterActorTickFunctions(false);
	Actor->UnregisterAllComponents();
	if (AController* Controller = Cast<AController>(Actor))
	{
		RemoveController(Controller);
	}
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (Component)
		{
			Component->MarkPendingKill();
		}
	}
	Actor->MarkPendingKill();
	NotifyActorDestroyed(Actor);
	return true;
}

void UWorld::NotifyActorDestroyed(AActor* Actor)
{
	DestroyedActors.AddUnique(Actor);
}

// Kept until the end of the tick, so that level lists do not shrink while the frame's code may be
// walking them.
void UWorld::RemoveDestroyedActors()
{
	for (AActor* Actor : DestroyedActors)
	{
		if (ULevel* Level = Actor->GetLevel())
		{
			Level->Actors.RemoveSingle(Actor);
		}
	}
	DestroyedActors.Reset();
}

// Advances the clocks and runs one frame. A call from inside a tick, or on a world being
// destroyed, does nothing. LEVELTICK_TimeOnly moves the clocks but runs no tick group, physics
// step or overlap dispatch.
void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bInTick || bDestroying)
	{
		return;
	}
	bInTick = true;
	++FrameNumber;
	const float RealDeltaSeconds = FMath::Max(DeltaSeconds, 0.f);
	// A delta of 0.02 at a dilation of 0.5 goes in as 0.01 together with the real 0.02; the
	// settings have the last word on the result.
	const float GameDeltaSeconds = WorldSettings ? WorldSettings->FixupDeltaSeconds(RealDeltaSeconds * WorldSettings->GetEffectiveTimeDilation(), RealDeltaSeconds)
												 : RealDeltaSeconds;
	// Read once per frame: a tick function that pauses the world takes effect from the next frame.
	const bool bPausedFrame = bPaused || TickType == LEVELTICK_PauseTick;
	RealTimeSeconds += RealDeltaSeconds;
	DeltaTimeSeconds = GameDeltaSeconds;
	// A pause stops TimeSeconds alone; RealTimeSeconds goes on, and DeltaTimeSeconds still gets
	// the frame's game delta.
	if (!bPausedFrame)
	{
		TimeSeconds += GameDeltaSeconds;
	}
	const ELevelTick EffectiveTickType = bPausedFrame ? LEVELTICK_PauseTick : TickType;

	if (TickType != LEVELTICK_TimeOnly)
	{
		TickTaskManager->StartFrame(bPausedFrame);
		RunTickGroup(TG_PrePhysics, EffectiveTickType, GameDeltaSeconds);
		RunTickGroup(TG_StartPhysics, EffectiveTickType, GameDeltaSeconds);
		RunTickGroup(TG_DuringPhysics, EffectiveTickType, GameDeltaSeconds);
		if (PhysicsStepHandler && !bPausedFrame)
		{
			PhysicsStepHandler(*this, GameDeltaSeconds);
		}
		// Overlaps found by the early groups and the physics step are delivered before
		// TG_EndPhysics, so later groups see their effects in the same frame.
		DispatchOverlapEvents();
		RunTickGroup(TG_EndPhysics, EffectiveTickType, GameDeltaSeconds);
		RunTickGroup(TG_PostPhysics, EffectiveTickType, GameDeltaSeconds);
		RunTickGroup(TG_PostUpdateWork, EffectiveTickType, GameDeltaSeconds);
		RunTickGroup(TG_LastDemotable, EffectiveTickType, GameDeltaSeconds);
		RunTickGroup(TG_NewlySpawned, EffectiveTickType, GameDeltaSeconds);
		TickTaskManager->EndFrame();
		// Catches overlaps queued by the later groups, which would otherwise wait for the next
		// frame.
		DispatchOverlapEvents();
	}
	if (GEngine)
	{
		GEngine->TickScreenMessages(RealDeltaSeconds);
	}
	RemoveDestroyedActors();
	bInTick = false;
}

void UWorld::RunTickGroup(ETickingGroup Group, ELevelTick TickType, float DeltaSeconds)
{
	TickTaskManager->RunTickGroup(Group, DeltaSeconds, TickType);
}

float UWorld::GetGravityZ() const
{
	return WorldSettings ? WorldSettings->GetGravityZ() : 0.f;
}

// Only records the event; DispatchOverlapEvents delivers it. Delivery at fixed points keeps game
// code from running in the middle of a move.
void UWorld::QueueBeginOverlap(UPrimitiveComponent* Component, UPrimitiveComponent* OtherComponent, bool bFromSweep, const FHitResult& SweepResult)
{
	FPendingOverlap& Pending = PendingOverlaps.Emplace_GetRef();
	Pending.Component = Component;
	Pending.OtherComponent = OtherComponent;
	Pending.SweepResult = SweepResult;
	Pending.bBegin = true;
	Pending.bFromSweep = bFromSweep;
}

void UWorld::QueueEndOverlap(UPrimitiveComponent* Component, UPrimitiveComponent* OtherComponent)
{
	// The sweep result stays at its default, as an end event never reads it.
	FPendingOverlap& Pending = PendingOverlaps.Emplace_GetRef();
	Pending.Component = Component;
	Pending.OtherComponent = OtherComponent;
	Pending.bBegin = false;
}

// Delivers the queued events in order. Events queued by a handler land in the other list and form
// the next round. A handler that queues one new event each time is served 16 times, and the one
// still left is kept for the next dispatch with a warning.
void UWorld::DispatchOverlapEvents()
{
	for (int32 Round = 0; Round < MaxOverlapDispatchRounds && PendingOverlaps.Num() > 0; ++Round)
	{
		// Swapped, not copied: both lists keep their memory from frame to frame.
		std::swap(PendingOverlaps, DispatchingOverlaps);
		for (const FPendingOverlap& Pending : DispatchingOverlaps)
		{
			UPrimitiveComponent* Component = Pending.Component.Get();
			UPrimitiveComponent* Other = Pending.OtherComponent.Get();
			if (!Component || !Other)
			{
				// A destroyed component already ended its overlaps when it left the world.
				continue;
			}
			if (Pending.bBegin)
			{
				Component->BeginComponentOverlap(Other, Pending.bFromSweep, Pending.SweepResult);
			}
			else
			{
				Component->EndComponentOverlap(Other);
			}
		}
		// Emptied before the next swap, which makes this the list that new events are added to.
		DispatchingOverlaps.Reset();
	}
	if (PendingOverlaps.Num() > 0)
	{
		LogEngineWarning(FString::Printf("overlap events kept queuing new ones; %d left for the next dispatch", PendingOverlaps.Num()));
	}
}

void UWorld::AddController(AController* Controller)
{
	if (!Controller)
	{
		return;
	}
	// Held weakly, so the lists do not keep a controller alive; readers have to check each entry.
	const TWeakObjectPtr<AController> Weak(Controller);
	if (!Controllers.Contains(Weak))
	{
		Controllers.Add(Weak);
	}
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		const TWeakObjectPtr<APlayerController> WeakPC(PlayerController);
		if (!PlayerControllers.Contains(WeakPC))
		{
			PlayerControllers.Add(WeakPC);
		}
	}
}

void UWorld::RemoveController(AController* Controller)
{
	// Also drops entries whose controller is gone, so the lists do not gather dead ones.
	Controllers.RemoveAll([Controller](const TWeakObjectPtr<AController>& Weak) { return !Weak.IsValid() || Weak.Get() == Controller; });
	PlayerControllers.RemoveAll([Controller](const TWeakObjectPtr<APlayerController>& Weak)
		{ return !Weak.IsValid() || static_cast<AController*>(Weak.Get()) == Controller; });
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Weak : PlayerControllers)
	{
		if (APlayerController* PlayerController = Weak.Get())
		{
			return PlayerController;
		}
	}
	return nullptr;
}

// Goes on past controllers without a local player, so the result need not belong to
// GetFirstPlayerController.
ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
	for (const TWeakObjectPtr<APlayerController>& Weak : PlayerControllers)
	{
		if (APlayerController* PlayerController = Weak.Get())
		{
			if (ULocalPlayer* LocalPlayer = PlayerController->GetLocalPlayer())
			{
				return LocalPlayer;
			}
		}
	}
	return nullptr;
}

// Spawns a controller, pairs it with a new local player and makes sure it has a camera manager.
// Null picks the plain APlayerController; a class of another kind gives null.
APlayerController* UWorld::CreateLocalPlayer(UClass* ControllerClass)
{
	if (!ControllerClass)
	{
		ControllerClass = APlayerController::StaticClass();
	}
	if (!ControllerClass->IsChildOf(APlayerController::StaticClass()))
	{
		LogEngineWarning(FString::Printf("CreateLocalPlayer: %s is not a player controller class", *ControllerClass->GetName()));
		return nullptr;
	}
	// In a world that is already playing, BeginPlay can run inside this call, before SetPlayer has
	// given the controller its player.
	APlayerController* PlayerController = Cast<APlayerController>(SpawnActor(ControllerClass));
	if (!PlayerController)
	{
		return nullptr;
	}
	ULocalPlayer* LocalPlayer = NewObject<ULocalPlayer>(this, ULocalPlayer::StaticClass());
	LocalPlayer->ControllerId = LocalPlayers.Num();
	LocalPlayers.Add(LocalPlayer);
	PlayerController->SetPlayer(LocalPlayer);
	if (!PlayerController->PlayerCameraManager)
	{
		PlayerController->SpawnPlayerCameraManager();
	}
	return PlayerController;
}

// Takes the player off the list, unlinks its controller and destroys that controller. A player
// that is not in the list is ignored, so a second call does no harm.
void UWorld::RemoveLocalPlayer(ULocalPlayer* LocalPlayer)
{
	if (!LocalPlayer || !LocalPlayers.Contains(LocalPlayer))
	{
		return;
	}
	LocalPlayers.RemoveSingle(LocalPlayer);
	if (APlayerController* PlayerController = LocalPlayer->PlayerController)
	{
		// Unlinked first, so that the controller's shutdown hooks no longer find a player.
		PlayerController->SetPlayer(nullptr);
		PlayerController->Destroy();
	}
	LocalPlayer->PlayerController = nullptr;
}
