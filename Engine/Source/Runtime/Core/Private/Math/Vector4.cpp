/*
 * Formats a four-component vector as labelled text with three decimals.
 */
#include "Math/Vector4.h"

#include "Containers/UnrealString.h"

FString FVector4::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W);
}
