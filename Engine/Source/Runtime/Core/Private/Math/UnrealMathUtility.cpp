/*
 * Supplies random numbers, angle clamping, stepwise interpolation, range mapping and segment and
 * plane geometry. Rand and SRand share one seed, so a given seed repeats its sequence. The
 * InterpTo functions cover a fraction of the remaining distance per call and so slow down near the
 * target, while the ConstantTo ones move by at most InterpSpeed * DeltaTime. Range mapping feeds
 * the result of GetRangePct into GetRangeValue.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/Plane.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

namespace
{
	// The one generator state of FMath::Rand; unsigned so the wrap-around is defined.
	uint32& RandSeed()
	{
		static uint32 Seed = 1;
		return Seed;
	}
}

int32 FMath::Rand()
{
	uint32& Seed = RandSeed();
	Seed = Seed * 214013u + 2531011u;
	// Returns bits 16 to 30, a value from 0 to 32767, because the low bits of such a generator
	// repeat with short periods. From seed 1 the state becomes 2745024 and the result is 41.
	return static_cast<int32>((Seed >> 16) & 0x7fffu);
}

void FMath::SRand(int32 Seed)
{
	RandSeed() = static_cast<uint32>(Seed);
}

FVector FMath::VRand()
{
	// Rejection sampling in the unit ball keeps the directions uniform; a near-zero draw has none.
	FVector Result;
	float L;
	do
	{
		Result.X = FRand() * 2.f - 1.f;
		Result.Y = FRand() * 2.f - 1.f;
		Result.Z = FRand() * 2.f - 1.f;
		L = Result.SizeSquared();
	} while (L > 1.0f || L < KINDA_SMALL_NUMBER);
	return Result * (1.0f / Sqrt(L));
}

float FMath::ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
{
	// Half width and centre make ranges across zero work: 350 to 10 gives a half width of 10 and a
	// centre of 0, so 30 lies past the edge and clamps to 10.
	const float MaxDelta = FRotator::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5f;
	const float RangeCenter = FRotator::ClampAxis(MinAngleDegrees + MaxDelta);
	const float DeltaFromCenter = FRotator::NormalizeAxis(AngleDegrees - RangeCenter);
	if (DeltaFromCenter > MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter + MaxDelta);
	}
	if (DeltaFromCenter < -MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter - MaxDelta);
	}
	return FRotator::NormalizeAxis(AngleDegrees);
}

float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float Dist = Target - Current;
	if (Square(Dist) < SMALL_NUMBER)
	{
		return Target;
	}
	// The clamp stops a long frame from overshooting: from 0 to 10 at speed 2, a DeltaTime of 0.1
	// moves by 2, and one of 0.5 or more lands on Target.
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Dist = Target - Current;
	if (Square(Dist) < SMALL_NUMBER)
	{
		return Target;
	}
	// A speed of zero gives a zero step and holds Current, where FInterpTo would jump to Target.
	const float Step = InterpSpeed * DeltaTime;
	return Current + Clamp(Dist, -Step, Step);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector Dist = Target - Current;
	if (Dist.SizeSquared() < KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Delta = Target - Current;
	const float DeltaM = Delta.Size();
	const float MaxStep = InterpSpeed * DeltaTime;
	if (DeltaM > MaxStep)
	{
		// DeltaM exceeds a positive MaxStep past this test, so the division cannot be by zero.
		if (MaxStep > 0.f)
		{
			return Current + (Delta / DeltaM) * MaxStep;
		}
		return Current;
	}
	return Target;
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	// Tested before InterpSpeed so that a zero-length frame holds still even at a speed that would
	// otherwise jump to Target.
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	// Going through the normalised difference turns the short way round, 350 to 10 via 0.
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	const FRotator DeltaMove = Delta * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
	return (Current + DeltaMove).GetNormalized();
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float DeltaInterpSpeed = InterpSpeed * DeltaTime;
	const FRotator DeltaMove = (Target - Current).GetNormalized();
	FRotator Result = Current;
	// Each axis is limited on its own, so pitch, yaw and roll may arrive in different frames.
	Result.Pitch += Clamp(DeltaMove.Pitch, -DeltaInterpSpeed, DeltaInterpSpeed);
	Result.Yaw += Clamp(DeltaMove.Yaw, -DeltaInterpSpeed, DeltaInterpSpeed);
	Result.Roll += Clamp(DeltaMove.Roll, -DeltaInterpSpeed, DeltaInterpSpeed);
	return Result.GetNormalized();
}

float FMath::GetRangePct(const FVector2D& Range, float Value)
{
	const float Divisor = Range.Y - Range.X;
	if (IsNearlyZero(Divisor))
	{
		// An empty range is a step: all of it once Value reaches the end, none of it before.
		return Value >= Range.Y ? 1.f : 0.f;
	}
	// A reversed range works too: 2.5 in (10, 0) gives -7.5 / -10 = 0.75.
	return (Value - Range.X) / Divisor;
}

float FMath::GetRangeValue(const FVector2D& Range, float Pct)
{
	return Lerp(Range.X, Range.Y, Pct);
}

float FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	// With input 0 to 10 and output 100 to 200, a Value of 15 gives 1.5, clamped to 1, hence 200;
	// the unclamped version returns 250.
	const float ClampedPct = Clamp(GetRangePct(InputRange, Value), 0.f, 1.f);
	return GetRangeValue(OutputRange, ClampedPct);
}

float FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

bool FMath::SegmentPlaneIntersection(const FVector& StartPoint, const FVector& EndPoint, const FPlane& Plane, FVector& OutIntersectionPoint)
{
	// Plane points satisfy P | Normal = W, so T is the fraction of the segment at the crossing:
	// from height 0 to 10, a plane at height 4 gives 0.4. OutIntersectionPoint is written only on
	// a hit.
	const FVector StartToEnd = EndPoint - StartPoint;
	// A segment parallel to the plane divides by zero; the infinite or NaN T fails both comparisons.
	const float T = (Plane.W - (StartPoint | Plane.GetNormal())) / (StartToEnd | Plane.GetNormal());
	if (T > -KINDA_SMALL_NUMBER && T < 1.f + KINDA_SMALL_NUMBER)
	{
		OutIntersectionPoint = StartPoint + T * StartToEnd;
		return true;
	}
	return false;
}

// The line is unbounded, so the result may lie beyond either point. It must not run parallel to
// the plane, which would make the divisor zero.
FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin, const FVector& PlaneNormal)
{
	return Point1 + (Point2 - Point1) * (((PlaneOrigin - Point1) | PlaneNormal) / ((Point2 - Point1) | PlaneNormal));
}

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FPlane& Plane)
{
	return Point1 + (Point2 - Point1) * ((Plane.W - (Point1 | Plane.GetNormal())) / ((Point2 - Point1) | Plane.GetNormal()));
}

FVector FMath::ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
	const FVector Segment = EndPoint - StartPoint;
	const FVector VectToPoint = Point - StartPoint;
	const float Dot1 = VectToPoint | Segment;
	// This also catches a zero-length segment, whose Dot1 is 0, before the division by Dot2.
	if (Dot1 <= 0.f)
	{
		return StartPoint;
	}
	const float Dot2 = Segment | Segment;
	if (Dot2 <= Dot1)
	{
		return EndPoint;
	}
	return StartPoint + Segment * (Dot1 / Dot2);
}

float FMath::PointDistToSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
	return (Point - ClosestPointOnSegment(Point, StartPoint, EndPoint)).Size();
}
