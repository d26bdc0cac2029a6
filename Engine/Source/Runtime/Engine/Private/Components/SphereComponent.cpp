/*
 * Stores one unscaled radius and derives the scaled radius and the world bounds from it on
 * request.
 */
#include "Components/SphereComponent.h"

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer) : UShapeComponent(ObjectInitializer), SphereRadius(32.f)
{
	ShapeColor = FColor(255, 0, 0, 255);
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
	(void)bUpdateOverlaps;
	SphereRadius = InSphereRadius;
	UpdateBounds();
	UpdateBodySetup();
}

float USphereComponent::GetScaledSphereRadius() const
{
	return SphereRadius * GetShapeScale();
}

float USphereComponent::GetUnscaledSphereRadius() const
{
	return SphereRadius;
}

FBoxSphereBounds USphereComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// Built from the unscaled radius because the transform already carries the scale; using
	// GetScaledSphereRadius here would apply it twice.
	return FBoxSphereBounds(FVector::ZeroVector, FVector(SphereRadius, SphereRadius, SphereRadius), SphereRadius).TransformBy(LocalToWorld);
}
