#pragma once

#include "BuoyancyVertex.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "ForceTriangle.h"

#include "AdvancedBuoyancyComponent.generated.h"

class AOceanManager;
class UStaticMeshComponent;
class UWorld;

// A mesh triangle: its three corners in the mesh's own space, in index-buffer order.
struct FBuoyancyMeshTriangle
{
	FVector Vertices[3];
};

// Floats a static mesh by the mesh's own triangles. Every tick each triangle is measured against a
// coarse grid of wave heights over the mesh, cut at the waterline into pieces with a horizontal
// edge, and every piece under water pushes the mesh's body with the water's pressure (and, with
// bUseDrag, its drag and suction); a triangle that plunges deeper into the water takes a slam force.
// The mesh is BuoyantMesh, or the static mesh component this one is attached to; its triangles are
// read once, from the render data of the mesh's coarsest level of detail.
UCLASS(ClassGroup = Physics, meta = (BlueprintSpawnableComponent))
class OCEANPLUGIN_API UAdvancedBuoyancyComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAdvancedBuoyancyComponent();

	// Switches the viscous drag, pressure drag and suction forces on.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	bool bUseDrag;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	bool bDebugOn;

	// The ocean whose waves float the mesh; found by GetOcean.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	AOceanManager* TheOcean;

	// kg/m^3; read once, at initialisation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float WaterDensity;

	// The world's gravity along Z, taken at initialisation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float Gravity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float MeshDensity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	UStaticMeshComponent* BuoyantMesh;

	// The mesh's world transform as of the triangle being processed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	FTransform MeshTransform;

	// Grows by the mesh's total triangle area at set-up; scales the slam forces down.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float FalseVolume;

	// Share of the vertical pressure force taken off.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float BuoyancyReductionCoefficient;

	// Share of the vertical pressure force taken off towards the bow (local X +400 cm and beyond).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float BuoyancyPitchReductionCoefficient;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float DensityCorrection;

	// Scales every pressure force.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float DensityCorrectionModifier;

	// The area of this tick's pieces under water.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float SubmergedVolume;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float ImpactCoefficient;

	// Pressure drag: X linear, Y quadratic, Z the exponent of the facing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	FVector DragCoefficient;

	// Suction behind a piece moving away from the water: X linear, Y quadratic, Z the exponent.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	FVector SuctionCoefficient;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float ViscousDragCoefficient;

	// The speed per second at which a slam force is at its full strength.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	float MaxSlamAcceleration;

	// 5 columns (local X) by 4 rows (local Y) of (world X, world Y, water height); entry column * 4 + row.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	TArray<FVector> AdvancedGridHeight;

	// This tick's pieces under water.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	TArray<FForceTriangle> SubmergedTris;

	// Each mesh triangle's area.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	TArray<float> TriSizes;

	// Each mesh triangle's area under water as of the last tick it reached the water.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Advanced Buoyancy")
	TArray<float> TriSubmergedArea;

	virtual void InitializeComponent() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Applies a piece's pressure force at its centre of pressure and, with bUseDrag, its drag at its
	// centroid.
	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	void ApplyForce(FForceTriangle TriForce);

	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	void ApplySlamForce(FVector SlamForce, FVector TriCenter);

	// Draws nothing: debug drawing is not part of this configuration.
	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	void DrawDebugStuff(FForceTriangle TriForce, FColor DebugColor);

	// TheOcean := the last ocean of the world; unchanged when there is none.
	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	void GetOcean();

	// Height of Position above the water (negative under it): from the nearest grid sample, or asked
	// of the ocean with bJustGetHeightAtLocation (and before the grid exists).
	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	float GetOceanDepthFromGrid(FVector Position, bool bJustGetHeightAtLocation);

	// Sets MeshDensity only; the body's mass comes from the engine.
	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	void SetMeshDensity(float NewDensity, float NewWaterDensity);

	// Cuts a triangle under water, H highest and L lowest, at M's height into a lower and an upper
	// piece, records both as submerged and returns them (lower first). A level triangle is not cut:
	// it is recorded and returned whole, pressing at its centroid.
	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	TArray<FForceTriangle> SplitTriangle(FBuoyancyVertex H, FBuoyancyVertex M, FBuoyancyVertex L, FVector InArrow);

	UFUNCTION(BlueprintCallable, Category = "Advanced Buoyancy")
	float TriangleArea(FVector A, FVector B, FVector C);

	UWorld* GetCachedWorld() const { return World; }
	// The water's weight per unit volume, fixed at set-up.
	float GetWaterSpecificWeight() const { return WaterSpecificWeight; }
	const FVector& GetLocalBoundsMin() const { return LocalBoundsMin; }
	const FVector& GetLocalBoundsMax() const { return LocalBoundsMax; }
	const TArray<FBuoyancyMeshTriangle>& GetMeshTriangles() const { return MeshTriangles; }

private:
	// Finds BuoyantMesh when it is missing and reports on screen what is missing; false then.
	bool ResolveBuoyantMesh();
	void ReadMeshTriangles();
	void UpdateBuoyancy();
	void BuildWaterGrid();
	void ProcessMeshTriangle(int32 TriangleIndex);
	// Cuts one piece under water (corners in any order) and returns its area.
	float AddSubmergedPiece(const FBuoyancyVertex& A, const FBuoyancyVertex& B, const FBuoyancyVertex& C, const FVector& Normal);
	// SplitTriangle's work; the pieces go to OutPieces as well when it is given.
	void SplitIntoSubmergedPieces(const FBuoyancyVertex& H, const FBuoyancyVertex& M, const FBuoyancyVertex& L, const FVector& InArrow,
		TArray<FForceTriangle>* OutPieces);
	void RecordSubmergedPiece(FForceTriangle& Piece, const FVector& Center, TArray<FForceTriangle>* OutPieces);
	void ApplyTriangleSlamForce(int32 TriangleIndex, const FVector& Centroid, const FVector& Normal, float SubmergedArea);
	FBuoyancyVertex WaterlinePoint(const FBuoyancyVertex& Wet, const FBuoyancyVertex& Dry);
	float DepthFromOcean(const FVector& Position) const;

	UWorld* World;
	float WaterSpecificWeight;
	FVector LocalBoundsMin;
	FVector LocalBoundsMax;
	TArray<FBuoyancyMeshTriangle> MeshTriangles;
};
