/*
 * Floats a static mesh by applying water forces to the wet parts of its triangles. Set-up copies
 * the triangles out of the GPU buffers once. Each tick samples the waves into a small grid, cuts
 * the triangles at the waterline, applying slam forces on the way, and collects the wet pieces in
 * SubmergedTris; pressure and drag are applied from that list afterwards. The grid must be built
 * before the triangles are processed, because their depths are looked up in it. Depth means height
 * above the water, so a negative depth is submerged.
 */
#include "AdvancedBuoyancyComponent.h"

#include "BuoyancyComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshResources.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "OceanManager.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RenderingThread.h"

#include <cstring>
#include <utility>

namespace
{
// Columns run along the mesh's local X and rows along its local Y; samples are stored column by
// column.
constexpr int32 GridColumns = 5;
constexpr int32 GridRows = 4;
constexpr int32 GridSize = GridColumns * GridRows;
// Forces this small (and forces that are not numbers) are not applied.
constexpr float MinForceSize = 1e-8f;
// Pieces smaller than this (cm^2) take no pressure or drag force.
constexpr float MinPieceArea = 0.001f;
// The tangential speed (cm/s) at which the viscous drag has died away.
constexpr float ViscousDragCutoffSpeed = 51.4444f;
constexpr float DragSpeedScale = 0.002f;
// The pitch reduction ramps in over local X from -400 to +400 cm.
constexpr float PitchRampStart = 400.0f;
constexpr float PitchRampLength = 800.0f;
// One over PitchRampLength, so the clamped offset becomes a share from 0 to 1: local X = 0 gives
// 400 * 0.00125 = 0.5. Change the two together.
constexpr float PitchRampScale = 0.00125f;
constexpr float MissingMeshMessageSeconds = 2.0f;

// 0 below 0 and for what is not a number, Max above Max.
float ClampOrZero(float Value, float Max)
{
	return Value > 0.0f ? (Value < Max ? Value : Max) : 0.0f;
}

// Orders three vertices highest first by Key with three compare-exchanges, exchanging only on a
// strictly higher key, so equal keys keep their order.
template <typename KeyType>
void SortHighestFirst(FBuoyancyVertex (&Vertices)[3], KeyType Key)
{
	if (Key(Vertices[1]) > Key(Vertices[0]))
	{
		std::swap(Vertices[0], Vertices[1]);
	}
	if (Key(Vertices[2]) > Key(Vertices[0]))
	{
		std::swap(Vertices[0], Vertices[2]);
	}
	if (Key(Vertices[2]) > Key(Vertices[1]))
	{
		std::swap(Vertices[1], Vertices[2]);
	}
}

// The two sort keys: depth decides which corners are wet, world height decides where a wet piece
// is split.
float DepthOf(const FBuoyancyVertex& Vertex) { return Vertex.Depth; }
float HeightOf(const FBuoyancyVertex& Vertex) { return Vertex.Position.Z; }

// The grid cell along one axis: the nearest of Cells + 1 sample lines, clamped to the grid.
int32 GridCell(float Value, float Min, float Max, int32 Cells)
{
	const float Ratio = (Value - Min) / (Max - Min) * float(Cells);
	if (!FMath::IsFinite(Ratio))
	{
		// A mesh with no extent along this axis divides by zero above; all its points use the
		// first line.
		return 0;
	}
	return int32(FMath::Clamp(FMath::FloorToFloat(Ratio + 0.5f), 0.0f, float(Cells)));
}

void PostMissingMeshMessage(const TCHAR* Text)
{
	if (GEngine)
	{
		GEngine->AddOnScreenDebugMessage(-1, MissingMeshMessageSeconds, FColor::Red, FString(Text));
	}
}

// What the rendering thread copies out of one level of detail's GPU buffers.
struct FMeshBufferCopy
{
	TArray<uint8> Indices;
	TArray<uint8> Positions;
	// The strides stay 0 when a buffer is missing or cannot be locked, which is how
	// ReadMeshTriangles knows that nothing was copied.
	uint32 IndexStride = 0;
	uint32 PositionStride = 0;
};

// Runs where the rendering commands run: the GPU buffers are locked there only.
void CopyMeshBuffers(FRHICommandListImmediate& RHICmdList, const FStaticMeshLODResources& LOD, FMeshBufferCopy& Copy)
{
	FRHIIndexBuffer* IndexBuffer = LOD.IndexBuffer.IndexBufferRHI;
	FRHIVertexBuffer* PositionBuffer = LOD.VertexBuffers.PositionVertexBuffer.VertexBufferRHI;
	if (!IndexBuffer || !PositionBuffer)
	{
		return;
	}
	const void* IndexData = RHICmdList.LockIndexBuffer(IndexBuffer, 0, IndexBuffer->GetSize(), RLM_ReadOnly);
	const void* PositionData = RHICmdList.LockVertexBuffer(PositionBuffer, 0, PositionBuffer->GetSize(), RLM_ReadOnly);
	if (IndexData && PositionData)
	{
		Copy.Indices.SetNumUninitialized(int32(IndexBuffer->GetSize()));
		Copy.Positions.SetNumUninitialized(int32(PositionBuffer->GetSize()));
		std::memcpy(Copy.Indices.GetData(), IndexData, IndexBuffer->GetSize());
		std::memcpy(Copy.Positions.GetData(), PositionData, PositionBuffer->GetSize());
		Copy.IndexStride = IndexBuffer->GetStride();
		Copy.PositionStride = LOD.VertexBuffers.PositionVertexBuffer.GetStride();
	}
	// Each lock is released on its own, since one may have succeeded where the other gave null.
	if (IndexData)
	{
		RHICmdList.UnlockIndexBuffer(IndexBuffer);
	}
	if (PositionData)
	{
		RHICmdList.UnlockVertexBuffer(PositionBuffer);
	}
}

// Any stride other than four bytes is read as 16-bit. Slot is not checked here; the caller keeps
// it within the copied indices.
uint32 ReadIndex(const FMeshBufferCopy& Copy, int32 Slot)
{
	if (Copy.IndexStride == sizeof(uint32))
	{
		uint32 Index = 0;
		std::memcpy(&Index, Copy.Indices.GetData() + SIZE_T(Slot) * sizeof(uint32), sizeof(uint32));
		return Index;
	}
	uint16 Index = 0;
	std::memcpy(&Index, Copy.Indices.GetData() + SIZE_T(Slot) * sizeof(uint16), sizeof(uint16));
	return Index;
}

// False for an index whose position would lie past the copy.
bool ReadPosition(const FMeshBufferCopy& Copy, uint32 Index, FVector& OutPosition)
{
	// Worked out in 64 bits so that a huge index cannot wrap round and pass the check: 400,000,000
	// * 12 no longer fits in 32.
	const uint64 Offset = uint64(Index) * Copy.PositionStride;
	if (Offset + sizeof(FVector) > uint64(Copy.Positions.Num()))
	{
		return false;
	}
	std::memcpy(&OutPosition, Copy.Positions.GetData() + Offset, sizeof(FVector));
	return true;
}
}

UAdvancedBuoyancyComponent::UAdvancedBuoyancyComponent()
	: bUseDrag(false)
	, bDebugOn(false)
	, TheOcean(nullptr)
	, WaterDensity(1025.0f)
	, Gravity(0.0f)
	, MeshDensity(600.0f)
	, BuoyantMesh(nullptr)
	, MeshTransform(FTransform::Identity)
	, FalseVolume(0.0f)
	, BuoyancyReductionCoefficient(0.0f)
	, BuoyancyPitchReductionCoefficient(0.0f)
	, DensityCorrection(1.0f)
	, DensityCorrectionModifier(0.2f)
	, SubmergedVolume(0.0f)
	, ImpactCoefficient(1.0f)
	, DragCoefficient(10.0f, 1.0f, 0.25f)
	, SuctionCoefficient(1.0f, 0.1f, 0.25f)
	, ViscousDragCoefficient(0.005f)
	, MaxSlamAcceleration(30000.0f)
	, World(nullptr)
	, WaterSpecificWeight(0.0f)
	, LocalBoundsMin(0.0f, 0.0f, 0.0f)
	, LocalBoundsMax(0.0f, 0.0f, 0.0f)
{
	PrimaryComponentTick.bCanEverTick = true;
	// The forces have to be on the body before the physics step of the same frame.
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SetComponentTickEnabled(true);
	bAutoActivate = true;
	// Without this flag the engine does not call InitializeComponent, and the set-up would never
	// happen.
	bWantsInitializeComponent = true;
}

void UAdvancedBuoyancyComponent::InitializeComponent()
{
	Super::InitializeComponent();
	World = GetWorld();
	GetOcean();
	const AWorldSettings* Settings = World ? World->GetWorldSettings() : nullptr;
	Gravity = Settings ? Settings->GetGravityZ() : 0.0f;

	if (!ResolveBuoyantMesh())
	{
		// The tick looks for a mesh again but does not repeat the steps below, so they depend on a
		// mesh being there now.
		return;
	}
	BuoyantMesh->GetLocalBounds(LocalBoundsMin, LocalBoundsMax);
	if (BuoyantMesh->LODData.Num() == 0)
	{
		BuoyantMesh->LODData.AddDefaulted();
	}
	ReadMeshTriangles();
	// The factor 1e-6 turns kg per cubic metre into kg per cubic centimetre, and the minus makes
	// the weight positive for downward gravity: -980 and 1025 give about 1.0045. Later edits to
	// Gravity or WaterDensity do not reach it.
	WaterSpecificWeight = -(Gravity * (WaterDensity * 1e-6f));
}

bool UAdvancedBuoyancyComponent::ResolveBuoyantMesh()
{
	// A destroyed mesh counts as none, as it would once the engine clears references to it.
	if (!IsValid(BuoyantMesh))
	{
		// Cast gives null when there is no parent or when it is another kind of component.
		BuoyantMesh = Cast<UStaticMeshComponent>(GetAttachParent());
		if (!IsValid(BuoyantMesh))
		{
			BuoyantMesh = nullptr;
			PostMissingMeshMessage(TEXT("Mesh Missed"));
			return false;
		}
	}
	if (!BuoyantMesh->StaticMesh)
	{
		PostMissingMeshMessage(TEXT("Mesh Mesh Missed"));
		return false;
	}
	return true;
}

void UAdvancedBuoyancyComponent::ReadMeshTriangles()
{
	const FStaticMeshRenderData* RenderData = BuoyantMesh->StaticMesh->RenderData.get();
	if (!RenderData || RenderData->LODResources.Num() == 0)
	{
		// No triangles are stored then, so the tick finds nothing to push on.
		return;
	}
	// The coarsest level: the fewest triangles to process every tick.
	const FStaticMeshLODResources& LOD = RenderData->LODResources.Last();

	// The GPU buffers may only be locked where rendering commands run; the copy is this thread's
	// and is read only once the flush has returned.
	FMeshBufferCopy Copy;
	// Raw pointers are enough for the command, because the flush below waits for it before Copy
	// goes out of scope.
	FMeshBufferCopy* CopyPtr = &Copy;
	const FStaticMeshLODResources* LODPtr = &LOD;
	if (GIsThreadedRendering || (GIsGameThreadIdInitialized && !IsInGameThread()))
	{
		ENQUEUE_RENDER_COMMAND(CopyBuoyantMeshBuffers)([LODPtr, CopyPtr](FRHICommandListImmediate& RHICmdList) {
			CopyMeshBuffers(RHICmdList, *LODPtr, *CopyPtr);
		});
	}
	else
	{
		FRHICommandListImmediate RHICmdList;
		CopyMeshBuffers(RHICmdList, LOD, Copy);
	}
	FlushRenderingCommands();

	if (Copy.IndexStride == 0 || Copy.PositionStride == 0)
	{
		return;
	}
	// Sections lie one after the other from the start of the index buffer; a count past the copied
	// indices is cut to what is there.
	const int32 NumIndices = Copy.Indices.Num() / int32(Copy.IndexStride);
	const int32 NumTriangles = FMath::Min(LOD.GetNumTriangles(), NumIndices / 3);
	for (int32 Triangle = 0; Triangle < NumTriangles; ++Triangle)
	{
		FBuoyancyMeshTriangle Corners;
		bool bInside = true;
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			bInside &= ReadPosition(Copy, ReadIndex(Copy, Triangle * 3 + Corner), Corners.Vertices[Corner]);
		}
		if (!bInside)
		{
			// One bad corner drops the whole triangle, and before anything is added:
			// MeshTriangles, TriSizes and TriSubmergedArea share one index and must grow together.
			continue;
		}
		const float Area = FForceTriangle::TriangleArea(Corners.Vertices[0], Corners.Vertices[1], Corners.Vertices[2]);
		MeshTriangles.Add(Corners);
		// This is the sum of the triangle areas; ApplyTriangleSlamForce divides the newly wet area
		// by it.
		FalseVolume += Area;
		TriSizes.Add(Area);
		TriSubmergedArea.Add(0.0f);
	}
}

void UAdvancedBuoyancyComponent::GetOcean()
{
	const UWorld* SearchWorld = World ? World : GetWorld();
	for (TActorIterator<AOceanManager> It(SearchWorld); It; ++It)
	{
		// With several oceans in the world the last one found is used.
		TheOcean = *It;
	}
}

void UAdvancedBuoyancyComponent::SetMeshDensity(float NewDensity, float NewWaterDensity)
{
	// The water density is fixed at set-up, through the specific weight.
	(void)NewWaterDensity;
	MeshDensity = NewDensity;
}

void UAdvancedBuoyancyComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// A destroyed ocean counts as none, as it would once the engine clears references to it.
	if (!IsValid(TheOcean))
	{
		TheOcean = nullptr;
		GetOcean();
		// An ocean found here is first used on the next tick. BuildWaterGrid relies on this check
		// and uses TheOcean without one of its own.
		return;
	}
	UpdateBuoyancy();
}

void UAdvancedBuoyancyComponent::UpdateBuoyancy()
{
	if (!ResolveBuoyantMesh())
	{
		return;
	}
	BuildWaterGrid();
	// Reset keeps the array's memory, so a steady number of pieces needs no new allocation each
	// tick.
	SubmergedTris.Reset();
	SubmergedVolume = 0.0f;
	// Triangles whose entry was taken away count as having been dry.
	if (TriSubmergedArea.Num() < MeshTriangles.Num())
	{
		TriSubmergedArea.SetNumZeroed(MeshTriangles.Num());
	}
	for (int32 Triangle = 0; Triangle < MeshTriangles.Num(); ++Triangle)
	{
		ProcessMeshTriangle(Triangle);
	}
	for (int32 Piece = 0; Piece < SubmergedTris.Num(); ++Piece)
	{
		ApplyForce(SubmergedTris[Piece]);
	}
}

void UAdvancedBuoyancyComponent::BuildWaterGrid()
{
	AdvancedGridHeight.Reset(GridSize);
	const FTransform& MeshToWorld = BuoyantMesh->GetComponentTransform();
	const FVector Extent = LocalBoundsMax - LocalBoundsMin;
	for (int32 Sample = 0; Sample < GridSize; ++Sample)
	{
		// Sample 6 is column 1, row 2: a quarter of the way along X and two thirds along Y.
		// GetOceanDepthFromGrid must index in the same order.
		const int32 Column = Sample / GridRows;
		const int32 Row = Sample % GridRows;
		// The factors are 1 / (GridColumns - 1) and 1 / (GridRows - 1), so the outer samples lie
		// on the bounds. They have to follow any change to the grid's size.
		const FVector Local(LocalBoundsMin.X + Extent.X * float(Column) * 0.25f, LocalBoundsMin.Y + Extent.Y * float(Row) * 0.33333334f, 0.0f);
		const FVector WorldPoint = MeshToWorld.TransformPosition(Local);
		const float WaterHeight = TheOcean->GetWaveHeightValue(WorldPoint, World, false, true).Z;
		AdvancedGridHeight.Add(FVector(WorldPoint.X, WorldPoint.Y, WaterHeight));
	}
}

void UAdvancedBuoyancyComponent::ProcessMeshTriangle(int32 TriangleIndex)
{
	// The depth lookups go back to mesh space through this member, so it has to be current before
	// the first of them.
	MeshTransform = BuoyantMesh->GetComponentTransform();
	const FBuoyancyMeshTriangle& Triangle = MeshTriangles[TriangleIndex];
	const FVector V1 = MeshTransform.TransformPosition(Triangle.Vertices[0]);
	const FVector V2 = MeshTransform.TransformPosition(Triangle.Vertices[1]);
	const FVector V3 = MeshTransform.TransformPosition(Triangle.Vertices[2]);

	FBuoyancyVertex Sorted[3] = {FBuoyancyVertex(V1, GetOceanDepthFromGrid(V1, false)), FBuoyancyVertex(V2, GetOceanDepthFromGrid(V2, false)),
		FBuoyancyVertex(V3, GetOceanDepthFromGrid(V3, false))};
	SortHighestFirst(Sorted, DepthOf);
	const FBuoyancyVertex& H = Sorted[0];
	const FBuoyancyVertex& M = Sorted[1];
	const FBuoyancyVertex& L = Sorted[2];

	// Taken from the corners in mesh order, since sorting loses the winding. Corners at the
	// origin, (1,0,0) and (0,1,0) give a normal pointing down.
	FVector Normal = (V3 - V1) ^ (V2 - V1);
	if (Normal.SizeSquared() > MinForceSize)
	{
		Normal = Normal.GetSafeNormal();
	}

	float SubmergedArea = 0.0f;
	if (L.Depth > 0.0f)
	{
		return;
	}
	if (L.Depth < 0.0f && M.Depth > 0.0f)
	{
		// One corner is wet, so the wet part is a smaller triangle at L. Depths of 30, 10 and -10
		// cut L-M at 0.5 and L-H at 0.25 of the way up from L.
		SubmergedArea += AddSubmergedPiece(WaterlinePoint(L, M), WaterlinePoint(L, H), L, Normal);
	}
	else if (M.Depth < 0.0f && H.Depth > 0.0f)
	{
		// Two corners are wet, which leaves a four-sided wet part; it is cut in two along the line
		// from Q to M.
		const FBuoyancyVertex Q = WaterlinePoint(L, H);
		SubmergedArea += AddSubmergedPiece(Q, WaterlinePoint(M, H), M, Normal);
		SubmergedArea += AddSubmergedPiece(Q, M, L, Normal);
	}
	else if (H.Depth < 0.0f)
	{
		SubmergedArea += AddSubmergedPiece(H, M, L, Normal);
	}
	else
	{
		// A vertex exactly on the water with nothing under it: touching, not wet.
		return;
	}
	ApplyTriangleSlamForce(TriangleIndex, (V1 + V2 + V3) / 3.0f, Normal, SubmergedArea);
}

FBuoyancyVertex UAdvancedBuoyancyComponent::WaterlinePoint(const FBuoyancyVertex& Wet, const FBuoyancyVertex& Dry)
{
	// Needs Wet.Depth below 0 and Dry.Depth above it, which keeps the divisor positive and the
	// result between 0 and 1.
	const float Along = -Wet.Depth / (Dry.Depth - Wet.Depth);
	const FVector Position = Wet.Position + (Dry.Position - Wet.Position) * Along;
	// The depth is looked up again and need not be exactly 0, since the new point may fall in a
	// grid cell with another water level.
	return FBuoyancyVertex(Position, GetOceanDepthFromGrid(Position, false));
}

float UAdvancedBuoyancyComponent::AddSubmergedPiece(const FBuoyancyVertex& A, const FBuoyancyVertex& B, const FBuoyancyVertex& C, const FVector& Normal)
{
	FBuoyancyVertex Sorted[3] = {A, B, C};
	// Splitting needs the highest corner first. Reordering is harmless because the normal is
	// passed along separately.
	SortHighestFirst(Sorted, HeightOf);
	SplitIntoSubmergedPieces(Sorted[0], Sorted[1], Sorted[2], Normal, nullptr);
	return FForceTriangle::TriangleArea(Sorted[0].Position, Sorted[1].Position, Sorted[2].Position);
}

void UAdvancedBuoyancyComponent::ApplyTriangleSlamForce(int32 TriangleIndex, const FVector& Centroid, const FVector& Normal, float SubmergedArea)
{
	const float Mass = BuoyantMesh->GetMass();
	const float Impact = Mass * 0.5f * ImpactCoefficient;
	const float PreviousArea = TriSubmergedArea[TriangleIndex];
	// Stored before the early return below, so the next tick compares with this area in either
	// case.
	TriSubmergedArea[TriangleIndex] = SubmergedArea;
	// Only a triangle plunging deeper slams. A FalseVolume edited down to nothing would make the slam
	// unbounded, so there is none then.
	const float GainedArea = FMath::Max(SubmergedArea - PreviousArea, 0.0f);
	if (!(FalseVolume > 0.0f))
	{
		return;
	}
	const FVector Velocity = UBuoyancyComponent::BodyVelocityAtPoint(*BuoyantMesh, Centroid);
	const float Speed = Velocity.Size();
	// Speed over frame time is the acceleration of stopping within one frame: 250 cm/s at 1/60 s
	// is 15000, half the default maximum. A zero frame time gives the full share, or 0 if the body
	// is also at rest.
	const float SpeedShare = ClampOrZero(Speed / UGameplayStatics::GetWorldDeltaSeconds(World) / MaxSlamAcceleration, 1.0f);
	// Zero unless the body moves towards the side the normal points to.
	const float Facing = ClampOrZero(Velocity.GetSafeNormal() | Normal, 1.0f);
	// With mass 100, Impact 50, a tenth of the area newly wet, a speed share of 0.5 and full
	// facing, this is 100 * 50 * 0.1 * 0.25 = 125.
	const FVector SlamForce = -Normal * (Mass * Impact * GainedArea / FalseVolume * (SpeedShare * SpeedShare) * Facing);
	if (SlamForce.Size() > MinForceSize)
	{
		BuoyantMesh->AddForceAtLocation(SlamForce, Centroid);
	}
}

// TriForce is a copy, so UpdateForce leaves the entry in SubmergedTris as it was recorded.
void UAdvancedBuoyancyComponent::ApplyForce(FForceTriangle TriForce)
{
	if (!BuoyantMesh || TriForce.Area < MinPieceArea)
	{
		return;
	}
	const float LocalX = BuoyantMesh->GetComponentTransform().InverseTransformPosition(TriForce.Center).X;
	// With a coefficient of 0.5, a piece at local X = 0 keeps 1 - 0.5 * 0.5 = 0.75 of its lift;
	// from X = 400 on it keeps 0.5.
	const float PitchFactor = 1.0f - BuoyancyPitchReductionCoefficient * ClampOrZero(LocalX + PitchRampStart, PitchRampLength) * PitchRampScale;
	TriForce.UpdateForce();
	const float Weight = DensityCorrectionModifier * WaterSpecificWeight;
	const FVector& Force = TriForce.Force;
	// Both reductions act on the vertical part only; the sideways pressure stays whole.
	const FVector Hydrostatic(
		Weight * Force.X, Weight * Force.Y, Weight * (Force.Z * (1.0f - BuoyancyReductionCoefficient) * PitchFactor));
	if (Hydrostatic.Size() > MinForceSize)
	{
		BuoyantMesh->AddForceAtLocation(Hydrostatic, TriForce.ForcePoint);
	}
	if (!bUseDrag)
	{
		return;
	}

	const FVector& Arrow = TriForce.Arrow;
	const FVector Velocity = UBuoyancyComponent::BodyVelocityAtPoint(*BuoyantMesh, TriForce.Center);
	// Removing the part along Arrow leaves the sliding motion, provided Arrow has unit length.
	const FVector Tangential = Velocity - Arrow * (Velocity | Arrow);
	// The drag grows with sliding speed up to half the cutoff, about 25.7 cm/s, then fades and is
	// gone at the cutoff.
	FVector Drag = -Tangential * (FMath::Max(ViscousDragCutoffSpeed - Tangential.Size(), 0.0f) * ViscousDragCoefficient * TriForce.Area);
	const float Speed = Velocity.Size();
	// At so low a speed there is no usable direction for Facing.
	if (Speed <= MinForceSize)
	{
		return;
	}
	const float Facing = Velocity.GetSafeNormal() | Arrow;
	const float Flow = DragSpeedScale * Speed;
	if (Facing >= 0.0f)
	{
		// At 500 cm/s Flow is 1, so the default coefficients give 10 + 1 = 11; a Facing of 0.0625
		// to the power 0.25 halves that to 5.5 per unit of area.
		Drag -= Arrow * (TriForce.Area * FMath::Pow(Facing, DragCoefficient.Z) * (DragCoefficient.X * Flow + DragCoefficient.Y * Flow * Flow));
	}
	else
	{
		// The face moves away from the water, so the force points along Arrow and still opposes
		// the motion. Facing is negated because a fractional power of a negative number is not a
		// number.
		Drag += Arrow * (TriForce.Area * FMath::Pow(-Facing, SuctionCoefficient.Z) * (SuctionCoefficient.X * Flow + SuctionCoefficient.Y * Flow * Flow));
	}
	if (Drag.Size() > MinForceSize)
	{
		BuoyantMesh->AddForceAtLocation(Drag, TriForce.Center);
	}
}

// Applies the force as given, without the scaling and the minimum size of ApplyTriangleSlamForce.
void UAdvancedBuoyancyComponent::ApplySlamForce(FVector SlamForce, FVector TriCenter)
{
	if (BuoyantMesh)
	{
		BuoyantMesh->AddForceAtLocation(SlamForce, TriCenter);
	}
}

void UAdvancedBuoyancyComponent::DrawDebugStuff(FForceTriangle TriForce, FColor DebugColor)
{
	(void)TriForce;
	(void)DebugColor;
}

float UAdvancedBuoyancyComponent::GetOceanDepthFromGrid(FVector Position, bool bJustGetHeightAtLocation)
{
	// Until a tick has built the grid there is nothing to look up; the ocean answers instead.
	if (bJustGetHeightAtLocation || AdvancedGridHeight.Num() < GridSize)
	{
		return DepthFromOcean(Position);
	}
	// Looking up in mesh space lets the grid turn and move with the mesh. The nearest sample is
	// used without blending, so the water level steps from cell to cell.
	const FVector Local = MeshTransform.InverseTransformPosition(Position);
	const int32 Column = GridCell(Local.X, LocalBoundsMin.X, LocalBoundsMax.X, GridColumns - 1);
	const int32 Row = GridCell(Local.Y, LocalBoundsMin.Y, LocalBoundsMax.Y, GridRows - 1);
	return Position.Z - AdvancedGridHeight[Column * GridRows + Row].Z;
}

float UAdvancedBuoyancyComponent::DepthFromOcean(const FVector& Position) const
{
	// Without an ocean the water lies at Z = 0.
	if (!IsValid(TheOcean))
	{
		return Position.Z;
	}
	// This asks for a single pass where the grid asks for two, so the two answers may differ for
	// the same point.
	return Position.Z - TheOcean->GetWaveHeightValue(Position, World, false, false).Z;
}

TArray<FForceTriangle> UAdvancedBuoyancyComponent::SplitTriangle(FBuoyancyVertex H, FBuoyancyVertex M, FBuoyancyVertex L, FVector InArrow)
{
	TArray<FForceTriangle> Pieces;
	// The pieces also go into SubmergedTris and SubmergedVolume, as they do in a tick; the next
	// UpdateBuoyancy clears both.
	SplitIntoSubmergedPieces(H, M, L, InArrow, &Pieces);
	return Pieces;
}

void UAdvancedBuoyancyComponent::SplitIntoSubmergedPieces(
	const FBuoyancyVertex& H, const FBuoyancyVertex& M, const FBuoyancyVertex& L, const FVector& InArrow, TArray<FForceTriangle>* OutPieces)
{
	// The corners must come highest first. Heights of 10, 4 and 0 give 0.6, which puts P on the
	// edge H-L at M's height, so that the cut P-M is level.
	const float Along = (H.Position.Z - M.Position.Z) / (H.Position.Z - L.Position.Z);
	if (!FMath::IsFinite(Along))
	{
		// A level triangle has no height to cut at: it presses as a whole, at its centroid.
		FForceTriangle Whole(H, M, L, InArrow, false);
		const FVector Center = (H.Position + M.Position + L.Position) * 0.33333334f;
		// Set by hand, because a level piece has no height from which to work out a pressure
		// point.
		Whole.ForcePoint = Center;
		RecordSubmergedPiece(Whole, Center, OutPieces);
		return;
	}
	const FVector CutPosition = H.Position + (L.Position - H.Position) * Along;
	const FBuoyancyVertex P(CutPosition, GetOceanDepthFromGrid(CutPosition, false));

	FForceTriangle Lower(L, P, M, InArrow, true);
	RecordSubmergedPiece(Lower, (P.Position + L.Position + M.Position) * 0.33333334f, OutPieces);
	// When M is as high as H, P falls on H and this piece has no area; ApplyForce skips it by its
	// minimum area.
	FForceTriangle Upper(H, P, M, InArrow, false);
	RecordSubmergedPiece(Upper, (P.Position + H.Position + M.Position) * 0.33333334f, OutPieces);
}

void UAdvancedBuoyancyComponent::RecordSubmergedPiece(FForceTriangle& Piece, const FVector& Center, TArray<FForceTriangle>* OutPieces)
{
	Piece.Center = Center;
	Piece.CenterDepth = GetOceanDepthFromGrid(Center, false);
	Piece.bSubmerged = true;
	SubmergedTris.Add(Piece);
	// This adds up areas, so SubmergedVolume holds the wet surface in square centimetres.
	SubmergedVolume += Piece.Area;
	if (OutPieces)
	{
		OutPieces->Add(Piece);
	}
}

float UAdvancedBuoyancyComponent::TriangleArea(FVector A, FVector B, FVector C)
{
	return FForceTriangle::TriangleArea(A, B, C);
}
