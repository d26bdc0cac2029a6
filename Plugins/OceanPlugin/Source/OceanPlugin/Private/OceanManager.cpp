#include "OceanManager.h"

#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Landscape.h"

#include <limits>

namespace
{
	// 2 pi as the single-precision constant the wave phase was tuned with.
	constexpr float TwoPi = 6.2831855f;

	// Heightmap red channel: 0.5 is the landscape's own height, each unit 512 cm of its Z scale.
	constexpr float HeightmapMidLevel = 0.5f;
	constexpr float HeightmapRange = 512.0f;

	// Wraps a texture coordinate into 0 to 1: negative whole numbers land on 1, positive ones on 0. A
	// coordinate that is not finite has no pixel of its own and reads the first one.
	float WrapTextureCoordinate(float Coordinate)
	{
		float Wrapped = Coordinate - FMath::TruncToFloat(Coordinate);
		if (Coordinate < 0.0f)
		{
			Wrapped += 1.0f;
		}
		return FMath::IsFinite(Wrapped) ? Wrapped : 0.0f;
	}

	// Pixel index along one axis; clamped so that no rounding at the ends can leave the store.
	int32 TexelIndex(float Wrapped, int32 Size)
	{
		return FMath::Clamp(FMath::FloorToInt(Wrapped * static_cast<float>(Size - 1)), 0, Size - 1);
	}
}

AOceanManager::AOceanManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, EnableGerstnerWaves(true)
	, GlobalWaveDirection(0.0f, 1.0f)
	, GlobalWaveSpeed(1.0f)
	, GlobalWaveAmplitude(1.0f)
	, DistanceCheck(2000.0f)
	, NetWorkTimeOffset(0.0f)
	, bEnableLandscapeModulation(false)
	, ModulationStartHeight(-2000.0f)
	, ModulationMaxHeight(200.0f)
	, ModulationPower(0.9f)
	, Landscape(nullptr)
	, HeightmapTexture(nullptr)
	, HeightmapWidth(0)
	, HeightmapHeight(0)
{
	PrimaryActorTick.bCanEverTick = true;
	WaveClusters.Add(FWaveParameter());
	WaveDirectionCache.SetNum(WavesPerCluster);
}

void AOceanManager::BeginPlay()
{
	Super::BeginPlay();
	if (HeightmapTexture)
	{
		LoadLandscapeHeightmap(HeightmapTexture);
	}
}

FVector AOceanManager::GetWaveHeightValue(const FVector& location, const UWorld* World, bool HeightOnly, bool TwoIterations)
{
	const float BaseHeight = GetActorLocation().Z;
	if (!EnableGerstnerWaves)
	{
		return FVector(0.0f, 0.0f, BaseHeight);
	}
	if (location.Z - DistanceCheck > BaseHeight || location.Z + DistanceCheck < BaseHeight)
	{
		return FVector(0.0f, 0.0f, BaseHeight);
	}

	const float WaveTime = GetWaveTime(World);
	const float Modulation = GetLandscapeModulationFactor(location, BaseHeight);

	if (TwoIterations)
	{
		// Gerstner waves move the water sideways: the height under a point comes from the water that the
		// first pass finds displaced onto it.
		const FVector Horizontal = CalculateGerstnerWaves(location, WaveTime, true, false);
		const FVector Vertical = CalculateGerstnerWaves(location - Horizontal, WaveTime, false, true);
		return FVector(Horizontal.X * Modulation, Horizontal.Y * Modulation, Vertical.Z * Modulation + BaseHeight);
	}

	const FVector Displacement = CalculateGerstnerWaves(location, WaveTime, !HeightOnly, true);
	return FVector(Modulation * Displacement.X, Modulation * Displacement.Y, BaseHeight + Modulation * Displacement.Z);
}

float AOceanManager::GetWaveHeightAt(const FVector& Location, const UWorld* World)
{
	const float BaseHeight = GetActorLocation().Z;
	if (!EnableGerstnerWaves)
	{
		return BaseHeight;
	}
	const float WaveTime = GetWaveTime(World);
	const float Modulation = GetLandscapeModulationFactor(Location, BaseHeight);
	return CalculateGerstnerWaves(Location, WaveTime, false, true).Z * Modulation + BaseHeight;
}

float AOceanManager::GetWaveTime(const UWorld* World) const
{
	const UWorld* TimeWorld = World ? World : GetWorld();
	// Without any world there is no clock: such a query sees the surface as it stands at time 0.
	const float GameTime = TimeWorld ? TimeWorld->GetTimeSeconds() : 0.0f;
	return (GameTime + NetWorkTimeOffset) * GlobalWaveSpeed;
}

FVector AOceanManager::CalculateGerstnerWaves(const FVector& Location, float WaveTime, bool bHorizontal, bool bVertical)
{
	const int32 NumClusters = WaveClusters.Num();
	if (NumClusters == 0)
	{
		return FVector(0.0f, 0.0f, 0.0f);
	}

	const FWaveSetParameters BuiltInSet;
	FVector Sum(0.0f, 0.0f, 0.0f);
	for (int32 ClusterIndex = 0; ClusterIndex < NumClusters; ++ClusterIndex)
	{
		const FWaveParameter& Cluster = WaveClusters[ClusterIndex];
		const FWaveSetParameters& Set = ClusterIndex < WaveSetOffsetsOverride.Num() ? WaveSetOffsetsOverride[ClusterIndex] : BuiltInSet;
		for (int32 WaveIndex = 0; WaveIndex < WavesPerCluster; ++WaveIndex)
		{
			const FWaveParameter& Row = Set.GetWave(WaveIndex);
			const float Rotation = Row.Rotation + Cluster.Rotation;
			const float Length = Row.Length * Cluster.Length;
			const float Amplitude = (Cluster.Amplitude * GlobalWaveAmplitude) * Row.Amplitude;
			const float Steepness = Row.Steepness * Cluster.Steepness;
			const float Time = (Row.TimeScale * Cluster.TimeScale) * WaveTime;
			Sum += CalculateGerstnerWave(Rotation, Length, Amplitude, Steepness, GlobalWaveDirection, Location, Time,
				WaveDirectionCache[WaveIndex], bHorizontal, bVertical);
		}
	}
	// The mean, not the sum: more clusters mix in more waves without raising the surface.
	return Sum * (1.0f / static_cast<float>(WavesPerCluster * NumClusters));
}

FVector AOceanManager::CalculateGerstnerWave(float Rotation, float Length, float Amplitude, float Steepness,
	const FVector2D& Direction, const FVector& Location, float WaveTime, FWaveCache& WaveCache, bool bHorizontal, bool bVertical)
{
	const float Frequency = 1.0f / Length;
	// A wave without a length (or one so short that its frequency overflows) has no phase to speak of;
	// it contributes nothing rather than spreading NaN through every query.
	if (!FMath::IsFinite(Frequency))
	{
		return FVector(0.0f, 0.0f, 0.0f);
	}

	if (Rotation != WaveCache.LastRotation || Direction.X != WaveCache.LastGlobalDirection.X || Direction.Y != WaveCache.LastGlobalDirection.Y)
	{
		const float Angle = FMath::DegreesToRadians(Rotation * 360.0f);
		float Sin = 0.0f;
		float Cos = 0.0f;
		FMath::SinCos(&Sin, &Cos, Angle);
		const FVector Turned(Direction.X * Cos - Direction.Y * Sin, Direction.X * Sin + Direction.Y * Cos, 0.0f);
		WaveCache.LastRotation = Rotation;
		WaveCache.LastGlobalDirection = Direction;
		WaveCache.Direction = Turned.GetSafeNormal();
	}
	const FVector& WaveDirection = WaveCache.Direction;

	const float Phase = (WaveDirection | Location) * Frequency * TwoPi + WaveTime;
	const float Horizontal = bHorizontal ? Amplitude * Steepness * FMath::Cos(Phase) : 0.0f;
	const float Vertical = bVertical ? Amplitude * FMath::Sin(Phase) : 0.0f;
	return FVector(WaveDirection.X * Horizontal, WaveDirection.Y * Horizontal, Vertical);
}

void AOceanManager::LoadLandscapeHeightmap(UTexture2D* Tex2D)
{
	if (!Tex2D)
	{
		return;
	}

	// Uncompressed B, G, R, A bytes in the first mip, decoded from sRGB on the way into the store.
	Tex2D->SRGB = true;
	Tex2D->CompressionSettings = TC_VectorDisplacementmap;
	Tex2D->UpdateResource();

	ClearHeightmap();
	if (!Tex2D->PlatformData || Tex2D->PlatformData->Mips.Num() == 0)
	{
		return;
	}
	FTexture2DMipMap& Mip = Tex2D->PlatformData->Mips[0];
	const int32 Width = Mip.SizeX;
	const int32 Height = Mip.SizeY;
	if (Width <= 0 || Height <= 0)
	{
		HeightmapWidth = Width;
		HeightmapHeight = Height;
		return;
	}

	// Someone else is writing the pixels: reading now could see them half done.
	if (Mip.BulkData.IsLocked())
	{
		return;
	}
	const int64 NumPixels = static_cast<int64>(Width) * static_cast<int64>(Height);
	const uint8* Bytes = static_cast<const uint8*>(Mip.BulkData.Lock(LOCK_READ_ONLY));
	// A mip that holds fewer bytes than its size claims cannot be read whole; the store then stays
	// empty with no size, so no query ever maps onto it.
	if (Bytes && NumPixels <= std::numeric_limits<int32>::max() && Mip.BulkData.GetBulkDataSize() >= NumPixels * 4)
	{
		HeightmapWidth = Width;
		HeightmapHeight = Height;
		HeightmapPixels.Reserve(static_cast<int32>(NumPixels));
		for (int64 Index = 0; Index < NumPixels; ++Index)
		{
			const uint8* Pixel = Bytes + Index * 4;
			const FColor Color(Pixel[2], Pixel[1], Pixel[0], Pixel[3]);
			HeightmapPixels.Add(FFloat16Color(FLinearColor::FromSRGBColor(Color)));
		}
	}
	Mip.BulkData.Unlock();
}

void AOceanManager::ClearHeightmap()
{
	HeightmapPixels.Empty();
	HeightmapWidth = 0;
	HeightmapHeight = 0;
}

FLinearColor AOceanManager::GetHeightmapPixel(float U, float V) const
{
	if (HeightmapPixels.Num() == 0)
	{
		return FLinearColor(0.0f, 0.0f, 0.0f, 1.0f);
	}
	const int32 Column = TexelIndex(WrapTextureCoordinate(U), HeightmapWidth);
	const int32 Row = TexelIndex(WrapTextureCoordinate(V), HeightmapHeight);
	return HeightmapPixels[Row * HeightmapWidth + Column].GetFloats();
}

float AOceanManager::GetLandscapeModulationFactor(const FVector& Location, float BaseHeight) const
{
	if (!bEnableLandscapeModulation || !IsValid(Landscape))
	{
		return 1.0f;
	}

	const FVector Origin = Landscape->GetActorLocation();
	const FVector Scale = Landscape->GetActorScale3D();
	const float ExtentX = static_cast<float>(HeightmapWidth) * Scale.X;
	const float ExtentY = static_cast<float>(HeightmapHeight) * Scale.Y;
	const bool bInside = Origin.X < Location.X && Location.X < Origin.X + ExtentX && Origin.Y < Location.Y && Location.Y < Origin.Y + ExtentY;
	if (!bInside)
	{
		return 1.0f;
	}

	const float U = (Location.X - (ExtentX * 0.5f + Origin.X)) / ExtentX + 0.5f;
	const float V = (Location.Y - (ExtentY * 0.5f + Origin.Y)) / ExtentY + 0.5f;
	const FLinearColor Pixel = GetHeightmapPixel(U, V);
	const float TerrainHeight = (Pixel.R - HeightmapMidLevel) * HeightmapRange * Scale.Z + Origin.Z;

	const float AboveStart = TerrainHeight - BaseHeight - ModulationStartHeight;
	const float Span = FMath::Abs(ModulationStartHeight - ModulationMaxHeight);
	// With both heights equal the fade is a step; terrain exactly at the start height still counts as
	// deep, as it does for any other span.
	const float Height = Span > 0.0f ? AboveStart / Span : (AboveStart > 0.0f ? 1.0f : 0.0f);
	return FMath::Pow(1.0f - FMath::Clamp(Height, 0.0f, 1.0f), ModulationPower);
}
