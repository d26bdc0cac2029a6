#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Misc/Optional.h"

#include "WaterHeightmapComponent.generated.h"

class AOceanManager;

// The water height over one triangle of a grid cell, as a function of world X and Y:
// (A * Y + B * X + C) / D.
struct FWaterHeightPlane
{
	float A = 0.0f;
	float B = 0.0f;
	float C = 0.0f;
	float D = 0.0f;

	// 0 for a plane that stands on edge (D zero or not a number).
	float HeightAt(float X, float Y) const;
};

// Answers water heights around its actor from a grid over the actor's bounds: the ocean is asked at
// the grid's nodes only, once per node per frame and only for the cells that queries fall in, and
// heights in between are interpolated over the cell's two triangles. Every tick only marks the grid
// out of date; the next query rebuilds it from the actor's bounds at that moment, so it follows the
// actor and the waves. Points off the grid are answered by the ocean itself; without an ocean the
// water is the plane Z = 0.
UCLASS(ClassGroup = Physics, editinlinenew, meta = (BlueprintSpawnableComponent))
class OCEANPLUGIN_API UWaterHeightmapComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UWaterHeightmapComponent();

	// Wanted edge length of a cell (cm); the real one is adjusted so whole cells span the grid.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Water Patch")
	float DesiredCellSize;

	// Only colliding components make up the actor's bounds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Water Patch")
	bool bOnlyCollidingComponents;

	// Scales the grid from the bounds' minimum corner towards +X and +Y.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Water Patch")
	float GridSizeMultiplier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawUsedTriangles;

	// Sample the whole grid densely on every tick, as a debug view of it would.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawHeightmap;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The absolute water height at a world point; rebuilds the grid first when it is out of date.
	float GetWaterHeight(const FVector& Point);

private:
	friend struct FWaterHeightmapComponentTestAccess;

	enum class ECellTriangle : uint8
	{
		// Nodes (i, j), (i + 1, j), (i + 1, j + 1).
		Lower,
		// Nodes (i, j), (i, j + 1), (i + 1, j + 1).
		Upper,
	};

	void RefreshGridIfDirty();
	void RefreshGrid();
	void ResetGrid();
	void FindLastOceanManager();
	float GetOceanHeight(const FVector& Point) const;
	FVector GetNodePoint(int32 IX, int32 IY);
	const FWaterHeightPlane& GetCellPlane(int32 I, int32 J, ECellTriangle Triangle);
	void DrawHeightmap();

	// Found at the first grid rebuild.
	UPROPERTY()
	AOceanManager* OceanManager;

	FVector2D GridSize;
	FVector2D GridMin;
	FIntPoint CellCount;
	FVector2D CellSize;
	// Node (ix, iy) is entry ix * (CellCount.Y + 1) + iy.
	TArray<TOptional<float>> NodeHeights;
	// Cell (i, j) is entry i * CellCount.Y + j.
	TArray<TOptional<FWaterHeightPlane>> LowerPlanes;
	TArray<TOptional<FWaterHeightPlane>> UpperPlanes;
	bool bOceanSearched;
	bool bGridDirty;
};
