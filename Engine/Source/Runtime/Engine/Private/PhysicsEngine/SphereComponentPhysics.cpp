/*
 * Describes a sphere component's collision as one sphere of its radius.
 */
#include "Components/SphereComponent.h"
#include "PhysicsEngine/BodySetup.h"

void USphereComponent::FillBodySetup(UBodySetup& Setup) const
{
	Setup.AggGeom.SphereElems.Add(FKSphereElem(SphereRadius));
}
