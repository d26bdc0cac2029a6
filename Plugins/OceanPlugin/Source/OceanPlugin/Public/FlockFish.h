#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>

#include "FlockFish.generated.h"

class AFishManager;
class FChaseState;
class FFishState;
class FFleeState;
class FSeekState;
class UPrimitiveComponent;
class USphereComponent;
class UStaticMeshComponent;
struct FHitResult;

// One fish of a flock. What overlaps its interaction sphere decides its behaviour on every tick: it
// flees the first enemy, chases the first prey while hungry, and otherwise wanders (a leader, or a
// fish whose leader is gone) or keeps behind its leader. The behaviour writes a rotation and a world
// offset that the fish applies on every tick, so thinned-out updates (UpdateEveryTick) still move it
// smoothly. With a fish manager in the world the fish stays inside a box that travels with it.
UCLASS()
class AFlockFish : public APawn
{
	GENERATED_BODY()

	// Fills the nearby lists through its overlap events; its radius scales every steering distance.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "FlockFish", meta = (AllowPrivateAccess = "true"))
	USphereComponent* FishInteractionSphere;

public:
	AFlockFish(const FObjectInitializer& ObjectInitializer);
	~AFlockFish() override;

	// In the normal state a leader wanders; the others keep behind it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	bool isLeader;

	// Classes fled from; matched exactly, a subclass is not an enemy.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	TArray<UClass*> enemyTypes;

	// Classes chased; matched exactly.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	TArray<UClass*> preyTypes;

	// Searched at set-up for a leader when the world has no fish manager.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	UClass* neighborType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float followDist;

	// Cruising speed, units per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float speed;

	// Speed when fleeing, chasing, or catching up with a leader that is far ahead.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float maxSpeed;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float turnSpeed;

	// Seconds between a wanderer's targets.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float turnFrequency;

	// Seconds the fish leaves prey alone after a catch.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float hungerResetTime;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float distBehindSpeedUpRange;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float SeperationDistanceMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float FleeDistanceMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float FleeAccelerationMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float ChaseAccelerationMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float SeekDecelerationMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float AvoidForceMultiplier;

	// Length of the avoidance vector added to the point a fish steers at.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float AvoidanceForce;

	// Kept for Blueprints; the fish's behaviour does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	UClass* playerType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	FVector underwaterMin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	FVector underwaterMax;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float CustomZSeekMin;

	// 0 draws wander heights from the whole box.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float CustomZSeekMax;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float NumNeighborsToEvaluate;

	// Seconds between behaviour updates; 0 updates on every tick.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	float UpdateEveryTick;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlockFish")
	bool DebugMode;

	void Tick(float DeltaSeconds) override;

	// The push away from whatever lies straight ahead within the trace length; zero when nothing does.
	FVector AvoidObstacles();

	void PickWanderTarget();

	USphereComponent* GetFishInteractionSphere() const { return FishInteractionSphere; }

protected:
	UFUNCTION()
	void OnBeginOverlap(UPrimitiveComponent* activatedComp, AActor* otherActor, UPrimitiveComponent* otherComp,
		int32 otherBodyIndex, bool bFromSweep, const FHitResult& sweepResult);

	UFUNCTION()
	void OnEndOverlap(UPrimitiveComponent* activatedComp, AActor* otherActor, UPrimitiveComponent* otherComp, int32 otherBodyIndex);

private:
	friend class AFishManager;
	friend class FFishState;
	friend class FSeekState;
	friend class FFleeState;
	friend class FChaseState;
	friend struct FFlockFishTestAccess;

	void Setup();
	// Without a fish manager a fish looks among the actors of neighborType for a leader.
	void FindLeaderAmongNeighbors();
	void DrawDebug();
	void DropStaleReferences();
	void UpdateBox();
	void UpdateTimers(float DeltaSeconds);
	void ChooseState();
	float GetInteractionRadius() const;
	FVector AvoidanceFromHit(const FVector& Start, const FVector& Impact) const;
	// The root component's forward axis and rotation; X and no rotation without a root.
	FVector GetHeading() const;
	FRotator GetHeadingRotation() const;
	// A leader wanders; so does a follower whose leader is gone.
	bool WandersAlone() const;

	UStaticMeshComponent* FishMesh;

	// One of each state lives as long as the fish; choosing a state points currentState at one of
	// them, so the choice made on every tick costs no allocation.
	std::unique_ptr<FSeekState> seekState;
	std::unique_ptr<FFleeState> fleeState;
	std::unique_ptr<FChaseState> chaseState;
	FFishState* currentState;

	FVector wanderTarget;
	float fleeDistance;
	float separationDistance;
	float currentSpeed;
	TWeakObjectPtr<AFlockFish> leader;
	TArray<TWeakObjectPtr<AActor>> nearbyEnemies;
	TArray<TWeakObjectPtr<AActor>> nearbyPrey;
	TArray<TWeakObjectPtr<AActor>> nearbyNeighbors;
	bool isFull;
	float boxLength;
	float avoidTraceLength;
	FVector seekMax;
	FVector seekMin;
	FVector moveOffset;
	FRotator newRotation;
	float turnTimer;
	float hungerTimer;
	float updateTimer;
	bool isSetUp;
	bool hasManager;
	TWeakObjectPtr<AFishManager> manager;
};
