#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "WaveCache.h"
#include "WaveParameter.h"
#include "WaveSetParameters.h"

#include "OceanManager.generated.h"

class ALandscape;
class UTexture2D;
class UWorld;

// The ocean surface of a level: a sum of Gerstner waves that answers where the water is at any point,
// flattened over high ground by an optional landscape heightmap. It is the only source of water height
// for the floating bodies.
UCLASS()
class OCEANPLUGIN_API AOceanManager : public AActor
{
	GENERATED_BODY()

public:
	// One cache entry per wave row of a cluster: entry k serves wave k of every cluster.
	static constexpr int32 WavesPerCluster = 8;

	AOceanManager(const FObjectInitializer& ObjectInitializer);

	// Master switch: when false both queries give the flat base height.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	bool EnableGerstnerWaves;

	// Travel direction before each wave's own rotation; any length, since each wave normalises its own.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	FVector2D GlobalWaveDirection;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	float GlobalWaveSpeed;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	float GlobalWaveAmplitude;

	// Vertical distance (cm) from the base height beyond which GetWaveHeightValue stays flat.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	float DistanceCheck;

	// Each cluster mixes eight waves shaped by its factor set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	TArray<FWaveParameter> WaveClusters;

	// Element i replaces the built-in factor set for cluster i.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ocean Manager")
	TArray<FWaveSetParameters> WaveSetOffsetsOverride;

	// Seconds added to the world's game time, so that clients can line their waves up with a server.
	UPROPERTY(BlueprintReadWrite, Category = "Ocean Manager")
	float NetWorkTimeOffset;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape Modulation")
	bool bEnableLandscapeModulation;

	// Terrain height (cm, relative to the base height) at and below which the waves are full.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape Modulation")
	float ModulationStartHeight;

	// Terrain height (cm, relative to the base height) at which the waves are gone.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape Modulation")
	float ModulationMaxHeight;

	// Shapes the fade between the two heights.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape Modulation")
	float ModulationPower;

	// Places the heightmap in the world by its location and scale.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape Modulation")
	ALandscape* Landscape;

	// Loaded into the heightmap store at begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Landscape Modulation")
	UTexture2D* HeightmapTexture;

	// The heightmap store: the texture's first mip as linear half-precision pixels, row 0 first.
	TArray<FFloat16Color> HeightmapPixels;
	int32 HeightmapWidth;
	int32 HeightmapHeight;

	TArray<FWaveCache> WaveDirectionCache;

	virtual void BeginPlay() override;

	// Horizontal displacement (X, Y) and absolute water height (Z) at a location. World may be null; the
	// ocean's own world then supplies the time.
	UFUNCTION(BlueprintCallable, Category = "Ocean Manager")
	FVector GetWaveHeightValue(const FVector& location, const UWorld* World, bool HeightOnly, bool TwoIterations);

	// Absolute water height at a location, at any vertical distance.
	float GetWaveHeightAt(const FVector& Location, const UWorld* World);

	UFUNCTION(BlueprintCallable, Category = "Landscape Modulation")
	void LoadLandscapeHeightmap(UTexture2D* Tex2D);

	// The stored pixel at texture coordinates wrapped into 0 to 1; opaque black while nothing is loaded.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Landscape Modulation")
	FLinearColor GetHeightmapPixel(float U, float V) const;

	// From 1 (full waves over deep ground) to 0 (no waves over high ground); 1 off the landscape.
	float GetLandscapeModulationFactor(const FVector& Location, float BaseHeight) const;

	// Mean displacement of every wave of every cluster at a location and wave time.
	FVector CalculateGerstnerWaves(const FVector& Location, float WaveTime, bool bHorizontal, bool bVertical);

	// Displacement of one wave; its direction comes from, or is stored in, WaveCache.
	static FVector CalculateGerstnerWave(float Rotation, float Length, float Amplitude, float Steepness,
		const FVector2D& Direction, const FVector& Location, float WaveTime, FWaveCache& WaveCache,
		bool bHorizontal, bool bVertical);

private:
	// Wave time: the world's game time plus the network offset, times the wave speed.
	float GetWaveTime(const UWorld* World) const;
	void ClearHeightmap();
};
