/*
 * Gives the landscape actor a plain scene component as its root.
 */
#include "Landscape.h"

#include "Components/SceneComponent.h"

ALandscape::ALandscape(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
}
