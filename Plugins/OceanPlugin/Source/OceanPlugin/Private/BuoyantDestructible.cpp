#include "BuoyantDestructible.h"

#include "BuoyantDestructibleComponent.h"

ABuoyantDestructible::ABuoyantDestructible(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// The destructible actor's own subobject name, so levels and Blueprints made against a plain
	// destructible find the component under the same name.
	BuoyantDestructibleComponent = CreateDefaultSubobject<UBuoyantDestructibleComponent>(TEXT("DestructibleComponent0"));
	RootComponent = BuoyantDestructibleComponent;
}
