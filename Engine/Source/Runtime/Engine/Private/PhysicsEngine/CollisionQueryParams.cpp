/*
 * Builds the ignore lists of a collision query and answers whether a component is on them, either
 * by itself or through its owning actor.
 */
#include "CollisionQueryParams.h"

#include "Components/PrimitiveComponent.h"

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
	// Null is dropped, because a null entry in the list would match every component that has no
	// owner.
	if (InIgnoreActor)
	{
		IgnoredActors.AddUnique(InIgnoreActor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
	for (const AActor* Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
	if (InIgnoreComponent)
	{
		IgnoredComponents.AddUnique(InIgnoreComponent);
	}
}

// Component must not be null, since its owner is read whenever the component itself is not listed.
bool FCollisionQueryParams::IsIgnored(const UPrimitiveComponent* Component) const
{
	return IgnoredComponents.Contains(Component) || IgnoredActors.Contains(Component->GetOwner());
}
