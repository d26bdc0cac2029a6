/*
 * Creates a shape component's body setup on first request and refills it when the shape changes.
 */
#include "Components/ShapeComponent.h"
#include "PhysicsEngine/BodySetup.h"

UBodySetup* UShapeComponent::GetBodySetup()
{
	if (!ShapeBodySetup)
	{
		ShapeBodySetup = NewObject<UBodySetup>(this, UBodySetup::StaticClass(), NAME_None, RF_Transient);
		FillBodySetup(*ShapeBodySetup);
	}
	return ShapeBodySetup;
}

void UShapeComponent::UpdateBodySetup()
{
	if (ShapeBodySetup)
	{
		// FillBodySetup may append, as the sphere version does, so old elements have to go first.
		ShapeBodySetup->AggGeom.EmptyElements();
		FillBodySetup(*ShapeBodySetup);
	}
	if (HasValidPhysicsState())
	{
		// An existing body still has its old shapes until it is rebuilt.
		RecreatePhysicsState();
	}
}
