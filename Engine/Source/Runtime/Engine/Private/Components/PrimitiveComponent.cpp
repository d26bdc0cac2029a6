/*
 * Holds a component's collision settings and the list of components it overlaps. Changed settings
 * are passed on to the physics state, which is either rebuilt or just given a new filter. Overlaps
 * are kept on both sides: beginning or ending one edits both lists before anyone is notified. The
 * entries are weak pointers, so readers have to skip those whose component is gone. Unregistering
 * and destroying end the remaining overlaps before the physics state goes.
 */
#include "Components/PrimitiveComponent.h"

#include "GameFramework/Actor.h"

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer), CollisionProfileName(TEXT("BlockAllDynamic")), CollisionEnabled(ECollisionEnabled::QueryAndPhysics),
	  ObjectType(ECC_WorldDynamic)
{
	bGenerateOverlapEvents = true;
	bMultiBodyOverlap = false;
	bTraceComplexOnMove = false;
	bReturnMaterialOnMove = false;
	CastShadow = true;
	for (TEnumAsByte<ECollisionResponse>& Response : ResponseToChannels)
	{
		Response = ECR_Block;
	}
}

void UPrimitiveComponent::SetCollisionEnabled(ECollisionEnabled::Type NewType)
{
	if (CollisionEnabled == NewType)
	{
		return;
	}
	// Read before the assignment, because IsCollisionEnabled answers for the new type afterwards.
	// Going from QueryOnly to QueryAndPhysics only updates the filter, while going from QueryOnly
	// to NoCollision rebuilds the state.
	const bool bHadCollision = CollisionEnabled != ECollisionEnabled::NoCollision;
	CollisionEnabled = NewType;
	if (!IsQueryCollisionEnabled())
	{
		// Without queries there are no overlaps.
		ClearComponentOverlaps();
	}
	// A body exists only with collision: switching to or from none makes or drops it.
	if (bHadCollision != IsCollisionEnabled())
	{
		RecreatePhysicsState();
	}
	else
	{
		UpdatePhysicsFilter();
	}
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	// The channel is used as an array index, so one out of range is ignored here, and the getter
	// answers ECR_Ignore for it.
	if (Channel >= 0 && Channel < ECC_MAX)
	{
		ResponseToChannels[Channel] = NewResponse;
		UpdatePhysicsFilter();
	}
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	for (TEnumAsByte<ECollisionResponse>& Response : ResponseToChannels)
	{
		Response = NewResponse;
	}
	UpdatePhysicsFilter();
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
	return Channel >= 0 && Channel < ECC_MAX ? ECollisionResponse(ResponseToChannels[Channel].GetValue()) : ECR_Ignore;
}

void UPrimitiveComponent::SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
{
	if (bool(bGenerateOverlapEvents) == bInGenerateOverlapEvents)
	{
		return;
	}
	bGenerateOverlapEvents = bInGenerateOverlapEvents;
	if (!bInGenerateOverlapEvents)
	{
		// The flag is already off at this point, so a listener that tries to begin a new overlap
		// during the clearing is turned away.
		ClearComponentOverlaps();
	}
	UpdatePhysicsFilter();
}

bool UPrimitiveComponent::GetGenerateOverlapEvents() const
{
	return bGenerateOverlapEvents;
}

bool UPrimitiveComponent::IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const
{
	for (const TWeakObjectPtr<UPrimitiveComponent>& Overlap : OverlappingComponents)
	{
		if (Overlap.Get() == OtherComp)
		{
			return true;
		}
	}
	return false;
}

void UPrimitiveComponent::BeginComponentOverlap(UPrimitiveComponent* OtherComp, bool bFromSweep, const FHitResult& SweepResult, bool bDoNotifies)
{
	// Both sides must want overlap events. A pair that already overlaps is left alone, so a
	// repeated call neither adds a duplicate nor notifies twice.
	if (!OtherComp || OtherComp == this || !bGenerateOverlapEvents || !OtherComp->bGenerateOverlapEvents || IsOverlappingComponent(OtherComp))
	{
		return;
	}
	// Both lists are complete before the first broadcast, so a listener on either side sees the
	// finished state.
	OverlappingComponents.Add(OtherComp);
	OtherComp->OverlappingComponents.AddUnique(this);
	if (!bDoNotifies)
	{
		return;
	}
	AActor* MyActor = GetOwner();
	AActor* OtherActor = OtherComp->GetOwner();
	// Each side hears of the other, as its own OverlappedComponent.
	OnComponentBeginOverlap.Broadcast(this, OtherActor, OtherComp, INDEX_NONE, bFromSweep, SweepResult);
	// A listener of the first broadcast may have destroyed the other component.
	if (IsValid(OtherComp))
	{
		OtherComp->OnComponentBeginOverlap.Broadcast(OtherComp, MyActor, this, INDEX_NONE, bFromSweep, SweepResult);
	}
	// Two components of one actor still broadcast to their own listeners, but the actor isn't told
	// that it overlaps itself. The actor calls are made once per pair of components, not per pair
	// of actors.
	if (MyActor && OtherActor && MyActor != OtherActor)
	{
		MyActor->NotifyActorBeginOverlap(OtherActor);
		OtherActor->NotifyActorBeginOverlap(MyActor);
	}
}

void UPrimitiveComponent::EndComponentOverlap(UPrimitiveComponent* OtherComp, bool bDoNotifies)
{
	if (!OtherComp || !IsOverlappingComponent(OtherComp))
	{
		return;
	}
	// Entries whose component no longer exists are swept out of both lists along the way.
	OverlappingComponents.RemoveAll([OtherComp](const TWeakObjectPtr<UPrimitiveComponent>& Overlap) { return Overlap.Get() == OtherComp || !Overlap.IsValid(); });
	OtherComp->OverlappingComponents.RemoveAll([this](const TWeakObjectPtr<UPrimitiveComponent>& Overlap) { return Overlap.Get() == this || !Overlap.IsValid(); });
	if (!bDoNotifies)
	{
		return;
	}
	AActor* MyActor = GetOwner();
	AActor* OtherActor = OtherComp->GetOwner();
	OnComponentEndOverlap.Broadcast(this, OtherActor, OtherComp, INDEX_NONE);
	OtherComp->OnComponentEndOverlap.Broadcast(OtherComp, MyActor, this, INDEX_NONE);
	if (MyActor && OtherActor && MyActor != OtherActor)
	{
		MyActor->NotifyActorEndOverlap(OtherActor);
		OtherActor->NotifyActorEndOverlap(MyActor);
	}
}

void UPrimitiveComponent::ClearComponentOverlaps(bool bDoNotifies)
{
	// Each round shortens the list, and listeners may change it too, so the last entry is fetched
	// afresh every time and no iterator is held.
	while (OverlappingComponents.Num() > 0)
	{
		UPrimitiveComponent* Other = OverlappingComponents.Last().Get();
		if (!Other)
		{
			OverlappingComponents.Pop();
			continue;
		}
		EndComponentOverlap(Other, bDoNotifies);
	}
}

bool UPrimitiveComponent::IsOverlappingActor(const AActor* Other) const
{
	if (!Other)
	{
		return false;
	}
	for (const TWeakObjectPtr<UPrimitiveComponent>& Overlap : OverlappingComponents)
	{
		const UPrimitiveComponent* Component = Overlap.Get();
		if (Component && Component->GetOwner() == Other)
		{
			return true;
		}
	}
	return false;
}

void UPrimitiveComponent::GetOverlappingActors(TArray<AActor*>& OverlappingActors, UClass* ClassFilter) const
{
	OverlappingActors.Reset();
	for (const TWeakObjectPtr<UPrimitiveComponent>& Overlap : OverlappingComponents)
	{
		const UPrimitiveComponent* Component = Overlap.Get();
		AActor* Actor = Component ? Component->GetOwner() : nullptr;
		if (IsValid(Actor) && (!ClassFilter || Actor->IsA(ClassFilter)))
		{
			// An actor touched through three of its components is listed once. A null filter lets
			// each valid actor in.
			OverlappingActors.AddUnique(Actor);
		}
	}
}

void UPrimitiveComponent::GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const
{
	OutOverlappingComponents.Reset();
	for (const TWeakObjectPtr<UPrimitiveComponent>& Overlap : OverlappingComponents)
	{
		if (UPrimitiveComponent* Component = Overlap.Get())
		{
			OutOverlappingComponents.Add(Component);
		}
	}
}

void UPrimitiveComponent::OnUnregister()
{
	// Overlaps end while the component is still registered and has its owner, so that the end
	// notifications can name both actors.
	ClearComponentOverlaps();
	DestroyPhysicsState();
	USceneComponent::OnUnregister();
}

void UPrimitiveComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	// After a normal unregister the overlap list is already empty. A component that was not
	// registered skips OnUnregister, so for it the cleanup happens here.
	ClearComponentOverlaps();
	DestroyPhysicsState();
	USceneComponent::OnComponentDestroyed(bDestroyingHierarchy);
}
