/*
 * Gives everything that lives in a world its common base: a set of components, a place taken from
 * the root component, a tick function, and the flags that track its life. UWorld drives it from
 * outside: the world spawns it, runs its tick in the chosen group each frame, and drops it from
 * its level's list at the end of the frame in which it is destroyed. Subclasses hook in through
 * the virtual life cycle and overlap methods. Most properties are plain stored values with inline
 * accessors, whereas placement calls go through the root component, so they depend on one having
 * been set.
 */
#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

#include "Actor.generated.h"

// These types appear here only as pointers, so declaring them is enough; code that calls through
// the pointers must include their headers itself.
class AController;
class APawn;
class ULevel;
class UPrimitiveComponent;
class UWorld;

// An object that can be placed or spawned in a world. Its components are the components whose
// outer it is (default subobjects made in the constructor and components made at run time); its
// place is its root component's.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The actor's tick. Set bCanEverTick (and the group) in the constructor.
	FActorTickFunction PrimaryActorTick;

	UPROPERTY(EditAnywhere, Category = Actor)
	float CustomTimeDilation;

	// HasAuthority compares this field alone and does not ask the world for its net mode.
	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> Role;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> RemoteRole;

	// The one-bit flags from here on are bit-fields: no pointer or non-const reference can be
	// bound to them, so change them by assignment.
	UPROPERTY(Replicated)
	uint8 bHidden : 1;

	UPROPERTY(EditDefaultsOnly, Category = Replication)
	uint8 bReplicates : 1;

	UPROPERTY(EditAnywhere, Category = Collision)
	uint8 bGenerateOverlapEventsDuringLevelStreaming : 1;

	UPROPERTY(EditAnywhere, Category = Actor)
	uint8 bCanBeDamaged : 1;

	UPROPERTY(EditAnywhere, Category = Actor)
	float InitialLifeSpan;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Actor)
	TArray<FName> Tags;

	// SetOwner only overwrites this pointer. It changes neither the actor's outer nor its
	// attachment, which are separate relations.
	UPROPERTY(Replicated)
	AActor* Owner;

	UPROPERTY(Replicated)
	APawn* Instigator;

	// Components made at run time or by a level rather than by the class's constructor.
	UPROPERTY(Instanced)
	TArray<UActorComponent*> InstanceComponents;

	// World.
	UWorld* GetWorld() const override;
	ULevel* GetLevel() const;
	ENetRole GetLocalRole() const { return Role; }
	ENetRole GetRemoteRole() const { return RemoteRole; }
	bool HasAuthority() const { return Role == ROLE_Authority; }
	AActor* GetOwner() const { return Owner; }
	void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
	APawn* GetInstigator() const { return Instigator; }
	// These three flags have no public setter; they are private and change only through the
	// actor's own methods or UWorld, its friend.
	bool IsActorInitialized() const { return bActorInitialized; }
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
	// A linear search, so an empty tag list gives false.
	bool ActorHasTag(FName Tag) const { return Tags.Contains(Tag); }

	// Life cycle, called by the engine.
	virtual void PostInitializeComponents() {}
	virtual void PreInitializeComponents() {}
	virtual void BeginPlay();
	virtual void EndPlay(EEndPlayReason::Type EndPlayReason);
	virtual void Tick(float DeltaSeconds);
	// Receives the tick type and the tick function besides the delta; an override that needs
	// either belongs here, since Tick gets only the seconds.
	virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
	virtual void Destroyed();
	virtual void PostActorCreated() {}
	virtual void OnConstruction(const FTransform& Transform) { (void)Transform; }
	virtual void RegisterActorTickFunctions(bool bRegister);
	// Whether the actor ticks in a world that only updates its viewports (an editor world).
	virtual bool ShouldTickIfViewportsOnly() const { return false; }
	void RegisterAllComponents();
	void UnregisterAllComponents();
	void InitializeComponents();
	void UninitializeComponents();
	void DispatchBeginPlay();
	void PostSpawnInitialize(const FTransform* SpawnTransform);
	// Second half of a spawn made with bDeferConstruction. Between the two halves the caller can
	// set properties that the component set-up and BeginPlay will then see.
	void FinishSpawning(const FTransform& Transform);

	// The Receive events are implemented in Blueprint and must not be given a C++ body. The prefix
	// keeps their names apart from the C++ virtuals, while DisplayName is what Blueprint users
	// see.
	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "BeginPlay"))
	void ReceiveBeginPlay();

	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "Tick"))
	void ReceiveTick(float DeltaSeconds);

	UFUNCTION(BlueprintImplementableEvent, meta = (DisplayName = "Destroyed"))
	void ReceiveDestroyed();

	// Destruction: pending kill at once, out of the world at the end of the frame.
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);

	UFUNCTION(BlueprintCallable, Category = "Utilities", meta = (DisplayName = "DestroyActor"))
	virtual void K2_DestroyActor();

	// Ticking.
	UFUNCTION(BlueprintCallable, Category = "Utilities")
	void SetActorTickEnabled(bool bEnabled);

	UFUNCTION(BlueprintCallable, Category = "Utilities")
	bool IsActorTickEnabled() const;

	// The prerequisite's tick runs before this actor's, which matters when this one reads results
	// the other produces in the same frame.
	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
	// Stores the group and registers nothing itself. For example, TG_PostPhysics places the tick
	// after the physics step and the first overlap dispatch, so it can read this frame's simulated
	// transforms.
	void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryActorTick.TickGroup = NewTickGroup; }

	// Components.
	USceneComponent* GetRootComponent() const { return RootComponent; }
	bool SetRootComponent(USceneComponent* NewRootComponent);
	// Returns the live list, not a copy. Do not add or remove components while looping over it;
	// use the array-filling overload below to get a separate list.
	const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
	template <class T>
	void GetComponents(TArray<T*>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		(void)bIncludeFromChildActors;
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			// Subclasses match too: with T as USceneComponent, an actor holding one plain scene
			// component and two primitive components yields three entries. This test is also what
			// makes the static_cast below valid.
			if (Component && Component->IsA(T::StaticClass()))
			{
				OutComponents.Add(static_cast<T*>(Component));
			}
		}
	}
	template <class T>
	T* FindComponentByClass() const
	{
		// T cannot be deduced from an argument, so this call resolves to the non-template overload
		// rather than to itself. A null result stays null through the cast.
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}
	UActorComponent* FindComponentByClass(const UClass* ComponentClass) const;

	UFUNCTION(BlueprintCallable, Category = "Actor")
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;

	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);
	void AddInstanceComponent(UActorComponent* Component);

	// Placement: the root component's world transform; without one, the identity.
	UFUNCTION(BlueprintPure, Category = "Transformation", meta = (DisplayName = "GetActorLocation"))
	FVector K2_GetActorLocation() const;

	UFUNCTION(BlueprintPure, Category = "Transformation", meta = (DisplayName = "GetActorRotation"))
	FRotator K2_GetActorRotation() const;

	// Reflected functions cannot be overloaded or take struct pointers, hence the separate name
	// and the hit result by reference instead of an optional pointer.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetActorLocation"))
	bool K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);

	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetActorRotation"))
	bool K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics);

	UFUNCTION(BlueprintCallable, Category = "Transformation")
	void SetActorScale3D(FVector NewScale3D);

	UFUNCTION(BlueprintPure, Category = "Transformation")
	FVector GetActorScale3D() const;

	UFUNCTION(BlueprintPure, Category = "Transformation")
	FVector GetActorForwardVector() const;

	UFUNCTION(BlueprintPure, Category = "Transformation")
	FVector GetActorRightVector() const;

	UFUNCTION(BlueprintPure, Category = "Transformation")
	FVector GetActorUpVector() const;

	UFUNCTION(BlueprintPure, Category = "Utilities|Transformation")
	float GetDistanceTo(const AActor* OtherActor) const;

	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	FTransform GetActorTransform() const;
	// Hands out a reference, so a later move may change what it shows; take GetActorTransform,
	// which returns a copy, to remember a placement.
	const FTransform& ActorToWorld() const;
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	bool SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	// The offset calls return nothing, so a caller that sweeps must pass OutSweepHitResult to
	// learn whether something was hit.
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	// The offset is along the actor's own axes: with a yaw of 90 degrees, (100, 0, 0) moves it 100
	// units along world +Y.
	void AddActorLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	// The box around the actor's registered primitive components (only those with collision
	// enabled when asked); zero origin and extent when there is none.
	void GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent) const;
	FBox GetComponentsBoundingBox(bool bNonColliding = false) const;
	// Avoids the square root, so compare it with a squared radius: 250000 for a range of 500.
	float GetSquaredDistanceTo(const AActor* OtherActor) const;
	// Ignores height: for actors (300, 400, 1000) apart this gives 500, while GetDistanceTo gives
	// about 1118.
	float GetHorizontalDistanceTo(const AActor* OtherActor) const;
	FVector GetVelocity() const;
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

	// Attachment of the root component.
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
	AActor* GetAttachParentActor() const;

	// Overlaps of the actor's primitive components.
	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, UClass* ClassFilter = nullptr) const;
	bool IsOverlappingActor(const AActor* Other) const;
	// The world queues overlaps and delivers them between tick groups, so an override sees the
	// actors as they are at dispatch, not at the moment of contact.
	virtual void NotifyActorBeginOverlap(AActor* OtherActor) { (void)OtherActor; }
	virtual void NotifyActorEndOverlap(AActor* OtherActor) { (void)OtherActor; }

	bool IsSupportedForNetworking() const override { return true; }
	// A subclass that adds Replicated properties must override this, call the parent version and
	// register its own, or they are not sent.
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	void SetReplicates(bool bInReplicates) { bReplicates = bInReplicates; }
	bool GetIsReplicated() const { return bReplicates; }
	// Sets only the actor's flag; no component is touched here.
	void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
	bool IsHidden() const { return bHidden; }
	virtual FString GetHumanReadableName() const { return GetName(); }

protected:
	UPROPERTY(BlueprintReadOnly, Category = Actor)
	USceneComponent* RootComponent;

private:
	friend class UWorld;
	// Not a UPROPERTY, unlike InstanceComponents, so code that walks reflected properties does not
	// see this list.
	TArray<UActorComponent*> OwnedComponents;
	bool bActorInitialized = false;
	bool bActorHasBegunPlay = false;
	bool bActorIsBeingDestroyed = false;
	bool bDeferredSpawn = false;
};
