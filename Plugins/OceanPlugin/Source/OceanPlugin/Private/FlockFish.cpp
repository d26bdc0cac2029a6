#include "FlockFish.h"

#include "ChaseState.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "FishManager.h"
#include "FishMath.h"
#include "FleeState.h"
#include "SeekState.h"

namespace
{
	// Obstacles the fish steer around block this channel.
	constexpr ECollisionChannel AvoidanceChannel = ECC_GameTraceChannel4;

	// A fish that leaves its box on one side comes back in a tenth of the way from the other.
	constexpr double WrapFraction = 0.1;
	// A fish above the box goes back near its floor, one below it just above the floor.
	constexpr double AboveBoxFraction = 0.999;
	constexpr double BelowBoxFraction = 0.001;

	float WrapIntoRange(float Value, float Low, float High)
	{
		const double Margin = FMath::Abs(static_cast<double>(High) * WrapFraction);
		if (Value > High)
		{
			return FishMath::FromLowSide(Low, High, Margin, WrapFraction);
		}
		if (Value < Low)
		{
			return FishMath::FromHighSide(Low, High, Margin, WrapFraction);
		}
		return Value;
	}

	// Drops the entries whose actor is gone, keeping the order of the rest.
	void DropStale(TArray<TWeakObjectPtr<AActor>>& Actors)
	{
		Actors.RemoveAll([](const TWeakObjectPtr<AActor>& Actor) { return !Actor.IsValid(); });
	}

	// Removes every occurrence of Actor; false when it was not there.
	bool RemoveEvery(TArray<TWeakObjectPtr<AActor>>& Actors, const TWeakObjectPtr<AActor>& Actor)
	{
		return Actors.RemoveAll([&Actor](const TWeakObjectPtr<AActor>& Entry) { return Entry == Actor; }) > 0;
	}
}

AFlockFish::AFlockFish(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	FishMesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("FishMesh"));
	SetRootComponent(FishMesh);

	FishInteractionSphere = CreateDefaultSubobject<USphereComponent>(TEXT("FishInteractionSphere"));
	FishInteractionSphere->SetSphereRadius(10.0f);
	FishInteractionSphere->AttachToComponent(FishMesh, FAttachmentTransformRules::KeepRelativeTransform);
	FishInteractionSphere->OnComponentBeginOverlap.AddDynamic(this, &AFlockFish::OnBeginOverlap);
	FishInteractionSphere->OnComponentEndOverlap.AddDynamic(this, &AFlockFish::OnEndOverlap);

	isLeader = false;
	neighborType = nullptr;
	followDist = 50.0f;
	speed = 1200.0f;
	maxSpeed = 2400.0f;
	turnSpeed = 3.0f;
	turnFrequency = 1.0f;
	hungerResetTime = 20.0f;
	distBehindSpeedUpRange = 3000.0f;
	SeperationDistanceMultiplier = 0.75f;
	FleeDistanceMultiplier = 5.0f;
	FleeAccelerationMultiplier = 2.0f;
	ChaseAccelerationMultiplier = 2.0f;
	SeekDecelerationMultiplier = 1.0f;
	AvoidForceMultiplier = 1.0f;
	AvoidanceForce = 20000.0f;
	playerType = nullptr;
	underwaterMin = FVector(-40000.0f, -40000.0f, -9000.0f);
	underwaterMax = FVector(40000.0f, 40000.0f, -950.0f);
	CustomZSeekMin = 0.0f;
	CustomZSeekMax = 0.0f;
	NumNeighborsToEvaluate = 5.0f;
	UpdateEveryTick = 0.0f;
	DebugMode = true;

	seekState = std::make_unique<FSeekState>(this);
	fleeState = std::make_unique<FFleeState>(this);
	chaseState = std::make_unique<FChaseState>(this);
	currentState = nullptr;
	wanderTarget = FVector::ZeroVector;
	fleeDistance = 0.0f;
	separationDistance = 300.0f;
	currentSpeed = 1200.0f;
	isFull = false;
	boxLength = 10000.0f;
	avoidTraceLength = 5000.0f;
	seekMax = FVector::ZeroVector;
	seekMin = FVector::ZeroVector;
	moveOffset = FVector::ZeroVector;
	newRotation = FRotator::ZeroRotator;
	turnTimer = 0.0f;
	hungerTimer = 0.0f;
	updateTimer = 0.0f;
	isSetUp = false;
	hasManager = false;
}

AFlockFish::~AFlockFish() = default;

void AFlockFish::Tick(float DeltaSeconds)
{
	Setup();
	DropStaleReferences();
	DrawDebug();
	UpdateBox();
	UpdateTimers(DeltaSeconds);
	ChooseState();

	// Between thinned-out updates the fish keeps its last rotation and offset, so it still moves on
	// every tick; the update itself gets this tick's time step, not the time since the last one.
	if (UpdateEveryTick == 0.0f)
	{
		currentState->Update(DeltaSeconds);
	}
	else if (updateTimer >= UpdateEveryTick)
	{
		currentState->Update(DeltaSeconds);
		updateTimer = 0.0f;
	}

	SetActorRotation(newRotation, ETeleportType::None);
	AddActorWorldOffset(moveOffset, false, nullptr, ETeleportType::None);
	Super::Tick(DeltaSeconds);
}

void AFlockFish::Setup()
{
	if (isSetUp)
	{
		return;
	}
	seekMax.X = underwaterMax.X;
	seekMax.Y = underwaterMax.Y;
	seekMin.X = underwaterMin.X;
	seekMin.Y = underwaterMin.Y;

	// Only a non-zero upper bound switches to the custom heights; a lower bound alone keeps the box's.
	if (CustomZSeekMax != 0.0f)
	{
		seekMin.Z = CustomZSeekMin;
		seekMax.Z = CustomZSeekMax;
	}
	else
	{
		seekMin.Z = underwaterMin.Z;
		seekMax.Z = underwaterMax.Z;
	}

	const float Radius = GetInteractionRadius();
	fleeDistance = Radius * FleeDistanceMultiplier;
	separationDistance = Radius * SeperationDistanceMultiplier;
	avoidTraceLength = Radius * 2.0f;

	currentState = seekState.get();

	// The first manager in the world's order, whichever spawned this fish.
	TActorIterator<AFishManager> FirstManager(GetWorld());
	if (FirstManager)
	{
		hasManager = true;
		manager = *FirstManager;
	}
	else
	{
		FindLeaderAmongNeighbors();
	}
	isSetUp = true;
}

void AFlockFish::FindLeaderAmongNeighbors()
{
	// The first leading fish among the neighbour type's actors, in the world's order; the actors
	// themselves are not kept, as nothing uses them after this search.
	if (!neighborType || !GetWorld())
	{
		return;
	}
	for (TActorIterator<AActor> It(GetWorld(), neighborType); It; ++It)
	{
		AFlockFish* Fish = Cast<AFlockFish>(*It);
		if (Fish && Fish->isLeader)
		{
			leader = Fish;
			return;
		}
	}
}

void AFlockFish::DropStaleReferences()
{
	DropStale(nearbyEnemies);
	DropStale(nearbyPrey);
	DropStale(nearbyNeighbors);
	if (leader.IsStale())
	{
		leader.Reset();
	}
	if (manager.IsStale())
	{
		// The box stays where the manager left it; the fish keep to it but it no longer moves.
		manager.Reset();
	}
}

void AFlockFish::DrawDebug()
{
	// The engine layer draws nothing, so the heading the debug view shows has nowhere to go.
	if (!DebugMode)
	{
		return;
	}
}

void AFlockFish::UpdateBox()
{
	if (!hasManager)
	{
		return;
	}
	if (const AFishManager* Manager = manager.Get())
	{
		const FVector Centre = Manager->GetActorLocation();
		seekMax.X = Centre.X + boxLength;
		seekMax.Y = Centre.Y + boxLength;
		seekMin.X = Centre.X - boxLength;
		seekMin.Y = Centre.Y - boxLength;
	}

	FVector Location = GetActorLocation();
	if (Location.Z > underwaterMax.Z)
	{
		const double Margin = FMath::Abs(static_cast<double>(underwaterMax.Z) * AboveBoxFraction);
		Location.Z = FishMath::FromLowSide(underwaterMin.Z, underwaterMax.Z, Margin, AboveBoxFraction);
	}
	else if (Location.Z < underwaterMin.Z)
	{
		const double Margin = FMath::Abs(static_cast<double>(underwaterMax.Z) * BelowBoxFraction);
		Location.Z = FishMath::FromLowSide(underwaterMin.Z, underwaterMax.Z, Margin, BelowBoxFraction);
	}
	Location.X = WrapIntoRange(Location.X, seekMin.X, seekMax.X);
	Location.Y = WrapIntoRange(Location.Y, seekMin.Y, seekMax.Y);
	SetActorLocation(Location, false, nullptr, ETeleportType::None);
}

void AFlockFish::UpdateTimers(float DeltaSeconds)
{
	if (isFull)
	{
		hungerTimer += DeltaSeconds;
		if (hungerTimer >= hungerResetTime)
		{
			hungerTimer = 0.0f;
			isFull = false;
		}
	}
	// Compared before this tick's time is added, so the first target comes a tick after the
	// summed time reaches turnFrequency.
	if (WandersAlone() && turnTimer >= turnFrequency)
	{
		PickWanderTarget();
		turnTimer = 0.0f;
	}
	turnTimer += DeltaSeconds;
	updateTimer += DeltaSeconds;
}

void AFlockFish::ChooseState()
{
	if (nearbyEnemies.Num() > 0)
	{
		fleeState->SetTarget(nearbyEnemies[0].Get());
		currentState = fleeState.get();
	}
	else if (nearbyPrey.Num() > 0 && !isFull)
	{
		chaseState->SetTarget(nearbyPrey[0].Get());
		currentState = chaseState.get();
	}
	else
	{
		currentState = seekState.get();
	}
}

void AFlockFish::PickWanderTarget()
{
	const float Z = FishMath::RandomBetween(seekMin.Z, seekMax.Z);
	const float Y = FishMath::RandomBetween(seekMin.Y, seekMax.Y);
	const float X = FishMath::RandomBetween(seekMin.X, seekMax.X);
	wanderTarget = FVector(X, Y, Z);
}

FVector AFlockFish::AvoidObstacles()
{
	const FVector Start = GetActorLocation();
	const FVector End = Start + GetHeading() * avoidTraceLength;

	UWorld* World = GetWorld();
	if (!World)
	{
		return FVector::ZeroVector;
	}
	FHitResult Hit;
	const FCollisionQueryParams Params(FName(TEXT("Collision param")), true, nullptr);
	if (!World->LineTraceSingleByChannel(Hit, Start, End, AvoidanceChannel, Params, FCollisionResponseParams::DefaultResponseParam))
	{
		return FVector::ZeroVector;
	}
	return AvoidanceFromHit(Start, Hit.ImpactPoint);
}

FVector AFlockFish::AvoidanceFromHit(const FVector& Start, const FVector& Impact) const
{
	// Away from the hit on every axis it is offset on, nearer hits pushing harder before the
	// vector is scaled to AvoidanceForce; heights within the sphere's radius do not count.
	const float Distance = (Start - Impact).Size();
	if (Distance == 0.0f || AvoidForceMultiplier == 0.0f)
	{
		// A hit at the fish's own place has no side to push away from, and no multiplier no push.
		return FVector::ZeroVector;
	}
	const float Push = 1.0f / (Distance / AvoidForceMultiplier);
	const float Radius = GetInteractionRadius();
	FVector Avoidance = FVector::ZeroVector;
	Avoidance.X = Impact.X > Start.X ? -Push : (Impact.X < Start.X ? Push : 0.0f);
	Avoidance.Y = Impact.Y > Start.Y ? -Push : (Impact.Y < Start.Y ? Push : 0.0f);
	Avoidance.Z = Impact.Z > Start.Z + Radius ? -Push : (Impact.Z < Start.Z - Radius ? Push : 0.0f);
	return NormalizeWhenLongEnough(Avoidance) * AvoidanceForce;
}

void AFlockFish::OnBeginOverlap(UPrimitiveComponent* activatedComp, AActor* otherActor, UPrimitiveComponent* otherComp,
	int32 otherBodyIndex, bool bFromSweep, const FHitResult& sweepResult)
{
	(void)activatedComp;
	(void)otherComp;
	(void)otherBodyIndex;
	(void)bFromSweep;
	(void)sweepResult;
	// The fish's own mesh overlapping its sphere would make it its own neighbour, or its own prey.
	if (!otherActor || otherActor == this)
	{
		return;
	}
	// Classes match exactly: a subclass of an enemy is not an enemy.
	UClass* OtherClass = otherActor->GetClass();
	if (enemyTypes.Contains(OtherClass))
	{
		nearbyEnemies.Add(otherActor);
	}
	else if (preyTypes.Contains(OtherClass))
	{
		// A fish that hunts its own kind leaves their leaders alone.
		if (OtherClass == GetClass() && static_cast<AFlockFish*>(otherActor)->isLeader)
		{
			return;
		}
		nearbyPrey.Add(otherActor);
	}
	else if (OtherClass == GetClass())
	{
		nearbyNeighbors.Add(otherActor);
	}
}

void AFlockFish::OnEndOverlap(UPrimitiveComponent* activatedComp, AActor* otherActor, UPrimitiveComponent* otherComp, int32 otherBodyIndex)
{
	(void)activatedComp;
	(void)otherComp;
	(void)otherBodyIndex;
	if (!otherActor)
	{
		return;
	}
	// Compared by identity rather than through the pointer, so an actor that is being destroyed
	// still finds its entries.
	const TWeakObjectPtr<AActor> Leaving(otherActor);
	if (!RemoveEvery(nearbyEnemies, Leaving) && !RemoveEvery(nearbyPrey, Leaving))
	{
		RemoveEvery(nearbyNeighbors, Leaving);
	}
}

float AFlockFish::GetInteractionRadius() const
{
	return FishInteractionSphere ? FishInteractionSphere->GetScaledSphereRadius() : 0.0f;
}

FVector AFlockFish::GetHeading() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root ? Root->GetForwardVector() : FVector(1.0f, 0.0f, 0.0f);
}

FRotator AFlockFish::GetHeadingRotation() const
{
	const USceneComponent* Root = GetRootComponent();
	return Root ? Root->GetComponentRotation() : FRotator::ZeroRotator;
}

bool AFlockFish::WandersAlone() const
{
	return isLeader || !leader.IsValid();
}
