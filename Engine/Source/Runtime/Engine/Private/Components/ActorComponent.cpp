/*
 * Takes a component through its life: it joins its owner, registers with a world, is initialised,
 * begins play and is finally taken down again. Flags such as bRegistered, bHasBeenInitialized and
 * bHasBegunPlay record how far it has come, and registration and destruction test them so that
 * steps are neither repeated nor undone without having run. Activation is a separate state, kept
 * in bIsActive together with the enabled state of the tick function.
 */
#include "Components/ActorComponent.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

UActorComponent::UActorComponent(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	bAutoActivate = false;
	bIsActive = false;
	bEditableWhenInherited = true;
	bReplicates = false;
	bAutoRegister = true;
	bWantsInitializeComponent = false;
	bTickInEditor = false;
	bNeverNeedsRenderUpdate = false;
}

void UActorComponent::PostInitProperties()
{
	UObject::PostInitProperties();
	// The owner is the nearest actor up the outer chain. It may be null, which is why later uses
	// test it.
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate)
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

UWorld* UActorComponent::GetWorld() const
{
	// The world given at registration wins; before that, the owner's world is used.
	if (WorldPrivate)
	{
		return WorldPrivate;
	}
	return OwnerPrivate ? OwnerPrivate->GetWorld() : UObject::GetWorld();
}

ULevel* UActorComponent::GetComponentLevel() const
{
	// The owner's level comes first because the tick function is registered with this level, and
	// an actor need not live in the persistent one.
	if (OwnerPrivate)
	{
		return OwnerPrivate->GetLevel();
	}
	UWorld* World = GetWorld();
	return World ? World->PersistentLevel : nullptr;
}

void UActorComponent::RegisterComponent()
{
	if (OwnerPrivate && OwnerPrivate->IsActorBeingDestroyed())
	{
		return;
	}
	RegisterComponentWithWorld(GetWorld());
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	// A component that is already registered ignores a second world until it has been
	// unregistered.
	if (bRegistered || !InWorld || IsTemplate() || IsPendingKill())
	{
		return;
	}
	// World and flag are set before OnRegister, so that overrides can already rely on both.
	WorldPrivate = InWorld;
	bRegistered = true;
	OnRegister();
	// Components registered after their actor was set up catch up on what they missed.
	if (OwnerPrivate && OwnerPrivate->IsActorInitialized())
	{
		// The order is activation, then initialisation, then tick registration, then BeginPlay.
		if (bAutoActivate && !bIsActive)
		{
			Activate(true);
		}
		if (bWantsInitializeComponent && !bHasBeenInitialized)
		{
			InitializeComponent();
		}
	}
	if (OwnerPrivate && OwnerPrivate->HasActorBegunPlay())
	{
		RegisterComponentTickFunctions(true);
		if (!bHasBegunPlay)
		{
			BeginPlay();
		}
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	// Ticking stops first, and the world is cleared last so that OnUnregister can still reach it.
	RegisterComponentTickFunctions(false);
	OnUnregister();
	bRegistered = false;
	WorldPrivate = nullptr;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	(void)bPromoteChildren;
	if (bIsBeingDestroyed)
	{
		return;
	}
	// Set before the callbacks below, so that a nested DestroyComponent call from one of them
	// returns at once.
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (bHasBeenInitialized)
	{
		UninitializeComponent();
	}
	UnregisterComponent();
	OnComponentDestroyed(false);
	if (OwnerPrivate)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	MarkPendingKill();
}

void UActorComponent::OnRegister()
{
}

void UActorComponent::OnUnregister()
{
}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	(void)bDestroyingHierarchy;
}

void UActorComponent::InitializeComponent()
{
	// An override that doesn't call this leaves the flag false, and DestroyComponent then skips
	// UninitializeComponent.
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
	(void)EndPlayReason;
	bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	(void)DeltaTime;
	(void)TickType;
	(void)ThisTickFunction;
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	if (!bRegister)
	{
		PrimaryComponentTick.UnRegisterTickFunction();
		return;
	}
	if (!PrimaryComponentTick.bCanEverTick || IsTemplate() || PrimaryComponentTick.IsTickFunctionRegistered())
	{
		return;
	}
	PrimaryComponentTick.Target = this;
	// A tick that starts disabled but was switched on before registration, for example by
	// Activate, stays on.
	PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled || PrimaryComponentTick.IsTickFunctionEnabled());
	PrimaryComponentTick.RegisterTickFunction(GetComponentLevel());
}

void UActorComponent::Activate(bool bReset)
{
	// bReset forces the activation through even when the component is already active.
	if (bReset || ShouldActivate())
	{
		SetComponentTickEnabled(true);
		SetActiveFlag(true);
	}
}

void UActorComponent::Deactivate()
{
	// ShouldActivate is true for an inactive component, so its opposite means there is something
	// to switch off.
	if (!ShouldActivate())
	{
		SetComponentTickEnabled(false);
		SetActiveFlag(false);
	}
}

bool UActorComponent::ShouldActivate() const
{
	return !bIsActive;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	// With bReset an unchanged state still goes through: an active component is activated again,
	// while Deactivate does nothing on an inactive one.
	if (bNewActive != IsActive() || bReset)
	{
		if (bNewActive)
		{
			Activate(bReset);
		}
		else
		{
			Deactivate();
		}
	}
}

void UActorComponent::ToggleActive()
{
	SetActive(!IsActive());
}

bool UActorComponent::IsActive() const
{
	return bIsActive;
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick && !IsTemplate())
	{
		PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	// The dependency is added only when both sides can tick, since one that can't would give
	// nothing to wait for.
	if (PrimaryComponentTick.bCanEverTick && PrerequisiteActor && PrerequisiteActor->PrimaryActorTick.bCanEverTick)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void UActorComponent::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrimaryComponentTick.bCanEverTick && PrerequisiteComponent && PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void UActorComponent::RemoveTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	// Removal doesn't ask whether either side can tick, so a dependency can be dropped after those
	// settings have changed.
	if (PrerequisiteComponent)
	{
		PrimaryComponentTick.RemovePrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void UActorComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	UObject::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UActorComponent, bIsActive);
	DOREPLIFETIME(UActorComponent, bReplicates);
}
