/*
 * Gives gtest readable output for the math types and approximate comparisons for vectors, rotators
 * and quaternions. gtest finds the PrintTo overloads by argument type, so they must stay in the
 * same namespace as those types. The comparison helpers print through them when values differ.
 */
#pragma once

#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for the math types.
inline void PrintTo(const FVector& V, std::ostream* Os)
{
	*Os << "(" << V.X << ", " << V.Y << ", " << V.Z << ")";
}

inline void PrintTo(const FRotator& R, std::ostream* Os)
{
	*Os << "(P=" << R.Pitch << ", Y=" << R.Yaw << ", R=" << R.Roll << ")";
}

inline void PrintTo(const FQuat& Q, std::ostream* Os)
{
	*Os << "(" << Q.X << ", " << Q.Y << ", " << Q.Z << ", " << Q.W << ")";
}

// The channels are bytes, which a stream would write as characters, so 65 would appear as "A"
// without the casts.
inline void PrintTo(const FColor& C, std::ostream* Os)
{
	*Os << "(R=" << int32(C.R) << ", G=" << int32(C.G) << ", B=" << int32(C.B) << ", A=" << int32(C.A) << ")";
}

// Returning an AssertionResult instead of a bool lets EXPECT_TRUE show both values on failure.
inline ::testing::AssertionResult VectorsNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-4f)
{
	if (Actual.Equals(Expected, Tolerance))
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(Actual) << ", expected " << ::testing::PrintToString(Expected);
}

// The default tolerance is ten times wider than for vectors and quaternions.
inline ::testing::AssertionResult RotatorsNear(const FRotator& Actual, const FRotator& Expected, float Tolerance = 1e-3f)
{
	if (Actual.Equals(Expected, Tolerance))
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(Actual) << ", expected " << ::testing::PrintToString(Expected);
}

inline ::testing::AssertionResult QuatsNear(const FQuat& Actual, const FQuat& Expected, float Tolerance = 1e-4f)
{
	if (Actual.Equals(Expected, Tolerance))
	{
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(Actual) << ", expected " << ::testing::PrintToString(Expected);
}
