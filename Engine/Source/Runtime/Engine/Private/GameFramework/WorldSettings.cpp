/*
 * Supplies a world's default gravity, time and kill-height settings and bounds time values as they
 * are read.
 */
#include "GameFramework/WorldSettings.h"

AWorldSettings::AWorldSettings(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer), WorldGravityZ(-980.f), TimeDilation(1.f), MinGlobalTimeDilation(0.0001f), MaxGlobalTimeDilation(20.f),
	  KillZ(-1048575.f)
{
	bGlobalGravitySet = false;
	bHidden = true;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
	// Clamped again here because TimeDilation can be written directly; with the default limits, 50
	// reads as 20.
	return FMath::Clamp(TimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
}

float AWorldSettings::FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds) const
{
	(void)RealDeltaSeconds;
	// A negative step becomes 0.
	return FMath::Max(DeltaSeconds, 0.f);
}
