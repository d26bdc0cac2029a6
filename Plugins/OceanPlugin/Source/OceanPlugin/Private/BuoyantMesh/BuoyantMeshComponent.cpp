/*
 * Pushes a simulating body with water forces computed on the triangles of this component's
 * collision mesh. The first tick chooses the body, finds the water sources, copies the collision
 * triangles and overrides the mass if asked; the copies are kept for later ticks. Each force pass
 * samples the water height at the vertices, cuts the triangles at the waterline and adds a static
 * and a dynamic force at the centre of each submerged piece. VertexScratch links the sampling to
 * the triangles and is valid for one mesh at a time.
 */
#include "BuoyantMeshComponent.h"

#include "BuoyantMesh/BuoyantMeshTriangle.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "OceanManager.h"
#include "Physics/CollisionTriangleMesh.h"
#include "PhysicsEngine/BodySetup.h"
#include "WaterHeightmapComponent.h"

namespace
{
// Forces this small in every component are noise of the cut at the waterline.
constexpr float MinForceComponent = 1e-4f;
// Cutting at the waterline can leave slivers; pieces no larger than this are given no computed
// force.
constexpr float MinSubtriangleArea = 1e-8f;

// Unpacks a flat x, y, z array, so vertex 2 starts at entry 6. A source without vertex data gives
// an empty array.
TArray<FVector> CopyVertices(const FCollisionTriangleMesh& Source)
{
	TArray<FVector> Vertices;
	const float* Coordinates = Source.GetVertices();
	if (!Coordinates)
	{
		return Vertices;
	}
	Vertices.Reserve(Source.GetNumVertices());
	for (int32 Vertex = 0; Vertex < Source.GetNumVertices(); ++Vertex)
	{
		Vertices.Add(FVector(Coordinates[3 * Vertex], Coordinates[3 * Vertex + 1], Coordinates[3 * Vertex + 2]));
	}
	return Vertices;
}

// One entry of a cooked index array, whose entries are 16 or 32 bits wide.
uint32 ReadIndex(const void* Triangles, bool b16BitIndices, int32 Entry)
{
	// Entry counts indices, not bytes; the cast sets the stride.
	return b16BitIndices ? uint32(static_cast<const uint16*>(Triangles)[Entry]) : static_cast<const uint32*>(Triangles)[Entry];
}

TArray<int32> CopyIndices(const FCollisionTriangleMesh& Source, int32 NumVertices)
{
	TArray<int32> Indices;
	const void* Triangles = Source.GetTriangles();
	if (!Triangles)
	{
		return Indices;
	}
	const bool b16BitIndices = (Source.GetFlags() & FCollisionTriangleMesh::SixteenBitIndices) != 0;
	Indices.Reserve(3 * Source.GetNumTriangles());
	for (int32 Triangle = 0; Triangle < Source.GetNumTriangles(); ++Triangle)
	{
		// Kept unsigned for the range test, so a 32-bit value too large for int32 is rejected
		// instead of turning negative.
		const uint32 Corners[3] = {ReadIndex(Triangles, b16BitIndices, 3 * Triangle), ReadIndex(Triangles, b16BitIndices, 3 * Triangle + 1),
			ReadIndex(Triangles, b16BitIndices, 3 * Triangle + 2)};
		// The force pass indexes the vertices without checks: a triangle naming no vertex is dropped.
		if (Corners[0] < uint32(NumVertices) && Corners[1] < uint32(NumVertices) && Corners[2] < uint32(NumVertices))
		{
			Indices.Add(int32(Corners[0]));
			Indices.Add(int32(Corners[1]));
			Indices.Add(int32(Corners[2]));
		}
	}
	return Indices;
}

FBuoyantMeshCollision CopyTriangleMesh(const FCollisionTriangleMesh& Source)
{
	FBuoyantMeshCollision Copy;
	Copy.Vertices = CopyVertices(Source);
	// The vertices have to be copied first, as their count is the bound for accepting indices.
	Copy.Indices = CopyIndices(Source, Copy.Vertices.Num());
	return Copy;
}
}

UBuoyantMeshComponent::UBuoyantMeshComponent()
	: Super(FObjectInitializer::Get())
	, bVerticalForcesOnly(false)
	, bUseWaterPatch(true)
	, bUseStaticForces(true)
	, bUseDynamicForces(true)
	, OceanManager(nullptr)
	, bDrawForceArrows(false)
	, bDrawWaterline(false)
	, bDrawVertices(false)
	, bDrawTriangles(false)
	, bDrawSubtriangles(false)
	, ForceArrowSize(1.0f)
	, bOverrideMeshDensity(false)
	, MeshDensity(0.0008f)
	, bOverrideMass(false)
	, Mass(10000.0f)
	, WaterDensity(0.001027f)
	, WaterHeightmap(nullptr)
	, bInitialized(false)
	, World(nullptr)
	, GravityMagnitude(0.0f)
{
	PrimaryComponentTick.bCanEverTick = true;
	// The forces have to be added before the physics step that integrates them.
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SetComponentTickEnabled(true);
	bAutoActivate = true;
	bWantsInitializeComponent = true;
}

void UBuoyantMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	// Set-up waits for the first tick and runs once, whatever it manages to find.
	if (!bInitialized)
	{
		InitializeBuoyantMesh();
		bInitialized = true;
		const UPrimitiveComponent* Body = UpdatedComponent.Get();
		if (!Body || !Body->IsSimulatingPhysics())
		{
			return;
		}
	}
	ApplyMeshForces();
}

void UBuoyantMeshComponent::InitializeBuoyantMesh()
{
	UPrimitiveComponent* PrimitiveParent = Cast<UPrimitiveComponent>(GetAttachParent());
	// Forces go to the parent if it is a primitive, otherwise to this component. The triangles
	// come from this component's own mesh in both cases.
	UPrimitiveComponent* Body = IsValid(PrimitiveParent) ? PrimitiveParent : this;
	UpdatedComponent = Body;

	if (!OceanManager)
	{
		OceanManager = FindOceanManager();
	}
	WaterHeightmap = FindWaterHeightmap();

	// The body moves after the forces are in, and the patch is marked out of date before the first
	// query of the frame.
	if (Body != this)
	{
		Body->PrimaryComponentTick.AddPrerequisite(this, PrimaryComponentTick);
	}
	if (WaterHeightmap)
	{
		// Makes the patch tick before this component.
		PrimaryComponentTick.AddPrerequisite(WaterHeightmap, WaterHeightmap->PrimaryComponentTick);
	}

	// Must precede ApplyMassOverrides, whose volume is computed from these copies.
	CollisionMeshes = ReadCollisionMeshes();
	World = GetWorld();
	// Stored once as a magnitude; the direction of the static force comes from the triangle
	// normals.
	GravityMagnitude = World ? FMath::Abs(World->GetGravityZ()) : 0.0f;
	ApplyMassOverrides();
}

AOceanManager* UBuoyantMeshComponent::FindOceanManager() const
{
	TActorIterator<AOceanManager> It(GetWorld());
	return It ? *It : nullptr;
}

// Takes the first patch among the owner's components. Null is a valid result: GetWaterHeight then
// asks the ocean manager.
UWaterHeightmapComponent* UBuoyantMeshComponent::FindWaterHeightmap() const
{
	const AActor* Owner = GetOwner();
	if (!Owner)
	{
		return nullptr;
	}
	for (UActorComponent* Component : Owner->GetComponents())
	{
		if (UWaterHeightmapComponent* Patch = Cast<UWaterHeightmapComponent>(Component))
		{
			return Patch;
		}
	}
	return nullptr;
}

TArray<FBuoyantMeshCollision> UBuoyantMeshComponent::ReadCollisionMeshes() const
{
	TArray<FBuoyantMeshCollision> Meshes;
	const UStaticMesh* Mesh = GetStaticMesh();
	const UBodySetup* Setup = Mesh ? Mesh->BodySetup : nullptr;
	if (!Setup)
	{
		return Meshes;
	}
	for (const std::shared_ptr<FCollisionTriangleMesh>& TriMesh : Setup->TriMeshes)
	{
		if (TriMesh)
		{
			Meshes.Add(CopyTriangleMesh(*TriMesh));
		}
	}
	return Meshes;
}

// Sums the signed volumes of tetrahedra spanned by the world origin and each triangle; on a closed
// mesh the parts outside it cancel. For corners at the origin, (6,0,0), (0,6,0) and (0,0,6), three
// faces contain the origin and give 0, and the fourth gives 216 / 6 = 36. The sign depends on the
// winding, hence the absolute value at the end.
float UBuoyantMeshComponent::ComputeMeshVolume() const
{
	// The meshes were read at this same moment of the set-up, so the copies are the meshes.
	const FTransform& ToWorld = GetComponentTransform();
	float Volume = 0.0f;
	for (const FBuoyantMeshCollision& Mesh : CollisionMeshes)
	{
		for (int32 First = 0; First + 2 < Mesh.Indices.Num(); First += 3)
		{
			const FVector P0 = ToWorld.TransformPosition(Mesh.Vertices[Mesh.Indices[First]]);
			const FVector P1 = ToWorld.TransformPosition(Mesh.Vertices[Mesh.Indices[First + 1]]);
			const FVector P2 = ToWorld.TransformPosition(Mesh.Vertices[Mesh.Indices[First + 2]]);
			Volume += (P0 | (P1 ^ P2)) / 6.0f;
		}
	}
	return FMath::Abs(Volume);
}

void UBuoyantMeshComponent::ApplyMassOverrides()
{
	UPrimitiveComponent* Body = UpdatedComponent.Get();
	if (!Body)
	{
		return;
	}
	if (bOverrideMeshDensity)
	{
		// Without a closed mesh there is no volume to weigh: the body keeps the mass it has rather
		// than becoming weightless.
		const float Volume = ComputeMeshVolume();
		if (Volume > 0.0f && FMath::IsFinite(Volume))
		{
			// The volume is in world units with scale included: a cube of side 100 has 1,000,000,
			// which at density 0.0008 gives 800 kg.
			Body->SetMassOverrideInKg(NAME_None, Volume * MeshDensity, true);
		}
	}
	// Applied second, so an explicit mass wins when both overrides are on.
	if (bOverrideMass)
	{
		Body->SetMassOverrideInKg(NAME_None, Mass, true);
	}
}

void UBuoyantMeshComponent::ApplyMeshForces()
{
	UPrimitiveComponent* Body = UpdatedComponent.Get();
	if (!Body)
	{
		return;
	}
	for (const FBuoyantMeshCollision& Mesh : CollisionMeshes)
	{
		// Has to run before the triangles of the same mesh, which index VertexScratch with that
		// mesh's own indices.
		SampleVertices(Mesh);
		const int32 NumTriangles = Mesh.Indices.Num() / 3;
		for (int32 Triangle = 0; Triangle < NumTriangles; ++Triangle)
		{
			const FBuoyantMeshTriangle Sorted = FBuoyantMeshTriangle::Make(VertexScratch[Mesh.Indices[3 * Triangle]],
				VertexScratch[Mesh.Indices[3 * Triangle + 1]], VertexScratch[Mesh.Indices[3 * Triangle + 2]]);
			FBuoyantMeshSubtriangle Subtriangles[FBuoyantMeshTriangle::MaxSubtriangles];
			const int32 NumSubtriangles = Sorted.GetSubmergedSubtriangles(Subtriangles);
			for (int32 Sub = 0; Sub < NumSubtriangles; ++Sub)
			{
				ApplySubtriangleForce(ComputeSubtriangleForce(Subtriangles[Sub], Sorted, *Body), *Body);
			}
		}
	}
}

void UBuoyantMeshComponent::SampleVertices(const FBuoyantMeshCollision& Mesh)
{
	// Shared vertices are sampled once however many triangles use them.
	const FTransform& ToWorld = GetComponentTransform();
	// Entry i must stay the sample of vertex i, so the previous mesh's samples are cleared first.
	VertexScratch.Reset();
	for (const FVector& Local : Mesh.Vertices)
	{
		FBuoyantMeshVertex& Vertex = VertexScratch.AddDefaulted_GetRef();
		Vertex.Position = ToWorld.TransformPosition(Local);
		Vertex.HeightAboveWater = GetHeightAboveWater(Vertex.Position);
	}
}

float UBuoyantMeshComponent::GetWaterHeight(const FVector& Point)
{
	if (!IsValid(OceanManager))
	{
		// Without a manager the water lies flat at Z = 0, even if a patch exists.
		return 0.0f;
	}
	if (bUseWaterPatch && IsValid(WaterHeightmap))
	{
		return WaterHeightmap->GetWaterHeight(Point);
	}
	return OceanManager->GetWaveHeightAt(Point, World);
}

float UBuoyantMeshComponent::GetHeightAboveWater(const FVector& Point)
{
	return Point.Z - GetWaterHeight(Point);
}

FBuoyantMeshForce UBuoyantMeshComponent::ComputeSubtriangleForce(
	const FBuoyantMeshSubtriangle& Subtriangle, const FBuoyantMeshTriangle& Triangle, UPrimitiveComponent& Body)
{
	const FVector Centre = Subtriangle.GetCentre();
	// Sampled afresh: the water is not flat between the vertices.
	const float CentreHeight = GetHeightAboveWater(Centre);
	const float Area = Subtriangle.GetArea();
	// Written as a negated comparison so that a NaN area is turned away as well.
	if (!(FMath::Abs(Area) > MinSubtriangleArea))
	{
		return FBuoyantMeshForce();
	}

	FVector Force(0.0f);
	if (bUseStaticForces)
	{
		// Under water the height is negative: the pressure of the column above pushes against the normal.
		Force += Triangle.Normal * (GravityMagnitude * WaterDensity * CentreHeight * Area);
	}
	if (bUseDynamicForces)
	{
		// Taken at the centre of the piece, so the body's rotation counts too.
		const FVector Velocity = Body.GetPhysicsLinearVelocityAtPoint(Centre);
		Force += ComputeDynamicForce(WaterDensity, Velocity, Triangle.Normal, Area);
	}
	FBuoyantMeshForce Result;
	Result.Force = Force;
	Result.Location = Centre;
	return Result;
}

// Scales the pressure on the face by 2.2 across the flow but only by 2.2 - 1.6 = 0.6 along it. At
// velocity (100,0,0), density 0.001027 and area 1, a face with normal (1,0,0) has a pressure of
// -5.135 in X and gets about -3.08, a drag; the opposite face gets the same. A face parallel to
// the flow gets nothing, and neither does a body at rest, whose flow direction is the zero vector.
FVector UBuoyantMeshComponent::ComputeDynamicForce(float Density, const FVector& Velocity, const FVector& Normal, float Area)
{
	// The flow as the face sees it; every submerged face takes part, whichever way it faces.
	const FVector Flow = (-Velocity).GetSafeNormal();
	const float Speed = FMath::Sqrt(Velocity.SizeSquared());
	const FVector Pressure = Normal * ((Normal | Flow) * Density * Speed * Speed * 0.5f * Area);
	return 2.2f * Pressure - 1.6f * (Pressure | Flow) * Flow;
}

void UBuoyantMeshComponent::ApplySubtriangleForce(const FBuoyantMeshForce& Force, UPrimitiveComponent& Body) const
{
	const FVector Applied = bVerticalForcesOnly ? FVector(0.0f, 0.0f, Force.Force.Z) : Force.Force;
	// One NaN handed to the physics body could spoil its whole state, so the piece is dropped
	// instead.
	if (Applied.ContainsNaN())
	{
		return;
	}
	// Tested after the vertical-only reduction, so a purely sideways force is dropped in that
	// mode.
	if (FMath::Abs(Applied.X) <= MinForceComponent && FMath::Abs(Applied.Y) <= MinForceComponent && FMath::Abs(Applied.Z) <= MinForceComponent)
	{
		return;
	}
	Body.AddForceAtLocation(Applied, Force.Location, NAME_None);
}
