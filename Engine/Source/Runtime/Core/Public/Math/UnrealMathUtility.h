/*
 * Supplies the numeric constants and tolerances of the math types, and FMath, a stateless-looking
 * set of static helpers over the C math library. Scalar helpers are inline and build on one
 * another: the random ranges all scale a draw from Rand, and rounding and grid snapping go through
 * floor. Functions on vectors, rotators and planes are only declared here, which keeps this header
 * below the ones defining those types.
 */
#pragma once

#include "HAL/Platform.h"

#include <cmath>

// Forward declarations are enough because the signatures below use these types only by reference
// or as return types. Plane.h and Rotator.h include this header, so including them here would be
// circular.
struct FVector;
struct FVector2D;
struct FRotator;
struct FPlane;

#define PI (3.1415926535897932f)
// Often compared with a squared length, as in FQuat::Normalize, where 1e-8 corresponds to a length
// of 1e-4.
#define SMALL_NUMBER (1.e-8f)
// The looser default, used by the Equals methods of the matrix, plane, quaternion, rotator and
// transform types.
#define KINDA_SMALL_NUMBER (1.e-4f)
#define BIG_NUMBER (3.4e+38f)
#define EULERS_NUMBER (2.71828182845904523536f)
#define MAX_FLT (3.402823466e+38F)
#define INV_PI (0.31830988618f)
#define HALF_PI (1.57079632679f)

// These literals have no f suffix, so an expression using one is evaluated in double.
#define DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define DOUBLE_SMALL_NUMBER (1.e-8)
#define DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define DOUBLE_BIG_NUMBER (3.4e+38)
#define DOUBLE_INV_PI (0.31830988618379067154)
#define DOUBLE_HALF_PI (1.57079632679489661923)

// Tolerances the engine's geometry code agrees on.
#define THRESH_POINT_ON_PLANE (0.10f)
#define THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define THRESH_VECTOR_NORMALIZED (0.01f)
// FQuat::IsNormalized compares this with the error of the squared length, so it accepts squared
// lengths between 0.99 and 1.01.
#define THRESH_QUAT_NORMALIZED (0.01f)

struct FMath
{
	// Random numbers. Rand reproduces the C library generator of the shipping platform
	// (RAND_MAX 32767), so a seeded run draws the same sequence on every machine.
	static constexpr int32 RandMax = 32767;
	static int32 Rand();
	static void SRand(int32 Seed);
	// Both ends are reachable: a draw of RandMax gives exactly 1.
	static float FRand() { return static_cast<float>(Rand()) / static_cast<float>(RandMax); }
	// An index from 0 to A - 1, or 0 when A is not positive. The Min is needed because FRand can
	// return 1: with A = 6 the product is then 6, which is brought back to 5.
	static int32 RandHelper(int32 A) { return A > 0 ? Min(TruncToInt(FRand() * static_cast<float>(A)), A - 1) : 0; }
	// Both bounds are included: 3 to 7 asks RandHelper for 5 values. A reversed range gives InMin.
	// The count InMax - InMin + 1 must fit in int32.
	static int32 RandRange(int32 InMin, int32 InMax) { return InMin + RandHelper(InMax - InMin + 1); }
	static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
	static float FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }
	// The integer literals select the int32 overload, which yields 0 or 1; the float overload
	// would yield fractions.
	static bool RandBool() { return RandRange(0, 1) == 1; }
	static FVector VRand();

	// Rounding and conversion.
	static int32 TruncToInt(float F) { return static_cast<int32>(F); }
	static float TruncToFloat(float F) { return std::trunc(F); }
	// Rounds toward negative infinity, unlike TruncToInt: -1.5 gives -2 here and -1 there.
	static int32 FloorToInt(float F) { return static_cast<int32>(std::floor(F)); }
	static float FloorToFloat(float F) { return std::floor(F); }
	static double FloorToDouble(double F) { return std::floor(F); }
	static int32 CeilToInt(float F) { return static_cast<int32>(std::ceil(F)); }
	static float CeilToFloat(float F) { return std::ceil(F); }
	// Halves go up rather than away from zero: 2.5 gives 3, -2.5 gives -2.
	static int32 RoundToInt(float F) { return FloorToInt(F + 0.5f); }
	static float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	// Measured from the floor, so the result is not negative: -1.25 gives 0.75, where Fractional
	// gives -0.25.
	static float Frac(float F) { return F - FloorToFloat(F); }
	static float Fractional(float F) { return F - TruncToFloat(F); }

	// A divisor this close to zero gives 0 rather than a NaN that would spread through a frame.
	static float Fmod(float X, float Y) { return std::fabs(Y) <= SMALL_NUMBER ? 0.0f : std::fmod(X, Y); }

	// Elementary functions.
	static float Sqrt(float F) { return std::sqrt(F); }
	// Zero gives infinity, so the Normalize methods of FQuat and FPlane test the squared length
	// before calling this.
	static float InvSqrt(float F) { return 1.0f / std::sqrt(F); }
	static float Sin(float F) { return std::sin(F); }
	static float Cos(float F) { return std::cos(F); }
	static float Tan(float F) { return std::tan(F); }
	static float Asin(float F) { return std::asin(F); }
	// An input outside [-1, 1] gives NaN; FQuat::GetAngle clamps first because rounding can push W
	// slightly past 1.
	static float Acos(float F) { return std::acos(F); }
	static float Atan(float F) { return std::atan(F); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	// Value is in radians. Both pointers are written unconditionally and must be valid.
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}
	static float Pow(float A, float B) { return std::pow(A, B); }
	static float Exp(float F) { return std::exp(F); }
	static float Exp2(float F) { return std::exp2(F); }
	static float Loge(float F) { return std::log(F); }
	static float Log2(float F) { return std::log2(F); }
	// Change of base: LogX(2, 8) is 3. A Base of 1 would divide by zero.
	static float LogX(float Base, float Value) { return Loge(Value) / Loge(Base); }

	static bool IsNaN(float F) { return std::isnan(F); }
	static bool IsFinite(float F) { return std::isfinite(F); }
	static bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }
	static bool IsNearlyZero(double Value, double ErrorTolerance = DOUBLE_SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }
	// The tolerance is absolute. Floats near 1 are already about 6e-8 or more apart, so larger
	// values need a wider tolerance than the default to match anything but themselves.
	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER) { return Abs(A - B) <= ErrorTolerance; }
	static bool IsNearlyEqual(double A, double B, double ErrorTolerance = DOUBLE_SMALL_NUMBER) { return Abs(A - B) <= ErrorTolerance; }
	// Subtracting 1 flips the lowest set bit and those below it: 8 & 7 is 0, but 6 & 5 is 4. Zero
	// would pass the bit test, hence the sign check first.
	template <class T>
	static constexpr bool IsPowerOfTwo(T Value) { return Value > 0 && (Value & (Value - 1)) == 0; }

	// Comparison and selection.
	template <class T>
	static constexpr T Abs(const T A) { return A >= static_cast<T>(0) ? A : -A; }
	// Clears the sign of -0 too, which the comparison above would keep.
	static float Abs(float A) { return std::fabs(A); }
	static double Abs(double A) { return std::fabs(A); }
	template <class T>
	static constexpr T Sign(const T A) { return A > static_cast<T>(0) ? static_cast<T>(1) : (A < static_cast<T>(0) ? static_cast<T>(-1) : static_cast<T>(0)); }
	template <class T>
	static constexpr T Max(const T A, const T B) { return A >= B ? A : B; }
	template <class T>
	static constexpr T Min(const T A, const T B) { return A <= B ? A : B; }
	template <class T>
	static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <class T>
	static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <class T>
	static constexpr T Square(const T A) { return A * A; }
	// A NaN fails both comparisons and comes out as InMax.
	template <class T>
	static constexpr T Clamp(const T X, const T InMin, const T InMax) { return X < InMin ? InMin : (X < InMax ? X : InMax); }
	// Half-open: MinValue is inside, MaxValue is not.
	template <class T>
	static constexpr bool IsWithin(const T& TestValue, const T& MinValue, const T& MaxValue) { return TestValue >= MinValue && TestValue < MaxValue; }
	template <class T>
	static constexpr bool IsWithinInclusive(const T& TestValue, const T& MinValue, const T& MaxValue) { return TestValue >= MinValue && TestValue <= MaxValue; }
	// For integers with a non-negative dividend and positive divisor: 10 over 4 becomes 13 / 4 =
	// 3, while 8 over 4 stays 2. The intermediate sum must not overflow.
	template <class T>
	static constexpr T DivideAndRoundUp(T Dividend, T Divisor) { return (Dividend + Divisor - 1) / Divisor; }

	// Angles.
	template <class T>
	static constexpr auto RadiansToDegrees(const T& RadVal) -> decltype(RadVal * (180.f / PI)) { return RadVal * (180.f / PI); }
	// The return type is that of the product, so an integer argument gives a float instead of
	// being truncated.
	template <class T>
	static constexpr auto DegreesToRadians(const T& DegVal) -> decltype(DegVal * (PI / 180.f)) { return DegVal * (PI / 180.f); }
	// Brings an angle into [-180, 180]: 190 gives -170. Both ends are kept, whereas
	// FRotator::NormalizeAxis turns -180 into 180. Each pass removes one turn, so the angle must
	// be finite and of moderate size.
	static float UnwindDegrees(float A)
	{
		while (A > 180.f)
		{
			A -= 360.f;
		}
		while (A < -180.f)
		{
			A += 360.f;
		}
		return A;
	}
	// The same stepping in radians, with the same need for a finite, moderate input.
	static float UnwindRadians(float A)
	{
		while (A > PI)
		{
			A -= 2.f * PI;
		}
		while (A < -PI)
		{
			A += 2.f * PI;
		}
		return A;
	}
	// Clamps an angle to the arc from MinAngleDegrees to MaxAngleDegrees, going the short way round.
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees);

	// Interpolation.
	template <class T, class U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha) { return static_cast<T>(A + Alpha * (B - A)); }
	template <class T>
	static constexpr T SmoothStep(T A, T B, T X)
	{
		if (X < A)
		{
			return 0;
		}
		// Using >= also settles A == B here, so the division below always has a positive width.
		if (X >= B)
		{
			return 1;
		}
		const T Fraction = (X - A) / (B - A);
		// This cubic has zero slope at both ends. With A = 0, B = 10 and X = 2.5, Fraction is 0.25
		// and the result 0.15625.
		return Fraction * Fraction * (3 - 2 * Fraction);
	}
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);

	// Ranges: X is the start, Y the end.
	static float GetRangePct(const FVector2D& Range, float Value);
	static float GetRangeValue(const FVector2D& Range, float Pct);
	static float GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);
	static float GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);

	// Geometry.
	static bool SegmentPlaneIntersection(const FVector& StartPoint, const FVector& EndPoint, const FPlane& Plane, FVector& OutIntersectionPoint);
	static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin, const FVector& PlaneNormal);
	static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FPlane& Plane);
	static FVector ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint);
	static float PointDistToSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint);

	static float GridSnap(float Location, float Grid)
	{
		// A zero grid means no snapping, and returning here avoids dividing by zero.
		if (Grid == 0.f)
		{
			return Location;
		}
		// Adding half a cell before the floor picks the nearest multiple, halves going up for a
		// positive Grid: with Grid 5, 17 gives 15 and 17.5 gives 20.
		return FloorToFloat((Location + 0.5f * Grid) / Grid) * Grid;
	}
};
