/*
 * Formats an integer point as text, X before Y.
 */
#include "Math/IntPoint.h"

#include "Containers/UnrealString.h"

FString FIntPoint::ToString() const
{
	return FString::Printf(TEXT("X=%d Y=%d"), X, Y);
}
