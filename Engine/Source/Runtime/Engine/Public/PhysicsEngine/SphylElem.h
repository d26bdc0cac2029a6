#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "SphylElem.generated.h"

// A collision capsule in a body setup: Length is the cylinder between the caps, along local Z.
USTRUCT()
struct ENGINE_API FKSphylElem
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Capsule)
	FVector Center;

	UPROPERTY(EditAnywhere, Category = Capsule)
	FRotator Rotation;

	UPROPERTY(EditAnywhere, Category = Capsule)
	float Radius;

	UPROPERTY(EditAnywhere, Category = Capsule)
	float Length;

	FKSphylElem() : Center(0.f), Rotation(0.f, 0.f, 0.f), Radius(1.f), Length(1.f) {}
	FKSphylElem(float InRadius, float InLength) : Center(0.f), Rotation(0.f, 0.f, 0.f), Radius(InRadius), Length(InLength) {}
};
