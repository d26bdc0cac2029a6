/*
 * Gives shape components their defaults: red, drawn whether selected or not, and overlapping on
 * every collision channel.
 */
#include "Components/ShapeComponent.h"

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer) : UPrimitiveComponent(ObjectInitializer), ShapeColor(255, 0, 0, 255)
{
	bDrawOnlyIfSelected = false;
	CollisionProfileName = FName(TEXT("OverlapAllDynamic"));
	SetCollisionResponseToAllChannels(ECR_Overlap);
}
