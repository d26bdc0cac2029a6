/*
 * Checks an ocean actor's wave queries, its terrain-based damping and its reflection data by
 * running them in small game worlds. Wave tests set the public fields, query a location and
 * compare the result with closed-form values, with the double-precision sum in ReferenceWaves, or
 * with a second ocean configured from scratch. Time enters through the world's clock, which stays
 * at 0 unless a test ticks it, plus NetWorkTimeOffset, so most tests choose their wave time
 * through the offset. Landscape tests load a tiny heightmap first, because modulation has an
 * effect only once pixels are stored and a live landscape is assigned. Value queries return
 * horizontal displacement in X and Y but an absolute height in Z, which is why expectations add
 * the base height to Z alone.
 */
#include "Components/SceneComponent.h"
#include "CoreUObject.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Landscape.h"
#include "OceanManager.h"

#include "UObject/StructOnScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Nonzero, so a result that leaves out the ocean's own height, or adds it twice, cannot pass.
constexpr float BaseHeight = 250.0f;

// Every phase is 0 at the origin at wave time 0: only the horizontal amplitudes remain.
const FVector PhaseZeroDisplacement(-28.43f, -107.67f, 0.0f);
// The mean of the built-in set's combined amplitudes at the default cluster.
constexpr float MeanDefaultAmplitude = 147.55f;

// The surface written out plainly in double precision, wave by wave, as an independent oracle.
FVector ReferenceWaves(const AOceanManager& Ocean, const FVector& Location, double WaveTime, bool bHorizontal, bool bVertical)
{
	// Without clusters the mean below would divide by zero; no waves means no displacement.
	const int32 NumClusters = Ocean.WaveClusters.Num();
	if (NumClusters == 0)
	{
		return FVector(0.0f, 0.0f, 0.0f);
	}
	double Sum[3] = {0.0, 0.0, 0.0};
	for (int32 ClusterIndex = 0; ClusterIndex < NumClusters; ++ClusterIndex)
	{
		const FWaveParameter& Cluster = Ocean.WaveClusters[ClusterIndex];
		// Override sets pair with clusters by index. A cluster past the end of the overrides falls
		// back to a default-constructed set, and surplus overrides are never reached because the
		// loop runs over clusters.
		const FWaveSetParameters Set = ClusterIndex < Ocean.WaveSetOffsetsOverride.Num() ? Ocean.WaveSetOffsetsOverride[ClusterIndex] : FWaveSetParameters();
		for (int32 WaveIndex = 0; WaveIndex < 8; ++WaveIndex)
		{
			const FWaveParameter& Row = Set.GetWave(WaveIndex);
			const double Length = double(Row.Length) * Cluster.Length;
			// A wave of zero length has no defined phase and would divide by zero below. It adds
			// nothing to the sums yet still counts in the divisor of the mean.
			if (Length == 0.0)
			{
				continue;
			}
			// Rotations are fractions of a full turn and add up. A total of 0.25 is 90 degrees,
			// which turns the global direction (0, 1) into (-1, 0).
			const double Angle = (double(Row.Rotation) + Cluster.Rotation) * 2.0 * DOUBLE_PI;
			const double GX = Ocean.GlobalWaveDirection.X;
			const double GY = Ocean.GlobalWaveDirection.Y;
			double DX = GX * std::cos(Angle) - GY * std::sin(Angle);
			double DY = GX * std::sin(Angle) + GY * std::cos(Angle);
			const double Norm = std::sqrt(DX * DX + DY * DY);
			// Normalising keeps the global direction's length out of the wavelength and the
			// displacement. A near-zero vector becomes exactly zero, which leaves the phase
			// dependent on time alone.
			DX = Norm > 1e-4 ? DX / Norm : 0.0;
			DY = Norm > 1e-4 ? DY / Norm : 0.0;
			const double Amplitude = double(Cluster.Amplitude) * Ocean.GlobalWaveAmplitude * Row.Amplitude;
			// Distance along the travel direction is measured in wavelengths and turned into
			// radians. The time term is already in radians, so a combined time scale of 1
			// completes one period in 2 pi units of wave time.
			const double Phase = (DX * Location.X + DY * Location.Y) / Length * 2.0 * DOUBLE_PI + double(Row.TimeScale) * Cluster.TimeScale * WaveTime;
			const double Horizontal = bHorizontal ? Amplitude * Row.Steepness * Cluster.Steepness * std::cos(Phase) : 0.0;
			Sum[0] += DX * Horizontal;
			Sum[1] += DY * Horizontal;
			Sum[2] += bVertical ? Amplitude * std::sin(Phase) : 0.0;
		}
	}
	// The divisor counts eight waves for each cluster, skipped ones included: 8 for one cluster,
	// 16 for two.
	const double Mean = 1.0 / (8.0 * NumClusters);
	return FVector(float(Sum[0] * Mean), float(Sum[1] * Mean), float(Sum[2] * Mean));
}

// The tolerance is absolute and applies to each component; non-fatal checks let all three report
// in one run.
void ExpectNear(const FVector& Actual, const FVector& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Eight identical rows make the mean over a cluster's waves equal to one single wave, so expected
// values can be worked out by hand. The time scale is fixed at 1.
FWaveSetParameters UniformSet(float Rotation, float Length, float Amplitude, float Steepness)
{
	FWaveSetParameters Set;
	for (FWaveParameter* Row : {&Set.Wave01, &Set.Wave02, &Set.Wave03, &Set.Wave04, &Set.Wave05, &Set.Wave06, &Set.Wave07, &Set.Wave08})
	{
		*Row = FWaveParameter(Rotation, Length, Amplitude, Steepness, 1.0f);
	}
	return Set;
}
}

// An ocean at height BaseHeight in a game world whose clock still reads 0.
class OceanManagerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		Ocean = SpawnOcean(BaseHeight);
	}
	// Spawned actors belong to the world and go down with it, so tests don't clean up the oceans
	// they add.
	void TearDown() override { World->DestroyWorld(); }

	AOceanManager* SpawnOcean(float Height)
	{
		AOceanManager* NewOcean = World->SpawnActor<AOceanManager>();
		// An actor takes its transform from its root component. The root must be in place before
		// SetActorLocation, or the height would have nothing to act on.
		USceneComponent* Root = NewObject<USceneComponent>(NewOcean);
		NewOcean->SetRootComponent(Root);
		NewOcean->SetActorLocation(FVector(0.0f, 0.0f, Height));
		return NewOcean;
	}

	UWorld* World = nullptr;
	// Valid from SetUp to TearDown only; the world owns it.
	AOceanManager* Ocean = nullptr;
};

TEST_F(OceanManagerTest, DefaultsMatchTheShippedOcean)
{
	EXPECT_TRUE(Ocean->EnableGerstnerWaves);
	EXPECT_EQ(Ocean->GlobalWaveDirection, FVector2D(0.0f, 1.0f));
	EXPECT_EQ(Ocean->DistanceCheck, 2000.0f);
	ASSERT_EQ(Ocean->WaveClusters.Num(), 1);
	EXPECT_EQ(Ocean->WaveClusters[0].Length, 1200.0f);
	EXPECT_EQ(Ocean->WaveSetOffsetsOverride.Num(), 0);
	EXPECT_FALSE(Ocean->bEnableLandscapeModulation);
	EXPECT_EQ(Ocean->ModulationStartHeight, -2000.0f);
	EXPECT_EQ(Ocean->ModulationMaxHeight, 200.0f);
	EXPECT_EQ(Ocean->ModulationPower, 0.9f);
	EXPECT_EQ(Ocean->HeightmapPixels.Num(), 0);
	// The cache already has its eight entries before any query, with directions still zero.
	// Reading it this early works only because no query has run on this ocean.
	ASSERT_EQ(Ocean->WaveDirectionCache.Num(), 8);
	EXPECT_EQ(Ocean->WaveDirectionCache[7].Direction, FVector(0.0f, 0.0f, 0.0f));
	EXPECT_TRUE(Ocean->PrimaryActorTick.bCanEverTick);
}

TEST_F(OceanManagerTest, PhaseZeroGivesTheHorizontalAmplitudesOnly)
{
	const FVector Origin(0.0f, 0.0f, BaseHeight);
	// X and Y are pure displacement while Z is the base height plus the wave, here plus 0 because
	// the sine of phase 0 is 0.
	ExpectNear(Ocean->GetWaveHeightValue(Origin, nullptr, false, false), PhaseZeroDisplacement + FVector(0.0f, 0.0f, BaseHeight), 0.01f);
	// Height-only drops the horizontal part. Exact comparison holds because the remaining wave
	// term is exactly zero.
	EXPECT_EQ(Ocean->GetWaveHeightValue(Origin, nullptr, true, false), FVector(0.0f, 0.0f, BaseHeight));
	EXPECT_EQ(Ocean->GetWaveHeightAt(Origin, nullptr), BaseHeight);
}

TEST_F(OceanManagerTest, HeightAtTheOriginFollowsTheSineOfWaveTime)
{
	struct FCase
	{
		float TimeOffset;
		float Speed;
	};
	// Speed multiplies the offset too. An offset of 3 at speed 0.25 gives wave time 0.75, so the
	// height is 250 + 147.55 * sin(0.75), about 350.58. The negative offset covers times before
	// zero.
	const FCase Cases[] = {{0.3f, 1.0f}, {1.0f, 1.0f}, {2.5f, 1.0f}, {-4.0f, 1.0f}, {0.5f, 2.0f}, {3.0f, 0.25f}};
	const FVector Origin(0.0f, 0.0f, BaseHeight);
	for (const FCase& Case : Cases)
	{
		Ocean->NetWorkTimeOffset = Case.TimeOffset;
		Ocean->GlobalWaveSpeed = Case.Speed;
		// At the origin the location term of each phase vanishes, so the eight waves move in step
		// and collapse into one sine with their mean amplitude.
		const float Expected = BaseHeight + MeanDefaultAmplitude * std::sin(Case.TimeOffset * Case.Speed);
		EXPECT_NEAR(Ocean->GetWaveHeightAt(Origin, nullptr), Expected, 0.01f) << Case.TimeOffset << " x " << Case.Speed;
		EXPECT_NEAR(Ocean->GetWaveHeightValue(Origin, nullptr, true, false).Z, Expected, 0.01f) << Case.TimeOffset;
	}
}

TEST_F(OceanManagerTest, WaveTimeIsTheWorldsGameTime)
{
	// 45 steps of 1/30 s bring the clock to about 1.5 s.
	for (int32 Frame = 0; Frame < 45; ++Frame)
	{
		World->Tick(LEVELTICK_All, 1.0f / 30.0f);
	}
	// The expectation uses the clock's own reading, so it doesn't depend on how the steps add up
	// or round.
	const float GameTime = World->GetTimeSeconds();
	ASSERT_GT(GameTime, 1.0f);
	const FVector Location(300.0f, -700.0f, BaseHeight);
	const FVector Expected = ReferenceWaves(*Ocean, Location, GameTime, true, true) + FVector(0.0f, 0.0f, BaseHeight);
	ExpectNear(Ocean->GetWaveHeightValue(Location, nullptr, false, false), Expected, 0.01f);
	// Guards against a query that ignores the clock: at time 0 the origin would sit exactly at the
	// base height.
	EXPECT_GT(FMath::Abs(Ocean->GetWaveHeightAt(FVector(0.0f, 0.0f, 0.0f), nullptr) - BaseHeight), 1.0f);

	// A world passed in supplies the time instead of the ocean's own.
	UWorld* Other = UWorld::CreateWorld(EWorldType::Game);
	// The other world was never ticked, so its time is 0 and the sine vanishes, although the
	// ocean's own world has moved on.
	EXPECT_NEAR(Ocean->GetWaveHeightAt(FVector(0.0f, 0.0f, 0.0f), Other), BaseHeight, 1e-3f);
	Other->DestroyWorld();
}

TEST_F(OceanManagerTest, GeneralLocationsMatchThePlainSum)
{
	struct FCase
	{
		FVector Location;
		float Time;
	};
	// Each Z lies within 2000 cm of the base height, otherwise the value query would return a flat
	// surface. The last case is about 53,000 cm out at time 100, where phases are large and
	// rounding shows most.
	const FCase Cases[] = {{FVector(0.0f, 0.0f, BaseHeight), 0.0f}, {FVector(123.0f, 456.0f, 0.0f), 1.7f},
		{FVector(-5000.0f, 2500.0f, 1000.0f), 12.25f}, {FVector(40000.0f, -35000.0f, BaseHeight), 100.0f}};
	for (const FCase& Case : Cases)
	{
		Ocean->NetWorkTimeOffset = Case.Time;
		const FVector Expected = ReferenceWaves(*Ocean, Case.Location, Case.Time, true, true) + FVector(0.0f, 0.0f, BaseHeight);
		ExpectNear(Ocean->GetWaveHeightValue(Case.Location, nullptr, false, false), Expected, 0.05f);
		// The height-only query has to agree with the Z of the full one at the same place and
		// time.
		EXPECT_NEAR(Ocean->GetWaveHeightAt(Case.Location, nullptr), Expected.Z, 0.05f);
	}
}

TEST_F(OceanManagerTest, DistanceCutOffIncludesItsBound)
{
	struct FCase
	{
		float AboveBase;
		bool bWaves;
	};
	// The cut-off compares the vertical distance to the ocean in both directions and includes its
	// bound: 2000 above or below still has waves, 2000.5 doesn't. Steps of 0.5 are exact in float
	// at this size, so the boundary isn't blurred by rounding.
	const FCase Cases[] = {{2000.0f, true}, {-2000.0f, true}, {0.0f, true}, {2000.5f, false}, {-2000.5f, false}, {1e6f, false}};
	const FVector Flat(0.0f, 0.0f, BaseHeight);
	for (const FCase& Case : Cases)
	{
		const FVector Location(0.0f, 0.0f, BaseHeight + Case.AboveBase);
		const FVector Result = Ocean->GetWaveHeightValue(Location, nullptr, false, false);
		if (Case.bWaves)
		{
			// At wave time 0 the height is 250 with or without waves, so the horizontal part is
			// what tells the two outcomes apart.
			ExpectNear(Result, PhaseZeroDisplacement + Flat, 0.01f);
		}
		else
		{
			EXPECT_EQ(Result, Flat) << Case.AboveBase;
		}
	}
	// The height-only query has no cut-off.
	Ocean->NetWorkTimeOffset = 1.0f;
	// The time offset is needed here: at wave time 0 the origin's height equals the base anyway,
	// and the check couldn't tell waves from a flat surface.
	EXPECT_NEAR(Ocean->GetWaveHeightAt(FVector(0.0f, 0.0f, BaseHeight + 1e6f), nullptr), BaseHeight + MeanDefaultAmplitude * std::sin(1.0f), 0.01f);
}

TEST_F(OceanManagerTest, SwitchedOffOrEmptyOceanIsFlat)
{
	const FVector Location(777.0f, -333.0f, BaseHeight + 10.0f);
	const FVector Flat(0.0f, 0.0f, BaseHeight);
	// With time 2, a point off the origin and a Z only 10 cm above the base, waves would show if
	// they were computed, so neither phase zero nor the cut-off can explain a flat result.
	Ocean->NetWorkTimeOffset = 2.0f;

	Ocean->EnableGerstnerWaves = false;
	// Modulation is switched on as well, to show that it has no say once the waves are off.
	Ocean->bEnableLandscapeModulation = true;
	for (bool bHeightOnly : {false, true})
	{
		for (bool bTwoIterations : {false, true})
		{
			EXPECT_EQ(Ocean->GetWaveHeightValue(Location, nullptr, bHeightOnly, bTwoIterations), Flat);
		}
	}
	EXPECT_EQ(Ocean->GetWaveHeightAt(Location, nullptr), BaseHeight);

	Ocean->EnableGerstnerWaves = true;
	Ocean->WaveClusters.Empty();
	// An override set without a cluster to belong to makes no waves. The exact comparisons would
	// also catch a mean taken over zero waves, since NaN equals nothing.
	Ocean->WaveSetOffsetsOverride.Add(FWaveSetParameters());
	for (bool bTwoIterations : {false, true})
	{
		EXPECT_EQ(Ocean->GetWaveHeightValue(Location, nullptr, false, bTwoIterations), Flat);
	}
	EXPECT_EQ(Ocean->GetWaveHeightAt(Location, nullptr), BaseHeight);
}

TEST_F(OceanManagerTest, OverrideSetAppliesToItsClusterOnly)
{
	Ocean->WaveClusters = {FWaveParameter(0.45f, 1200.0f, 100.0f, 0.8f, 1.0f), FWaveParameter(0.1f, 3000.0f, 60.0f, 0.5f, 0.7f)};
	const FVector Location(850.0f, 1300.0f, BaseHeight);
	Ocean->NetWorkTimeOffset = 3.5f;
	// Taken before an override exists, so both clusters use the built-in set; it serves as the
	// baseline for the later difference.
	const FVector BuiltInOnly = Ocean->GetWaveHeightValue(Location, nullptr, false, false);
	ExpectNear(BuiltInOnly, ReferenceWaves(*Ocean, Location, 3.5, true, true) + FVector(0.0f, 0.0f, BaseHeight), 0.05f);

	// One set for two clusters: cluster 0 takes it, cluster 1 stays on the built-in set.
	Ocean->WaveSetOffsetsOverride = {UniformSet(0.2f, 0.5f, 2.0f, 1.0f)};
	const FVector Overridden = Ocean->GetWaveHeightValue(Location, nullptr, false, false);
	ExpectNear(Overridden, ReferenceWaves(*Ocean, Location, 3.5, true, true) + FVector(0.0f, 0.0f, BaseHeight), 0.05f);
	// Makes sure the override visibly changes this location; otherwise the comparisons around it
	// could pass with the override ignored.
	EXPECT_GT((Overridden - BuiltInOnly).Size(), 1.0f);

	// Cluster 1 alone through the built-in set plus cluster 0 alone through the override: the mean of 16.
	AOceanManager* First = SpawnOcean(0.0f);
	First->WaveClusters = {Ocean->WaveClusters[0]};
	First->WaveSetOffsetsOverride = Ocean->WaveSetOffsetsOverride;
	First->NetWorkTimeOffset = 3.5f;
	AOceanManager* Second = SpawnOcean(0.0f);
	Second->WaveClusters = {Ocean->WaveClusters[1]};
	Second->NetWorkTimeOffset = 3.5f;
	// Each single-cluster ocean divides its sum by 8, so half of their total is the sum over 16.
	// Both stand at height 0, and moving the query down by the base height keeps the same vertical
	// distance, so the base is added back just once.
	const FVector Mean = (First->GetWaveHeightValue(Location - FVector(0.0f, 0.0f, BaseHeight), nullptr, false, false)
		+ Second->GetWaveHeightValue(Location - FVector(0.0f, 0.0f, BaseHeight), nullptr, false, false)) * 0.5f;
	ExpectNear(Overridden, Mean + FVector(0.0f, 0.0f, BaseHeight), 0.01f);

	// Sets beyond the last cluster are ignored.
	const FVector FirstAlone = First->GetWaveHeightValue(Location, nullptr, false, false);
	// Values this far from the set in use would change the result plainly if a surplus set were
	// read or counted.
	First->WaveSetOffsetsOverride.Add(UniformSet(0.0f, 9.0f, 9.0f, 9.0f));
	First->WaveSetOffsetsOverride.Add(UniformSet(0.0f, 9.0f, 9.0f, 9.0f));
	EXPECT_EQ(First->GetWaveHeightValue(Location, nullptr, false, false), FirstAlone);
}

TEST_F(OceanManagerTest, DirectionIgnoresTheGlobalDirectionsLength)
{
	const FVector Location(640.0f, 2210.0f, BaseHeight);
	Ocean->NetWorkTimeOffset = 0.8f;
	const FVector Unit = Ocean->GetWaveHeightValue(Location, nullptr, false, false);

	// Lengths 2 and 0.01 both normalise to (0, 1), so neither wavelength nor displacement may
	// change.
	Ocean->GlobalWaveDirection = FVector2D(0.0f, 2.0f);
	ExpectNear(Ocean->GetWaveHeightValue(Location, nullptr, false, false), Unit, 1e-3f);
	Ocean->GlobalWaveDirection = FVector2D(0.0f, 0.01f);
	ExpectNear(Ocean->GetWaveHeightValue(Location, nullptr, false, false), Unit, 1e-3f);

	// No direction: no horizontal displacement, and a height that depends on the time alone.
	Ocean->GlobalWaveDirection = FVector2D(0.0f, 0.0f);
	// A zero direction stays zero after rotation, which removes the location from the phase. The
	// height is then 250 + 147.55 * sin(0.8), about 355.85, everywhere.
	const FVector Still = Ocean->GetWaveHeightValue(Location, nullptr, false, false);
	EXPECT_EQ(Still.X, 0.0f);
	EXPECT_EQ(Still.Y, 0.0f);
	EXPECT_NEAR(Still.Z, BaseHeight + MeanDefaultAmplitude * std::sin(0.8f), 0.01f);
	// A distant point gives the same height, confirming that location no longer matters.
	EXPECT_NEAR(Ocean->GetWaveHeightAt(FVector(-9000.0f, 5.0f, 0.0f), nullptr), Still.Z, 1e-3f);
}

TEST_F(OceanManagerTest, QuarterTurnSendsTheWaveAlongMinusX)
{
	// The row rotation is 0 and the row factors are 1, so the cluster's own numbers come through:
	// a 90 degree turn, wavelength 1000, amplitude 50. At phase 0 the cosine is 1, which gives a
	// displacement of 50 along (-1, 0).
	Ocean->WaveClusters = {FWaveParameter(0.25f, 1000.0f, 50.0f, 1.0f, 1.0f)};
	Ocean->WaveSetOffsetsOverride = {UniformSet(0.0f, 1.0f, 1.0f, 1.0f)};
	const FVector AtOrigin = Ocean->GetWaveHeightValue(FVector(0.0f, 0.0f, BaseHeight), nullptr, false, false);
	EXPECT_NEAR(AtOrigin.X, -50.0f, 1e-3f);
	EXPECT_NEAR(AtOrigin.Y, 0.0f, 1e-3f);
	// A quarter wavelength down the travel direction is a quarter phase on: the crest.
	EXPECT_NEAR(Ocean->GetWaveHeightAt(FVector(-250.0f, 0.0f, 0.0f), nullptr), BaseHeight + 50.0f, 1e-2f);
	// The cache holds the direction after rotation, filled in by the queries above.
	EXPECT_NEAR(Ocean->WaveDirectionCache[0].Direction.X, -1.0f, 1e-6f);
}

TEST_F(OceanManagerTest, CacheFollowsAChangeOfDirection)
{
	const FVector Location(1500.0f, -400.0f, BaseHeight);
	Ocean->NetWorkTimeOffset = 1.25f;
	// Called for its side effect: the query fills the direction cache that the next checks read.
	Ocean->GetWaveHeightValue(Location, nullptr, false, false);
	// The entry remembers the global direction it was computed from, which is how a later change
	// can be noticed.
	EXPECT_EQ(Ocean->WaveDirectionCache[2].LastGlobalDirection, FVector2D(0.0f, 1.0f));
	EXPECT_NEAR(Ocean->WaveDirectionCache[2].Direction.Size(), 1.0f, 1e-6f);
	EXPECT_EQ(Ocean->WaveDirectionCache[2].Direction.Z, 0.0f);

	Ocean->GlobalWaveDirection = FVector2D(1.0f, 0.5f);
	const FVector AfterChange = Ocean->GetWaveHeightValue(Location, nullptr, false, false);

	// An ocean with no earlier query can't hold a stale direction. The same inputs go through the
	// same arithmetic, so the results are compared exactly.
	AOceanManager* Fresh = SpawnOcean(BaseHeight);
	Fresh->GlobalWaveDirection = FVector2D(1.0f, 0.5f);
	Fresh->NetWorkTimeOffset = 1.25f;
	EXPECT_EQ(AfterChange, Fresh->GetWaveHeightValue(Location, nullptr, false, false));

	// A cluster rotation change is seen as well.
	Ocean->WaveClusters[0].Rotation = 0.3f;
	// The global direction is unchanged since the last query here, so a cache keyed on that alone
	// would return the old rotation.
	AOceanManager* FreshRotated = SpawnOcean(BaseHeight);
	FreshRotated->GlobalWaveDirection = FVector2D(1.0f, 0.5f);
	FreshRotated->WaveClusters[0].Rotation = 0.3f;
	FreshRotated->NetWorkTimeOffset = 1.25f;
	EXPECT_EQ(Ocean->GetWaveHeightValue(Location, nullptr, false, false), FreshRotated->GetWaveHeightValue(Location, nullptr, false, false));
}

TEST_F(OceanManagerTest, TwoPassesSampleTheHeightWhereTheWaterCameFrom)
{
	const FVector Location(310.0f, 975.0f, BaseHeight);
	Ocean->NetWorkTimeOffset = 2.2f;
	// The first pass yields the horizontal displacement at the query point; the second reads the
	// height at the point minus that displacement. At the origin at time 0, for instance, a shift
	// of (-28.43, -107.67) would put the height sample at (28.43, 107.67).
	const FVector Horizontal = ReferenceWaves(*Ocean, Location, 2.2, true, false);
	const FVector Vertical = ReferenceWaves(*Ocean, Location - Horizontal, 2.2, false, true);
	const FVector Expected(Horizontal.X, Horizontal.Y, Vertical.Z + BaseHeight);

	const FVector TwoPass = Ocean->GetWaveHeightValue(Location, nullptr, false, true);
	ExpectNear(TwoPass, Expected, 0.05f);
	// HeightOnly is not read on this path: X and Y still carry the horizontal displacement.
	const FVector TwoPassHeightOnly = Ocean->GetWaveHeightValue(Location, nullptr, true, true);
	EXPECT_EQ(TwoPassHeightOnly, TwoPass);
	EXPECT_GT(FMath::Abs(TwoPassHeightOnly.X) + FMath::Abs(TwoPassHeightOnly.Y), 1.0f);
	// Shows that the step back matters here: a one-pass height at the same point differs by more
	// than 0.1 cm.
	EXPECT_GT(FMath::Abs(TwoPass.Z - Ocean->GetWaveHeightAt(Location, nullptr)), 0.1f);
}

TEST_F(OceanManagerTest, WaveWithoutLengthContributesNothing)
{
	struct FCase
	{
		const char* Name;
		float ClusterLength;
		float RowLength;
	};
	// Negative zero compares equal to zero. The subnormal length doesn't, but dividing 1 by 1e-40
	// exceeds the float maximum of about 3.4e38, and the sine of the resulting infinity would be
	// NaN.
	const FCase Cases[] = {{"zero cluster length", 0.0f, 1.0f}, {"zero row length", 1500.0f, 0.0f},
		{"negative zero", -0.0f, 1.0f}, {"subnormal", 1e-40f, 1.0f}};
	const FVector Location(200.0f, 100.0f, BaseHeight);
	for (const FCase& Case : Cases)
	{
		// The second cluster has the same amplitude as the first, so any contribution from it
		// would stand out. The length is zeroed through the cluster or through the row, since the
		// two are multiplied.
		Ocean->WaveClusters = {FWaveParameter(0.1f, 1500.0f, 80.0f, 0.6f, 1.0f), FWaveParameter(0.3f, Case.ClusterLength, 80.0f, 0.6f, 1.0f)};
		Ocean->WaveSetOffsetsOverride = {UniformSet(0.0f, 1.0f, 1.0f, 1.0f), UniformSet(0.0f, Case.RowLength, 1.0f, 1.0f)};
		Ocean->NetWorkTimeOffset = 0.6f;
		const FVector Result = Ocean->GetWaveHeightValue(Location, nullptr, false, false);
		EXPECT_TRUE(FMath::IsFinite(Result.X) && FMath::IsFinite(Result.Y) && FMath::IsFinite(Result.Z)) << Case.Name;

		// Only the eight waves of the first cluster count, still divided among all sixteen.
		AOceanManager* Single = SpawnOcean(0.0f);
		Single->WaveClusters = {Ocean->WaveClusters[0]};
		Single->WaveSetOffsetsOverride = {Ocean->WaveSetOffsetsOverride[0]};
		Single->NetWorkTimeOffset = 0.6f;
		// Alone, the first cluster's sum is divided by 8; beside the silent second one it is
		// divided by 16, hence the half.
		const FVector Half = Single->GetWaveHeightValue(Location - FVector(0.0f, 0.0f, BaseHeight), nullptr, false, false) * 0.5f;
		ExpectNear(Result, Half + FVector(0.0f, 0.0f, BaseHeight), 1e-3f);
		EXPECT_TRUE(FMath::IsFinite(Ocean->GetWaveHeightAt(Location, nullptr))) << Case.Name;
	}
}

TEST(OceanManagerWithoutWorldTest, QueryWithoutAnyWorldUsesTimeZero)
{
	// Created outside any world and without a root component, so there is no clock to read and the
	// base height is 0.
	AOceanManager* Ocean = NewObject<AOceanManager>();
	ASSERT_EQ(Ocean->GetWorld(), nullptr);
	Ocean->NetWorkTimeOffset = 0.0f;
	ExpectNear(Ocean->GetWaveHeightValue(FVector(0.0f, 0.0f, 0.0f), nullptr, false, false), PhaseZeroDisplacement, 0.01f);
	EXPECT_EQ(Ocean->GetWaveHeightAt(FVector(0.0f, 0.0f, 0.0f), nullptr), 0.0f);
	// The offset still shifts the time, as it would on top of a world's clock.
	Ocean->NetWorkTimeOffset = 1.5f;
	EXPECT_NEAR(Ocean->GetWaveHeightAt(FVector(0.0f, 0.0f, 0.0f), nullptr), MeanDefaultAmplitude * std::sin(1.5f), 0.01f);
}

namespace
{

// Walks the function's linked property list in declaration order. The return value is a property
// in the same list, so it appears among the names.
TArray<FString> ParameterNames(const UFunction* Function)
{
	TArray<FString> Names;
	for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
	{
		Names.Add(Param->GetName());
	}
	return Names;
}
}

TEST_F(OceanManagerTest, ReflectedQueryRunsThroughItsThunk)
{
	UFunction* Function = Ocean->FindFunction(FName(TEXT("GetWaveHeightValue")));
	ASSERT_TRUE(Function);
	// Passes when all listed flags are present and tolerates others.
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Public | FUNC_BlueprintCallable | FUNC_HasOutParms | FUNC_HasDefaults));
	EXPECT_EQ(ParameterNames(Function), (TArray<FString>{TEXT("location"), TEXT("World"), TEXT("HeightOnly"), TEXT("TwoIterations"), TEXT("ReturnValue")}));

	Ocean->NetWorkTimeOffset = 0.9f;
	const FVector Location(420.0f, -180.0f, BaseHeight);
	for (bool bHeightOnly : {false, true})
	{
		// The parameter block starts out zeroed. World and TwoIterations aren't written below, so
		// they arrive as null and false, matching the direct call.
		FStructOnScope Parms(Function);
		Parms.Get<FVector>(TEXT("location")) = Location;
		Parms.Get<bool>(TEXT("HeightOnly")) = bHeightOnly;
		// ProcessEvent passes the block to the native thunk, which reads the arguments from it and
		// writes ReturnValue back into the same memory.
		Ocean->ProcessEvent(Function, Parms.GetStructMemory());
		EXPECT_EQ(Parms.Get<FVector>(TEXT("ReturnValue")), Ocean->GetWaveHeightValue(Location, nullptr, bHeightOnly, false));
	}

	const TArray<FNativeFunctionLookup>& Table = AOceanManager::StaticClass()->NativeFunctionLookupTable;
	TArray<FString> Names;
	for (const FNativeFunctionLookup& Entry : Table)
	{
		Names.Add(Entry.Name.ToString());
	}
	// The comparison includes the order. GetWaveHeightAt and GetLandscapeModulationFactor aren't
	// in the table, so they can't be called by name.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("GetHeightmapPixel"), TEXT("GetWaveHeightValue"), TEXT("LoadLandscapeHeightmap")}));

	UFunction* Pixel = Ocean->FindFunction(FName(TEXT("GetHeightmapPixel")));
	ASSERT_TRUE(Pixel);
	EXPECT_TRUE(Pixel->HasAllFunctionFlags(FUNC_Final | FUNC_Public | FUNC_HasDefaults | FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const));
	UFunction* Load = Ocean->FindFunction(FName(TEXT("LoadLandscapeHeightmap")));
	ASSERT_TRUE(Load);
	EXPECT_TRUE(Load->HasAllFunctionFlags(FUNC_Final | FUNC_Public | FUNC_BlueprintCallable));
	EXPECT_FALSE(Load->HasAnyFunctionFlags(FUNC_HasOutParms | FUNC_HasDefaults | FUNC_Const));
}

TEST(OceanManagerRegistrationTest, ClassAndPropertiesRegisterInDeclarationOrder)
{
	UClass* Class = AOceanManager::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("OceanManager")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	TArray<FString> Names;
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
	}
	// Renaming, adding or reordering a reflected property breaks this list. HeightmapPixels and
	// WaveDirectionCache are absent because reflection doesn't know them.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("EnableGerstnerWaves"), TEXT("GlobalWaveDirection"), TEXT("GlobalWaveSpeed"),
		TEXT("GlobalWaveAmplitude"), TEXT("DistanceCheck"), TEXT("WaveClusters"), TEXT("WaveSetOffsetsOverride"),
		TEXT("NetWorkTimeOffset"), TEXT("bEnableLandscapeModulation"), TEXT("ModulationStartHeight"), TEXT("ModulationMaxHeight"),
		TEXT("ModulationPower"), TEXT("Landscape"), TEXT("HeightmapTexture")}));
	FProperty* NetworkOffset = Class->FindPropertyByName(FName(TEXT("NetWorkTimeOffset")));
	// Blueprints can access the time offset, but it isn't offered for editing in the details
	// panel.
	EXPECT_TRUE(NetworkOffset->HasAllPropertyFlags(CPF_BlueprintVisible));
	EXPECT_FALSE(NetworkOffset->HasAnyPropertyFlags(CPF_Edit));
	EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("Landscape")))->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
}

namespace
{
// A texture whose pixels are all opaque grey-free: only the red byte varies, row by row.
UTexture2D* MakeRedTexture(int32 Width, int32 Height, const TArray<uint8>& RedBytes)
{
	TArray<uint8> Bytes;
	for (uint8 Red : RedBytes)
	{
		// Bytes go in as blue, green, red, alpha, so the varying red byte is the third. RedBytes
		// needs Width * Height entries.
		Bytes.Add(0);
		Bytes.Add(0);
		Bytes.Add(Red);
		Bytes.Add(255);
	}
	FString Error;
	UTexture2D* Texture = UTexture2D::CreateFromBGRA(Width, Height, Bytes, Error);
	// A fatal assertion can't be used in a function that returns a value; on failure the test
	// carries on with the returned pointer.
	EXPECT_TRUE(Texture) << *Error;
	return Texture;
}
}

// Modulation on, over a landscape at the origin whose pixels are 100 cm wide.
class LandscapeModulationTest : public OceanManagerTest
{
protected:
	void SetUp() override
	{
		// The base set-up comes first because it creates the world and the ocean used below.
		OceanManagerTest::SetUp();
		Landscape = World->SpawnActor<ALandscape>();
		// The X and Y scale is the pixel width, so a 2 by 2 heightmap covers 200 cm. The Z scale
		// of 100 stretches terrain to 25,600 cm above or below the landscape, far outside the
		// default fade.
		Landscape->SetActorScale3D(FVector(100.0f, 100.0f, 100.0f));
		Ocean->bEnableLandscapeModulation = true;
		Ocean->Landscape = Landscape;
	}

	// Puts the terrain Above cm over the ocean's base height, from a heightmap at full height.
	void PlaceTerrainAbove(float Above)
	{
		// With a Z scale of 1, full red lies 256 cm up. For Above = -900 the ocean moves to 1156
		// and the terrain ends up 900 cm below it. The landscape itself has to stay at height 0.
		Landscape->SetActorScale3D(FVector(100.0f, 100.0f, 1.0f));
		Ocean->LoadLandscapeHeightmap(MakeRedTexture(1, 1, {255}));
		// A red byte of 255 is linear 1, so the terrain lies exactly 256 cm above the landscape.
		Ocean->SetActorLocation(FVector(0.0f, 0.0f, 256.0f - Above));
	}

	// The point (50, 50) is the middle of a 1 by 1 heightmap and still strictly inside larger
	// ones. The height is read from the actor on each call, so moving the ocean takes effect.
	float FactorAtCentre() const { return Ocean->GetLandscapeModulationFactor(FVector(50.0f, 50.0f, 0.0f), Ocean->GetActorLocation().Z); }

	ALandscape* Landscape = nullptr;
};

TEST_F(LandscapeModulationTest, ExtentIsStrictAndEveryInsidePointReadsTheFirstPixel)
{
	// The first pixel is high ground, the other three deep: only the first is ever read.
	Ocean->LoadLandscapeHeightmap(MakeRedTexture(2, 2, {255, 0, 0, 0}));
	struct FCase
	{
		float X;
		float Y;
		float Factor;
	};
	// Two pixels of 100 cm make an extent of 200. Coordinates of exactly 0 or 200 count as outside
	// and keep full waves. Inside, (150, 150) would give factor 1 if its own deep pixel were read;
	// factor 0 shows the first pixel was used.
	const FCase Cases[] = {{0.0f, 50.0f, 1.0f}, {50.0f, 0.0f, 1.0f}, {200.0f, 50.0f, 1.0f}, {50.0f, 200.0f, 1.0f}, {-10.0f, 50.0f, 1.0f},
		{50.0f, 250.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {50.0f, 50.0f, 0.0f}, {150.0f, 150.0f, 0.0f}, {199.9f, 1.0f, 0.0f}, {199.9f, 199.9f, 0.0f}};
	for (const FCase& Case : Cases)
	{
		const FVector Location(Case.X, Case.Y, BaseHeight);
		EXPECT_EQ(Ocean->GetLandscapeModulationFactor(Location, BaseHeight), Case.Factor) << Case.X << ", " << Case.Y;
		// Factor 0 removes the whole displacement, so both queries must return the base height
		// exactly.
		if (Case.Factor == 0.0f)
		{
			EXPECT_EQ(Ocean->GetWaveHeightValue(Location, nullptr, false, false), FVector(0.0f, 0.0f, BaseHeight));
			EXPECT_EQ(Ocean->GetWaveHeightAt(Location, nullptr), BaseHeight);
		}
	}
}

TEST_F(LandscapeModulationTest, RedChannelIsDecodedFromSRGBBeforeTheOffset)
{
	struct FCase
	{
		uint8 Red;
		float TerrainAboveLandscape;
		float Tolerance;
	};
	// Half precision keeps 10 mantissa bits, truncated: near 0.5 that is 0.25 cm of terrain.
	const FCase Cases[] = {{188, 1.48f, 0.3f}, {128, -145.48f, 0.07f}, {0, -256.0f, 0.0f}, {255, 256.0f, 0.0f}};
	Landscape->SetActorLocation(FVector(0.0f, 0.0f, 40.0f));
	Landscape->SetActorScale3D(FVector(100.0f, 100.0f, 1.0f));
	// A fade that is linear across +-300 m, so the factor gives the terrain height back.
	Ocean->ModulationStartHeight = -30000.0f;
	Ocean->ModulationMaxHeight = 30000.0f;
	Ocean->ModulationPower = 1.0f;
	for (const FCase& Case : Cases)
	{
		Ocean->LoadLandscapeHeightmap(MakeRedTexture(1, 1, {Case.Red}));
		const float Factor = FactorAtCentre();
		// Inverts the linear fade. Red 255 puts the terrain at 40 + 256 = 296, which is 46 above
		// the base, so the factor is 1 - 30046 / 60000; solving back returns 296. One float step
		// of the factor is worth a few thousandths of a centimetre, hence the extra 0.01.
		const float Terrain = (1.0f - Factor) * 60000.0f - 30000.0f + BaseHeight;
		EXPECT_NEAR(Terrain - 40.0f, Case.TerrainAboveLandscape, Case.Tolerance + 0.01f) << int(Case.Red);
	}
}

TEST_F(LandscapeModulationTest, PixelsAreReadAsBGRAAndDecodedToLinear)
{
	FString Error;
	// The four bytes are blue 64, green 128, red 188 and alpha 128, chosen so that a swapped
	// channel shows. Green and alpha share a byte value yet come out differently because only
	// colour is decoded.
	UTexture2D* Texture = UTexture2D::CreateFromBGRA(1, 1, {64, 128, 188, 128}, Error);
	ASSERT_TRUE(Texture) << *Error;
	Ocean->LoadLandscapeHeightmap(Texture);
	const FLinearColor Pixel = Ocean->GetHeightmapPixel(0.5f, 0.5f);
	EXPECT_NEAR(Pixel.R, 0.50289f, 5e-4f);
	EXPECT_NEAR(Pixel.G, 0.21586f, 2e-4f);
	EXPECT_NEAR(Pixel.B, 0.05127f, 1e-4f);
	// Alpha is linear already: byte / 255 and no decoding.
	EXPECT_NEAR(Pixel.A, 128.0f / 255.0f, 5e-4f);
	// The store keeps half floats, so the reference value is rounded the same way before the exact
	// comparison.
	EXPECT_EQ(Ocean->HeightmapPixels[0].R, FFloat16(FLinearColor::FromSRGBColor(FColor(188, 128, 64, 128)).R));
}

TEST_F(LandscapeModulationTest, FadeFollowsTheTerrainHeight)
{
	struct FCase
	{
		float TerrainAboveBase;
		float StartHeight;
		float MaxHeight;
		float Factor;
	};
	// The default span is 2200. Terrain at -900 is 1100 above the start, half-way through, giving
	// 0.5 to the power 0.9; at -1450 a quarter is used up, giving 0.75 to the power 0.9. Below the
	// start and above the maximum the factor is held at 1 and 0.
	const FCase Cases[] = {{-2000.0f, -2000.0f, 200.0f, 1.0f}, {-2500.0f, -2000.0f, 200.0f, 1.0f}, {200.0f, -2000.0f, 200.0f, 0.0f},
		{400.0f, -2000.0f, 200.0f, 0.0f}, {-900.0f, -2000.0f, 200.0f, std::pow(0.5f, 0.9f)}, {-1450.0f, -2000.0f, 200.0f, std::pow(0.75f, 0.9f)},
		// Equal heights make the fade a step; terrain exactly at it still counts as deep.
		{1.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
		// Heights given the wrong way round: the span is taken without its sign, the start stays the start.
		{-900.0f, 200.0f, -2000.0f, 1.0f}, {1300.0f, 200.0f, -2000.0f, std::pow(0.5f, 0.9f)}};
	for (const FCase& Case : Cases)
	{
		Ocean->ModulationStartHeight = Case.StartHeight;
		Ocean->ModulationMaxHeight = Case.MaxHeight;
		PlaceTerrainAbove(Case.TerrainAboveBase);
		EXPECT_NEAR(FactorAtCentre(), Case.Factor, 1e-6f) << Case.TerrainAboveBase << " from " << Case.StartHeight << " to " << Case.MaxHeight;
	}
}

TEST_F(LandscapeModulationTest, PixelCoordinatesWrapAndNeverLeaveTheStore)
{
	// With no pixels stored there is nothing to index, and the lookup answers opaque black.
	EXPECT_EQ(Ocean->GetHeightmapPixel(0.5f, 0.5f), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));

	TArray<uint8> Reds;
	for (int32 Index = 0; Index < 16; ++Index)
	{
		// Reds run from 8 to 248 in steps of 16, so each pixel is unique and a wrong index can't
		// pass by chance.
		Reds.Add(uint8(Index * 16 + 8));
	}
	Ocean->LoadLandscapeHeightmap(MakeRedTexture(4, 4, Reds));
	ASSERT_EQ(Ocean->HeightmapPixels.Num(), 16);
	const float Inf = std::numeric_limits<float>::infinity();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FCase
	{
		float U;
		float V;
		int32 Pixel;
	};
	// The results fit a wrapped coordinate times 3 (size minus 1), cut to a whole number: 0.99
	// gives 2.97, so column 2, and row 2 makes index 2 * 4 + 2 = 10. Negative whole numbers wrap
	// to 1 instead of 0, so (-1, -1) lands on the last pixel, 15.
	const FCase Cases[] = {{0.5f, 0.0f, 1}, {1.5f, 0.0f, 1}, {-0.5f, 0.0f, 1}, {0.75f, 0.0f, 2}, {-0.25f, 0.0f, 2}, {1.25f, 0.0f, 0},
		{1.0f, 1.0f, 0}, {-1.0f, -1.0f, 15}, {0.99f, 0.99f, 10}, {0.0f, 0.4f, 4}, {-3.0f, 2.0f, 3},
		// No pixel of their own, but always one inside the store.
		{NaN, 0.0f, 0}, {Inf, 0.0f, 0}, {-Inf, -Inf, 0}, {0.0f, NaN, 0}, {3e9f, 0.0f, 0}, {-3e9f, 0.5f, 7}, {1e38f, -1e38f, 12}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Ocean->GetHeightmapPixel(Case.U, Case.V), Ocean->HeightmapPixels[Case.Pixel].GetFloats()) << Case.U << ", " << Case.V;
	}
}

TEST_F(LandscapeModulationTest, LoadReplacesTheStoreAndSetsUpTheTexture)
{
	UTexture2D* First = MakeRedTexture(2, 2, {1, 2, 3, 4});
	// Both settings start out different from what loading sets, so the checks below can't pass on
	// defaults.
	First->SRGB = false;
	First->CompressionSettings = TC_Default;
	Ocean->LoadLandscapeHeightmap(First);
	EXPECT_TRUE(First->SRGB);
	EXPECT_EQ(First->CompressionSettings, TC_VectorDisplacementmap);
	EXPECT_EQ(int32(First->CompressionSettings.GetValue()), 5);
	EXPECT_EQ(First->GetResourceUpdateCount(), 1);
	// The mip has to be unlocked again after copying, or later access to its data would be
	// blocked.
	EXPECT_FALSE(First->PlatformData->Mips[0].BulkData.IsLocked());

	// A different size shows that the old pixels are replaced, not appended to: 3 remain, not 7.
	Ocean->LoadLandscapeHeightmap(MakeRedTexture(3, 1, {255, 0, 255}));
	EXPECT_EQ(Ocean->HeightmapWidth, 3);
	EXPECT_EQ(Ocean->HeightmapHeight, 1);
	ASSERT_EQ(Ocean->HeightmapPixels.Num(), 3);
	EXPECT_EQ(Ocean->HeightmapPixels[2].GetFloats().R, 1.0f);

	// A null texture leaves the previous heightmap in place, unlike an unreadable one, which
	// empties the store.
	Ocean->LoadLandscapeHeightmap(nullptr);
	EXPECT_EQ(Ocean->HeightmapWidth, 3);
	EXPECT_EQ(Ocean->HeightmapPixels.Num(), 3);
}

TEST_F(LandscapeModulationTest, UnreadableMipLoadsNothing)
{
	struct FCase
	{
		const char* Name;
		int32 SizeX;
		int32 SizeY;
		int64 NumBytes;
		bool bMip;
	};
	// A 4 by 4 mip needs 64 bytes at 4 per pixel, so 63 is one short. The first case never
	// receives a mip at all.
	const FCase Cases[] = {{"no pixel data", 0, 0, 0, false}, {"fewer bytes than pixels", 4, 4, 63, true}, {"no bytes", 2, 2, 0, true},
		{"zero width", 0, 3, 0, true}};
	TArray<uint8> Bytes;
	for (int32 Index = 0; Index < 64; ++Index)
	{
		Bytes.Add(255);
	}
	for (const FCase& Case : Cases)
	{
		// A readable heightmap goes in first, so the empty store afterwards proves that the failed
		// load cleared it.
		Ocean->LoadLandscapeHeightmap(MakeRedTexture(2, 2, {255, 255, 255, 255}));
		ASSERT_EQ(FactorAtCentre(), 0.0f);
		UTexture2D* Texture = NewObject<UTexture2D>();
		if (Case.bMip)
		{
			Texture->SetFirstMip(Case.SizeX, Case.SizeY, Bytes.GetData(), Case.NumBytes);
		}
		Ocean->LoadLandscapeHeightmap(Texture);
		EXPECT_EQ(Ocean->HeightmapPixels.Num(), 0) << Case.Name;
		// The product covers either dimension being zero.
		EXPECT_EQ(Ocean->HeightmapWidth * Ocean->HeightmapHeight, 0) << Case.Name;
		// Nothing stored, so nowhere lies over the landscape.
		EXPECT_EQ(FactorAtCentre(), 1.0f) << Case.Name;
		EXPECT_EQ(Ocean->GetHeightmapPixel(0.5f, 0.5f), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)) << Case.Name;
	}
}

TEST_F(LandscapeModulationTest, MipLockedElsewhereIsLeftAlone)
{
	UTexture2D* Texture = MakeRedTexture(2, 2, {255, 255, 255, 255});
	FByteBulkData& BulkData = Texture->PlatformData->Mips[0].BulkData;
	// The test holds the lock itself, standing in for another user of the mip.
	ASSERT_TRUE(BulkData.Lock(LOCK_READ_WRITE));
	Ocean->LoadLandscapeHeightmap(Texture);
	EXPECT_EQ(Ocean->HeightmapPixels.Num(), 0);
	// The load must not release a lock it didn't take; the holder would lose access to the data
	// midway.
	EXPECT_TRUE(BulkData.IsLocked());
	BulkData.Unlock();
	// The same texture loads once the lock is gone, so the earlier refusal left no lasting effect.
	Ocean->LoadLandscapeHeightmap(Texture);
	EXPECT_EQ(Ocean->HeightmapPixels.Num(), 4);
}

TEST_F(LandscapeModulationTest, WithoutAUsableLandscapeTheWavesStayFull)
{
	Ocean->LoadLandscapeHeightmap(MakeRedTexture(2, 2, {255, 255, 255, 255}));
	// Confirms that damping is active beforehand, so factor 1 in the loop comes from the changed
	// condition.
	ASSERT_EQ(FactorAtCentre(), 0.0f);
	struct FCase
	{
		const char* Name;
		bool bModulation;
		bool bLandscape;
		bool bDestroyed;
	};
	// Destruction comes last because it can't be undone for later cases. The ocean still points at
	// the landscape then, so a null check alone wouldn't be enough.
	const FCase Cases[] = {{"modulation off", false, true, false}, {"no landscape", true, false, false}, {"landscape destroyed", true, true, true}};
	for (const FCase& Case : Cases)
	{
		Ocean->bEnableLandscapeModulation = Case.bModulation;
		Ocean->Landscape = Case.bLandscape ? Landscape : nullptr;
		if (Case.bDestroyed)
		{
			Landscape->Destroy();
		}
		EXPECT_EQ(FactorAtCentre(), 1.0f) << Case.Name;
		const FVector Location(50.0f, 50.0f, BaseHeight);
		// ReferenceWaves knows nothing of modulation, so matching it means undamped waves.
		const FVector Full = ReferenceWaves(*Ocean, Location, 0.0, true, true) + FVector(0.0f, 0.0f, BaseHeight);
		ExpectNear(Ocean->GetWaveHeightValue(Location, nullptr, false, false), Full, 0.01f);
	}
}

TEST_F(LandscapeModulationTest, EveryQueryScalesItsDisplacementByTheFactor)
{
	PlaceTerrainAbove(-900.0f);
	const float Factor = FactorAtCentre();
	ASSERT_NEAR(Factor, 0.536f, 1e-3f);
	const float Base = Ocean->GetActorLocation().Z;
	const FVector Location(50.0f, 50.0f, Base);
	Ocean->NetWorkTimeOffset = 1.1f;

	// Same height and time but no modulation set up, so its results are the full displacement to
	// scale from.
	AOceanManager* Unmodulated = SpawnOcean(Base);
	Unmodulated->NetWorkTimeOffset = 1.1f;
	for (bool bTwoIterations : {false, true})
	{
		const FVector Full = Unmodulated->GetWaveHeightValue(Location, nullptr, false, bTwoIterations);
		// X and Y are displacement and scale whole; in Z only the part above the base does. In the
		// two-pass case the expectation starts from unmodulated waves, so the step back uses the
		// full horizontal displacement and the factor comes afterwards.
		const FVector Expected(Full.X * Factor, Full.Y * Factor, (Full.Z - Base) * Factor + Base);
		ExpectNear(Ocean->GetWaveHeightValue(Location, nullptr, false, bTwoIterations), Expected, 1e-3f);
	}
	EXPECT_NEAR(Ocean->GetWaveHeightAt(Location, nullptr) - Base, (Unmodulated->GetWaveHeightAt(Location, nullptr) - Base) * Factor, 1e-3f);
}

TEST_F(OceanManagerTest, BeginPlayLoadsTheHeightmapTexture)
{
	FActorSpawnParameters Parameters;
	// Deferred spawning leaves a gap in which to set the texture before the actor is finished and
	// play begins.
	Parameters.bDeferConstruction = true;
	AOceanManager* Deferred = World->SpawnActor<AOceanManager>(Parameters);
	Deferred->HeightmapTexture = MakeRedTexture(3, 2, {10, 20, 30, 40, 50, 60});
	World->FinishSpawningActor(Deferred);
	// Starting play in the world reaches the actor's BeginPlay, which loads the texture. No
	// landscape is assigned and modulation isn't switched on, so loading depends on neither.
	World->BeginPlay();
	EXPECT_TRUE(Deferred->HasActorBegunPlay());
	EXPECT_EQ(Deferred->HeightmapWidth, 3);
	EXPECT_EQ(Deferred->HeightmapHeight, 2);
	EXPECT_EQ(Deferred->HeightmapPixels.Num(), 6);
	EXPECT_TRUE(Deferred->HeightmapTexture->SRGB);
}
