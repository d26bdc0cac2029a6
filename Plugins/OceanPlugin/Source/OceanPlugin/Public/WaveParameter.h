#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "WaveParameter.generated.h"

// One Gerstner wave: as a cluster it describes the wave itself; as a row of a factor set it holds the
// offset (rotation) and multipliers applied to each wave of a cluster.
USTRUCT(BlueprintType)
struct OCEANPLUGIN_API FWaveParameter
{
	GENERATED_BODY()

	// Turns (1 = 360 degrees) by which the global wave direction is rotated.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	float Rotation;

	// Wavelength in cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	float Length;

	// Vertical amplitude in cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	float Amplitude;

	// Ratio of horizontal to vertical amplitude.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	float Steepness;

	// Phase rate in radians per second of wave time.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	float TimeScale;

	FWaveParameter() : Rotation(0.45f), Length(1200.0f), Amplitude(100.0f), Steepness(0.8f), TimeScale(1.0f) {}
	FWaveParameter(float InRotation, float InLength, float InAmplitude, float InSteepness, float InTimeScale)
		: Rotation(InRotation), Length(InLength), Amplitude(InAmplitude), Steepness(InSteepness), TimeScale(InTimeScale)
	{
	}
};
