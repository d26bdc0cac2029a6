/*
 * Sets up a hidden volume with default fluid and speed values, and takes its gravity from the
 * world it is in.
 */
#include "GameFramework/PhysicsVolume.h"

#include "Engine/World.h"

APhysicsVolume::APhysicsVolume(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer), TerminalVelocity(4000.f), Priority(0), FluidFriction(0.3f)
{
	bWaterVolume = false;
	bPhysicsOnContact = false;
	bHidden = true;
}

float APhysicsVolume::GetGravityZ() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetGravityZ() : 0.f;
}
