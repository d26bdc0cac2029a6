#pragma once

#include "CoreMinimal.h"

class FPhysicsBody;

// The closest blocking hit of a line trace. For a line trace Location and ImpactPoint coincide, as
// do Normal and ImpactNormal.
struct PHYSICS_API FPhysicsHit
{
	bool bBlockingHit = false;
	FVector Location = FVector(0.f);
	FVector ImpactPoint = FVector(0.f);
	FVector Normal = FVector(0.f);
	FVector ImpactNormal = FVector(0.f);
	FVector TraceStart = FVector(0.f);
	FVector TraceEnd = FVector(0.f);
	// Distance from the start, and the same as a fraction of the trace.
	float Distance = 0.f;
	float Time = 1.f;
	FPhysicsBody* Body = nullptr;
	void* UserData = nullptr;
	int32 UserIndex = INDEX_NONE;
};
