#pragma once

#include "CoreMinimal.h"

// The travel direction of one wave, kept so that a query can skip the rotation and normalisation while
// the wave's combined rotation and the global direction stay what they were.
struct FWaveCache
{
	// The combined rotation (turns) Direction was computed for.
	float LastRotation = 0.0f;
	// The global wave direction Direction was computed for.
	FVector2D LastGlobalDirection = FVector2D(0.0f, 0.0f);
	// Unit travel direction; Z is always 0.
	FVector Direction = FVector(0.0f, 0.0f, 0.0f);
};
