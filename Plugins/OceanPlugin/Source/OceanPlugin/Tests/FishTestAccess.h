/*
 * Gives the fish tests a way into private state and a running world to use it in. The two access
 * structs are stateless sets of static functions that read, and for the fish also change, private
 * members of an actor passed in. The fixture creates a world before a test and destroys it
 * afterwards, and its helpers spawn actors there or raise overlap events by hand. Tests usually
 * spawn through the fixture, step the world and then inspect the result through the structs.
 */
#pragma once

// Reaches the fish's and the manager's private state for the fish tests, and builds the worlds they
// run in. The states are private classes of the plug-in, included from its source folder.
#include "../Private/ChaseState.h"
#include "../Private/FleeState.h"
#include "../Private/SeekState.h"
#include "Components/SphereComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "FishManager.h"
#include "FlockFish.h"

#include <gtest/gtest.h>

// Functions returning a non-const reference hand out the member itself, so a test can assign
// through them and the fish sees the new value at once. The private access depends on the fish
// naming this struct as a friend, so the two names must stay in step.
struct FFlockFishTestAccess
{
	static float& CurrentSpeed(AFlockFish& Fish) { return Fish.currentSpeed; }
	static FVector& MoveOffset(AFlockFish& Fish) { return Fish.moveOffset; }
	static FRotator& NewRotation(AFlockFish& Fish) { return Fish.newRotation; }
	static FVector& WanderTarget(AFlockFish& Fish) { return Fish.wanderTarget; }
	static FVector& SeekMin(AFlockFish& Fish) { return Fish.seekMin; }
	static FVector& SeekMax(AFlockFish& Fish) { return Fish.seekMax; }
	static float& SeparationDistance(AFlockFish& Fish) { return Fish.separationDistance; }
	static float& FleeDistance(AFlockFish& Fish) { return Fish.fleeDistance; }
	static float& AvoidTraceLength(AFlockFish& Fish) { return Fish.avoidTraceLength; }
	static float& BoxLength(AFlockFish& Fish) { return Fish.boxLength; }
	static bool& IsFull(AFlockFish& Fish) { return Fish.isFull; }
	static bool HasManager(const AFlockFish& Fish) { return Fish.hasManager; }
	// Manager and leader are held weakly, so Get gives null once the actor has been destroyed as
	// well as when none was set.
	static AFishManager* Manager(const AFlockFish& Fish) { return Fish.manager.Get(); }
	static AFlockFish* Leader(const AFlockFish& Fish) { return Fish.leader.Get(); }
	// Changes the leader reference alone; isLeader stays as it was on both fish.
	static void SetLeader(AFlockFish& Fish, AFlockFish* Leader) { Fish.leader = Leader; }
	static const TArray<TWeakObjectPtr<AActor>>& Enemies(const AFlockFish& Fish) { return Fish.nearbyEnemies; }
	static const TArray<TWeakObjectPtr<AActor>>& Prey(const AFlockFish& Fish) { return Fish.nearbyPrey; }
	static const TArray<TWeakObjectPtr<AActor>>& Neighbors(const AFlockFish& Fish) { return Fish.nearbyNeighbors; }
	static FFishState* State(const AFlockFish& Fish) { return Fish.currentState; }
	// This and the two functions below dereference the state pointer, so the state object must
	// exist before the call. State returns its pointer unchecked and may be compared with null.
	static FSeekState& SeekState(AFlockFish& Fish) { return *Fish.seekState; }
	static FFleeState& FleeState(AFlockFish& Fish) { return *Fish.fleeState; }
	static FChaseState& ChaseState(AFlockFish& Fish) { return *Fish.chaseState; }
	static void Setup(AFlockFish& Fish) { Fish.Setup(); }
	static void UpdateBox(AFlockFish& Fish) { Fish.UpdateBox(); }
	static FVector AvoidanceFromHit(const AFlockFish& Fish, const FVector& Start, const FVector& Impact)
	{
		return Fish.AvoidanceFromHit(Start, Impact);
	}
};

struct FFishManagerTestAccess
{
	// A copy put together from separate floats, so unlike the fish's references it can't be used
	// to change the box.
	static FVector BoxMin(const AFishManager& Manager) { return FVector(Manager.minX, Manager.minY, Manager.minZ); }
	static FVector BoxMax(const AFishManager& Manager) { return FVector(Manager.maxX, Manager.maxY, Manager.maxZ); }
	static AActor* Player(const AFishManager& Manager) { return Manager.player.Get(); }
	static bool IsSetUp(const AFishManager& Manager) { return Manager.setupDone; }
};

// A game world that has begun play, destroyed with the fixture.
class FFishWorldTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		// Play begins before any actor is spawned, so actors that tests add later begin play as
		// part of their spawn.
		World->BeginPlay();
		// A fixed seed makes random placement and movement repeat from run to run. A test that
		// needs a known sequence seeds again itself.
		FMath::SRand(12345);
	}
	void TearDown() override { World->DestroyWorld(); }

	AFlockFish* SpawnFish(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		return World->SpawnActor<AFlockFish>(Location, Rotation);
	}

	// Actors of these classes have no component of their own; a root gives them a place.
	template <class T>
	T* SpawnPlaced(const FVector& Location)
	{
		// The order matters: without a root component SetActorLocation has nothing to move and the
		// actor would stay at the origin, so the location comes last and not as a spawn argument.
		T* Actor = World->SpawnActor<T>();
		USceneComponent* Root = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), FName(TEXT("Root")));
		Actor->SetRootComponent(Root);
		Root->RegisterComponent();
		Actor->SetActorLocation(Location);
		return Actor;
	}

	// What the sphere's overlap events deliver, through the reflected handlers as the engine calls them.
	static void BeginOverlap(AFlockFish* Fish, AActor* Other)
	{
		// Calls whatever is bound to the sphere's event, with no need for real collision or a
		// tick. Only Other carries information: the other component is null and the hit result is
		// empty.
		USphereComponent* Sphere = Fish->GetFishInteractionSphere();
		Sphere->OnComponentBeginOverlap.Broadcast(Sphere, Other, nullptr, 0, false, FHitResult());
	}
	static void EndOverlap(AFlockFish* Fish, AActor* Other)
	{
		USphereComponent* Sphere = Fish->GetFishInteractionSphere();
		Sphere->OnComponentEndOverlap.Broadcast(Sphere, Other, nullptr, 0);
	}

	UWorld* World = nullptr;
};
