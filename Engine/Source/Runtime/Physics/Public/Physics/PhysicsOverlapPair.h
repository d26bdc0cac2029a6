#pragma once

#include "CoreMinimal.h"

class FPhysicsBody;

// Two bodies whose overlap began or ended in the last step; A has the smaller id.
struct PHYSICS_API FPhysicsOverlapPair
{
	uint64 Key = 0;
	FPhysicsBody* A = nullptr;
	FPhysicsBody* B = nullptr;

	bool operator<(const FPhysicsOverlapPair& Other) const { return Key < Other.Key; }
	bool Involves(const FPhysicsBody* Body) const { return A == Body || B == Body; }
};
