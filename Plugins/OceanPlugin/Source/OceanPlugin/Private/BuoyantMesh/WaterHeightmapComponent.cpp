#include "WaterHeightmapComponent.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "OceanManager.h"

namespace
{
// Keeps the caches at about a million nodes however large the actor or small the cells: the cells
// grow instead.
constexpr int32 MaxCellsPerAxis = 1023;
// The dense debug pass samples at this share of a cell.
constexpr float HeightmapSampleStep = 0.13f;

// Whole cells along an extent, the nearest count to cells of the desired size (halves up), at
// least one. A cell size of zero (an infinite count), sizes that are not numbers and negative
// sizes give one cell.
int32 CellsAlong(float Extent, float DesiredCellSize)
{
	const float Count = Extent * (1.0f / DesiredCellSize);
	if (!FMath::IsFinite(Count) || Count < 1.0f)
	{
		return 1;
	}
	if (!(Count < float(MaxCellsPerAxis)))
	{
		return MaxCellsPerAxis;
	}
	return FMath::Max(1, FMath::RoundToInt(Count));
}

// Enough steps of the debug pass to cross every cell of an axis.
int32 HeightmapSamplesAlong(int32 Cells)
{
	return FMath::CeilToInt(float(Cells) / HeightmapSampleStep) + 1;
}
}

float FWaterHeightPlane::HeightAt(float X, float Y) const
{
	if (D == 0.0f || FMath::IsNaN(D))
	{
		return 0.0f;
	}
	return (A * Y + B * X + C) / D;
}

UWaterHeightmapComponent::UWaterHeightmapComponent()
	: Super(FObjectInitializer::Get())
	, DesiredCellSize(300.0f)
	, bOnlyCollidingComponents(false)
	, GridSizeMultiplier(1.0f)
	, bDrawUsedTriangles(false)
	, bDrawHeightmap(false)
	, OceanManager(nullptr)
	, GridSize(0.0f, 0.0f)
	, GridMin(0.0f, 0.0f)
	, CellCount(0, 0)
	, CellSize(0.0f, 0.0f)
	, bOceanSearched(false)
	, bGridDirty(true)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SetComponentTickEnabled(true);
	// Only active components tick here, and the grid is marked out of date by the tick alone: an
	// inactive patch would answer from its first frame forever.
	bAutoActivate = true;
}

void UWaterHeightmapComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	bGridDirty = true;
	if (bDrawHeightmap)
	{
		DrawHeightmap();
	}
}

float UWaterHeightmapComponent::GetWaterHeight(const FVector& Point)
{
	RefreshGridIfDirty();

	// A cell of no size gives quotients that are not numbers, or infinite: such points are off the grid.
	const float OffsetX = Point.X - GridMin.X;
	const float OffsetY = Point.Y - GridMin.Y;
	const float QX = OffsetX / CellSize.X;
	const float QY = OffsetY / CellSize.Y;
	if (!(QX >= 0.0f && QX < float(CellCount.X) && QY >= 0.0f && QY < float(CellCount.Y)))
	{
		return GetOceanHeight(Point);
	}
	const int32 I = FMath::FloorToInt(QX);
	const int32 J = FMath::FloorToInt(QY);
	// The side of the cell's own diagonal, with the offsets measured in cell sides, so that a cell
	// that is not square is still split between the two triangles that make it up.
	const float U = (OffsetX - float(I) * CellSize.X) / CellSize.X;
	const float V = (OffsetY - float(J) * CellSize.Y) / CellSize.Y;
	const ECellTriangle Triangle = U > V ? ECellTriangle::Lower : ECellTriangle::Upper;
	return GetCellPlane(I, J, Triangle).HeightAt(Point.X, Point.Y);
}

void UWaterHeightmapComponent::RefreshGridIfDirty()
{
	if (bGridDirty)
	{
		RefreshGrid();
		bGridDirty = false;
	}
}

void UWaterHeightmapComponent::RefreshGrid()
{
	if (!bOceanSearched)
	{
		FindLastOceanManager();
		bOceanSearched = true;
	}
	FVector Origin(0.0f);
	FVector Extent(0.0f);
	if (const AActor* Owner = GetOwner())
	{
		Owner->GetActorBounds(bOnlyCollidingComponents, Origin, Extent);
	}
	GridSize = FVector2D(Extent.X * 2.0f * GridSizeMultiplier, Extent.Y * 2.0f * GridSizeMultiplier);
	GridMin = FVector2D(Origin.X - Extent.X, Origin.Y - Extent.Y);
	CellCount = FIntPoint(CellsAlong(GridSize.X, DesiredCellSize), CellsAlong(GridSize.Y, DesiredCellSize));
	CellSize = FVector2D(GridSize.X / float(CellCount.X), GridSize.Y / float(CellCount.Y));
	ResetGrid();
}

void UWaterHeightmapComponent::ResetGrid()
{
	// Reset keeps the buffers, so a grid of the same size as the last allocates nothing.
	NodeHeights.Reset();
	NodeHeights.SetNum((CellCount.X + 1) * (CellCount.Y + 1));
	LowerPlanes.Reset();
	LowerPlanes.SetNum(CellCount.X * CellCount.Y);
	UpperPlanes.Reset();
	UpperPlanes.SetNum(CellCount.X * CellCount.Y);
}

void UWaterHeightmapComponent::FindLastOceanManager()
{
	for (TActorIterator<AOceanManager> It(GetWorld()); It; ++It)
	{
		if (IsValid(*It))
		{
			OceanManager = *It;
		}
	}
}

float UWaterHeightmapComponent::GetOceanHeight(const FVector& Point) const
{
	// A null world: the ocean keeps its own clock.
	return IsValid(OceanManager) ? OceanManager->GetWaveHeightAt(Point, nullptr) : 0.0f;
}

FVector UWaterHeightmapComponent::GetNodePoint(int32 IX, int32 IY)
{
	const float X = float(IX) * CellSize.X + GridMin.X;
	const float Y = float(IY) * CellSize.Y + GridMin.Y;
	TOptional<float>& Height = NodeHeights[IX * (CellCount.Y + 1) + IY];
	if (!Height.IsSet())
	{
		Height.Emplace(GetOceanHeight(FVector(X, Y, 0.0f)));
	}
	return FVector(X, Y, Height.GetValue());
}

const FWaterHeightPlane& UWaterHeightmapComponent::GetCellPlane(int32 I, int32 J, ECellTriangle Triangle)
{
	TArray<TOptional<FWaterHeightPlane>>& Planes = Triangle == ECellTriangle::Lower ? LowerPlanes : UpperPlanes;
	TOptional<FWaterHeightPlane>& Entry = Planes[I * CellCount.Y + J];
	if (!Entry.IsSet())
	{
		const FVector P0 = Triangle == ECellTriangle::Lower ? GetNodePoint(I + 1, J) : GetNodePoint(I, J + 1);
		const FVector P1 = GetNodePoint(I, J);
		const FVector P2 = GetNodePoint(I + 1, J + 1);
		// The plane through the three node points, solved for the height.
		const FVector Normal = (P1 - P0) ^ (P2 - P0);
		FWaterHeightPlane Plane;
		Plane.A = -Normal.Y;
		Plane.B = -Normal.X;
		Plane.C = Normal | P0;
		Plane.D = Normal.Z;
		Entry.Emplace(Plane);
	}
	return Entry.GetValue();
}

void UWaterHeightmapComponent::DrawHeightmap()
{
	RefreshGridIfDirty();
	// Counted steps rather than a running sum: a grid of no size, or one so far out that a step no
	// longer moves the coordinate, still ends.
	const float StepX = CellSize.X * HeightmapSampleStep;
	const float StepY = CellSize.Y * HeightmapSampleStep;
	const float EndX = GridMin.X + GridSize.X;
	const float EndY = GridMin.Y + GridSize.Y;
	const int32 NumX = HeightmapSamplesAlong(CellCount.X);
	const int32 NumY = HeightmapSamplesAlong(CellCount.Y);
	for (int32 SampleX = 0; SampleX < NumX; ++SampleX)
	{
		const float X = GridMin.X + float(SampleX) * StepX;
		if (!(X < EndX))
		{
			break;
		}
		for (int32 SampleY = 0; SampleY < NumY; ++SampleY)
		{
			const float Y = GridMin.Y + float(SampleY) * StepY;
			if (!(Y < EndY))
			{
				break;
			}
			GetWaterHeight(FVector(X, Y, 0.0f));
		}
	}
}
