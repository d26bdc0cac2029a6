/*
 * Formats a two-component vector as labelled text with three decimals.
 */
#include "Math/Vector2D.h"

#include "Containers/UnrealString.h"

FString FVector2D::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y);
}
