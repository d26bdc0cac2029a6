/*
 * Exposes engine math for interpolation, rotation and random numbers as static functions that keep
 * no state of their own.
 */
#include "Kismet/KismetMathLibrary.h"

#include "Math/RotationMatrix.h"

FRotator UKismetMathLibrary::RInterpTo(FRotator Current, FRotator Target, float DeltaTime, float InterpSpeed)
{
	return FMath::RInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FVector UKismetMathLibrary::VInterpTo(FVector Current, FVector Target, float DeltaTime, float InterpSpeed)
{
	return FMath::VInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

float UKismetMathLibrary::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	// Moves by a share of the remaining distance: from 0 toward 100 with DeltaTime 0.1 and
	// InterpSpeed 2, the result is 20.
	return FMath::FInterpTo(Current, Target, DeltaTime, InterpSpeed);
}

FRotator UKismetMathLibrary::MakeRotFromX(const FVector& X)
{
	return FRotationMatrix::MakeFromX(X).Rotator();
}

FVector UKismetMathLibrary::GetForwardVector(FRotator InRot)
{
	return InRot.Vector();
}

float UKismetMathLibrary::RandomFloatInRange(float Min, float Max)
{
	return FMath::FRandRange(Min, Max);
}
