#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "WaveParameter.h"

#include "WaveSetParameters.generated.h"

// The eight per-wave factor rows applied to one wave cluster. Default construction gives the
// built-in set, so every cluster without an override mixes the same eight variations.
USTRUCT(BlueprintType)
struct OCEANPLUGIN_API FWaveSetParameters
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave01;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave02;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave03;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave04;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave05;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave06;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave07;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wave")
	FWaveParameter Wave08;

	FWaveSetParameters()
		: Wave01(0.0f, 1.05f, 1.4f, 1.2f, 1.0f)
		, Wave02(-0.05f, 0.65f, 1.1f, 0.6f, 1.0f)
		, Wave03(0.045f, 1.85f, 2.1f, 1.35f, 1.0f)
		, Wave04(0.02f, 0.65f, 0.9f, 0.9f, 1.0f)
		, Wave05(-0.015f, 1.28f, 1.854f, 1.2f, 1.0f)
		, Wave06(0.065f, 0.75f, 1.15f, 0.5f, 1.0f)
		, Wave07(0.01f, 1.15f, 1.55f, 1.15f, 1.0f)
		, Wave08(-0.04f, 1.45f, 1.75f, 0.45f, 1.0f)
	{
	}

	// Row Index (0 to 7) of the set.
	const FWaveParameter& GetWave(int32 Index) const
	{
		const FWaveParameter* Rows[8] = {&Wave01, &Wave02, &Wave03, &Wave04, &Wave05, &Wave06, &Wave07, &Wave08};
		return *Rows[Index];
	}
};
