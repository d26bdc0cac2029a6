/*
 * Gives an actor its life cycle, its components and its place in the world. PostSpawnInitialize
 * takes a new actor through registration, construction, initialisation and BeginPlay, as far as
 * the world has come; UWorld's own passes do the rest later. Flags such as bActorInitialized and
 * bActorHasBegunPlay keep the stages from running twice. An actor has no transform of its own:
 * placement, attachment and velocity come from RootComponent, and without one the getters return
 * neutral values and the setters do nothing.
 */
#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Net/UnrealNetwork.h"

AActor::AActor(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer), CustomTimeDilation(1.f), Role(ROLE_Authority), RemoteRole(ROLE_None), InitialLifeSpan(0.f), Owner(nullptr),
	  Instigator(nullptr), RootComponent(nullptr)
{
	// Ticking is opt-in: with bCanEverTick false, RegisterActorTickFunctions leaves the actor's
	// tick function out, whatever bStartWithTickEnabled says.
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
	bHidden = false;
	bReplicates = false;
	bGenerateOverlapEventsDuringLevelStreaming = false;
	bCanBeDamaged = true;
}

// Found through the level the actor was created in, so an actor outside a level has no world, and
// neither has a class default object.
UWorld* AActor::GetWorld() const
{
	const ULevel* Level = GetLevel();
	return Level && !HasAnyFlags(RF_ClassDefaultObject) ? Level->OwningWorld : nullptr;
}

ULevel* AActor::GetLevel() const
{
	return GetTypedOuter<ULevel>();
}

// ---- Life cycle ----

void AActor::PostSpawnInitialize(const FTransform* SpawnTransform)
{
	// A null transform means that the root is already where it belongs, as for a deferred actor
	// that was placed when it was spawned.
	if (RootComponent && SpawnTransform)
	{
		// The class's own scale stays; the spawn scale multiplies it.
		RootComponent->SetWorldTransform(
			FTransform(SpawnTransform->GetRotation(), SpawnTransform->GetTranslation(), RootComponent->RelativeScale3D * SpawnTransform->GetScale3D()));
	}
	// Components are registered before the hooks below, so that those can use them. Components
	// created in OnConstruction come too late for this pass and need registering by the code that
	// makes them.
	RegisterAllComponents();
	PostActorCreated();
	OnConstruction(GetActorTransform());
	UWorld* World = GetWorld();
	// If the world has not initialised its actors yet, this is skipped and
	// UWorld::InitializeActorsForPlay does it.
	if (World && World->AreActorsInitialized() && !bActorInitialized)
	{
		PreInitializeComponents();
		InitializeComponents();
		PostInitializeComponents();
		bActorInitialized = true;
	}
	// The kill check matters because any hook above may have destroyed the actor.
	if (World && World->HasBegunPlay() && bActorInitialized && !bActorHasBegunPlay && !IsPendingKill())
	{
		DispatchBeginPlay();
	}
}

// Completes a deferred spawn. The transform given here replaces the one set at the spawn; a call
// on an actor that is not deferred is ignored.
void AActor::FinishSpawning(const FTransform& Transform)
{
	if (!bDeferredSpawn)
	{
		return;
	}
	if (RootComponent)
	{
		RootComponent->SetWorldTransform(Transform);
	}
	if (UWorld* World = GetWorld())
	{
		World->FinishSpawningActor(this);
	}
}

// Components that do not register automatically are left to their creator, and ones already
// registered are skipped.
void AActor::RegisterAllComponents()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// The root first, so that its children are placed under a registered parent.
	if (RootComponent && RootComponent->bAutoRegister)
	{
		RootComponent->RegisterComponentWithWorld(World);
	}
	// Looped by index, since registering a component may add another to the array; the new one is
	// then reached too.
	for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
	{
		UActorComponent* Component = OwnedComponents[Index];
		if (Component && Component->bAutoRegister && !Component->IsRegistered())
		{
			Component->RegisterComponentWithWorld(World);
		}
	}
}

void AActor::UnregisterAllComponents()
{
	// Backwards, so that a component that leaves the array during the call does not shift those
	// still to come.
	for (int32 Index = OwnedComponents.Num() - 1; Index >= 0; --Index)
	{
		if (UActorComponent* Component = OwnedComponents[Index])
		{
			Component->UnregisterComponent();
		}
	}
}

// Each component is activated before it is initialised. Unregistered ones are skipped, and the
// HasBeenInitialized check lets the pass run again without repeating the work.
void AActor::InitializeComponents()
{
	for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
	{
		UActorComponent* Component = OwnedComponents[Index];
		if (!Component || !Component->IsRegistered())
		{
			continue;
		}
		if (Component->bAutoActivate && !Component->IsActive())
		{
			Component->Activate(true);
		}
		if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
		{
			Component->InitializeComponent();
		}
	}
}

void AActor::UninitializeComponents()
{
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->HasBeenInitialized())
		{
			Component->UninitializeComponent();
		}
	}
}

// Registers or removes the tick functions of the actor and its components. Removal does not look
// at the registration state, so it can be called on an actor that never began play.
void AActor::RegisterActorTickFunctions(bool bRegister)
{
	if (!bRegister)
	{
		PrimaryActorTick.UnRegisterTickFunction();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component)
			{
				Component->RegisterComponentTickFunctions(false);
			}
		}
		return;
	}
	if (PrimaryActorTick.bCanEverTick && !IsTemplate() && !PrimaryActorTick.IsTickFunctionRegistered())
	{
		// The target has to be set before registration, as the tick function reaches the actor
		// through it.
		PrimaryActorTick.Target = this;
		// With bStartWithTickEnabled set, a tick switched off before this point is switched on
		// again; without it, one switched on earlier stays on.
		PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled || PrimaryActorTick.IsTickFunctionEnabled());
		PrimaryActorTick.RegisterTickFunction(GetLevel());
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsRegistered())
		{
			Component->RegisterComponentTickFunctions(true);
		}
	}
}

void AActor::DispatchBeginPlay()
{
	if (bActorHasBegunPlay || IsPendingKill())
	{
		return;
	}
	// Ticks are registered before BeginPlay runs so that BeginPlay may switch them off.
	RegisterActorTickFunctions(true);
	// Set before the call: a nested dispatch then returns early, and an actor destroyed in its own
	// BeginPlay still gets its EndPlay.
	bActorHasBegunPlay = true;
	BeginPlay();
}

// Components begin play before the actor's ReceiveBeginPlay event, which can therefore rely on
// them. The index loop also reaches components added on the way.
void AActor::BeginPlay()
{
	for (int32 Index = 0; Index < OwnedComponents.Num(); ++Index)
	{
		UActorComponent* Component = OwnedComponents[Index];
		if (Component && Component->IsRegistered() && !Component->HasBegunPlay())
		{
			Component->BeginPlay();
		}
	}
	ReceiveBeginPlay();
}

// Runs once for each BeginPlay: the flag is cleared first, so a nested or later call returns
// early. Components end play before they are uninitialised.
void AActor::EndPlay(EEndPlayReason::Type EndPlayReason)
{
	if (!bActorHasBegunPlay)
	{
		return;
	}
	bActorHasBegunPlay = false;
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
	UninitializeComponents();
}

void AActor::Tick(float DeltaSeconds)
{
	ReceiveTick(DeltaSeconds);
}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	(void)TickType;
	(void)ThisTickFunction;
	Tick(DeltaTime);
}

void AActor::Destroyed()
{
	ReceiveDestroyed();
	// Actors attached to this one stay where they are.
	if (RootComponent)
	{
		TArray<USceneComponent*> Children;
		// Copied into a local array, since detaching changes the root's own list of children.
		RootComponent->GetChildrenComponents(false, Children);
		for (USceneComponent* Child : Children)
		{
			// The actor's own components keep their attachment, as they go away together with it.
			if (Child->GetOwner() != this)
			{
				Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
			}
		}
	}
}

// Returns true if the actor is already marked, false if it has no world or the world refuses, as
// it does for its settings.
bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (IsPendingKill())
	{
		return true;
	}
	UWorld* World = GetWorld();
	return World ? World->DestroyActor(this, bNetForce, bShouldModifyLevel) : false;
}

void AActor::K2_DestroyActor()
{
	Destroy();
}

// ---- Ticking ----

void AActor::SetActorTickEnabled(bool bEnabled)
{
	// An actor that can never tick ignores the call, and so does a template, whose tick state
	// would otherwise change for a default object.
	if (PrimaryActorTick.bCanEverTick && !IsTemplate())
	{
		PrimaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

bool AActor::IsActorTickEnabled() const
{
	return PrimaryActorTick.IsTickFunctionEnabled();
}

// Makes this actor tick after the other one, which can also move it to a later tick group. Nothing
// is added unless both can tick, and an actor cannot wait for itself.
void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrimaryActorTick.bCanEverTick && PrerequisiteActor && PrerequisiteActor != this && PrerequisiteActor->PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrimaryActorTick.bCanEverTick && PrerequisiteComponent && PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

// ---- Components ----

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// The root must belong to this actor; null is accepted and leaves the actor without a place.
	// Other components are not attached to the new root here.
	if (NewRootComponent && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	return true;
}

// Returns the first match in the order the components were added. Subclasses count, components
// marked for destruction do not, and null finds nothing.
UActorComponent* AActor::FindComponentByClass(const UClass* ComponentClass) const
{
	if (!ComponentClass)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && !Component->IsPendingKill() && Component->IsA(ComponentClass))
		{
			return Component;
		}
	}
	return nullptr;
}

UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	return FindComponentByClass(ComponentClass.Get());
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component)
	{
		OwnedComponents.AddUnique(Component);
	}
}

// Clears each place where the actor holds the component, the root included, so that no pointer to
// it is left. An actor that loses its root this way reports the origin as its location.
void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.RemoveSingle(Component);
	InstanceComponents.RemoveSingle(Component);
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
	// A component of another actor is refused, so the instance list holds components this actor
	// owns.
	if (Component && Component->GetOwner() == this)
	{
		InstanceComponents.AddUnique(Component);
	}
}

// ---- Placement ----

const FTransform& AActor::ActorToWorld() const
{
	// Returned by reference: it follows the root as that moves, so copy it to keep an earlier
	// placement.
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FTransform AActor::GetActorTransform() const
{
	return ActorToWorld();
}

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::K2_GetActorLocation() const
{
	return GetActorLocation();
}

FRotator AActor::K2_GetActorRotation() const
{
	return GetActorRotation();
}

FVector AActor::GetActorScale3D() const
{
	// The neutral scale is one, not zero, so that code multiplying by it keeps its sizes.
	return RootComponent ? RootComponent->GetComponentScale() : FVector(1.f, 1.f, 1.f);
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

// Moves the root and returns what MoveComponent reports. Without a root the hit result is cleared,
// so that the caller does not read one from an earlier move.
bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		if (OutSweepHitResult)
		{
			*OutSweepHitResult = FHitResult();
		}
		return false;
	}
	// MoveComponent takes an offset, not a target: from (100, 0, 0) to (150, 0, 0) it is (50, 0,
	// 0). The current rotation is passed along to keep it unchanged.
	const FVector Delta = NewLocation - GetActorLocation();
	return RootComponent->MoveComponent(Delta, GetActorQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

bool AActor::K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	return SetActorLocation(NewLocation, bSweep, &SweepHitResult, TeleportFlagToEnum(bTeleport));
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	return SetActorRotation(NewRotation.Quaternion(), Teleport);
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	// A zero offset turns the actor in place; no sweep is made.
	return RootComponent ? RootComponent->MoveComponent(FVector::ZeroVector, NewRotation, false, nullptr, MOVECOMP_NoFlags, Teleport) : false;
}

bool AActor::K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics)
{
	return SetActorRotation(NewRotation, TeleportFlagToEnum(bTeleportPhysics));
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	return SetActorLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
	ETeleportType Teleport)
{
	if (!RootComponent)
	{
		if (OutSweepHitResult)
		{
			*OutSweepHitResult = FHitResult();
		}
		return false;
	}
	// Offset and rotation go into one move, so a sweep or overlap update does not see the actor
	// half way, moved but not yet turned.
	return RootComponent->MoveComponent(NewLocation - GetActorLocation(), NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

// Returns true when there is a root, even if a sweep stopped the move short; the hit result tells
// how far it got. SetActorLocation differs in passing on the result of the move itself.
bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	// Relative to the attach parent; for a root that is attached to nothing this is the world
	// location.
	RootComponent->SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
	else if (OutSweepHitResult)
	{
		*OutSweepHitResult = FHitResult();
	}
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (RootComponent)
	{
		// The offset is turned by the root's rotation but not scaled: with a yaw of 90 degrees,
		// (10, 0, 0) becomes (0, 10, 0) in the world, whatever the actor's scale.
		RootComponent->AddWorldOffset(RootComponent->GetComponentQuat().RotateVector(DeltaLocation), bSweep, OutSweepHitResult, Teleport);
	}
}

// Joins the world bounds of the registered primitive components. With bNonColliding false, those
// without collision are left out. If none qualifies the box stays invalid, so check IsValid before
// using it.
FBox AActor::GetComponentsBoundingBox(bool bNonColliding) const
{
	FBox Box(ForceInit);
	for (const UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive && Primitive->IsRegistered() && (bNonColliding || Primitive->IsCollisionEnabled()))
		{
			Box += Primitive->Bounds.GetBox();
		}
	}
	return Box;
}

void AActor::GetActorBounds(bool bOnlyCollidingComponents, FVector& Origin, FVector& BoxExtent) const
{
	// The two flags have opposite senses, hence the negation.
	const FBox Bounds = GetComponentsBoundingBox(!bOnlyCollidingComponents);
	if (Bounds.IsValid)
	{
		// Bounds from 0 to 30 on an axis give an origin of 15 and an extent of 15: the extent is
		// half the size.
		Bounds.GetCenterAndExtents(Origin, BoxExtent);
	}
	else
	{
		Origin = FVector::ZeroVector;
		BoxExtent = FVector::ZeroVector;
	}
}

// A null actor gives 0, the same as an actor at this very place, so callers that care must check
// for null first.
float AActor::GetDistanceTo(const AActor* OtherActor) const
{
	return OtherActor ? FVector::Dist(GetActorLocation(), OtherActor->GetActorLocation()) : 0.f;
}

float AActor::GetSquaredDistanceTo(const AActor* OtherActor) const
{
	return OtherActor ? FVector::DistSquared(GetActorLocation(), OtherActor->GetActorLocation()) : 0.f;
}

// Ignores height: from (0, 0, 0) to (3, 4, 12) it gives 5, where GetDistanceTo gives 13.
float AActor::GetHorizontalDistanceTo(const AActor* OtherActor) const
{
	return OtherActor ? FMath::Sqrt(FVector::DistSquaredXY(GetActorLocation(), OtherActor->GetActorLocation())) : 0.f;
}

FVector AActor::GetVelocity() const
{
	return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

// A plain actor has no separate eyes and looks from its own location along its own rotation.
void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetActorLocation();
	OutRotation = GetActorRotation();
}

// ---- Attachment ----

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	return RootComponent && Parent ? RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName) : false;
}

// Joins the two roots. An actor cannot be attached to itself, and a parent without a root fails in
// AttachToComponent, which refuses null.
bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	return ParentActor && ParentActor != this ? AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName) : false;
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
	if (RootComponent)
	{
		RootComponent->DetachFromComponent(DetachmentRules);
	}
}

// Looks one step up: for a chain of attached actors it returns the direct parent, not the topmost
// one.
AActor* AActor::GetAttachParentActor() const
{
	const USceneComponent* Parent = RootComponent ? RootComponent->GetAttachParent() : nullptr;
	return Parent ? Parent->GetOwner() : nullptr;
}

// ---- Overlaps and replication ----

void AActor::GetOverlappingActors(TArray<AActor*>& OverlappingActors, UClass* ClassFilter) const
{
	OverlappingActors.Reset();
	TArray<AActor*> ComponentOverlaps;
	for (const UActorComponent* Component : OwnedComponents)
	{
		if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
		{
			Primitive->GetOverlappingActors(ComponentOverlaps, ClassFilter);
			for (AActor* Actor : ComponentOverlaps)
			{
				// Components of one actor may overlap each other, which does not count as an
				// overlap with another actor.
				if (Actor != this)
				{
					// Two components touching the same actor would otherwise list it twice.
					OverlappingActors.AddUnique(Actor);
				}
			}
		}
	}
}

// True as soon as one component overlaps the other actor; the remaining ones are not asked.
bool AActor::IsOverlappingActor(const AActor* Other) const
{
	for (const UActorComponent* Component : OwnedComponents)
	{
		const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive && Primitive->IsOverlappingActor(Other))
		{
			return true;
		}
	}
	return false;
}

void AActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// The parent's properties come first. A property added to this class needs its own line below
	// to be replicated, and a subclass that overrides this has to call it in the same way or these
	// are lost.
	UObject::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AActor, Role);
	DOREPLIFETIME(AActor, RemoteRole);
	DOREPLIFETIME(AActor, bHidden);
	DOREPLIFETIME(AActor, Owner);
	DOREPLIFETIME(AActor, Instigator);
}
