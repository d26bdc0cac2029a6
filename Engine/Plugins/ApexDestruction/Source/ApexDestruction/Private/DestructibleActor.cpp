/*
 * Makes the destructible component the actor's root, so moving the actor moves the component.
 */
#include "DestructibleActor.h"

#include "DestructibleComponent.h"

ADestructibleActor::ADestructibleActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
	DestructibleComponent = CreateDefaultSubobject<UDestructibleComponent>(TEXT("DestructibleComponent0"));
	RootComponent = DestructibleComponent;
}
