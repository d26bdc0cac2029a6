#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "StructBoneOverride.generated.h"

// Per-bone density and test radius for bodies floated by their bones.
USTRUCT(BlueprintType)
struct OCEANPLUGIN_API FStructBoneOverride
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	FName BoneName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float Density;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float TestRadius;

	FStructBoneOverride() : Density(600.0f), TestRadius(10.0f) {}
};
