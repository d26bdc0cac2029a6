/*
 * Checks the scalar side of the math library against results worked out by hand: clamping,
 * rounding, grid snapping, angles, plane hits, random draws, interpolation and range mapping. The
 * table-driven tests stream the inputs or a case name into the failure message, so a bad row is
 * identified while the remaining rows still run. The random tests share one generator whose state
 * lives behind FMath. They seed it before drawing, and from then on the number and order of draws
 * decide the values seen.
 */
#include "MathTestHelpers.h"

#include <set>
#include <vector>

TEST(MathTest, ClampTakesTheBoundsInOrder)
{
	struct FCase
	{
		float X, Lo, Hi, Expected;
	};
	const FCase Cases[] = {
		{0.499f, 1.f, 100.f, 1.f},
		{1.f, 1.f, 100.f, 1.f},
		{4.999f, 1.f, 100.f, 4.999f},
		{100.f, 1.f, 100.f, 100.f},
		{199.999f, 1.f, 100.f, 100.f},
		// With the bounds crossed, the low bound is tested first and the high one wins otherwise.
		{5.f, 10.f, 0.f, 10.f},
		{20.f, 10.f, 0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// Compared exactly, because clamping returns one of its three arguments and has no
		// arithmetic that could round.
		EXPECT_EQ(FMath::Clamp(Case.X, Case.Lo, Case.Hi), Case.Expected) << Case.X << " in [" << Case.Lo << ", " << Case.Hi << "]";
	}
	// The same rule on integers: -3 lies below 0 and gives the low bound, 7 lies inside and comes
	// back unchanged.
	EXPECT_EQ(FMath::Clamp(-3, 0, 10), 0);
	EXPECT_EQ(FMath::Clamp(7, 0, 10), 7);
}

TEST(MathTest, RoundingOfNegativesAndHalves)
{
	struct FCase
	{
		float F;
		int32 Floor, Trunc, Ceil, Round;
	};
	// Halves round towards positive infinity, as floor(F + 0.5) does: -1.5 gives floor(-1.0) = -1
	// and 2.5 gives floor(3.0) = 3. Rounding away from zero would fail the negative halves, and
	// rounding to even would fail 2.5. The last row still has its half, since floats near a
	// million are 1/16 apart.
	const FCase Cases[] = {
		{-0.5f, -1, 0, 0, 0},
		{-1.0f, -1, -1, -1, -1},
		{-1.5f, -2, -1, -1, -1},
		{-2.5f, -3, -2, -2, -2},
		{-0.0f, 0, 0, 0, 0},
		{1.5f, 1, 1, 2, 2},
		{2.5f, 2, 2, 3, 3},
		{1.0f, 1, 1, 1, 1},
		{-1000000.5f, -1000001, -1000000, -1000000, -1000000},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::FloorToInt(Case.F), Case.Floor) << Case.F;
		EXPECT_EQ(FMath::TruncToInt(Case.F), Case.Trunc) << Case.F;
		EXPECT_EQ(FMath::CeilToInt(Case.F), Case.Ceil) << Case.F;
		EXPECT_EQ(FMath::RoundToInt(Case.F), Case.Round) << Case.F;
		// The -0.0 row passes whether the float version returns 0 or -0, because the two compare
		// equal.
		EXPECT_EQ(FMath::FloorToFloat(Case.F), static_cast<float>(Case.Floor)) << Case.F;
	}
	// The two differ on negatives: Frac measures from the floor, -1.25 - (-2) = 0.75, while
	// Fractional measures from the truncated value, -1.25 - (-1) = -0.25.
	EXPECT_FLOAT_EQ(FMath::Frac(-1.25f), 0.75f);
	EXPECT_FLOAT_EQ(FMath::Fractional(-1.25f), -0.25f);
}

TEST(MathTest, GridSnapRoundsHalfUpThroughFloor)
{
	struct FCase
	{
		float Location, Grid, Expected;
	};
	// Expected values follow floor((Location + Grid / 2) / Grid) * Grid. For -500 that is floor(0
	// / 1000) = 0, for -501 it is floor(-1 / 1000) = -1 and so -1000, and for -1500 it is
	// floor(-1000 / 1000) = -1 and again -1000. A grid of 0 returns the location untouched instead
	// of dividing by it.
	const FCase Cases[] = {
		{1499.f, 1000.f, 1000.f},
		{1500.f, 1000.f, 2000.f},
		{-500.f, 1000.f, 0.f},
		{-501.f, 1000.f, -1000.f},
		{-1500.f, 1000.f, -1000.f},
		{0.f, 1000.f, 0.f},
		{12.3f, 0.f, 12.3f},
		{-7.f, 5.f, -5.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::GridSnap(Case.Location, Case.Grid), Case.Expected) << Case.Location << " on grid " << Case.Grid;
	}
}

TEST(MathTest, AngleHelpers)
{
	struct FCase
	{
		float Angle, Clamped, Normalized;
	};
	// Clamped lies in [0, 360) and Normalized in (-180, 180], so -180 becomes 180 in both columns.
	// -190 + 360 = 170 fits both ranges, while -10 reads as 350 in the first and stays -10 in the
	// second.
	const FCase Cases[] = {
		{0.f, 0.f, 0.f},
		{180.f, 180.f, 180.f},
		{-180.f, 180.f, 180.f},
		{540.f, 180.f, 180.f},
		{-190.f, 170.f, 170.f},
		{370.f, 10.f, 10.f},
		{-10.f, 350.f, -10.f},
		{720.f, 0.f, 0.f},
		// Shifting this into [0, 360) rounds to 360 itself, which must fold back to 0.
		{-1e-6f, 0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// Around an expected 0 this comparison allows only a few of the smallest float steps, so a
		// leftover -1e-6 or an unfolded 360 fails.
		EXPECT_FLOAT_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped) << Case.Angle;
		EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized) << Case.Angle;
	}
	// Whole turns are taken off until the angle fits: -190 + 360 = 170 and 900 - 720 = 180.
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(-190.f), 170.f);
	EXPECT_FLOAT_EQ(FMath::UnwindDegrees(900.f), 180.f);
	// Outside the range the nearer end wins: 100 goes to 45 and -100 to -45.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(100.f, -45.f, 45.f), 45.f);
	EXPECT_FLOAT_EQ(FMath::ClampAngle(-100.f, -45.f, 45.f), -45.f);
	// The range 350..10 wraps through 0.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(5.f, 350.f, 10.f), 5.f);
	// 30 is 20 degrees past the end at 10 but 40 degrees past the one at 350, so it stops at 10.
	EXPECT_FLOAT_EQ(FMath::ClampAngle(30.f, 350.f, 10.f), 10.f);
	EXPECT_NEAR(FMath::RadiansToDegrees(PI), 180.f, 1e-4f);
	EXPECT_NEAR(FMath::DegreesToRadians(90.f), HALF_PI, 1e-6f);
}

TEST(MathTest, SegmentPlaneIntersection)
{
	const FPlane Ground(FVector(0.f, 0.f, 0.f), FVector(0.f, 0.f, 1.f));
	struct FCase
	{
		const char* Name;
		FVector Start, End;
		bool bHits;
		FVector Point;
	};
	// A segment 20000 long at 45 degrees covers about 14142 along X and as much down Z. Starting
	// 1000 up, it meets the ground at X = 1000.
	const float Diagonal = 20000.f * 0.70710678f;
	// On the ground plane the hit fraction is t = Start.Z / (Start.Z - End.Z), accepted from 0 to
	// 1 plus a small tolerance at both ends. Going from 1 to 0.00005 gives t = 1.00005, a hit,
	// while going from 1 to 0.0002 gives 1.0002, a miss. Level segments have no usable t and count
	// as misses, even when they lie in the plane.
	const FCase Cases[] = {
		{"straight down through the middle", {5.f, 6.f, 100.f}, {5.f, 6.f, -100.f}, true, {5.f, 6.f, 0.f}},
		{"looking 45 degrees down from 1000 up", {0.f, 0.f, 1000.f}, {Diagonal, 0.f, 1000.f - Diagonal}, true, {1000.f, 0.f, 0.f}},
		{"ending short of the plane", {0.f, 0.f, 1000.f}, {0.f, 0.f, 500.f}, false, {}},
		{"starting past the plane", {0.f, 0.f, -10.f}, {0.f, 0.f, -20.f}, false, {}},
		{"level line of sight", {0.f, 0.f, 10.f}, {100.f, 0.f, 10.f}, false, {}},
		{"level, lying in the plane", {0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, false, {}},
		{"ends just inside the tolerance", {0.f, 0.f, 1.f}, {0.f, 0.f, 0.00005f}, true, {0.f, 0.f, 0.f}},
		{"t just above the tolerance", {0.f, 0.f, 1.f}, {0.f, 0.f, 0.0002f}, false, {}},
		{"t just below zero, within tolerance", {0.f, 0.f, -0.00005f}, {0.f, 0.f, -1.f}, true, {0.f, 0.f, 0.f}},
		{"t just below the tolerance", {0.f, 0.f, -0.0002f}, {0.f, 0.f, -1.f}, false, {}},
	};
	for (const FCase& Case : Cases)
	{
		// Filled with a value no row expects, so a miss that writes to the output shows up, even
		// if it writes the origin.
		FVector Hit(-1.f, -1.f, -1.f);
		EXPECT_EQ(FMath::SegmentPlaneIntersection(Case.Start, Case.End, Ground, Hit), Case.bHits) << Case.Name;
		if (Case.bHits)
		{
			EXPECT_TRUE(VectorsNear(Hit, Case.Point, 0.01f)) << Case.Name;
		}
		else
		{
			EXPECT_EQ(Hit, FVector(-1.f, -1.f, -1.f)) << Case.Name << ": a miss must leave the output alone";
		}
	}

	const FPlane Raised(FVector(0.f, 0.f, 250.f), FVector(0.f, 0.f, 1.f));
	FVector Hit;
	// Z falls from 1000 to 0 and reaches 250 at t = 0.75, so X = 750. ASSERT ends the test on a
	// miss, as there would be no hit point to compare.
	ASSERT_TRUE(FMath::SegmentPlaneIntersection(FVector(0.f, 0.f, 1000.f), FVector(1000.f, 0.f, 0.f), Raised, Hit));
	EXPECT_TRUE(VectorsNear(Hit, FVector(750.f, 0.f, 250.f)));
	// The line version is not limited to the two points: Z drops 500 per 1000 of X, so 250 is
	// reached at t = 1.5, beyond the second point.
	EXPECT_TRUE(VectorsNear(FMath::LinePlaneIntersection(FVector(0.f, 0.f, 1000.f), FVector(1000.f, 0.f, 500.f), Raised), FVector(1500.f, 0.f, 250.f)));
}

TEST(MathTest, RandFollowsTheShippingPlatformGenerator)
{
	// The first values the platform's C library hands out after seeding with 1.
	FMath::SRand(1);
	// Order matters as much as the values, because each draw moves the generator on by one step.
	const int32 Expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
	for (int32 Value : Expected)
	{
		EXPECT_EQ(FMath::Rand(), Value);
	}

	// Seeding again with the same number must restart the sequence from its beginning, whatever
	// was drawn in between.
	FMath::SRand(12345);
	std::vector<int32> First;
	for (int32 i = 0; i < 100; ++i)
	{
		First.push_back(FMath::Rand());
	}
	FMath::SRand(12345);
	for (int32 i = 0; i < 100; ++i)
	{
		EXPECT_EQ(FMath::Rand(), First[i]) << "draw " << i;
	}
}

TEST(MathTest, RandomRanges)
{
	// A fixed seed makes the statistical checks below repeatable. Adding or removing a draw inside
	// the loop changes which values R receives.
	FMath::SRand(7);
	// The extremes start at the opposite ends of the range, so the draws themselves have to pull
	// them apart.
	int32 MinSeen = FMath::RandMax;
	int32 MaxSeen = 0;
	std::set<int32> Dice;
	// With 32768 possible values, 200000 samples hit a given value about six times on average,
	// enough for both ends to be expected in R.
	for (int32 i = 0; i < 200000; ++i)
	{
		const int32 R = FMath::Rand();
		MinSeen = FMath::Min(MinSeen, R);
		MaxSeen = FMath::Max(MaxSeen, R);
		const float F = FMath::FRand();
		// ASSERT stops at the first value out of range instead of reporting the same fault
		// thousands of times.
		ASSERT_GE(F, 0.f);
		ASSERT_LE(F, 1.f);
		// The integer range includes both ends, which is why the set of results must be exactly 3,
		// 4 and 5 after the loop.
		const int32 Die = FMath::RandRange(3, 5);
		ASSERT_GE(Die, 3);
		ASSERT_LE(Die, 5);
		Dice.insert(Die);
		const float Coordinate = FMath::RandRange(-2.f, 6.f);
		ASSERT_GE(Coordinate, -2.f);
		ASSERT_LE(Coordinate, 6.f);
	}
	EXPECT_EQ(MinSeen, 0);
	EXPECT_EQ(MaxSeen, 32767);
	EXPECT_EQ(Dice, (std::set<int32>{3, 4, 5}));
	// A range with no values in it gives 0.
	EXPECT_EQ(FMath::RandHelper(0), 0);

	// FRand is a plain quotient by 32767: with the draw known, the value is known.
	FMath::SRand(1);
	// Seed 1 makes 41 the first draw, as listed in the generator test above.
	EXPECT_FLOAT_EQ(FMath::FRand(), 41.f / 32767.f);
}

TEST(MathTest, RInterpToEdgeCases)
{
	struct FCase
	{
		const char* Name;
		FRotator Current, Target;
		float DeltaTime, Speed;
		FRotator Expected;
		// True where the result must be one of the inputs, number for number. False where it is
		// computed, and so compared with a tolerance.
		bool bExact;
	};
	// The step is the shortest signed difference times DeltaTime * Speed, with that product capped
	// at 1. From 350 to 10 the difference is 20 and the fraction 0.5, giving 360, which reads as
	// 0. From 0 to 270 the difference is -90 and the product 3 is capped at 1, giving -90.
	const FCase Cases[] = {
		// Returned as it came: an unnormalised current rotation is not normalised on the way.
		{"no time passes", {0.f, 400.f, 0.f}, {0.f, 50.f, 0.f}, 0.f, 5.f, {0.f, 400.f, 0.f}, true},
		{"already there", {0.f, 400.f, 0.f}, {0.f, 400.f, 0.f}, 0.1f, 5.f, {0.f, 400.f, 0.f}, true},
		{"no speed jumps to the target", {0.f, 10.f, 0.f}, {0.f, 500.f, 0.f}, 0.1f, 0.f, {0.f, 500.f, 0.f}, true},
		{"negative speed jumps too", {0.f, 10.f, 0.f}, {0.f, 500.f, 0.f}, 0.1f, -1.f, {0.f, 500.f, 0.f}, true},
		{"a full turn apart is already there: the target as given", {0.f, 0.f, 0.f}, {0.f, 360.f, 0.f}, 0.1f, 5.f, {0.f, 360.f, 0.f}, true},
		{"short way across 0", {0.f, 350.f, 0.f}, {0.f, 10.f, 0.f}, 0.1f, 5.f, {0.f, 0.f, 0.f}, false},
		{"short way across 180", {0.f, 170.f, 0.f}, {0.f, -170.f, 0.f}, 0.1f, 5.f, {0.f, 180.f, 0.f}, false},
		{"step clamped to the whole way, normalised", {0.f, 0.f, 0.f}, {0.f, 270.f, 0.f}, 1.f, 3.f, {0.f, -90.f, 0.f}, false},
		{"all axes move by the same fraction", {10.f, 20.f, 30.f}, {20.f, 40.f, 60.f}, 0.05f, 2.f, {11.f, 22.f, 33.f}, false},
	};
	for (const FCase& Case : Cases)
	{
		const FRotator Result = FMath::RInterpTo(Case.Current, Case.Target, Case.DeltaTime, Case.Speed);
		if (Case.bExact)
		{
			EXPECT_EQ(Result, Case.Expected) << Case.Name;
		}
		else
		{
			EXPECT_TRUE(RotatorsNear(Result, Case.Expected)) << Case.Name;
			// 270 and -90 are the same heading, so the range of the yaw is checked on its own.
			EXPECT_GT(Result.Yaw, -180.f) << Case.Name;
			EXPECT_LE(Result.Yaw, 180.f) << Case.Name;
		}
	}
	// The clamped step lands in (-180, 180] even though the target was given as 270.
	EXPECT_FLOAT_EQ(FMath::RInterpTo(FRotator::ZeroRotator, FRotator(0.f, 270.f, 0.f), 1.f, 3.f).Yaw, -90.f);
}

TEST(MathTest, ScalarAndVectorInterpolation)
{
	// The step is a fraction of the remaining distance: 0.1 * 5 = 0.5 of 10 gives 5. A product of
	// 5 is capped at 1 and lands on the target, and a speed of 0 jumps there.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 5.f), 5.f);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 1.f, 5.f), 10.f);
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 0.f), 10.f);
	// The constant version moves by Speed * DeltaTime = 2 units towards the target, whatever the
	// distance.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 10.f, 0.5f, 4.f), 2.f);
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, -10.f, 0.5f, 4.f), -2.f);

	EXPECT_TRUE(VectorsNear(FMath::VInterpTo(FVector(0.f), FVector(10.f, 0.f, 0.f), 0.1f, 5.f), FVector(5.f, 0.f, 0.f)));
	EXPECT_EQ(FMath::VInterpTo(FVector(0.f), FVector(10.f, 20.f, 0.f), 0.1f, 0.f), FVector(10.f, 20.f, 0.f));
	// The distance is 50 and the step 5, so a tenth of (30, 40, 0) is covered. In the next line
	// the step of 10 exceeds the distance of 5 and lands exactly on the target.
	EXPECT_TRUE(VectorsNear(FMath::VInterpConstantTo(FVector(0.f), FVector(30.f, 40.f, 0.f), 0.5f, 10.f), FVector(3.f, 4.f, 0.f)));
	EXPECT_EQ(FMath::VInterpConstantTo(FVector(0.f), FVector(3.f, 4.f, 0.f), 1.f, 10.f), FVector(3.f, 4.f, 0.f));
	// Speed 0 means standing still here, while VInterpTo above takes it as a jump to the target.
	EXPECT_EQ(FMath::VInterpConstantTo(FVector(0.f), FVector(3.f, 4.f, 0.f), 1.f, 0.f), FVector(0.f));

	EXPECT_FLOAT_EQ(FMath::Lerp(2.f, 4.f, 0.25f), 2.5f);
	EXPECT_TRUE(VectorsNear(FMath::Lerp(FVector(0.f), FVector(4.f, 8.f, -4.f), 0.5f), FVector(2.f, 4.f, -2.f)));
}

TEST(MathTest, MappedRanges)
{
	struct FCase
	{
		FVector2D In, Out;
		float Value, Clamped, Unclamped;
	};
	// The fraction is (Value - In.X) / (In.Y - In.X): -5 gives -0.5, which maps to 50 unclamped
	// and 100 clamped. Ranges may run backwards: for 10 to 0, a value of 2.5 gives -7.5 / -10 =
	// 0.75.
	const FCase Cases[] = {
		{{0.f, 10.f}, {100.f, 200.f}, 5.f, 150.f, 150.f},
		{{0.f, 10.f}, {100.f, 200.f}, -5.f, 100.f, 50.f},
		{{0.f, 10.f}, {100.f, 200.f}, 15.f, 200.f, 250.f},
		{{10.f, 0.f}, {0.f, 1.f}, 2.5f, 0.75f, 0.75f},
		{{0.f, 10.f}, {1.f, 0.f}, 2.5f, 0.75f, 0.75f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueClamped(Case.In, Case.Out, Case.Value), Case.Clamped) << Case.Value;
		EXPECT_FLOAT_EQ(FMath::GetMappedRangeValueUnclamped(Case.In, Case.Out, Case.Value), Case.Unclamped) << Case.Value;
	}
	// An empty input range must not produce a NaN.
	EXPECT_FALSE(FMath::IsNaN(FMath::GetMappedRangeValueClamped(FVector2D(3.f, 3.f), FVector2D(0.f, 1.f), 3.f)));
}

TEST(MathTest, ComparisonsAndSmallHelpers)
{
	EXPECT_TRUE(FMath::IsNearlyZero(1e-9f));
	EXPECT_FALSE(FMath::IsNearlyZero(1e-7f));
	// The two differences, about 0.00005 and 0.0002, sit on either side of the tolerance.
	EXPECT_TRUE(FMath::IsNearlyEqual(1.f, 1.00005f, KINDA_SMALL_NUMBER));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.f, 1.0002f, KINDA_SMALL_NUMBER));
	EXPECT_EQ(FMath::Sign(-3.f), -1.f);
	EXPECT_EQ(FMath::Sign(0.f), 0.f);
	EXPECT_EQ(FMath::Sign(2), 1);
	EXPECT_EQ(FMath::Abs(-0.f), 0.f);
	// -0 equals 0 in the comparison above, so the sign bit needs its own check.
	EXPECT_FALSE(std::signbit(FMath::Abs(-0.f)));
	EXPECT_EQ(FMath::Max3(1, 7, 3), 7);
	EXPECT_EQ(FMath::Min3(4.f, -2.f, 3.f), -2.f);
	EXPECT_FLOAT_EQ(FMath::LogX(10.f, 1000.f), 3.f);
	EXPECT_FLOAT_EQ(FMath::InvSqrt(4.f), 0.5f);
	// A zero divisor gives 0, where std::fmod would return NaN. In the next line the remainder
	// takes the sign of the dividend: -7 = -2 * 3 - 1.
	EXPECT_EQ(FMath::Fmod(5.f, 0.f), 0.f);
	EXPECT_FLOAT_EQ(FMath::Fmod(-7.f, 3.f), -1.f);
	EXPECT_TRUE(FMath::IsNaN(std::nanf("")));
	// Relies on the product overflowing a float to infinity.
	EXPECT_FALSE(FMath::IsFinite(BIG_NUMBER * 10.f));
	float S;
	float C;
	FMath::SinCos(&S, &C, HALF_PI);
	EXPECT_NEAR(S, 1.f, 1e-6f);
	// HALF_PI is a rounded constant, so its cosine is tiny but not exactly 0.
	EXPECT_NEAR(C, 0.f, 1e-6f);
}
