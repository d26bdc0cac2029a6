#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "KismetMathLibrary.generated.h"

// Math nodes of the graphs.
UCLASS()
class ENGINE_API UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UKismetMathLibrary(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UBlueprintFunctionLibrary(ObjectInitializer) {}

	// Eases Current towards Target along the shortest way round, by InterpSpeed per second.
	UFUNCTION(BlueprintPure, Category = "Math|Interpolation")
	static FRotator RInterpTo(FRotator Current, FRotator Target, float DeltaTime, float InterpSpeed);

	UFUNCTION(BlueprintPure, Category = "Math|Vector")
	static FVector VInterpTo(FVector Current, FVector Target, float DeltaTime, float InterpSpeed);

	UFUNCTION(BlueprintPure, Category = "Math|Float")
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);

	// The rotation whose X axis points along X.
	UFUNCTION(BlueprintPure, Category = "Math|Rotator")
	static FRotator MakeRotFromX(const FVector& X);

	UFUNCTION(BlueprintPure, Category = "Math|Rotator")
	static FVector GetForwardVector(FRotator InRot);

	UFUNCTION(BlueprintPure, Category = "Math|Random")
	static float RandomFloatInRange(float Min, float Max);
};
