#pragma once

#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "UObject/WeakObjectPtr.h"

#include "BuoyantMeshComponent.generated.h"

class AOceanManager;
class UPrimitiveComponent;
class UWaterHeightmapComponent;
class UWorld;
struct FBuoyantMeshForce;
struct FBuoyantMeshSubtriangle;
struct FBuoyantMeshTriangle;

// A copy of one collision triangle mesh, in the component's own space: three indices per triangle,
// every index naming one of the vertices.
struct FBuoyantMeshCollision
{
	TArray<FVector> Vertices;
	TArray<int32> Indices;
};

// A mesh vertex on the current tick, in world space.
struct FBuoyantMeshVertex
{
	// World Z minus the water height under the vertex; negative under water.
	float HeightAboveWater = 0.0f;
	FVector Position = FVector(0.0f);
};

// Floats a physics body by the triangles of this component's own collision mesh. Every tick each
// triangle is cut at the waterline, and every part under water pushes the body with the pressure of
// the water above it and with the drag of the flow past it. The body is the attach parent when that
// is a primitive, else this component. Set-up happens on the first tick, so the level can finish
// placing the body, the ocean and the water patch first.
UCLASS(ClassGroup = Physics, config = Engine, meta = (BlueprintSpawnableComponent))
class OCEANPLUGIN_API UBuoyantMeshComponent : public UStaticMeshComponent
{
	GENERATED_BODY()

public:
	UBuoyantMeshComponent();

	// Push the body up and down only: every force loses its horizontal part.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool bVerticalForcesOnly;

	// Take water heights from the actor's water patch when it has one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool bUseWaterPatch;

	// The pressure of the water on the submerged faces.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool bUseStaticForces;

	// The drag of the water flowing past the submerged faces.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool bUseDynamicForces;

	// The ocean; the world's first one is taken at the first tick while this is empty. Without an
	// ocean the water is the plane Z = 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Buoyancy")
	AOceanManager* OceanManager;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawForceArrows;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawWaterline;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawVertices;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawTriangles;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDrawSubtriangles;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	float ForceArrowSize;

	// At the first tick, give the body the mass of the mesh's volume at MeshDensity.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool bOverrideMeshDensity;

	// kg/cm^3 (800 kg/m^3 by default).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float MeshDensity;

	// At the first tick, give the body the mass Mass; wins over bOverrideMeshDensity.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	bool bOverrideMass;

	// kg.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float Mass;

	// kg/cm^3 (1027 kg/m^3 by default): with lengths in cm, masses in kg and forces in kg cm/s^2.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Buoyancy")
	float WaterDensity;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	friend struct FBuoyantMeshComponentTestAccess;

	void InitializeBuoyantMesh();
	AOceanManager* FindOceanManager() const;
	UWaterHeightmapComponent* FindWaterHeightmap() const;
	TArray<FBuoyantMeshCollision> ReadCollisionMeshes() const;
	float ComputeMeshVolume() const;
	void ApplyMassOverrides();

	void ApplyMeshForces();
	void SampleVertices(const FBuoyantMeshCollision& Mesh);
	// The absolute water height under a world point.
	float GetWaterHeight(const FVector& Point);
	float GetHeightAboveWater(const FVector& Point);
	FBuoyantMeshForce ComputeSubtriangleForce(const FBuoyantMeshSubtriangle& Subtriangle, const FBuoyantMeshTriangle& Triangle, UPrimitiveComponent& Body);
	static FVector ComputeDynamicForce(float Density, const FVector& Velocity, const FVector& Normal, float Area);
	void ApplySubtriangleForce(const FBuoyantMeshForce& Force, UPrimitiveComponent& Body) const;

	// The patch found on the owner at the first tick.
	UPROPERTY()
	UWaterHeightmapComponent* WaterHeightmap;

	TWeakObjectPtr<UPrimitiveComponent> UpdatedComponent;
	bool bInitialized;
	UWorld* World;
	float GravityMagnitude;
	TArray<FBuoyantMeshCollision> CollisionMeshes;
	// The vertices of the mesh being worked on this tick; kept to reuse its buffer.
	TArray<FBuoyantMeshVertex> VertexScratch;
};
