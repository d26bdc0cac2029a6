/*
 * Holds a sphere as reflected, editable values, centred at the origin with radius 1 unless a
 * constructor is given another radius.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "SphereElem.generated.h"

// A collision sphere in a body setup.
USTRUCT()
struct ENGINE_API FKSphereElem
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Sphere)
	FVector Center;

	UPROPERTY(EditAnywhere, Category = Sphere)
	float Radius;

	FKSphereElem() : Center(0.f), Radius(1.f) {}
	explicit FKSphereElem(float InRadius) : Center(0.f), Radius(InRadius) {}
};
