#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "BoxElem.generated.h"

// A collision box in a body setup; X, Y and Z are its full sizes.
USTRUCT()
struct ENGINE_API FKBoxElem
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Box)
	FVector Center;

	UPROPERTY(EditAnywhere, Category = Box)
	FRotator Rotation;

	UPROPERTY(EditAnywhere, Category = Box)
	float X;

	UPROPERTY(EditAnywhere, Category = Box)
	float Y;

	UPROPERTY(EditAnywhere, Category = Box)
	float Z;

	FKBoxElem() : Center(0.f), Rotation(0.f, 0.f, 0.f), X(1.f), Y(1.f), Z(1.f) {}
	FKBoxElem(float InX, float InY, float InZ) : Center(0.f), Rotation(0.f, 0.f, 0.f), X(InX), Y(InY), Z(InZ) {}
};
