/*
 * Checks the forces a buoyant triangle mesh puts on a physics body, against results worked out
 * here from clipped triangles, hydrostatic pressure and a drag formula. The fixture makes a world
 * with a flat ocean; MakeMesh and SpawnFloater build a floater from given triangles, and Tick runs
 * the component alone so that the added force can be read from the body. The component sets itself
 * up on its first tick, so what a test wants picked up has to be in place before that. A
 * friend-like access struct reads and alters this set-up state. The final test runs whole world
 * frames until hulls come to rest.
 */
#include "BuoyantMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/BasicShapes.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "OceanManager.h"
#include "Physics/CollisionTriangleMesh.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/BodySetup.h"
#include "WaterHeightmapComponent.h"

#include <gtest/gtest.h>

#include <functional>

// Reaches the component's set-up state.
struct FBuoyantMeshComponentTestAccess
{
	// Reads as null once the body's component has been destroyed, which a test below depends on.
	static UPrimitiveComponent* UpdatedComponent(const UBuoyantMeshComponent& Mesh) { return Mesh.UpdatedComponent.Get(); }
	// Returns the pointer by reference, so a test can plant another patch in it before the first
	// tick.
	static UWaterHeightmapComponent*& WaterHeightmap(UBuoyantMeshComponent& Mesh) { return Mesh.WaterHeightmap; }
	// Returns the component's own array, so a test can add an index to it as well as read it.
	static TArray<FBuoyantMeshCollision>& CollisionMeshes(UBuoyantMeshComponent& Mesh) { return Mesh.CollisionMeshes; }
	static bool IsInitialized(const UBuoyantMeshComponent& Mesh) { return Mesh.bInitialized; }
	static float GravityMagnitude(const UBuoyantMeshComponent& Mesh) { return Mesh.GravityMagnitude; }
};

namespace
{
using Access = FBuoyantMeshComponentTestAccess;
constexpr float Gravity = 980.0f;
// In kg/cm^3, to match lengths in cm: 1027 kg/m^3. Forces therefore come out in kg cm/s^2.
constexpr float WaterDensity = 0.001027f;
constexpr float BodyMass = 100.0f;
constexpr float FrameTime = 1.0f / 60.0f;
// Far from 0, so code that took the water to be at Z = 0 while an ocean exists would find these
// floaters dry.
constexpr float WaterLevel = 1000.0f;

void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// The push of still water at height Water on a world-space triangle, worked out by clipping it at
// the water plane: the pressure at the wet polygon's centroid times its area, against the normal of
// the triangle's winding. (Pressure grows linearly with depth, so this is exact.)
FVector StillWaterForce(const FVector& T0, const FVector& T1, const FVector& T2, float Water, float GravityZ = Gravity)
{
	// GravityZ is a positive magnitude here, unlike the signed value in the world settings. The
	// loop below walks the three edges and collects the wet polygon: no corners when dry, three
	// with one wet vertex, four with two or an extra point at the surface.
	const FVector Corners[3] = {T0, T1, T2};
	TArray<FVector> Wet;
	for (int32 K = 0; K < 3; ++K)
	{
		const FVector& P = Corners[K];
		const FVector& Q = Corners[(K + 1) % 3];
		// Strictly below: a vertex exactly at the surface is dry.
		const bool bPWet = P.Z < Water;
		if (bPWet)
		{
			Wet.Add(P);
		}
		if (bPWet != (Q.Z < Water))
		{
			// The ends lie on different sides of the surface, so Q.Z - P.Z cannot be 0. From 20 cm
			// under to 30 cm above, the crossing is at 20 / 50 = 0.4 of the edge. A dry end
			// exactly at the surface gives that vertex itself, perhaps twice, which only adds a
			// triangle without area.
			Wet.Add(P + (Q - P) * ((Water - P.Z) / (Q.Z - P.Z)));
		}
	}
	float Area = 0.0f;
	FVector Moment(0.0f);
	// Splits the polygon into a fan of triangles round its first corner. Each adds its area, half
	// the length of the cross product (^), and its centroid weighted by that area.
	for (int32 K = 1; K + 1 < Wet.Num(); ++K)
	{
		const float Part = 0.5f * ((Wet[K] - Wet[0]) ^ (Wet[K + 1] - Wet[0])).Size();
		Area += Part;
		Moment += (Wet[0] + Wet[K] + Wet[K + 1]) * (Part / 3.0f);
	}
	// Covers the dry triangle and the degenerate one, and keeps the division below from dividing
	// by 0.
	if (Area <= 0.0f)
	{
		return FVector(0.0f);
	}
	const float CentroidDepth = Water - Moment.Z / Area;
	const FVector Normal = ((T1 - T0) ^ (T2 - T0)).GetSafeNormal();
	// The minus sign turns the push against the normal. A horizontal face of 1800 cm^2 wound to
	// face down, 30 cm deep, gets 980 x 0.001027 x 30 x 1800, about 54349, upwards.
	return Normal * (-GravityZ * WaterDensity * CentroidDepth * Area);
}

// A closed box of Extent (half sizes) round the origin, each face cut into squares of about Step
// and wound counter-clockwise seen from outside: fine enough that the pressure on each triangle
// acts close to where it would on the real face.
void AddTessellatedBox(const FVector& Extent, float Step, TArray<FVector>& OutVertices, TArray<uint32>& OutIndices)
{
	// Each face: a corner and two edges whose cross product points outwards.
	struct FFace
	{
		FVector Corner;
		FVector EdgeU;
		FVector EdgeV;
	};
	const FVector E = Extent;
	// U cross V points outwards on each face, so the order of the two edges matters: swapping them
	// would turn the face inside out and make the water pull on it.
	const FFace Faces[6] = {
		{FVector(-E.X, -E.Y, -E.Z), FVector(0.0f, 2.0f * E.Y, 0.0f), FVector(2.0f * E.X, 0.0f, 0.0f)}, // bottom
		{FVector(-E.X, -E.Y, E.Z), FVector(2.0f * E.X, 0.0f, 0.0f), FVector(0.0f, 2.0f * E.Y, 0.0f)}, // top
		{FVector(-E.X, -E.Y, -E.Z), FVector(2.0f * E.X, 0.0f, 0.0f), FVector(0.0f, 0.0f, 2.0f * E.Z)}, // -Y
		{FVector(-E.X, E.Y, -E.Z), FVector(0.0f, 0.0f, 2.0f * E.Z), FVector(2.0f * E.X, 0.0f, 0.0f)}, // +Y
		{FVector(-E.X, -E.Y, -E.Z), FVector(0.0f, 0.0f, 2.0f * E.Z), FVector(0.0f, 2.0f * E.Y, 0.0f)}, // -X
		{FVector(E.X, -E.Y, -E.Z), FVector(0.0f, 2.0f * E.Y, 0.0f), FVector(0.0f, 0.0f, 2.0f * E.Z)}, // +X
	};
	for (const FFace& Face : Faces)
	{
		// At least one square per edge, which also keeps the divisions by NU and NV valid for an
		// edge much shorter than Step. A 300 cm edge at a step of 20 gives 15 squares.
		const int32 NU = FMath::Max(1, FMath::RoundToInt(Face.EdgeU.Size() / Step));
		const int32 NV = FMath::Max(1, FMath::RoundToInt(Face.EdgeV.Size() / Step));
		// Each face adds its own vertices and shares none with its neighbours, so its indices
		// start from here.
		const uint32 First = uint32(OutVertices.Num());
		for (int32 U = 0; U <= NU; ++U)
		{
			for (int32 V = 0; V <= NV; ++V)
			{
				OutVertices.Add(Face.Corner + Face.EdgeU * (float(U) / float(NU)) + Face.EdgeV * (float(V) / float(NV)));
			}
		}
		// V runs fastest, with NV + 1 vertices to a row: for NV = 8, At(1, 2) is First + 11.
		auto At = [&](int32 U, int32 V) { return First + uint32(U * (NV + 1) + V); };
		for (int32 U = 0; U < NU; ++U)
		{
			for (int32 V = 0; V < NV; ++V)
			{
				// Two triangles per square with a common diagonal, both wound from U towards V so
				// that they face the way the face does.
				for (const uint32 Index : {At(U, V), At(U + 1, V), At(U + 1, V + 1), At(U, V), At(U + 1, V + 1), At(U, V + 1)})
				{
					OutIndices.Add(Index);
				}
			}
		}
	}
}

// How a test floater is placed and set up before it joins the world.
struct FSpawnOptions
{
	// The origin sits at the water by default, so a local Z in a test's triangle is its height
	// above the surface: -30 means 30 cm deep.
	FTransform Transform = FTransform(FVector(0.0f, 0.0f, WaterLevel));
	bool bSimulate = true;
	bool bWithPatch = false;
	// Does nothing by default, so SpawnFloater can call it without a check. Designated
	// initialisers must follow the order of these members.
	std::function<void(UBuoyantMeshComponent&)> Configure = [](UBuoyantMeshComponent&) {};
};

class BuoyantMeshComponentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		// Spawned before a test can add another, so this is the first ocean in the world.
		Ocean = SpawnOcean(WaterLevel);
	}

	void TearDown() override { World->DestroyWorld(); }

	// The root is added by hand because the water height is set through its location. Gerstner
	// waves are off, which leaves the flat surface StillWaterForce assumes.
	AOceanManager* SpawnOcean(float Height)
	{
		AOceanManager* NewOcean = World->SpawnActor<AOceanManager>();
		NewOcean->SetRootComponent(NewObject<USceneComponent>(NewOcean));
		NewOcean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height));
		NewOcean->EnableGerstnerWaves = false;
		return NewOcean;
	}

	// A mesh whose body is a 2 m box round its origin and whose collision triangles are the ones given.
	UStaticMesh* MakeMesh(const TArray<FVector>& Vertices, const TArray<uint32>& Indices, bool bAllow16BitIndices = true)
	{
		UStaticMesh* Mesh = NewObject<UStaticMesh>(World);
		Mesh->SetBounds(FBoxSphereBounds(FBox(FVector(-100.0f), FVector(100.0f))));
		Mesh->BodySetup = NewObject<UBodySetup>(Mesh);
		// The box gives the body a shape to simulate with; the triangles added below are what the
		// water pushes on. The two need not match, so a test can use one loose triangle.
		Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(200.0f, 200.0f, 200.0f));
		// Without vertices no triangle mesh is added at all, which is a case of its own in some
		// tests.
		if (Vertices.Num())
		{
			Mesh->BodySetup->AddTriMesh(Vertices, Indices, bAllow16BitIndices);
		}
		return Mesh;
	}

	// The order of the corners sets the winding and with it the side the water pushes from.
	UStaticMesh* MakeTriangleMesh(const FVector& A, const FVector& B, const FVector& C) { return MakeMesh({A, B, C}, {0, 1, 2}); }

	// An actor whose root is a buoyant mesh driving its own 100 kg body.
	UBuoyantMeshComponent* SpawnFloater(UStaticMesh* Mesh, const FSpawnOptions& Options = FSpawnOptions())
	{
		FActorSpawnParameters Parameters;
		// The component must be attached, placed and configured before the actor is finished, as
		// it would be when loaded from a level.
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		UBuoyantMeshComponent* Floater =
			NewObject<UBuoyantMeshComponent>(Actor, UBuoyantMeshComponent::StaticClass(), FName(TEXT("Floater")));
		Floater->SetStaticMesh(Mesh);
		Floater->RelativeLocation = Options.Transform.GetLocation();
		Floater->RelativeRotation = Options.Transform.Rotator();
		Floater->RelativeScale3D = Options.Transform.GetScale3D();
		Floater->BodyInstance.bSimulatePhysics = Options.bSimulate;
		// A fixed mass keeps the body independent of the box's volume, and gives the mass test a
		// known value to find unchanged.
		Floater->BodyInstance.bOverrideMass = true;
		Floater->BodyInstance.MassInKgOverride = BodyMass;
		Floater->BodyInstance.LinearDamping = 0.0f;
		Floater->BodyInstance.AngularDamping = 0.0f;
		Actor->SetRootComponent(Floater);
		Actor->AddInstanceComponent(Floater);
		if (Options.bWithPatch)
		{
			// Added to the same actor, since the floater looks for a patch on its owner.
			Actor->AddInstanceComponent(NewObject<UWaterHeightmapComponent>(Actor, UWaterHeightmapComponent::StaticClass(), FName(TEXT("Patch"))));
		}
		// Comes last before the actor is finished, so it can override the settings above.
		Options.Configure(*Floater);
		World->FinishSpawningActor(Actor);
		return Floater;
	}

	// Steps no physics, so the floater stays where it is and the force remains pending.
	static void Tick(UBuoyantMeshComponent* Floater) { Floater->TickComponent(FrameTime, LEVELTICK_All, &Floater->PrimaryComponentTick); }
	// Null for a component without a body, such as a floater with its collision switched off.
	static FPhysicsBody* BodyOf(UPrimitiveComponent* Primitive) { return Primitive->BodyInstance.GetPhysicsBody(); }
	static FVector PendingForce(UPrimitiveComponent* Primitive) { return BodyOf(Primitive)->GetPendingForce(); }

	// The force of the next tick alone.
	static FVector TickAndReadForce(UBuoyantMeshComponent* Floater, UPrimitiveComponent* Body = nullptr)
	{
		// A floater that hangs from another body pushes that one, so the caller names it;
		// otherwise the floater's own body is read.
		Body = Body ? Body : Floater;
		// Pending forces add up until physics runs, so without this a second tick would read as
		// the sum of both.
		BodyOf(Body)->ClearPendingForces();
		Tick(Floater);
		return PendingForce(Body);
	}

	UWorld* World = nullptr;
	AOceanManager* Ocean = nullptr;
};

// Levels and Blueprints bind to these names, types, flags and defaults.
TEST(BuoyantMeshComponentRegistrationTest, ClassPropertiesAndDefaults)
{
	UClass* Class = UBuoyantMeshComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("BuoyantMeshComponent")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), UStaticMeshComponent::StaticClass());
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
	// Set against the check below: the class must be exported whole, not through CLASS_MinimalAPI,
	// and must not be abstract.
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_EditInlineNew | CLASS_DefaultToInstanced | CLASS_HasInstancedReference | CLASS_RequiredAPI));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_MinimalAPI));
	// The class registers no native functions for Blueprints to call.
	EXPECT_TRUE(Class->NativeFunctionLookupTable.Num() == 0);

	TArray<FString> Names;
	TArray<FString> Bools;
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
		if (CastField<FBoolProperty>(Property))
		{
			Bools.Add(Property->GetName());
		}
		// WaterHeightmap is found at run time, so it must not be exposed. The next two checks
		// together say that the other properties carry both flags and this one carries neither.
		const bool bTunable = Property->GetName() != FString(TEXT("WaterHeightmap"));
		EXPECT_EQ(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible), bTunable) << *Property->GetName();
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible), bTunable) << *Property->GetName();
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_AdvancedDisplay), Property->GetName() == FString(TEXT("OceanManager"))) << *Property->GetName();
	}
	// ChildProperties yields declaration order, so moving a property in the class breaks this
	// comparison as surely as renaming it.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("bVerticalForcesOnly"), TEXT("bUseWaterPatch"), TEXT("bUseStaticForces"),
		TEXT("bUseDynamicForces"), TEXT("OceanManager"), TEXT("bDrawForceArrows"), TEXT("bDrawWaterline"), TEXT("bDrawVertices"),
		TEXT("bDrawTriangles"), TEXT("bDrawSubtriangles"), TEXT("ForceArrowSize"), TEXT("bOverrideMeshDensity"), TEXT("MeshDensity"),
		TEXT("bOverrideMass"), TEXT("Mass"), TEXT("WaterDensity"), TEXT("WaterHeightmap")}));
	EXPECT_EQ(Bools, (TArray<FString>{TEXT("bVerticalForcesOnly"), TEXT("bUseWaterPatch"), TEXT("bUseStaticForces"),
		TEXT("bUseDynamicForces"), TEXT("bDrawForceArrows"), TEXT("bDrawWaterline"), TEXT("bDrawVertices"), TEXT("bDrawTriangles"),
		TEXT("bDrawSubtriangles"), TEXT("bOverrideMeshDensity"), TEXT("bOverrideMass")}));
	FProperty* Patch = Class->FindPropertyByName(FName(TEXT("WaterHeightmap")));
	ASSERT_TRUE(CastField<FObjectProperty>(Patch) != nullptr);
	// Lets the engine treat the patch as an instanced component reference although it is hidden
	// from the editor.
	EXPECT_TRUE(Patch->HasAllPropertyFlags(CPF_InstancedReference));

	// The class default object shows the values a new component starts with, before any tick has
	// set it up.
	UBuoyantMeshComponent* Defaults = Cast<UBuoyantMeshComponent>(Class->GetDefaultObject());
	ASSERT_NE(Defaults, nullptr);
	EXPECT_FALSE(Defaults->bVerticalForcesOnly);
	EXPECT_TRUE(Defaults->bUseWaterPatch && Defaults->bUseStaticForces && Defaults->bUseDynamicForces);
	EXPECT_EQ(Defaults->OceanManager, nullptr);
	EXPECT_FALSE(Defaults->bDrawForceArrows || Defaults->bDrawWaterline || Defaults->bDrawVertices || Defaults->bDrawTriangles ||
		Defaults->bDrawSubtriangles || Defaults->bOverrideMeshDensity || Defaults->bOverrideMass);
	EXPECT_EQ(Defaults->ForceArrowSize, 1.0f);
	EXPECT_EQ(Defaults->MeshDensity, 0.0008f);
	EXPECT_EQ(Defaults->Mass, 10000.0f);
	EXPECT_EQ(Defaults->WaterDensity, 0.001027f);
	EXPECT_EQ(Access::WaterHeightmap(*Defaults), nullptr);
	EXPECT_FALSE(Access::IsInitialized(*Defaults));
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
	// Forces have to be added before the physics step of the same frame, or they would act one
	// frame late.
	EXPECT_EQ(Defaults->PrimaryComponentTick.TickGroup, TG_PrePhysics);
	EXPECT_TRUE(Defaults->bAutoActivate && Defaults->bWantsInitializeComponent);
}

TEST_F(BuoyantMeshComponentTest, FirstTickFindsTheBodyTheOceanAndThePatchAndOrdersTheTicks)
{
	// The mesh keeps the first ocean, its patch the last: both at the same height here.
	AOceanManager* Second = SpawnOcean(WaterLevel);
	// Changed before the floater's first tick, so the forces below must follow 500 and not the
	// usual 980.
	World->GetWorldSettings()->WorldGravityZ = -500.0f;
	UStaticMesh* Triangle = MakeTriangleMesh(FVector(0.0f, 0.0f, -30.0f), FVector(0.0f, 60.0f, -30.0f), FVector(60.0f, 0.0f, -30.0f));

	// The buoyant mesh hangs from a separate body, next to two patches.
	FActorSpawnParameters Parameters;
	Parameters.bDeferConstruction = true;
	AActor* Actor = World->SpawnActor<AActor>(Parameters);
	UStaticMeshComponent* Hull = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(TEXT("Hull")));
	Hull->SetStaticMesh(FBasicShapes::Find(TEXT("Cube")));
	Hull->RelativeLocation = FVector(0.0f, 0.0f, WaterLevel);
	Hull->BodyInstance.bSimulatePhysics = true;
	Actor->SetRootComponent(Hull);
	Actor->AddInstanceComponent(Hull);
	UBuoyantMeshComponent* Floater = NewObject<UBuoyantMeshComponent>(Actor, UBuoyantMeshComponent::StaticClass(), FName(TEXT("Floater")));
	Floater->SetStaticMesh(Triangle);
	// Leaves the floater without a body of its own, so it has to push the hull it is attached to.
	Floater->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Floater->SetupAttachment(Hull);
	Actor->AddInstanceComponent(Floater);
	UWaterHeightmapComponent* FirstPatch = NewObject<UWaterHeightmapComponent>(Actor, UWaterHeightmapComponent::StaticClass(), FName(TEXT("A")));
	Actor->AddInstanceComponent(FirstPatch);
	Actor->AddInstanceComponent(NewObject<UWaterHeightmapComponent>(Actor, UWaterHeightmapComponent::StaticClass(), FName(TEXT("B"))));
	World->FinishSpawningActor(Actor);

	// Whatever the reference held before, the owner's first patch replaces it.
	UWaterHeightmapComponent* Stranger = NewObject<UWaterHeightmapComponent>(Ocean, UWaterHeightmapComponent::StaticClass(), FName(TEXT("C")));
	// Belongs to the ocean's actor, not to the floater's, so keeping it would be wrong.
	Access::WaterHeightmap(*Floater) = Stranger;
	Tick(Floater);

	EXPECT_TRUE(Access::IsInitialized(*Floater));
	EXPECT_EQ(Access::UpdatedComponent(*Floater), Hull);
	EXPECT_EQ(Floater->OceanManager, Ocean);
	EXPECT_NE(Floater->OceanManager, Second);
	EXPECT_EQ(Access::WaterHeightmap(*Floater), FirstPatch);
	// Together with the next check this fixes the order within a frame: the patch, then the
	// floater that reads its heights, then the body that is pushed.
	EXPECT_TRUE(Hull->PrimaryComponentTick.GetPrerequisites().Contains(FTickPrerequisite(Floater, Floater->PrimaryComponentTick)));
	EXPECT_TRUE(Floater->PrimaryComponentTick.GetPrerequisites().Contains(FTickPrerequisite(FirstPatch, FirstPatch->PrimaryComponentTick)));
	EXPECT_FLOAT_EQ(Access::GravityMagnitude(*Floater), 500.0f);

	// The forces reach the parent body, with the world's gravity of the first tick.
	const FVector Expected = StillWaterForce(FVector(0.0f, 0.0f, 970.0f), FVector(0.0f, 60.0f, 970.0f), FVector(60.0f, 0.0f, 970.0f), WaterLevel, 500.0f);
	// 500 x 0.001027 x 30 x 1800 is about 27729. The guard keeps the comparison from passing on
	// two zeros.
	ASSERT_GT(Expected.Z, 1000.0f);
	ExpectVectorNear(PendingForce(Hull), Expected, 0.05f);
	EXPECT_EQ(Floater->BodyInstance.GetPhysicsBody(), nullptr);
	// The force must stay the same: the floater keeps the gravity of its first tick and does not
	// read it again.
	World->GetWorldSettings()->WorldGravityZ = -980.0f;
	ExpectVectorNear(TickAndReadForce(Floater, Hull), Expected, 0.05f);

	// An ocean set before the first tick stays.
	UBuoyantMeshComponent* Own = SpawnFloater(Triangle, {.Configure = [Second](UBuoyantMeshComponent& F) { F.OceanManager = Second; }});
	Tick(Own);
	EXPECT_EQ(Own->OceanManager, Second);
	// With no parent body to push, the floater drives itself.
	EXPECT_EQ(Access::UpdatedComponent(*Own), Own);
	// This actor was spawned without a patch, and none is borrowed from another actor.
	EXPECT_EQ(Access::WaterHeightmap(*Own), nullptr);
}

TEST_F(BuoyantMeshComponentTest, CollisionMeshesAreCopiedInOrderWithEitherIndexWidth)
{
	const TArray<FVector> Vertices = {FVector(0.0f, 0.0f, -30.0f), FVector(0.0f, 60.0f, -30.0f), FVector(60.0f, 0.0f, -30.0f), FVector(10.0f, 10.0f, 10.0f)};
	const TArray<uint32> Indices = {0, 1, 2, 3, 2, 1};
	for (const bool b16Bit : {true, false})
	{
		SCOPED_TRACE(b16Bit);
		UStaticMesh* Mesh = MakeMesh(Vertices, Indices, b16Bit);
		// A second triangle mesh shows that all of them are copied, in order. Its three points lie
		// on one line, which does not matter for a copy.
		Mesh->BodySetup->AddTriMesh({FVector(1.0f), FVector(2.0f), FVector(3.0f)}, {2, 1, 0}, b16Bit);
		// Makes sure the source really has the index width this round is about; otherwise both
		// rounds could test the same path.
		ASSERT_EQ(Mesh->BodySetup->TriMeshes[0]->Has16BitIndices(), b16Bit);
		UBuoyantMeshComponent* Floater = SpawnFloater(Mesh);
		Tick(Floater);
		const TArray<FBuoyantMeshCollision>& Copies = Access::CollisionMeshes(*Floater);
		ASSERT_EQ(Copies.Num(), 2);
		EXPECT_EQ(Copies[0].Vertices, Vertices);
		// The copy holds 32-bit indices whichever width the source used.
		EXPECT_EQ(Copies[0].Indices, (TArray<int32>{0, 1, 2, 3, 2, 1}));
		EXPECT_EQ(Copies[1].Vertices, (TArray<FVector>{FVector(1.0f), FVector(2.0f), FVector(3.0f)}));
		EXPECT_EQ(Copies[1].Indices, (TArray<int32>{2, 1, 0}));
		Floater->GetOwner()->Destroy();
	}

	// Without triangle meshes, or without a mesh at all, nothing is ever pushed.
	for (UStaticMesh* Mesh : {MakeMesh({}, {}), static_cast<UStaticMesh*>(nullptr)})
	{
		UBuoyantMeshComponent* Floater = SpawnFloater(Mesh);
		Tick(Floater);
		// The first tick must get through both cases, an empty body setup and no mesh, and leave
		// the list empty.
		EXPECT_EQ(Access::CollisionMeshes(*Floater).Num(), 0);
		Floater->GetOwner()->Destroy();
	}
}

TEST_F(BuoyantMeshComponentTest, StillWaterPushesEachTriangleByThePressureOnItsWetPart)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector A;
		FVector B;
		FVector C;
		FRotator Rotation;
	};
	// Heights are relative to the water, as the floater's origin is placed on it. The cases go
	// through both ways a triangle can be cut, both ways it can touch the surface, and a rotated
	// body whose corners only get their depth in world space.
	const FCase Cases[] = {
		{TEXT("under, facing down"), FVector(0.0f, 0.0f, -30.0f), FVector(0.0f, 60.0f, -30.0f), FVector(60.0f, 0.0f, -30.0f), FRotator(0.0f)},
		{TEXT("one vertex dry"), FVector(-50.0f, 0.0f, -40.0f), FVector(50.0f, 0.0f, -20.0f), FVector(0.0f, 0.0f, 30.0f), FRotator(0.0f)},
		{TEXT("two vertices dry"), FVector(-50.0f, 0.0f, 20.0f), FVector(50.0f, 0.0f, 10.0f), FVector(0.0f, 0.0f, -40.0f), FRotator(0.0f)},
		{TEXT("dry"), FVector(-50.0f, 0.0f, 20.0f), FVector(50.0f, 0.0f, 10.0f), FVector(0.0f, 0.0f, 40.0f), FRotator(0.0f)},
		// A vertex exactly at the water counts as dry: only the tip below is wet, and here none is.
		{TEXT("touching from above"), FVector(-50.0f, 0.0f, 20.0f), FVector(50.0f, 0.0f, 10.0f), FVector(0.0f, 0.0f, 0.0f), FRotator(0.0f)},
		// The top exactly at the water: the whole triangle, and a sliver that pushes nothing.
		{TEXT("top at the water"), FVector(-50.0f, 0.0f, -40.0f), FVector(50.0f, 0.0f, -20.0f), FVector(0.0f, 0.0f, 0.0f), FRotator(0.0f)},
		{TEXT("tilted body"), FVector(-50.0f, 10.0f, -40.0f), FVector(50.0f, -20.0f, -20.0f), FVector(0.0f, 30.0f, 30.0f), FRotator(20.0f, 30.0f, -15.0f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UBuoyantMeshComponent* Floater = SpawnFloater(MakeTriangleMesh(Case.A, Case.B, Case.C),
			{.Transform = FTransform(Case.Rotation, FVector(30.0f, -20.0f, WaterLevel)), .Configure = [](UBuoyantMeshComponent& F) { F.bUseDynamicForces = false; }});
		const FTransform& ToWorld = Floater->GetComponentTransform();
		// The corners are taken to world space first, since depth counts along world Z whatever
		// the body's rotation.
		const FVector Expected = StillWaterForce(ToWorld.TransformPosition(Case.A), ToWorld.TransformPosition(Case.B), ToWorld.TransformPosition(Case.C), WaterLevel);
		Tick(Floater);
		// 0.2 % of the force, plus a small fixed part for the dry cases, where the expected force
		// is 0.
		ExpectVectorNear(PendingForce(Floater), Expected, 0.002f * Expected.Size() + 1e-3f);
		Floater->GetOwner()->Destroy();
	}
}

TEST_F(BuoyantMeshComponentTest, SubmergedFaceIsPushedAtItsCentreAgainstItsNormal)
{
	// A flat face 30 cm under water, wound to face down: it is pushed up at its centroid.
	const FVector A(0.0f, 0.0f, -30.0f);
	const FVector B(0.0f, 60.0f, -30.0f);
	const FVector C(60.0f, 0.0f, -30.0f);
	UBuoyantMeshComponent* Down = SpawnFloater(MakeTriangleMesh(A, B, C));
	Tick(Down);
	// The right angle's sides are 60 cm, so the area is 1800 cm^2 and the push about 54349.
	const FVector Push(0.0f, 0.0f, Gravity * WaterDensity * 30.0f * 1800.0f);
	ExpectVectorNear(PendingForce(Down), Push, 0.05f);
	const FVector Centroid = Down->GetComponentTransform().TransformPosition((A + B + C) / 3.0f);
	// Torque is the arm from the centre of mass crossed with the force. The centroid is at (20,
	// 20, -30) from the body's origin, so a push applied at the centre of mass, or at a corner,
	// would fail here.
	ExpectVectorNear(BodyOf(Down)->GetPendingTorque(), (Centroid - BodyOf(Down)->GetCenterOfMass()) ^ Push, 1.0f);

	// Wound the other way, the same face is pushed down.
	UBuoyantMeshComponent* Up = SpawnFloater(MakeTriangleMesh(A, C, B));
	Tick(Up);
	ExpectVectorNear(PendingForce(Up), -Push, 0.05f);
}

TEST_F(BuoyantMeshComponentTest, FlowPastASubmergedFaceDragsIt)
{
	// The face of the last test, facing down: 1800 cm^2 at 30 cm depth.
	const float Area = 1800.0f;
	const float Static = Gravity * WaterDensity * 30.0f * Area;
	const float Speed = 200.0f;
	// 0.001027 x 200 x 200 x 1800, about 73944.
	const float Dynamic = WaterDensity * Speed * Speed * Area; // rho v^2 A
	struct FCase
	{
		const TCHAR* Name;
		bool bStatic;
		bool bDynamic;
		FVector Velocity;
		FVector Expected;
	};
	const float InvSqrt2 = 0.70710678f;
	// With u the direction of the flow past the body and P = N (N.u) rho |V|^2 A / 2, the drag is
	// 2.2 P - 1.6 (P.u) u. Straight along the normal that is (1.1 - 0.8) = 0.3 of rho v^2 A; along
	// the face N.u is 0 and so is the drag.
	const FCase Cases[] = {
		{TEXT("at rest"), true, true, FVector(0.0f), FVector(0.0f, 0.0f, Static)},
		{TEXT("static only"), true, false, FVector(0.0f, 0.0f, -Speed), FVector(0.0f, 0.0f, Static)},
		// Along the normal the drag is 0.3 rho v^2 A against the motion, either way.
		{TEXT("sinking"), false, true, FVector(0.0f, 0.0f, -Speed), FVector(0.0f, 0.0f, 0.3f * Dynamic)},
		{TEXT("rising"), false, true, FVector(0.0f, 0.0f, Speed), FVector(0.0f, 0.0f, -0.3f * Dynamic)},
		{TEXT("sliding along the face"), false, true, FVector(Speed, 0.0f, 0.0f), FVector(0.0f)},
		// (-V) / |V| = (-1, 0, 1) / sqrt 2, so P = N (N.u) rho |V|^2 A / 2 = (0, 0, rho v^2 A / sqrt 2) and
		// 2.2 P - 1.6 (P.u) u = rho v^2 A / sqrt 2 (0.8, 0, 1.4).
		{TEXT("oblique"), false, true, FVector(Speed, 0.0f, -Speed), FVector(0.8f, 0.0f, 1.4f) * (Dynamic * InvSqrt2)},
		{TEXT("both off"), false, false, FVector(0.0f, 0.0f, -Speed), FVector(0.0f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UBuoyantMeshComponent* Floater =
			SpawnFloater(MakeTriangleMesh(FVector(0.0f, 0.0f, -30.0f), FVector(0.0f, 60.0f, -30.0f), FVector(60.0f, 0.0f, -30.0f)),
				{.Configure = [&Case](UBuoyantMeshComponent& F) {
					F.bUseStaticForces = Case.bStatic;
					F.bUseDynamicForces = Case.bDynamic;
				}});
		// The water is still, so the flow past the face is the reverse of this velocity. It must
		// be set before the tick that reads it.
		Floater->SetPhysicsLinearVelocity(Case.Velocity);
		Tick(Floater);
		ExpectVectorNear(PendingForce(Floater), Case.Expected, 0.002f * Case.Expected.Size() + 1e-3f);
		Floater->GetOwner()->Destroy();
	}
}

TEST_F(BuoyantMeshComponentTest, VerticalForcesOnlyDropsTheHorizontalPart)
{
	auto Spawn = [&](const FVector& A, const FVector& B, const FVector& C) {
		return SpawnFloater(MakeTriangleMesh(A, B, C), {.Configure = [](UBuoyantMeshComponent& F) {
			F.bVerticalForcesOnly = true;
			// Leaves still-water pressure alone, which StillWaterForce can predict.
			F.bUseDynamicForces = false;
		}});
	};
	// An upright face is pushed sideways only: nothing is left to apply.
	UBuoyantMeshComponent* Upright = Spawn(FVector(-50.0f, 0.0f, -40.0f), FVector(50.0f, 0.0f, -20.0f), FVector(0.0f, 0.0f, 30.0f));
	Tick(Upright);
	ExpectVectorNear(PendingForce(Upright), FVector(0.0f), 0.0f);
	// The torque is checked as well: dropping the horizontal part must also drop the turning it
	// would have caused.
	ExpectVectorNear(BodyOf(Upright)->GetPendingTorque(), FVector(0.0f), 0.0f);

	const FVector A(0.0f, 0.0f, -30.0f);
	const FVector B(0.0f, 60.0f, -30.0f);
	const FVector C(60.0f, 0.0f, -70.0f);
	UBuoyantMeshComponent* Sloped = Spawn(A, B, C);
	Tick(Sloped);
	const FVector Full = StillWaterForce(A + FVector(0.0f, 0.0f, WaterLevel), B + FVector(0.0f, 0.0f, WaterLevel), C + FVector(0.0f, 0.0f, WaterLevel), WaterLevel);
	// The sloped face gets about 52336 along X and 78504 along Z, so there really is a horizontal
	// part to drop.
	ASSERT_GT(FMath::Abs(Full.X), 100.0f);
	// The vertical part must stay as it was; the force is cut down to it, not turned upright at
	// full size.
	ExpectVectorNear(PendingForce(Sloped), FVector(0.0f, 0.0f, Full.Z), 0.002f * Full.Size());
}

TEST_F(BuoyantMeshComponentTest, WaterHeightsComeFromThePatchWhenAsked)
{
	const FVector A(0.0f, 0.0f, -30.0f);
	const FVector B(0.0f, 60.0f, -30.0f);
	const FVector C(60.0f, 0.0f, -30.0f);
	const float Push = Gravity * WaterDensity * 30.0f * 1800.0f;
	// The same face 40 cm deep, after the ocean has risen by 10: about 72465 against 54349.
	const float Risen = Gravity * WaterDensity * 40.0f * 1800.0f;
	struct FCase
	{
		const TCHAR* Name;
		bool bUseWaterPatch;
		bool bWithPatch;
		bool bPatchDestroyed;
		// The force expected after the ocean has risen. It tells the two sources apart: Push means
		// the patch's stored heights, Risen means the ocean was asked directly.
		float SecondTick;
	};
	// The patch is not ticked between the two ticks of the mesh, so it still answers with the water
	// of the first; the ocean itself has risen by 10 cm.
	const FCase Cases[] = {
		{TEXT("patch"), true, true, false, Push},
		{TEXT("patch not wanted"), false, true, false, Risen},
		{TEXT("no patch"), true, false, false, Risen},
		{TEXT("patch destroyed"), true, true, true, Risen},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Undoes the rise of the previous case, so each case starts with the face 30 cm deep.
		Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, WaterLevel));
		UBuoyantMeshComponent* Floater = SpawnFloater(MakeTriangleMesh(A, B, C), {.bWithPatch = Case.bWithPatch, .Configure = [&Case](UBuoyantMeshComponent& F) {
			F.bUseWaterPatch = Case.bUseWaterPatch;
			F.bUseDynamicForces = false;
		}});
		// Equal in all cases: at the first tick the patch and the ocean agree.
		EXPECT_NEAR(TickAndReadForce(Floater).Z, Push, 0.05f);
		Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, WaterLevel + 10.0f));
		if (Case.bPatchDestroyed)
		{
			// Destroyed after the floater has already stored it, so the next tick has to notice
			// and turn to the ocean.
			Access::WaterHeightmap(*Floater)->DestroyComponent();
		}
		EXPECT_NEAR(TickAndReadForce(Floater).Z, Case.SecondTick, 0.05f);
		Floater->GetOwner()->Destroy();
	}
}

TEST_F(BuoyantMeshComponentTest, WithoutAnOceanTheWaterIsThePlaneZeroWithOrWithoutThePatch)
{
	// Gone before a floater exists, so the first tick finds no ocean to store.
	Ocean->Destroy();
	for (const bool bWithPatch : {false, true})
	{
		SCOPED_TRACE(bWithPatch);
		// Placed at the world's origin, so the plane Z = 0 cuts through the triangle and a
		// different assumed height would change the force.
		UBuoyantMeshComponent* Floater = SpawnFloater(
			MakeTriangleMesh(FVector(-50.0f, 0.0f, -40.0f), FVector(50.0f, 0.0f, -20.0f), FVector(0.0f, 0.0f, 30.0f)),
			{.Transform = FTransform(FRotator(0.0f, 0.0f, 10.0f), FVector(0.0f)), .bWithPatch = bWithPatch,
				.Configure = [](UBuoyantMeshComponent& F) { F.bUseDynamicForces = false; }});
		const FTransform& ToWorld = Floater->GetComponentTransform();
		const FVector Expected = StillWaterForce(ToWorld.TransformPosition(FVector(-50.0f, 0.0f, -40.0f)),
			ToWorld.TransformPosition(FVector(50.0f, 0.0f, -20.0f)), ToWorld.TransformPosition(FVector(0.0f, 0.0f, 30.0f)), 0.0f);
		// Keeps the comparison below from passing because both forces are 0.
		ASSERT_GT(Expected.Size(), 100.0f);
		Tick(Floater);
		ExpectVectorNear(PendingForce(Floater), Expected, 0.002f * Expected.Size());
		EXPECT_EQ(Floater->OceanManager, nullptr);
		Floater->GetOwner()->Destroy();
	}
}

TEST_F(BuoyantMeshComponentTest, FirstTickWithoutPhysicsOnlySetsUpAndLaterTicksPushWhateverHappens)
{
	UBuoyantMeshComponent* Floater =
		SpawnFloater(MakeTriangleMesh(FVector(0.0f, 0.0f, -30.0f), FVector(0.0f, 60.0f, -30.0f), FVector(60.0f, 0.0f, -30.0f)), {.bSimulate = false});
	Tick(Floater);
	EXPECT_TRUE(Access::IsInitialized(*Floater));
	// Set-up is complete after this tick although no force was added, so it is not repeated once
	// physics is switched on.
	ExpectVectorNear(PendingForce(Floater), FVector(0.0f), 0.0f);
	Floater->SetSimulatePhysics(true);
	EXPECT_GT(TickAndReadForce(Floater).Z, 1000.0f);

	// An index left over past the last whole triangle is ignored.
	Access::CollisionMeshes(*Floater)[0].Indices.Add(1);
	// The force of the last tick alone, as the helper cleared the body first. The list now holds
	// four indices: one triangle and one left over.
	const FVector Before = PendingForce(Floater);
	// Compared exactly: the same triangle in the same place must give the same bits. Reading a
	// second triangle from the leftover index would go past the end of the list.
	EXPECT_EQ(TickAndReadForce(Floater), Before);

	// A body destroyed later is never touched again.
	UStaticMeshComponent* Parent = NewObject<UStaticMeshComponent>(Floater->GetOwner(), UStaticMeshComponent::StaticClass(), FName(TEXT("Parent")));
	Parent->SetStaticMesh(FBasicShapes::Find(TEXT("Cube")));
	// The actor is already in the world, so components added now have to be registered by hand.
	Parent->RegisterComponent();
	Parent->SetSimulatePhysics(true);
	UBuoyantMeshComponent* Child = NewObject<UBuoyantMeshComponent>(Floater->GetOwner(), UBuoyantMeshComponent::StaticClass(), FName(TEXT("Child")));
	Child->SetStaticMesh(Floater->GetStaticMesh());
	// Without a body of its own the child must push its parent, whose loss is tested next.
	Child->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Child->SetupAttachment(Parent);
	Child->RegisterComponent();
	Tick(Child);
	EXPECT_EQ(Access::UpdatedComponent(*Child), Parent);
	Parent->DestroyComponent();
	// The stored body is gone, so this tick must find that out and add no force.
	Tick(Child);
	EXPECT_EQ(Access::UpdatedComponent(*Child), nullptr);
}

TEST_F(BuoyantMeshComponentTest, MassIsSetOnceFromTheMeshVolumeOrTheGivenMass)
{
	// The cube at twice its length: 2e6 cm^3.
	const float Volume = 200.0f * 100.0f * 100.0f;
	// The fields bDensity and bMass switch the two overrides; Expected is the mass in kg after the
	// first tick.
	struct FCase
	{
		const TCHAR* Name;
		bool bDensity;
		bool bMass;
		bool bWithTriangles;
		float Expected;
	};
	// By density the mass is 2000000 x 0.0005 = 1000 kg. Each expected value differs from the
	// others' sources, so a wrong choice shows.
	const FCase Cases[] = {
		{TEXT("density"), true, false, true, Volume * 0.0005f},
		{TEXT("mass"), false, true, true, 321.0f},
		{TEXT("both: the mass wins"), true, true, true, 321.0f},
		{TEXT("neither"), false, false, true, BodyMass},
		// No closed mesh, no volume: the body keeps its mass instead of losing it all.
		{TEXT("density without triangles"), true, false, false, BodyMass},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UStaticMesh* Mesh = Case.bWithTriangles ? FBasicShapes::Find(TEXT("Cube")) : MakeMesh({}, {});
		// The scale doubles the cube's length and must count towards the volume; the rotation must
		// not. At Z = 5000 the floater is far above the water.
		UBuoyantMeshComponent* Floater = SpawnFloater(Mesh, {.Transform = FTransform(FRotator(10.0f, 20.0f, 30.0f), FVector(0.0f, 0.0f, 5000.0f), FVector(2.0f, 1.0f, 1.0f)),
			.Configure = [&Case](UBuoyantMeshComponent& F) {
				F.bOverrideMeshDensity = Case.bDensity;
				F.MeshDensity = 0.0005f;
				F.bOverrideMass = Case.bMass;
				F.Mass = 321.0f;
			}});
		Tick(Floater);
		EXPECT_NEAR(Floater->GetMass(), Case.Expected, Case.Expected * 1e-4f);
		// Changed after the first tick, so the second must ignore both and keep the mass already
		// set.
		Floater->Mass = 1.0f;
		Floater->MeshDensity = 1.0f;
		Tick(Floater);
		EXPECT_NEAR(Floater->GetMass(), Case.Expected, Case.Expected * 1e-4f);
		Floater->GetOwner()->Destroy();
	}
}

// A wall-sided body floats level with a draft of its mass / its waterplane area / the water's density,
// whatever the water gives its heights.
TEST_F(BuoyantMeshComponentTest, HullsSettleAtTheirDraftOnCalmWater)
{
	// The built-in hull: a prism 80 cm tall over a 56000 cm^2 outline.
	UStaticMesh* BuiltIn = FBasicShapes::Find(TEXT("Hull"));
	// A 300 x 160 rectangle and a triangular end 100 long and 160 wide: 48000 + 8000 = 56000 cm^2.
	constexpr float HullArea = 300.0f * 160.0f + 0.5f * 100.0f * 160.0f;
	// A barge of the hull's size cut into 20 cm triangles. Light (its draft half its height), it
	// needs the finer cut: each triangle is pushed at its centre, so a coarse mesh rights itself
	// with a slightly wrong moment.
	TArray<FVector> Vertices;
	TArray<uint32> Indices;
	// Half sizes, for a barge of 300 x 160 x 80 cm.
	const FVector BargeExtent(150.0f, 80.0f, 40.0f);
	AddTessellatedBox(BargeExtent, 20.0f, Vertices, Indices);
	UStaticMesh* Barge = MakeMesh(Vertices, Indices);
	// Replaces the 2 m cube from MakeMesh, so the simulated body has the barge's shape and the way
	// it turns fits its hull.
	Barge->BodySetup->AggGeom.BoxElems[0] = FKBoxElem(300.0f, 160.0f, 80.0f);
	constexpr float BargeArea = 300.0f * 160.0f;

	struct FCase
	{
		const TCHAR* Name;
		UStaticMesh* Mesh;
		float Area;
		bool bOcean;
		bool bPatch;
		bool bMass;
		float Water;
		float ExpectedMass;
	};
	// Expected masses are 0.0008 x 56000 x 80 = 3584 kg for the hull, using the default mesh
	// density, and 2000 kg for the barge. The case without an ocean uses water height 0, the plane
	// a floater falls back to.
	const FCase Cases[] = {
		{TEXT("hull by density, on the patch"), BuiltIn, HullArea, true, true, false, 50.0f, 0.0008f * HullArea * 80.0f},
		{TEXT("barge by mass, on the ocean"), Barge, BargeArea, true, false, true, 50.0f, 2000.0f},
		{TEXT("barge by mass, on the patch"), Barge, BargeArea, true, true, true, -30.0f, 2000.0f},
		{TEXT("barge without an ocean"), Barge, BargeArea, false, true, true, 0.0f, 2000.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Case.Water));
		// This case has to stay last: the ocean is not spawned again, and the loop moves it at the
		// start of each round.
		if (!Case.bOcean)
		{
			Ocean->Destroy();
		}
		// Starts 30 cm too high for its origin to be at the surface, tilted and turned, so it must
		// both sink and right itself.
		UBuoyantMeshComponent* Hull = SpawnFloater(Case.Mesh,
			{.Transform = FTransform(FRotator(3.0f, 40.0f, -2.0f), FVector(200.0f, -100.0f, Case.Water + 30.0f)), .bWithPatch = Case.bPatch,
				.Configure = [&Case](UBuoyantMeshComponent& F) {
					// Exactly one of the two overrides is on in each case, so one source decides
					// the mass.
					F.bOverrideMeshDensity = !Case.bMass;
					F.bOverrideMass = Case.bMass;
					F.Mass = 2000.0f;
					// Replaces SpawnFloater's zero damping; it takes energy out of the bobbing and
					// rocking so the hull can settle.
					F.BodyInstance.LinearDamping = 1.0f;
					F.BodyInstance.AngularDamping = 1.0f;
				}});
		// 1200 frames, or 20 seconds. These are world ticks, so the ocean, the patch, the floater
		// and physics run in their normal order.
		for (int32 Frame = 0; Frame < 20 * 60; ++Frame)
		{
			World->Tick(LEVELTICK_All, FrameTime);
		}
		EXPECT_NEAR(Hull->GetMass(), Case.ExpectedMass, Case.ExpectedMass * 1e-3f);
		// The hull's draft is 3584 / 56000 / 0.001027, about 62.3 cm; the barge's is about 40.6
		// cm.
		const float Draft = Case.ExpectedMass / Case.Area / WaterDensity;
		// The origin is at mid-height, 40 cm above the bottom. With water at 50 the hull's origin
		// rests near 27.7 and the barge's near 49.4.
		EXPECT_NEAR(Hull->GetComponentLocation().Z, Case.Water + 40.0f - Draft, 0.5f);
		// Pitch and roll must return to level. Yaw is left out, since still water gives no heading
		// to return to.
		EXPECT_LT(FMath::Abs(Hull->GetComponentRotation().Pitch), 0.5f);
		EXPECT_LT(FMath::Abs(Hull->GetComponentRotation().Roll), 0.5f);
		EXPECT_LT(Hull->GetPhysicsLinearVelocity().Size(), 2.0f);
		if (Case.Mesh == Barge)
		{
			// The fine cut also leaves no turning moment: the barge comes to rest. (The built-in
			// hull's long side triangles keep it slowly turning about Z.)
			EXPECT_LT(Hull->GetPhysicsAngularVelocityInRadians().Size(), 1e-3f);
		}
		Hull->GetOwner()->Destroy();
	}
}
}
