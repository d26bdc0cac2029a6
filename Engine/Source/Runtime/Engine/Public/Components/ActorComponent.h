#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"

#include "ActorComponent.generated.h"

class AActor;
class UAssetUserData;
class ULevel;
class UWorld;

// A reusable piece of an actor's behaviour. A component belongs to the actor that is its outer,
// joins the actor's world when registered, is initialised once (when it asks for it), begins and
// ends play with its actor, and ticks while it is registered, active and its tick is enabled.
UCLASS(DefaultToInstanced, abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The component's tick. Set bCanEverTick (and the group) in the constructor.
	FActorComponentTickFunction PrimaryComponentTick;

	UPROPERTY(EditAnywhere, AdvancedDisplay, Instanced)
	TArray<UAssetUserData*> AssetUserData;

	// Activate the component when its actor is initialised (or when it is registered later).
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	uint8 bAutoActivate : 1;

	UPROPERTY(Transient, Replicated)
	uint8 bIsActive : 1;

	UPROPERTY(EditDefaultsOnly)
	uint8 bEditableWhenInherited : 1;

	UPROPERTY(Replicated)
	uint8 bReplicates : 1;

	// Register with the owner's world when the owner registers its components.
	uint8 bAutoRegister : 1;
	// Call InitializeComponent once, after registration.
	uint8 bWantsInitializeComponent : 1;
	// Tick in editor viewports as well as in games.
	uint8 bTickInEditor : 1;
	uint8 bNeverNeedsRenderUpdate : 1;

	AActor* GetOwner() const { return OwnerPrivate; }
	UWorld* GetWorld() const override;
	ULevel* GetComponentLevel() const;
	bool IsOwnerRunningUserConstructionScript() const { return false; }

	// Registration with the world.
	void RegisterComponent();
	void RegisterComponentWithWorld(UWorld* InWorld);
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }
	void DestroyComponent(bool bPromoteChildren = false);
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	// Life cycle, called by the engine.
	virtual void OnRegister();
	virtual void OnUnregister();
	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	virtual void BeginPlay();
	virtual void EndPlay(EEndPlayReason::Type EndPlayReason);
	virtual void OnComponentCreated() {}
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
	virtual void RegisterComponentTickFunctions(bool bRegister);
	bool HasBeenInitialized() const { return bHasBeenInitialized; }
	bool HasBegunPlay() const { return bHasBegunPlay; }

	// Activity. Deactivating switches the component's tick off; activating switches it back on.
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Activate(bool bReset = false);

	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Deactivate();

	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void SetActive(bool bNewActive, bool bReset = false);

	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void ToggleActive();

	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	bool IsActive() const;

	virtual bool ShouldActivate() const;
	void SetAutoActivate(bool bNewAutoActivate) { bAutoActivate = bNewAutoActivate; }

	// Ticking.
	UFUNCTION(BlueprintCallable, Category = "Utilities")
	virtual void SetComponentTickEnabled(bool bEnabled);

	UFUNCTION(BlueprintCallable, Category = "Utilities")
	virtual bool IsComponentTickEnabled() const;

	void SetTickGroup(ETickingGroup NewTickGroup) { PrimaryComponentTick.TickGroup = NewTickGroup; }
	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
	void RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);

	void SetIsReplicated(bool bShouldReplicate) { bReplicates = bShouldReplicate; }
	bool GetIsReplicated() const { return bReplicates; }
	bool IsSupportedForNetworking() const override { return true; }

	void PostInitProperties() override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

protected:
	// Sets bIsActive only; Activate and Deactivate also switch the tick.
	void SetActiveFlag(bool bNewIsActive) { bIsActive = bNewIsActive; }

private:
	friend class AActor;
	AActor* OwnerPrivate = nullptr;
	UWorld* WorldPrivate = nullptr;
	bool bRegistered = false;
	bool bHasBeenInitialized = false;
	bool bHasBegunPlay = false;
	bool bIsBeingDestroyed = false;
};
