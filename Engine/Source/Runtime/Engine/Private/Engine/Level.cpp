/*
 * Starts a level visible and without a world; without one it is never persistent.
 */
#include "Engine/Level.h"

#include "Engine/World.h"

ULevel::ULevel(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer), OwningWorld(nullptr), bIsVisible(true)
{
}

bool ULevel::IsPersistentLevel() const
{
	return OwningWorld && OwningWorld->PersistentLevel == this;
}
