#pragma once

#include "Components/ActorComponent.h"
#include "Components/SphereComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

#include "EngineFixtures.generated.h"

// What the fixtures saw, in order: "<name>.<event>".
struct FFixtureLog
{
	TArray<FString> Entries;
	void Add(const UObject* Who, const TCHAR* What) { Entries.Add(Who->GetName() + TEXT(".") + What); }
	int32 Count(const FString& Entry) const
	{
		int32 Result = 0;
		for (const FString& Existing : Entries)
		{
			Result += Existing == Entry ? 1 : 0;
		}
		return Result;
	}
};

// An actor that ticks and logs its ticks, its life-cycle calls and the events raised on it.
UCLASS()
class ATickLogActor : public AActor
{
	GENERATED_BODY()

public:
	ATickLogActor(const FObjectInitializer& ObjectInitializer);

	FFixtureLog* Log = nullptr;
	float LastDeltaSeconds = -1.f;

	void Tick(float DeltaSeconds) override;
	void BeginPlay() override;
	void ProcessEvent(UFunction* Function, void* Parms) override;
};

// A component that ticks and logs its ticks, its initialisation and its BeginPlay.
UCLASS()
class UTickLogComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UTickLogComponent(const FObjectInitializer& ObjectInitializer);

	FFixtureLog* Log = nullptr;
	int32 InitializeCount = 0;
	int32 BeginPlayCount = 0;

	void InitializeComponent() override;
	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};

// An actor built from default subobjects: a scene root with a child component and a ticking component.
UCLASS()
class AComposedActor : public AActor
{
	GENERATED_BODY()

public:
	AComposedActor(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere)
	USceneComponent* Root;

	UPROPERTY(VisibleAnywhere)
	USceneComponent* Child;

	UPROPERTY(VisibleAnywhere)
	UTickLogComponent* Ticker;
};

// A subclass, for iteration by class.
UCLASS()
class AComposedActorChild : public AComposedActor
{
	GENERATED_BODY()

public:
	AComposedActorChild(const FObjectInitializer& ObjectInitializer) : AComposedActor(ObjectInitializer) {}
};

// A pawn with a console command of its own.
UCLASS()
class ACommandPawn : public APawn
{
	GENERATED_BODY()

public:
	ACommandPawn(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	float BoostTotal;

	UFUNCTION(exec)
	void Boost(float Amount);
};

// A player controller with console commands, that counts how often its pawn left the game with it.
UCLASS()
class ACommandController : public APlayerController
{
	GENERATED_BODY()

public:
	ACommandController(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(Replicated)
	int32 Score;

	UPROPERTY(Replicated)
	APawn* Favourite;

	UPROPERTY()
	FString LastGreeting;

	int32 PawnLeavingCount = 0;

	UFUNCTION(exec)
	virtual void SetScore(int32 NewScore);

	UFUNCTION(exec)
	void Greet(const FString& Name);

	UFUNCTION(BlueprintCallable)
	void NotACommand();

	void PawnLeavingGame() override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
};

// An actor whose sphere's overlap events are bound by name to its reflected handlers.
UCLASS()
class AOverlapActor : public AActor
{
	GENERATED_BODY()

public:
	AOverlapActor(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere)
	USphereComponent* Sphere;

	TArray<AActor*> BeginActors;
	TArray<AActor*> EndActors;
	TArray<bool> BeginFromSweep;
	TArray<FVector> BeginImpactPoints;
	UPrimitiveComponent* LastOverlappedComponent = nullptr;

	UFUNCTION()
	void OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
		bool bFromSweep, const FHitResult& SweepResult);

	UFUNCTION()
	void OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex);
};
