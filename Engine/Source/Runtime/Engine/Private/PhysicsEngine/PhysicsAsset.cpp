/*
 * Finds a bone's body setup by linear search; null entries are skipped, the first match wins and
 * INDEX_NONE means none.
 */
#include "PhysicsEngine/PhysicsAsset.h"

#include "PhysicsEngine/BodySetup.h"

int32 UPhysicsAsset::FindBodyIndex(FName BoneName) const
{
	for (int32 Index = 0; Index < SkeletalBodySetups.Num(); ++Index)
	{
		if (SkeletalBodySetups[Index] && SkeletalBodySetups[Index]->BoneName == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
