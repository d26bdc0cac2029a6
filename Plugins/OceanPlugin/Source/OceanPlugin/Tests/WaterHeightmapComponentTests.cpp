/*
 * Checks a water patch that lays a grid over its owner's bounds, samples the ocean at the grid's
 * nodes and interpolates heights over two triangles per cell. The grid is built lazily: a query
 * rebuilds it if it is dirty, samples just the nodes it needs and caches them, and a tick marks it
 * dirty again. The tests lean on that order, so they query before they read the grid, and tick
 * before they expect a moved actor or ocean to show in cached heights. The fixture gives each of
 * its tests a new world with one wavy ocean, and most expected heights come from asking that ocean
 * directly. The registration test stands apart and reads just the reflected class and its default
 * object.
 */
#include "Components/StaticMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/BasicShapes.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "OceanManager.h"
#include "WaterHeightmapComponent.h"

#include <gtest/gtest.h>

#include <functional>

// Reaches the patch's grid and caches.
struct FWaterHeightmapComponentTestAccess
{
	// The getters return the fields as they stand and never trigger a rebuild. Before the first
	// query, or between a tick and the next query, they describe a grid that is not built yet or
	// is out of date.
	static FVector2D GridMin(const UWaterHeightmapComponent& Patch) { return Patch.GridMin; }
	static FVector2D GridSize(const UWaterHeightmapComponent& Patch) { return Patch.GridSize; }
	static FVector2D CellSize(const UWaterHeightmapComponent& Patch) { return Patch.CellSize; }
	static FIntPoint CellCount(const UWaterHeightmapComponent& Patch) { return Patch.CellCount; }
	static bool IsGridDirty(const UWaterHeightmapComponent& Patch) { return Patch.bGridDirty; }
	static AOceanManager* Ocean(const UWaterHeightmapComponent& Patch) { return Patch.OceanManager; }
	// An unset optional is a node no query has needed since the last rebuild, so this count shows
	// how many ocean samples the current grid has cost. A tick alone does not lower it; the
	// rebuild in the next query does.
	static int32 NumNodesSampled(const UWaterHeightmapComponent& Patch)
	{
		int32 Count = 0;
		for (const TOptional<float>& Height : Patch.NodeHeights)
		{
			Count += Height.IsSet() ? 1 : 0;
		}
		return Count;
	}
	static int32 NumNodes(const UWaterHeightmapComponent& Patch) { return Patch.NodeHeights.Num(); }
	static bool IsPlaneSet(const UWaterHeightmapComponent& Patch, int32 I, int32 J, bool bLower)
	{
		const auto& Planes = bLower ? Patch.LowerPlanes : Patch.UpperPlanes;
		return Planes[I * Patch.CellCount.Y + J].IsSet();
	}
};

namespace
{
using Access = FWaterHeightmapComponentTestAccess;
constexpr float FrameTime = 1.0f / 60.0f;

void ExpectVector2DNear(const FVector2D& Actual, const FVector2D& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
}

class WaterHeightmapComponentTest : public ::testing::Test
{
protected:
	// The world begins play before anything is spawned, and the ocean is there before any patch. A
	// patch keeps the ocean it finds, so one spawned ahead of the ocean could stay without it.
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		Ocean = SpawnOcean(0.0f, true);
	}

	void TearDown() override { World->DestroyWorld(); }

	AOceanManager* SpawnOcean(float Height, bool bWaves)
	{
		AOceanManager* NewOcean = World->SpawnActor<AOceanManager>();
		// The ocean needs a root component to have a position at all. Its Z is the water level:
		// with waves off, an ocean placed at 70 answers 70 everywhere the tests ask.
		NewOcean->SetRootComponent(NewObject<USceneComponent>(NewOcean));
		NewOcean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height));
		NewOcean->EnableGerstnerWaves = bWaves;
		return NewOcean;
	}

	// An actor whose only primitive is a 100 cm cube scaled to Size (so its bounds are Size), centred
	// at Centre, with a patch set up by Configure.
	UWaterHeightmapComponent* SpawnPatch(const FVector& Centre, const FVector& Size,
		const std::function<void(UWaterHeightmapComponent&)>& Configure = [](UWaterHeightmapComponent&) {})
	{
		FActorSpawnParameters Parameters;
		// Construction is deferred so that the mesh and the configured patch are both attached
		// before FinishSpawningActor completes the actor. Spawning it at once would finish an
		// actor that has neither.
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")));
		Mesh->SetStaticMesh(FBasicShapes::Find(TEXT("Cube")));
		// The transform is written straight into the relative fields, as the mesh is about to
		// become the root and its relative transform is then the world one. A Size of (900, 650,
		// 100) gives a scale of (9, 6.5, 1).
		Mesh->RelativeLocation = Centre;
		Mesh->RelativeScale3D = Size / 100.0f;
		Actor->SetRootComponent(Mesh);
		Actor->AddInstanceComponent(Mesh);
		UWaterHeightmapComponent* Patch =
			NewObject<UWaterHeightmapComponent>(Actor, UWaterHeightmapComponent::StaticClass(), FName(TEXT("WaterPatch")));
		Configure(*Patch);
		Actor->AddInstanceComponent(Patch);
		World->FinishSpawningActor(Actor);
		return Patch;
	}

	// Ticks the patch alone. The world does not advance, so the ocean can be asked again for
	// reference heights without its waves having been moved on by a world tick.
	static void Tick(UWaterHeightmapComponent* Patch) { Patch->TickComponent(FrameTime, LEVELTICK_All, &Patch->PrimaryComponentTick); }

	float OceanAt(float X, float Y) { return Ocean->GetWaveHeightAt(FVector(X, Y, 0.0f), nullptr); }

	// The world position of node (IX, IY) once the grid is built.
	static FVector2D NodeAt(const UWaterHeightmapComponent& Patch, int32 IX, int32 IY)
	{
		// With a grid minimum of (-350, -525) and cells of 300 x 325, node (1, 1) is at (-50,
		// -200). Node indices run one past the cell indices on both axes, because nodes are the
		// corners of cells.
		return Access::GridMin(Patch) + FVector2D(float(IX) * Access::CellSize(Patch).X, float(IY) * Access::CellSize(Patch).Y);
	}

	UWorld* World = nullptr;
	AOceanManager* Ocean = nullptr;
};

TEST(WaterHeightmapComponentRegistrationTest, ClassPropertiesAndDefaults)
{
	UClass* Class = UWaterHeightmapComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("WaterHeightmapComponent")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), UActorComponent::StaticClass());
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_EditInlineNew | CLASS_DefaultToInstanced | CLASS_RequiredAPI));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));

	TArray<FString> Names;
	TArray<FString> Bools;
	// Walks the properties declared by the class itself, in declaration order. The name lists
	// below compare that order too, so reordering, adding or renaming a property in the header
	// fails here.
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
		if (CastField<FBoolProperty>(Property))
		{
			Bools.Add(Property->GetName());
		}
		const bool bTunable = Property->GetName() != FString(TEXT("OceanManager"));
		// The two checks together make the flags all or nothing: a tunable property must have
		// both, and OceanManager must have neither. The first check alone would let OceanManager
		// carry one of them.
		EXPECT_EQ(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible), bTunable) << *Property->GetName();
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible), bTunable) << *Property->GetName();
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("DesiredCellSize"), TEXT("bOnlyCollidingComponents"), TEXT("GridSizeMultiplier"),
		TEXT("bDrawUsedTriangles"), TEXT("bDrawHeightmap"), TEXT("OceanManager")}));
	EXPECT_EQ(Bools, (TArray<FString>{TEXT("bOnlyCollidingComponents"), TEXT("bDrawUsedTriangles"), TEXT("bDrawHeightmap")}));
	EXPECT_TRUE(CastField<FObjectProperty>(Class->FindPropertyByName(FName(TEXT("OceanManager")))) != nullptr);

	const UWaterHeightmapComponent* Defaults = Cast<UWaterHeightmapComponent>(Class->GetDefaultObject());
	ASSERT_NE(Defaults, nullptr);
	EXPECT_EQ(Defaults->DesiredCellSize, 300.0f);
	EXPECT_FALSE(Defaults->bOnlyCollidingComponents);
	EXPECT_EQ(Defaults->GridSizeMultiplier, 1.0f);
	EXPECT_FALSE(Defaults->bDrawUsedTriangles || Defaults->bDrawHeightmap);
	EXPECT_EQ(Access::Ocean(*Defaults), nullptr);
	// The default object starts dirty, which is what makes the first query of a new patch build
	// its grid.
	EXPECT_TRUE(Access::IsGridDirty(*Defaults));
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Defaults->PrimaryComponentTick.TickGroup, TG_PrePhysics);
}

TEST_F(WaterHeightmapComponentTest, GridSpansTheOwnersBoundsFromTheirMinimumCorner)
{
	struct FCase
	{
		const TCHAR* Name;
		float DesiredCellSize;
		float Multiplier;
		FVector2D GridSize;
		FIntPoint CellCount;
	};
	// The cell count on each axis is the size divided by the desired cell size, rounded to nearest
	// and kept between 1 and 1023. For 200, 900 / 200 = 4.5 gives 5 and 650 / 200 = 3.25 gives 3;
	// for 5000, 0.18 rounds to 0 and is raised to 1. The cells are then stretched to fill the size
	// exactly.
	const FCase Cases[] = {
		// 650 / 300 = 2.17 rounds down to 2 cells of 325.
		{TEXT("bounds"), 300.0f, 1.0f, FVector2D(900.0f, 650.0f), FIntPoint(3, 2)},
		// Twice the size, reaching out towards +X and +Y only.
		{TEXT("doubled"), 300.0f, 2.0f, FVector2D(1800.0f, 1300.0f), FIntPoint(6, 4)},
		{TEXT("halves round up"), 200.0f, 1.0f, FVector2D(900.0f, 650.0f), FIntPoint(5, 3)},
		{TEXT("no cell size"), 0.0f, 1.0f, FVector2D(900.0f, 650.0f), FIntPoint(1, 1)},
		{TEXT("negative cell size"), -50.0f, 1.0f, FVector2D(900.0f, 650.0f), FIntPoint(1, 1)},
		{TEXT("cells larger than the grid"), 5000.0f, 1.0f, FVector2D(900.0f, 650.0f), FIntPoint(1, 1)},
		// A tiny cell size would make a grid of billions of nodes: the cells grow instead.
		{TEXT("capped"), 0.001f, 1.0f, FVector2D(900.0f, 650.0f), FIntPoint(1023, 1023)},
	};
	const FVector Centre(100.0f, -200.0f, 40.0f);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UWaterHeightmapComponent* Patch = SpawnPatch(Centre, FVector(900.0f, 650.0f, 100.0f), [&Case](UWaterHeightmapComponent& P) {
			P.DesiredCellSize = Case.DesiredCellSize;
			P.GridSizeMultiplier = Case.Multiplier;
		});
		// Any query builds the grid, so the point does not matter; without it the getters below
		// would read an unbuilt grid.
		Patch->GetWaterHeight(FVector(0.0f));
		// The minimum corner is the centre less half the bounds, (-350, -525), in every case. The
		// multiplier must not move it, only the far corner.
		ExpectVector2DNear(Access::GridMin(*Patch), FVector2D(100.0f - 450.0f, -200.0f - 325.0f), 1e-3f);
		ExpectVector2DNear(Access::GridSize(*Patch), Case.GridSize, 1e-3f);
		EXPECT_EQ(Access::CellCount(*Patch), Case.CellCount);
		ExpectVector2DNear(Access::CellSize(*Patch),
			FVector2D(Case.GridSize.X / float(Case.CellCount.X), Case.GridSize.Y / float(Case.CellCount.Y)), 1e-3f);
		// Each axis has one more node than cells: 3 x 2 cells need 4 x 3 = 12 nodes, and the
		// capped grid 1024 x 1024.
		EXPECT_EQ(Access::NumNodes(*Patch), (Case.CellCount.X + 1) * (Case.CellCount.Y + 1));
		Patch->GetOwner()->Destroy();
	}
}

TEST_F(WaterHeightmapComponentTest, GridOfNoSizeSendsEveryQueryToTheOcean)
{
	struct FCase
	{
		const TCHAR* Name;
		float Multiplier;
		bool bOnlyColliding;
	};
	const FCase Cases[] = {{TEXT("multiplier 0"), 0.0f, false}, {TEXT("no colliding component"), 1.0f, true}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UWaterHeightmapComponent* Patch = SpawnPatch(FVector(0.0f), FVector(600.0f), [&Case](UWaterHeightmapComponent& P) {
			P.GridSizeMultiplier = Case.Multiplier;
			P.bOnlyCollidingComponents = Case.bOnlyColliding;
		});
		// Must come before the first query, which is when the bounds are gathered. It empties them
		// just in the second case; the first does not ask for colliding components and gets its
		// zero size from the multiplier.
		Cast<UPrimitiveComponent>(Patch->GetOwner()->GetRootComponent())->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		for (const FVector& Point : {FVector(0.0f), FVector(130.0f, -70.0f, 5.0f), FVector(-1000.0f, 20.0f, 0.0f)})
		{
			EXPECT_FLOAT_EQ(Patch->GetWaterHeight(Point), Ocean->GetWaveHeightAt(Point, nullptr));
		}
		// A grid of no size still counts one cell per axis, but no point falls inside it, so its
		// nodes stay unsampled even for the query at the actor's own centre.
		EXPECT_EQ(Access::CellCount(*Patch), FIntPoint(1, 1));
		EXPECT_EQ(Access::NumNodesSampled(*Patch), 0);
		Patch->GetOwner()->Destroy();
	}
}

TEST_F(WaterHeightmapComponentTest, HeightsAreLinearOverEachTriangleOfACell)
{
	// Cells of 300 x 325: not square.
	UWaterHeightmapComponent* Patch = SpawnPatch(FVector(100.0f, -200.0f, 0.0f), FVector(900.0f, 650.0f, 100.0f));
	Patch->GetWaterHeight(FVector(0.0f));
	ASSERT_EQ(Access::CellCount(*Patch), FIntPoint(3, 2));
	auto NodeHeight = [&](int32 IX, int32 IY) {
		const FVector2D Node = NodeAt(*Patch, IX, IY);
		return OceanAt(Node.X, Node.Y);
	};
	// Turns a cell and the fractions U and V across it into a world point. The Z of 123 differs
	// from the 0 used for the expected heights, so the comparisons hold only if the height of the
	// query point does not affect the result.
	auto PointIn = [&](int32 I, int32 J, float U, float V) {
		const FVector2D Node = NodeAt(*Patch, I, J);
		return FVector(Node.X + U * Access::CellSize(*Patch).X, Node.Y + V * Access::CellSize(*Patch).Y, 123.0f);
	};
	// The waves make the corners of the cell differ, so a wrong triangle shows.
	ASSERT_GT(FMath::Abs(NodeHeight(1, 0) + NodeHeight(2, 1) - NodeHeight(1, 1) - NodeHeight(2, 0)), 1.0f);

	// Stops one short of the last node on both axes, since points on the maximum edges are off the
	// grid and would be answered by the ocean without touching a cell.
	for (int32 IX = 0; IX <= 2; ++IX)
	{
		for (int32 IY = 0; IY <= 1; ++IY)
		{
			EXPECT_NEAR(Patch->GetWaterHeight(PointIn(IX, IY, 0.0f, 0.0f)), NodeHeight(IX, IY), 2e-3f) << IX << ", " << IY;
		}
	}
	struct FCase
	{
		const TCHAR* Name;
		float U;
		float V;
	};
	// Cell (1, 0): the lower triangle below its diagonal, the upper one above it, linear along edges.
	const FCase Cases[] = {
		{TEXT("lower"), 0.7f, 0.2f},
		{TEXT("upper"), 0.2f, 0.7f},
		{TEXT("bottom edge"), 0.4f, 0.0f},
		{TEXT("left edge"), 0.0f, 0.6f},
		// Below the diagonal but above the 45-degree line from the corner: still the lower triangle.
		{TEXT("between the diagonal and 45 degrees"), 0.95f, 0.9f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const float H00 = NodeHeight(1, 0);
		const float H10 = NodeHeight(2, 0);
		const float H01 = NodeHeight(1, 1);
		const float H11 = NodeHeight(2, 1);
		// Both triangles share H00 and H11 and differ in the third corner. At (0.7, 0.2) the lower
		// one gives 0.3 * H00 + 0.5 * H10 + 0.2 * H11; at (0.2, 0.7) the upper one puts H01 in
		// place of H10. Choosing the wrong one is off by |U - V| times the corner difference
		// asserted above, at least 0.05 at (0.95, 0.9), well over the tolerance.
		const float Expected = Case.U > Case.V ? H00 + Case.U * (H10 - H00) + Case.V * (H11 - H10)
											   : H00 + Case.V * (H01 - H00) + Case.U * (H11 - H01);
		EXPECT_NEAR(Patch->GetWaterHeight(PointIn(1, 0, Case.U, Case.V)), Expected, 2e-3f);
	}
}

TEST_F(WaterHeightmapComponentTest, GridEdgesAndTheDiagonal)
{
	// Square cells of 300.
	UWaterHeightmapComponent* Patch = SpawnPatch(FVector(0.0f), FVector(900.0f, 600.0f, 100.0f));
	// The minimum edge belongs to the grid. Here U = 0 and V = 200 / 300, so the upper triangle of
	// cell (0, 0) is used and its three corners are sampled.
	const FVector OnMinimumEdge(-450.0f, -100.0f, 0.0f);
	Patch->GetWaterHeight(OnMinimumEdge);
	ASSERT_EQ(Access::CellCount(*Patch), FIntPoint(3, 2));
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 3);
	EXPECT_TRUE(Access::IsPlaneSet(*Patch, 0, 0, false));

	// On the maximum edge the point is off the grid: the ocean answers, and no node is sampled.
	Tick(Patch);
	const FVector OnMaximumEdge(450.0f, -100.0f, 0.0f);
	EXPECT_FLOAT_EQ(Patch->GetWaterHeight(OnMaximumEdge), Ocean->GetWaveHeightAt(OnMaximumEdge, nullptr));
	// The three nodes sampled earlier are gone because this query rebuilt the grid after the tick,
	// even though its point lies outside.
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 0);
	const FVector Outside(-2000.0f, 3000.0f, 7.0f);
	EXPECT_FLOAT_EQ(Patch->GetWaterHeight(Outside), Ocean->GetWaveHeightAt(Outside, nullptr));

	// On a diagonal both triangles agree; the upper one is the one used.
	const FVector OnDiagonal(-150.0f + 100.0f, -300.0f + 100.0f, 0.0f);
	// The point is 100 cm in from the corner of cell (1, 0) on both axes, so U = V = 1/3. The
	// lower triangle needs U strictly greater than V, which leaves ties to the upper one.
	Patch->GetWaterHeight(OnDiagonal);
	EXPECT_TRUE(Access::IsPlaneSet(*Patch, 1, 0, false));
	EXPECT_FALSE(Access::IsPlaneSet(*Patch, 1, 0, true));
}

TEST_F(WaterHeightmapComponentTest, NodeHeightsAreCachedUntilTheNextTick)
{
	UWaterHeightmapComponent* Patch = SpawnPatch(FVector(0.0f), FVector(900.0f, 600.0f, 100.0f));
	// Seen from the grid corner (-450, -300), the three points lie at (50, 20), (120, 10) and (10,
	// 200), all in cell (0, 0): the first two below its diagonal, the third above.
	const FVector Lower(-400.0f, -280.0f, 0.0f);
	const FVector AlsoLower(-330.0f, -290.0f, 0.0f);
	const FVector Upper(-440.0f, -100.0f, 0.0f);
	const float First = Patch->GetWaterHeight(Lower);
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 3);

	// The ocean rises, but within the frame the cached nodes answer: no new query.
	Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, 50.0f));
	// An ocean raised by 50 would change the answer if any node were read again, so an equal
	// height shows the cached plane was used.
	EXPECT_FLOAT_EQ(Patch->GetWaterHeight(Lower), First);
	Patch->GetWaterHeight(AlsoLower);
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 3);
	// The other triangle of the cell needs one more node.
	Patch->GetWaterHeight(Upper);
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 4);

	// A tick only marks the grid out of date; the next query rebuilds it around the moved actor.
	Tick(Patch);
	EXPECT_TRUE(Access::IsGridDirty(*Patch));
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 4);
	Patch->GetOwner()->GetRootComponent()->SetWorldLocation(FVector(1000.0f, 0.0f, 0.0f));
	// The grid now starts at X = 550 and this point is left of it, so the ocean answers with its
	// raised level. The rebuild has still happened, which is why the count drops from 4 to 0.
	EXPECT_NEAR(Patch->GetWaterHeight(Lower), Ocean->GetWaveHeightAt(Lower, nullptr), 1e-3f);
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 0);
	ExpectVector2DNear(Access::GridMin(*Patch), FVector2D(550.0f, -300.0f), 1e-3f);
	const FVector MovedCorner(550.0f, -300.0f, 0.0f);
	EXPECT_NEAR(Patch->GetWaterHeight(MovedCorner), Ocean->GetWaveHeightAt(MovedCorner, nullptr), 2e-3f);
	// The corner has U = V = 0, and the triangle it falls in is sampled at all three nodes
	// although only one of them contributes to the height.
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 3);
}

TEST_F(WaterHeightmapComponentTest, TheWorldTicksThePatchAndTheDenseDebugPassFillsTheGrid)
{
	UWaterHeightmapComponent* Patch = SpawnPatch(FVector(0.0f), FVector(900.0f, 600.0f, 100.0f));
	EXPECT_TRUE(Patch->IsActive());
	Patch->GetWaterHeight(FVector(0.0f));
	ASSERT_FALSE(Access::IsGridDirty(*Patch));
	World->Tick(LEVELTICK_All, FrameTime);
	EXPECT_TRUE(Access::IsGridDirty(*Patch));

	Patch->bDrawHeightmap = true;
	World->Tick(LEVELTICK_All, FrameTime);
	// With the heightmap drawn, the tick itself queries the grid after marking it dirty, so it
	// ends up clean. The pass reaches both triangles of every cell, which fills all 4 x 3 nodes.
	EXPECT_FALSE(Access::IsGridDirty(*Patch));
	EXPECT_EQ(Access::NumNodesSampled(*Patch), Access::NumNodes(*Patch));
	for (int32 I = 0; I < 3; ++I)
	{
		for (int32 J = 0; J < 2; ++J)
		{
			EXPECT_TRUE(Access::IsPlaneSet(*Patch, I, J, true) && Access::IsPlaneSet(*Patch, I, J, false)) << I << ", " << J;
		}
	}

	// A grid of no size has no samples to take: the pass ends at once.
	Patch->GridSizeMultiplier = 0.0f;
	World->Tick(LEVELTICK_All, FrameTime);
	EXPECT_EQ(Access::CellCount(*Patch), FIntPoint(1, 1));
	EXPECT_EQ(Access::NumNodesSampled(*Patch), 0);
}

TEST_F(WaterHeightmapComponentTest, TheLastOceanFoundFirstIsKeptAndWithoutOneTheWaterIsFlatAtZero)
{
	// The fixture's Ocean pointer is not cleared by this, so OceanAt must not be used in the rest
	// of this test. Expected heights are plain numbers here instead.
	Ocean->Destroy();
	UWaterHeightmapComponent* Dry = SpawnPatch(FVector(0.0f), FVector(900.0f, 600.0f, 100.0f));
	// The first point is on the grid and the second off it, so both the interpolated path and the
	// direct one are checked without an ocean.
	EXPECT_EQ(Dry->GetWaterHeight(FVector(-100.0f, 50.0f, 10.0f)), 0.0f);
	EXPECT_EQ(Dry->GetWaterHeight(FVector(5000.0f, 0.0f, 10.0f)), 0.0f);
	// An ocean added later is not looked for.
	AOceanManager* Late = SpawnOcean(30.0f, false);
	Tick(Dry);
	EXPECT_EQ(Dry->GetWaterHeight(FVector(5000.0f, 0.0f, 10.0f)), 0.0f);
	EXPECT_EQ(Access::Ocean(*Dry), nullptr);

	AOceanManager* Last = SpawnOcean(70.0f, false);
	UWaterHeightmapComponent* Patch = SpawnPatch(FVector(0.0f), FVector(900.0f, 600.0f, 100.0f));
	EXPECT_FLOAT_EQ(Patch->GetWaterHeight(FVector(-100.0f, 50.0f, 10.0f)), 70.0f);
	EXPECT_FLOAT_EQ(Patch->GetWaterHeight(FVector(5000.0f, 0.0f, 10.0f)), 70.0f);
	// Two oceans are in the world by now, at 30 and 70, and the patch holds the one spawned last.
	EXPECT_EQ(Access::Ocean(*Patch), Last);
	(void)Late;

	// An ocean destroyed later leaves flat water at zero, on and off the grid.
	Last->Destroy();
	// Needed because nodes sampled at 70 are still cached and would go on answering on the grid.
	// The ocean at 30 still exists, so heights of 0 also show that the patch does not switch to
	// another ocean when its own is destroyed.
	Tick(Patch);
	EXPECT_EQ(Patch->GetWaterHeight(FVector(-100.0f, 50.0f, 10.0f)), 0.0f);
	EXPECT_EQ(Patch->GetWaterHeight(FVector(5000.0f, 0.0f, 10.0f)), 0.0f);
}
}
