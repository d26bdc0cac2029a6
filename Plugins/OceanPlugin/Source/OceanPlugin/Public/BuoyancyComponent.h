#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"

#include "BuoyancyComponent.generated.h"

class AOceanManager;
class UPhysicsConstraintComponent;
class UPrimitiveComponent;
class USceneComponent;
class UWorld;

// Floats the body its actor moves: test points fixed in the updated component's local space each push
// the body up, damp it and optionally shove it along the waves while they are under the ocean surface.
// The share of submerged points raises the body's own damping. A body that does not simulate physics
// is set onto the surface instead. An optional constraint keeps the body upright (pitch and roll
// held at a target, yaw free).
UCLASS(ClassGroup = Physics, meta = (BlueprintSpawnableComponent))
class OCEANPLUGIN_API UBuoyancyComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UBuoyancyComponent(const FObjectInitializer& ObjectInitializer);

	// The ocean that is sampled; found in the world at initialisation while empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	AOceanManager* OceanManager;

	// Density (kg/m^3) of the body at every test point without an override.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float MeshDensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidDensity;

	// Linear damping added to the body's own when every test point is submerged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidLinearDamping;

	// Angular damping added to the body's own when every test point is submerged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float FluidAngularDamping;

	// Per-axis share of the point velocity that the damping force opposes.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	FVector VelocityDamper;

	// Cap the body's speed while any test point is submerged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool ClampMaxVelocity;

	// The cap (cm/s).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float MaxUnderwaterVelocity;

	// Half the depth over which a test point goes from dry to fully submerged.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float TestPointRadius;

	// In the updated component's local space.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	TArray<FVector> TestPoints;

	// Density per test point, by index; points past its end use MeshDensity.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	TArray<float> PointDensityOverride;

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

	// Push partly submerged points along the ocean's wave direction.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	bool EnableWaveForces;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	float WaveForceMultiplier;

	virtual void InitializeComponent() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The constraint that keeps the body upright, once made.
	UPhysicsConstraintComponent* GetStayUprightConstraint() const { return StayUprightConstraint; }

	// The colour each test point was given on the last simulating tick while DrawDebugPoints was set:
	// what a debug view would draw at the point. Nothing is drawn in this engine configuration.
	const TArray<FLinearColor>& GetDebugPointColors() const { return DebugPointColors; }

	// The test-point model, shared with the other floating-body components.

	// The first ocean in the world's active levels, or null.
	static AOceanManager* FindOceanManager(const UWorld* World);
	// +1, 0 or -1.
	static float GravitySign(float GravityZ);
	// Share of a test point under water, from how far the water has risen above the point's wet line.
	static float SubmergedWeight(float DepthAboveWetLine, float Radius);
	// Opposes the velocity of a point, per axis, in proportion to the body's mass and the point's weight.
	static FVector DampingForce(const FVector& PointVelocity, const FVector& Damper, float Mass, float Weight);
	// The wave push of a point before its direction and strength: largest for a rising point that has
	// only just got wet.
	static float WavePushAmount(float Weight, float VerticalVelocity);
	// The velocity of the primitive's body at a world point; zero when it has no physics state.
	static FVector BodyVelocityAtPoint(const UPrimitiveComponent& Primitive, const FVector& Point);
	static FLinearColor DebugPointColor(bool bSubmerged);
	// Points Constraint at Body, attaches it there and binds Body to the world, holding pitch and roll at
	// DesiredRotation (seen from the body's rotation now) and leaving yaw free.
	static void SetupStayUprightConstraintOn(UPhysicsConstraintComponent& Constraint, UPrimitiveComponent& Body,
		USceneComponent& AttachTo, float Stiffness, float Damping, const FRotator& DesiredRotation);

private:
	void SetupStayUprightConstraint();
	void SnapToSurface();
	// The force of one test point; false when the point is dry.
	bool ComputeTestPointForce(int32 PointIndex, float NumPoints, const FVector& PointLocation, FVector& OutForce) const;
	void ClampUnderwaterVelocity();
	void UpdateDamping(float NumPoints, int32 NumSubmerged);

	UPhysicsConstraintComponent* StayUprightConstraint;
	bool bStayUprightRefreshed;
	// TestPointRadius with the sign of gravity Z, fixed at initialisation: a test point starts to get
	// wet when the water rises above its location plus this.
	float SignedTestPointRadius;
	float BaseLinearDamping;
	float BaseAngularDamping;
	TArray<FLinearColor> DebugPointColors;
};
