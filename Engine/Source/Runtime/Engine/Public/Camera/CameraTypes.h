/*
 * Groups location, rotation and FOV into one value that Blueprints can edit; by default it sits at
 * the origin, unrotated, with an FOV of 90.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "CameraTypes.generated.h"

// A camera's point of view.
USTRUCT(BlueprintType)
struct FMinimalViewInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	FVector Location;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	FRotator Rotation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	float FOV;

	FMinimalViewInfo() : Location(0.f, 0.f, 0.f), Rotation(0.f, 0.f, 0.f), FOV(90.f) {}
};
