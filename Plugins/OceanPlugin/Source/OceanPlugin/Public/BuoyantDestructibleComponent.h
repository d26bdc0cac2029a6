#pragma once

#include "CoreMinimal.h"
#include "DestructibleComponent.h"

#include "BuoyantDestructibleComponent.generated.h"

class AOceanManager;
class FPhysicsBody;

// A destructible mesh whose pieces float: every current chunk is sampled at its own centre of mass,
// pushed up, damped and optionally shoved along the waves while it is under the ocean surface, and
// given the fluid's damping and the chunk sleep settings directly on its rigid body. The chunk list is
// read afresh every tick, so the fragments of a fracture float from the next tick on.
UCLASS(ClassGroup = Physics, config = Engine, meta = (BlueprintSpawnableComponent))
class OCEANPLUGIN_API UBuoyantDestructibleComponent : public UDestructibleComponent
{
	GENERATED_BODY()

public:
	UBuoyantDestructibleComponent(const FObjectInitializer& ObjectInitializer);

	// The ocean that is sampled; found in the world at initialisation while empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	AOceanManager* OceanManager;

	// Density (kg/m^3) of every chunk.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float ChunkDensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidDensity;

	// Linear damping added to a submerged chunk's, however shallow it lies.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidLinearDamping;

	// Angular damping added to a submerged chunk's, however shallow it lies.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidAngularDamping;

	// Per-axis share of the chunk velocity that the damping force opposes.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	FVector VelocityDamper;

	// Cap the speed of submerged chunks.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool ClampMaxVelocity;

	// The cap (cm/s).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float MaxUnderwaterVelocity;

	// Half the depth over which a chunk goes from dry to fully submerged; one radius for every chunk.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float TestPointRadius;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	bool DrawDebugPoints;

	// Push partly submerged chunks along the ocean's wave direction.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	bool EnableWaveForces;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	float WaveForceMultiplier;

	// Given to every chunk body on every tick.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float ChunkSleepThreshold;

	// Given to every chunk body on every tick.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float ChunkStabilizationThreshold;

	virtual void InitializeComponent() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The colour each chunk with a body was given on the last tick while DrawDebugPoints was set, in
	// chunk-list order: what a debug view would draw at its centre of mass. Nothing is drawn in this
	// engine configuration.
	const TArray<FLinearColor>& GetDebugPointColors() const { return DebugPointColors; }

private:
	// Buoyancy, damping and wave push of one chunk, applied at its centre of mass; false when it is dry.
	bool ApplyChunkForce(FPhysicsBody& Chunk, float GravityZ) const;
	void UpdateChunkSettings(FPhysicsBody& Chunk, bool bSubmerged) const;
	void ClampChunkVelocity(FPhysicsBody& Chunk) const;

	// TestPointRadius with the sign of gravity Z, renewed every tick: a chunk starts to get wet when
	// the water rises above its centre of mass plus this.
	float SignedTestPointRadius;
	float BaseLinearDamping;
	float BaseAngularDamping;
	TArray<FLinearColor> DebugPointColors;
};
