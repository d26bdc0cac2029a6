#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "StructBoneOverride.h"

#include "BuoyancyForceComponent.generated.h"

class AOceanManager;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class UWorld;
struct FBodyInstance;

// Floats the primitive it is attached to. In point mode test points in the parent's local space push,
// damp and optionally shove the parent; with ApplyForceToBones on a skeletal-mesh parent, every bone
// body with gravity is a sample point of its own, with its own density and radius. A non-simulating
// parent can be set onto the surface. The component's activity switches all of it.
UCLASS(ClassGroup = Physics, MinimalAPI, meta = (BlueprintSpawnableComponent))
class UBuoyancyForceComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UBuoyancyForceComponent(const FObjectInitializer& ObjectInitializer);

	// The ocean that is sampled; found in the world at initialisation while empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	AOceanManager* OceanManager;

	// Density (kg/m^3) of the parent at every test point without an override, and of every bone
	// without one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float MeshDensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidDensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidLinearDamping;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidAngularDamping;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	FVector VelocityDamper;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool ClampMaxVelocity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float MaxUnderwaterVelocity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float TestPointRadius;

	// In the parent's local space.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	TArray<FVector> TestPoints;

	// Float a skeletal-mesh parent by its bone bodies instead of the test points.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool ApplyForceToBones;

	// Set a parent that does not simulate physics onto the water surface.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool SnapToSurfaceIfNoPhysics;

	// Ask the ocean for the two-pass displacement at every sample.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool TwoGerstnerIterations;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	TArray<float> PointDensityOverride;

	// Per-bone density and radius; for a bone named twice the later entry wins.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	TArray<FStructBoneOverride> BoneOverride;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	bool DrawDebugPoints;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	bool EnableStayUprightConstraint;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	float StayUprightStiffness;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	float StayUprightDamping;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	FRotator StayUprightDesiredRotation;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	bool EnableWaveForces;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	float WaveForceMultiplier;

	// The group the component ticks in; read when its tick is registered.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	TEnumAsByte<ETickingGroup> TickGroup;

	virtual void InitializeComponent() override;
	virtual void RegisterComponentTickFunctions(bool bRegister) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The colour each sample (test point, or bone in the mesh's order) was given on the last
	// simulating tick while DrawDebugPoints was set. Nothing is drawn in this engine configuration.
	const TArray<FLinearColor>& GetDebugPointColors() const { return DebugPointColors; }

private:
	void SetupStayUprightConstraint(UPrimitiveComponent* Parent);
	void SnapToSurface(UPrimitiveComponent* Parent);
	void ApplyPointForces(UPrimitiveComponent* Parent, float GravityZ);
	void ApplyBoneForces(USkeletalMeshComponent* Parent, float GravityZ);
	void ApplyBoneForce(USkeletalMeshComponent* Parent, FName BoneName, FBodyInstance& Body, float GravityZ);
	void UpdateParentDamping(UPrimitiveComponent* Parent, float NumPoints, int32 NumSubmerged);

	UWorld* CachedWorld;
	float BaseLinearDamping;
	float BaseAngularDamping;
	TArray<FLinearColor> DebugPointColors;
};
