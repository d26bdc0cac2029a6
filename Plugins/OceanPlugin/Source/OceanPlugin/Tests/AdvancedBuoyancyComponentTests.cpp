/*
 * Checks the advanced buoyancy component at three levels: its reflected class data, its triangle
 * geometry on bare objects, and whole ticks in a small game world. The world tests share a fixture
 * that starts the engine if needed, makes the world and lays a flat ocean; a spawned actor then
 * carries a simulating mesh with the component attached to it. A test sets the water level by
 * moving the ocean's root, calls the component's tick directly and reads the force waiting on the
 * physics body. World frames run only where a test needs elapsed time or real motion, and expected
 * forces are worked out from the water's weight or the drag formulas.
 */
#include "AdvancedBuoyancyComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/BasicShapes.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshResources.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Physics/CollisionTriangleMesh.h"
#include "OceanManager.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodyInstance.h"
#include "PhysicsEngine/BodySetup.h"
#include "RenderingThread.h"
#include "UObject/StructOnScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

namespace
{
// Serves both as the delta passed to direct ticks and as the length of a world frame; the slam
// test's expected value divides a velocity by it, so changing it changes that test's numbers.
constexpr float FrameTime = 1.0f / 60.0f;
constexpr float BodyMass = 100.0f;
// The water's weight per cm^3 under the default density and a gravity of -980 cm/s^2.
constexpr float SpecificWeight = 980.0f * (1025.0f * 1e-6f);

// Reads the force gathered on the body but not yet integrated, so a test can see what a tick
// applied without the body moving. Forces of successive calls add up until a world frame uses
// them. The mesh must already have a physics body, as nothing here checks for one.
FVector PendingForce(UPrimitiveComponent* Mesh) { return Mesh->GetBodyInstance()->GetPhysicsBody()->GetPendingForce(); }
// The torque is about the body's centre, which is the mesh's origin for the meshes built here: a
// force of 500 along Z at X = 10 reads as -5000 about Y.
FVector PendingTorque(UPrimitiveComponent* Mesh) { return Mesh->GetBodyInstance()->GetPhysicsBody()->GetPendingTorque(); }

void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance, const char* Context = "")
{
	// The tolerance holds for each axis on its own, not for the distance between the vectors, so
	// one wrong axis is reported by itself.
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << Context;
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << Context;
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << Context;
}

// Twice the area of a triangle, from the cross product: independent of the engine's formula.
float CrossArea(const FVector& A, const FVector& B, const FVector& C) { return 0.5f * ((B - A) ^ (C - A)).Size(); }

// Input for one level of detail: three indices into Positions make a triangle. Stride is left to
// the index buffer unless a case wants 32-bit indices for a mesh small enough for 16-bit ones.
struct FTestLOD
{
	TArray<FVector> Positions;
	TArray<uint32> Indices;
	EIndexBufferStride::Type Stride = EIndexBufferStride::AutoDetect;
};

// A mesh of the given levels of detail (finest first) with a 100 cm box as its body.
UStaticMesh* MakeMesh(UObject* Outer, const TArray<FTestLOD>& LODs, bool bWithRenderData = true)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(Outer);
	// ForceInit makes an empty box, so the first position sets it instead of stretching it from
	// the origin. The bounds cover the positions of every level, including points that no index
	// uses, which the water grid and the bounds checks rely on.
	FBox Box(ForceInit);
	for (const FTestLOD& LOD : LODs)
	{
		for (const FVector& Position : LOD.Positions)
		{
			Box += Position;
		}
	}
	Mesh->SetBounds(FBoxSphereBounds(Box));
	Mesh->BodySetup = NewObject<UBodySetup>(Mesh);
	// The body's shape does not follow the vertices. A box centred on the origin keeps the body's
	// centre there whatever triangle a test uses, which keeps the expected torques simple.
	Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(100.0f, 100.0f, 100.0f));
	// Without this block RenderData stays null, which is how a test gets a mesh whose triangles
	// cannot be read.
	if (bWithRenderData)
	{
		Mesh->RenderData = std::make_unique<FStaticMeshRenderData>();
		for (const FTestLOD& LOD : LODs)
		{
			FStaticMeshLODResources& Resources = Mesh->RenderData->AddLOD(LOD.Positions, LOD.Indices);
			// AddLOD is given no stride, so the indices are set here with the one the level asks
			// for. This has to come before InitResources, which makes the buffers' render
			// resources from their contents.
			Resources.IndexBuffer.SetIndices(LOD.Indices, LOD.Stride);
		}
		Mesh->InitResources();
	}
	return Mesh;
}

// One triangle, wound so that its outward normal is (V3 - V1) x (V2 - V1).
UStaticMesh* MakeTriangleMesh(UObject* Outer, const FVector& V1, const FVector& V2, const FVector& V3)
{
	return MakeMesh(Outer, {FTestLOD{{V1, V2, V3}, {0, 1, 2}}});
}

// A level 100 x 100 cm triangle at local height Z facing down (outward normal -Z), area 5000.
UStaticMesh* MakeFloorMesh(UObject* Outer, float Z)
{
	// The winding follows from the outward normal rule: (V3 - V1) x (V2 - V1) = (0, 100, 0) x
	// (100, 0, 0) = (0, 0, -10000), which points down, and half its length is the area of 5000.
	// Swapping the last two corners would turn the face up and reverse the forces the tests
	// expect.
	return MakeTriangleMesh(Outer, FVector(0.0f, 0.0f, Z), FVector(100.0f, 0.0f, Z), FVector(0.0f, 100.0f, Z));
}

// Returns the texts in the engine's own order. Messages with the key -1 do not replace each other,
// so the number of entries tells how often a problem was reported.
TArray<FString> MessagesOnScreen()
{
	TArray<FString> Texts;
	for (const FScreenMessageString& Message : GEngine->PriorityScreenMessages)
	{
		Texts.Add(Message.ScreenMessage);
	}
	return Texts;
}

// Owns the world and the default ocean of one test. Every test gets a fresh pair, so bodies,
// messages and water levels do not carry over.
class AdvancedBuoyancyComponentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Recorded before the engine is started, so that TearDown shuts down an engine started
		// here and leaves one that was already running alone. The world must have begun play
		// before anything is spawned, since the tests expect components to be set up as soon as
		// their actor finishes spawning.
		bStartedEngine = GEngine == nullptr;
		UEngine::StartEngine();
		GEngine->ClearOnScreenDebugMessages();
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		Ocean = SpawnOcean();
	}

	void TearDown() override
	{
		// The rendering thread goes first, while the meshes and the engine that its commands may
		// refer to still exist. The messages are cleared before the shutdown because that step
		// goes through GEngine.
		StopRenderingThread();
		World->DestroyWorld();
		GEngine->ClearOnScreenDebugMessages();
		if (bStartedEngine)
		{
			UEngine::ShutdownEngine();
		}
	}

	AOceanManager* SpawnOcean(float Height = 0.0f)
	{
		AOceanManager* NewOcean = World->SpawnActor<AOceanManager>();
		// The ocean needs a root component because the water level is set by moving it. With
		// Gerstner waves off the surface is flat at the root's height, so depths can be worked out
		// by hand.
		NewOcean->SetRootComponent(NewObject<USceneComponent>(NewOcean));
		NewOcean->EnableGerstnerWaves = false;
		NewOcean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height));
		return NewOcean;
	}

	// Moves the fixture's own ocean. A component that has found another ocean from SpawnOcean does
	// not notice this.
	void SetWaterHeight(float Height) { Ocean->GetRootComponent()->SetWorldLocation(FVector(0.0f, 0.0f, Height)); }

	// An actor whose root is a simulating static mesh component of Mesh (or a plain scene component
	// when Mesh is null), with an advanced buoyancy component attached, set up by Configure before
	// the actor initialises its components.
	UAdvancedBuoyancyComponent* Spawn(UStaticMesh* Mesh, const FTransform& Transform = FTransform::Identity,
		const std::function<void(UAdvancedBuoyancyComponent&)>& Configure = nullptr)
	{
		FActorSpawnParameters Parameters;
		// Deferred spawning holds back component set-up until FinishSpawningActor. The mesh, the
		// attachment and the values from Configure must all be in place by then, because the
		// buoyancy component reads them in InitializeComponent.
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		USceneComponent* Root = nullptr;
		if (Mesh)
		{
			UStaticMeshComponent* MeshComponent = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(TEXT("Mesh")));
			MeshComponent->SetStaticMesh(Mesh);
			MeshComponent->BodyInstance.bSimulatePhysics = true;
			// The overridden mass makes the body weigh BodyMass whatever its shape and scale, and
			// zero damping leaves the forces under test as the ones that slow it. Expected slam
			// forces use BodyMass directly.
			MeshComponent->BodyInstance.bOverrideMass = true;
			MeshComponent->BodyInstance.MassInKgOverride = BodyMass;
			MeshComponent->BodyInstance.LinearDamping = 0.0f;
			MeshComponent->BodyInstance.AngularDamping = 0.0f;
			Root = MeshComponent;
		}
		else
		{
			Root = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), FName(TEXT("Root")));
		}
		// The relative fields are written directly because the component is not registered yet; it
		// takes its world placement and its body from them when the actor finishes spawning.
		Root->RelativeLocation = Transform.GetLocation();
		Root->RelativeRotation = Transform.Rotator();
		Root->RelativeScale3D = Transform.GetScale3D();
		Actor->SetRootComponent(Root);
		Actor->AddInstanceComponent(Root);
		UAdvancedBuoyancyComponent* Buoyancy =
			NewObject<UAdvancedBuoyancyComponent>(Actor, UAdvancedBuoyancyComponent::StaticClass(), FName(TEXT("Buoyancy")));
		// Attaching comes before Configure so that MeshOf already works inside it, which some
		// tests use to change the mass or remove the mesh asset before set-up.
		Buoyancy->SetupAttachment(Root);
		if (Configure)
		{
			Configure(*Buoyancy);
		}
		Actor->AddInstanceComponent(Buoyancy);
		World->FinishSpawningActor(Actor);
		return Buoyancy;
	}

	// Gives null when the component hangs on a plain scene component, as it does after spawning
	// with a null mesh.
	static UStaticMeshComponent* MeshOf(UAdvancedBuoyancyComponent* Buoyancy) { return Cast<UStaticMeshComponent>(Buoyancy->GetAttachParent()); }
	// Runs the component alone: no physics step follows, so the body stays where it is and what
	// was applied can still be read as pending force.
	static void Tick(UAdvancedBuoyancyComponent* Buoyancy) { Buoyancy->TickComponent(FrameTime, LEVELTICK_All, &Buoyancy->PrimaryComponentTick); }

	// Runs one world frame without the component's own tick, so the world's delta seconds are a
	// frame's, then clears what that frame applied.
	void AdvanceWorldClock(UAdvancedBuoyancyComponent* Buoyancy)
	{
		// The component's tick is off during the frame so that it adds no forces of its own to the
		// step. It is switched on afterwards whatever its state was before, and the frame also
		// moves the body, so callers put location and velocity back.
		Buoyancy->SetComponentTickEnabled(false);
		World->Tick(LEVELTICK_All, FrameTime);
		Buoyancy->SetComponentTickEnabled(true);
	}

	bool bStartedEngine = false;
	UWorld* World = nullptr;
	AOceanManager* Ocean = nullptr;
};

// Three levels of detail: one triangle, two, and a coarsest of three distinct triangles.
TArray<FTestLOD> ThreeLevelsOfDetail()
{
	// All three levels share five points and differ in their indices. The triangle counts 1, 2 and
	// 3 show which level was read, and the mixed order of the last one shows whether index order
	// was kept.
	const TArray<FVector> Points = {FVector(0.0f, 0.0f, 0.0f), FVector(100.0f, 0.0f, 0.0f), FVector(0.0f, 50.0f, 0.0f),
		FVector(-40.0f, -30.0f, 20.0f), FVector(60.0f, 80.0f, -10.0f)};
	return {FTestLOD{Points, {0, 1, 2}}, FTestLOD{Points, {0, 1, 2, 2, 1, 4}}, FTestLOD{Points, {3, 1, 4, 0, 2, 4, 4, 3, 2}}};
}
}

// Pins the reflected interface by name, order and flags. Adding, renaming or reordering a
// reflected function or property means updating the tables here as well.
TEST(AdvancedBuoyancyReflectionTest, RegistersTheClassItsEightFunctionsAndItsProperties)
{
	UClass* Class = UAdvancedBuoyancyComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("AdvancedBuoyancyComponent")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), USceneComponent::StaticClass());
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_DefaultToInstanced | CLASS_RequiredAPI));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));

	struct FCase
	{
		const TCHAR* Name;
		// True for the functions that take an FVector or FColor directly. ApplyForce takes just
		// the triangle struct, so it is expected without the flag.
		bool bHasDefaults;
	};
	const FCase Cases[] = {{TEXT("ApplyForce"), false}, {TEXT("ApplySlamForce"), true}, {TEXT("DrawDebugStuff"), true}, {TEXT("GetOcean"), false},
		{TEXT("GetOceanDepthFromGrid"), true}, {TEXT("SetMeshDensity"), false}, {TEXT("SplitTriangle"), true}, {TEXT("TriangleArea"), true}};
	const TArray<FNativeFunctionLookup>& Table = Class->NativeFunctionLookupTable;
	// An assertion, not an expectation: the loop below uses the same index for Cases, so a longer
	// table would read past its end.
	ASSERT_EQ(Table.Num(), 8);
	for (int32 Index = 0; Index < Table.Num(); ++Index)
	{
		EXPECT_EQ(Table[Index].Name.ToString(), FString(Cases[Index].Name));
		UFunction* Function = Class->FindFunctionByName(FName(Cases[Index].Name));
		ASSERT_TRUE(Function) << Cases[Index].Name;
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Public | FUNC_BlueprintCallable)) << Cases[Index].Name;
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_HasDefaults), Cases[Index].bHasDefaults) << Cases[Index].Name;
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintPure | FUNC_HasOutParms | FUNC_Const)) << Cases[Index].Name;
	}

	const TCHAR* Expected[] = {TEXT("bUseDrag"), TEXT("bDebugOn"), TEXT("TheOcean"), TEXT("WaterDensity"), TEXT("Gravity"), TEXT("MeshDensity"),
		TEXT("BuoyantMesh"), TEXT("MeshTransform"), TEXT("FalseVolume"), TEXT("BuoyancyReductionCoefficient"),
		TEXT("BuoyancyPitchReductionCoefficient"), TEXT("DensityCorrection"), TEXT("DensityCorrectionModifier"), TEXT("SubmergedVolume"),
		TEXT("ImpactCoefficient"), TEXT("DragCoefficient"), TEXT("SuctionCoefficient"), TEXT("ViscousDragCoefficient"),
		TEXT("MaxSlamAcceleration"), TEXT("AdvancedGridHeight"), TEXT("SubmergedTris"), TEXT("TriSizes"), TEXT("TriSubmergedArea")};
	TArray<FString> Own;
	// Walks the properties this class declares itself, without those of its parent, in the order
	// they are linked. The count is asserted before the comparison because Expected has exactly
	// that many entries.
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Own.Add(Property->GetName());
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << *Property->GetName();
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly)) << *Property->GetName();
	}
	ASSERT_EQ(Own.Num(), 23);
	for (int32 Index = 0; Index < Own.Num(); ++Index)
	{
		EXPECT_EQ(Own[Index], FString(Expected[Index]));
	}
	EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("BuoyantMesh")))->HasAllPropertyFlags(CPF_ExportObject | CPF_InstancedReference));
	EXPECT_TRUE(CastField<FBoolProperty>(Class->FindPropertyByName(FName(TEXT("bUseDrag")))));
	EXPECT_TRUE(CastField<FBoolProperty>(Class->FindPropertyByName(FName(TEXT("bDebugOn")))));
}

TEST(AdvancedBuoyancyReflectionTest, DefaultsAndTheTickOfInstancesOnly)
{
	const UAdvancedBuoyancyComponent* Defaults = UAdvancedBuoyancyComponent::StaticClass()->GetDefaultObject<UAdvancedBuoyancyComponent>();
	EXPECT_FALSE(Defaults->bUseDrag || Defaults->bDebugOn);
	EXPECT_EQ(Defaults->TheOcean, nullptr);
	EXPECT_EQ(Defaults->WaterDensity, 1025.0f);
	// Zero is a placeholder in the defaults: set-up replaces it with the gravity of the world the
	// component is in.
	EXPECT_EQ(Defaults->Gravity, 0.0f);
	EXPECT_EQ(Defaults->MeshDensity, 600.0f);
	EXPECT_EQ(Defaults->BuoyantMesh, nullptr);
	EXPECT_TRUE(Defaults->MeshTransform.Equals(FTransform::Identity, 0.0f));
	EXPECT_EQ(Defaults->FalseVolume, 0.0f);
	EXPECT_EQ(Defaults->DensityCorrection, 1.0f);
	EXPECT_EQ(Defaults->DensityCorrectionModifier, 0.2f);
	EXPECT_EQ(Defaults->ImpactCoefficient, 1.0f);
	EXPECT_EQ(Defaults->DragCoefficient, FVector(10.0f, 1.0f, 0.25f));
	EXPECT_EQ(Defaults->SuctionCoefficient, FVector(1.0f, 0.1f, 0.25f));
	EXPECT_EQ(Defaults->ViscousDragCoefficient, 0.005f);
	EXPECT_EQ(Defaults->MaxSlamAcceleration, 30000.0f);
	EXPECT_TRUE(Defaults->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Defaults->PrimaryComponentTick.TickGroup, TG_PrePhysics);
	EXPECT_TRUE(Defaults->bAutoActivate);
	EXPECT_TRUE(Defaults->bWantsInitializeComponent);
	// The class default object can tick in principle but must not have its tick enabled, while an
	// ordinary instance made from it does. The two lines together keep the enabling out of the
	// shared defaults.
	EXPECT_FALSE(Defaults->PrimaryComponentTick.IsTickFunctionEnabled());
	EXPECT_TRUE(NewObject<UAdvancedBuoyancyComponent>()->PrimaryComponentTick.IsTickFunctionEnabled());
}

TEST(AdvancedBuoyancyGeometryTest, TriangleAreaFromTheEdgesAtTheFirstCorner)
{
	struct FCase
	{
		FVector A, B, C;
		float Expected;
	};
	const FCase Cases[] = {
		{FVector(0.0f, 0.0f, 0.0f), FVector(1.0f, 0.0f, 0.0f), FVector(0.0f, 1.0f, 0.0f), 0.5f},
		{FVector(0.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 0.0f), FVector(0.0f, 1.0f, 0.0f), 0.0f},
		{FVector(0.0f, 0.0f, 0.0f), FVector(3.0f, 0.0f, 0.0f), FVector(6.0f, 0.0f, 0.0f), 0.0f},
		{FVector(10.0f, -5.0f, 2.0f), FVector(40.0f, 15.0f, -8.0f), FVector(-20.0f, 30.0f, 12.0f), -1.0f},
		{FVector(0.0f, 0.0f, 0.0f), FVector(300.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, -400.0f), 60000.0f},
	};
	UAdvancedBuoyancyComponent* Buoyancy = NewObject<UAdvancedBuoyancyComponent>();
	for (const FCase& Case : Cases)
	{
		// A negative expected value marks a case without a handy round number, for which the area
		// comes from the cross product instead. The tolerance is relative plus a small constant,
		// so the repeated-corner and straight-line cases with area 0 still have some room.
		const float Expected = Case.Expected >= 0.0f ? Case.Expected : CrossArea(Case.A, Case.B, Case.C);
		EXPECT_NEAR(Buoyancy->TriangleArea(Case.A, Case.B, Case.C), Expected, Expected * 1e-3f + 1e-5f);
	}
}

TEST(AdvancedBuoyancyGeometryTest, CentreOfPressureBelowTheCentroid)
{
	const FVector Down(0.0f, 0.0f, -1.0f);
	const FBuoyancyVertex Left(FVector(-50.0f, 0.0f, -100.0f), -200.0f);
	const FBuoyancyVertex Right(FVector(50.0f, 0.0f, -100.0f), -200.0f);

	const FForceTriangle ApexAbove(FBuoyancyVertex(FVector(0.0f, 0.0f, 0.0f), -100.0f), Left, Right, Down, false);
	// The apex is 100 cm deep and the triangle 100 cm high, so the pressure-weighted centre lies
	// 100 * (4 * 100 + 3 * 100) / (6 * 100 + 4 * 100) = 70 cm below the apex. The plain centroid
	// would be at 66.7 cm.
	ExpectVectorNear(ApexAbove.ForcePoint, FVector(0.0f, 0.0f, -70.0f), 1e-3f);
	EXPECT_NEAR(ApexAbove.Area, 5000.0f, 0.5f);
	EXPECT_EQ(ApexAbove.Arrow, Down);
	EXPECT_FALSE(ApexAbove.bSubmerged);
	EXPECT_EQ(ApexAbove.Center, FVector(0.0f));

	// Below the edge the edge's world height sets the head, not the vertices' depths.
	const FForceTriangle ApexBelow(FBuoyancyVertex(FVector(0.0f, 0.0f, -200.0f), -999.0f), Left, Right, Down, true);
	// With the edge on top at Z = -100 the head is 100 cm, and the centre lies 100 * (2 * 100 +
	// 100) / (6 * 100 + 2 * 100) = 37.5 cm below it. Using the vertices' depth of 200 would give
	// about 35.7, so the result shows which one was taken.
	ExpectVectorNear(ApexBelow.ForcePoint, FVector(0.0f, 0.0f, -137.5f), 1e-3f);

	// No head and no height: the centroid.
	const FBuoyancyVertex Flat[3] = {FBuoyancyVertex(FVector(0.0f, 0.0f, 0.0f), 0.0f), FBuoyancyVertex(FVector(30.0f, 0.0f, 0.0f), 0.0f),
		FBuoyancyVertex(FVector(0.0f, 60.0f, 0.0f), 0.0f)};
	// Both orientations are tried because each has its own formula, and with head and height both
	// zero each would come down to 0 / 0. The expected point is the mean of the corners, (30 / 3,
	// 60 / 3).
	for (const bool bApexDown : {false, true})
	{
		const FForceTriangle Level(Flat[0], Flat[1], Flat[2], Down, bApexDown);
		ExpectVectorNear(Level.ForcePoint, FVector(10.0f, 20.0f, 0.0f), 1e-4f);
	}

	// A piece gives no force until it is marked as submerged. After that the force is area times
	// the size of the depth, against Arrow, so depths of -40 and 40 both give 5000 * 40 = 200000
	// upwards.
	FForceTriangle Submerged = ApexAbove;
	Submerged.CenterDepth = -40.0f;
	Submerged.UpdateForce();
	EXPECT_EQ(Submerged.Force, FVector(0.0f));
	Submerged.bSubmerged = true;
	Submerged.UpdateForce();
	ExpectVectorNear(Submerged.Force, FVector(0.0f, 0.0f, Submerged.Area * 40.0f), 1e-2f);
	Submerged.CenterDepth = 40.0f;
	Submerged.UpdateForce();
	ExpectVectorNear(Submerged.Force, FVector(0.0f, 0.0f, Submerged.Area * 40.0f), 1e-2f);
}

TEST(AdvancedBuoyancyGeometryTest, SplitTriangleCutsAtTheMiddleHeightAndRecordsBothPieces)
{
	UAdvancedBuoyancyComponent* Buoyancy = NewObject<UAdvancedBuoyancyComponent>();
	// A non-zero start shows that the split adds to the running total: two pieces of 25 bring it
	// from 3 to 53.
	Buoyancy->SubmergedVolume = 3.0f;
	const FVector Arrow(0.0f, 1.0f, 0.0f);
	const FBuoyancyVertex H(FVector(0.0f, 0.0f, 0.0f), -1.0f);
	const FBuoyancyVertex M(FVector(10.0f, 0.0f, -5.0f), -6.0f);
	const FBuoyancyVertex L(FVector(0.0f, 0.0f, -10.0f), -11.0f);
	// M lies at Z = -5, halfway down the edge from H to L, so the cut runs from (0, 0, -5) to M.
	// Both pieces then have a base of 10 and a height of 5, which is an area of 25 each.
	const TArray<FForceTriangle> Pieces = Buoyancy->SplitTriangle(H, M, L, Arrow);

	ASSERT_EQ(Pieces.Num(), 2);
	// The piece holding L comes first. Each piece starts with its own tip, followed by the cut
	// point and M, and the other checks depend on that order.
	const FForceTriangle& Lower = Pieces[0];
	const FForceTriangle& Upper = Pieces[1];
	EXPECT_EQ(Lower.VertexA.Position, L.Position);
	EXPECT_EQ(Upper.VertexA.Position, H.Position);
	for (const FForceTriangle& Piece : Pieces)
	{
		ExpectVectorNear(Piece.VertexB.Position, FVector(0.0f, 0.0f, -5.0f), 1e-5f);
		EXPECT_EQ(Piece.VertexC.Position, M.Position);
		EXPECT_NEAR(Piece.Area, 25.0f, 1e-3f);
		EXPECT_TRUE(Piece.bSubmerged);
		EXPECT_EQ(Piece.Arrow, Arrow);
		// No grid and no ocean: the water lies at Z = 0.
		EXPECT_FLOAT_EQ(Piece.CenterDepth, Piece.Center.Z);
	}
	ExpectVectorNear(Lower.Center, FVector(10.0f, 0.0f, -20.0f) / 3.0f, 1e-4f);
	ExpectVectorNear(Upper.Center, FVector(10.0f, 0.0f, -10.0f) / 3.0f, 1e-4f);
	// The depth of the cut point is asked from the water again. Interpolating the given depths -1
	// and -11 would give -6, whereas the point lies 5 below the water at Z = 0.
	EXPECT_FLOAT_EQ(Lower.VertexB.Depth, -5.0f);

	ASSERT_EQ(Buoyancy->SubmergedTris.Num(), 2);
	EXPECT_EQ(Buoyancy->SubmergedTris[0].ForcePoint, Lower.ForcePoint);
	EXPECT_EQ(Buoyancy->SubmergedTris[1].ForcePoint, Upper.ForcePoint);
	EXPECT_NEAR(Buoyancy->SubmergedVolume, 53.0f, 1e-3f);
}

TEST(AdvancedBuoyancyGeometryTest, SplitTriangleEdgeHeights)
{
	const FVector Arrow(0.0f, 0.0f, -1.0f);
	struct FCase
	{
		const char* Name;
		FVector H, M, L;
		// Expected areas in the order of the returned pieces, the lower one first. When M is level
		// with H or L one piece has no height and area 0, but it is still returned.
		TArray<float> Areas;
	};
	const FCase Cases[] = {
		{"M level with H", FVector(0.0f, 0.0f, 0.0f), FVector(10.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, -10.0f), {50.0f, 0.0f}},
		{"M level with L", FVector(0.0f, 0.0f, 0.0f), FVector(10.0f, 0.0f, -10.0f), FVector(0.0f, 0.0f, -10.0f), {0.0f, 50.0f}},
		// A level triangle cannot be cut: it is kept whole.
		{"level", FVector(0.0f, 0.0f, -10.0f), FVector(30.0f, 0.0f, -10.0f), FVector(0.0f, 60.0f, -10.0f), {900.0f}},
	};
	for (const FCase& Case : Cases)
	{
		// A new component for each case, because the split appends to SubmergedTris and the count
		// is compared with this case's pieces alone.
		UAdvancedBuoyancyComponent* Buoyancy = NewObject<UAdvancedBuoyancyComponent>();
		const TArray<FForceTriangle> Pieces =
			Buoyancy->SplitTriangle(FBuoyancyVertex(Case.H, 0.0f), FBuoyancyVertex(Case.M, 0.0f), FBuoyancyVertex(Case.L, 0.0f), Arrow);
		ASSERT_EQ(Pieces.Num(), Case.Areas.Num()) << Case.Name;
		for (int32 Index = 0; Index < Pieces.Num(); ++Index)
		{
			const FForceTriangle& Piece = Pieces[Index];
			EXPECT_NEAR(Piece.Area, Case.Areas[Index], 1e-2f) << Case.Name;
			// A piece without height is where the centre of pressure could divide by zero. A value
			// that is not finite would spread through the applied force into the whole body, so it
			// is checked apart from the area.
			EXPECT_TRUE(FMath::IsFinite(Piece.ForcePoint.X) && FMath::IsFinite(Piece.ForcePoint.Y) && FMath::IsFinite(Piece.ForcePoint.Z)) << Case.Name;
			EXPECT_TRUE(FMath::IsFinite(Piece.CenterDepth)) << Case.Name;
		}
		EXPECT_EQ(Buoyancy->SubmergedTris.Num(), Pieces.Num()) << Case.Name;
	}
	UAdvancedBuoyancyComponent* Buoyancy = NewObject<UAdvancedBuoyancyComponent>();
	const TArray<FForceTriangle> Level = Buoyancy->SplitTriangle(FBuoyancyVertex(FVector(0.0f, 0.0f, -10.0f), -10.0f),
		FBuoyancyVertex(FVector(30.0f, 0.0f, -10.0f), -10.0f), FBuoyancyVertex(FVector(0.0f, 60.0f, -10.0f), -10.0f), Arrow);
	ASSERT_EQ(Level.Num(), 1);
	ExpectVectorNear(Level[0].ForcePoint, FVector(10.0f, 20.0f, -10.0f), 1e-4f);
	ExpectVectorNear(Level[0].Center, FVector(10.0f, 20.0f, -10.0f), 1e-4f);
	EXPECT_FLOAT_EQ(Level[0].CenterDepth, -10.0f);
}

TEST_F(AdvancedBuoyancyComponentTest, ReflectedFunctionsRunThroughTheirThunks)
{
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeFloorMesh(World, 0.0f));
	UStaticMeshComponent* Mesh = MeshOf(Buoyancy);
	UClass* Class = UAdvancedBuoyancyComponent::StaticClass();
	// Fills the parameters, calls through ProcessEvent, then lets Check read the results.
	auto Call = [&](const TCHAR* Name, const std::function<void(FStructOnScope&)>& Fill,
					const std::function<void(FStructOnScope&)>& Check = nullptr) {
		// Parameters are found by name in a block laid out from the function itself, so the calls
		// also pin the parameter names that Blueprints see. Values that Fill leaves alone keep
		// their initial state, such as corner A at the origin in the area call.
		UFunction* Function = Class->FindFunctionByName(FName(Name));
		ASSERT_TRUE(Function) << Name;
		FStructOnScope Parms(Function);
		if (Fill)
		{
			Fill(Parms);
		}
		Buoyancy->ProcessEvent(Function, Parms.GetStructMemory());
		if (Check)
		{
			Check(Parms);
		}
	};

	Call(
		TEXT("TriangleArea"),
		[](FStructOnScope& P) {
			P.Get<FVector>(TEXT("B")) = FVector(2.0f, 0.0f, 0.0f);
			P.Get<FVector>(TEXT("C")) = FVector(0.0f, 3.0f, 0.0f);
		},
		[](FStructOnScope& P) { EXPECT_NEAR(P.Get<float>(TEXT("ReturnValue")), 3.0f, 1e-5f); });

	SetWaterHeight(30.0f);
	Call(
		TEXT("GetOceanDepthFromGrid"),
		[](FStructOnScope& P) {
			// The result is the height above the water, 100 - 30 = 70; points under water come out
			// negative. The flag asks the ocean directly instead of the grid, which no tick has
			// built yet.
			P.Get<FVector>(TEXT("Position")) = FVector(5.0f, 5.0f, 100.0f);
			P.Get<bool>(TEXT("bJustGetHeightAtLocation")) = true;
		},
		[](FStructOnScope& P) { EXPECT_FLOAT_EQ(P.Get<float>(TEXT("ReturnValue")), 70.0f); });

	Call(
		TEXT("SplitTriangle"),
		[](FStructOnScope& P) {
			P.Get<FBuoyancyVertex>(TEXT("H")) = FBuoyancyVertex(FVector(0.0f, 0.0f, 0.0f), 0.0f);
			P.Get<FBuoyancyVertex>(TEXT("M")) = FBuoyancyVertex(FVector(10.0f, 0.0f, -5.0f), 0.0f);
			P.Get<FBuoyancyVertex>(TEXT("L")) = FBuoyancyVertex(FVector(0.0f, 0.0f, -10.0f), 0.0f);
			P.Get<FVector>(TEXT("InArrow")) = FVector(0.0f, 1.0f, 0.0f);
		},
		[](FStructOnScope& P) {
			const TArray<FForceTriangle>& Pieces = P.Get<TArray<FForceTriangle>>(TEXT("ReturnValue"));
			ASSERT_EQ(Pieces.Num(), 2);
			EXPECT_NEAR(Pieces[0].Area + Pieces[1].Area, 50.0f, 1e-3f);
			EXPECT_EQ(Pieces[0].VertexA.Position, FVector(0.0f, 0.0f, -10.0f));
		});
	EXPECT_EQ(Buoyancy->SubmergedTris.Num(), 2);

	Call(TEXT("SetMeshDensity"), [](FStructOnScope& P) {
		P.Get<float>(TEXT("NewDensity")) = 800.0f;
		P.Get<float>(TEXT("NewWaterDensity")) = 2000.0f;
	});
	EXPECT_EQ(Buoyancy->MeshDensity, 800.0f);
	EXPECT_EQ(Buoyancy->WaterDensity, 1025.0f);
	EXPECT_NEAR(Buoyancy->GetWaterSpecificWeight(), SpecificWeight, 1e-5f);

	// With two oceans in the world the search settles on the one spawned last.
	AOceanManager* Later = SpawnOcean();
	Call(TEXT("GetOcean"), nullptr);
	EXPECT_EQ(Buoyancy->TheOcean, Later);

	Call(TEXT("ApplySlamForce"), [](FStructOnScope& P) {
		P.Get<FVector>(TEXT("SlamForce")) = FVector(0.0f, 0.0f, 500.0f);
		P.Get<FVector>(TEXT("TriCenter")) = FVector(10.0f, 0.0f, 0.0f);
	});
	ExpectVectorNear(PendingForce(Mesh), FVector(0.0f, 0.0f, 500.0f), 1e-3f);
	ExpectVectorNear(PendingTorque(Mesh), FVector(0.0f, -5000.0f, 0.0f), 1e-2f);

	// A piece 20 cm deep pushes with the weight of the water above it, at its centre of pressure.
	FForceTriangle Piece;
	// Expected lift is 0.2 * 1.0045 * 100 * 20, about 402, on top of the 500 from the slam call.
	// The 0.2 is the default DensityCorrectionModifier. Force is left unset in the piece, so the
	// lift has to come from its area and depth.
	Piece.Area = 100.0f;
	Piece.CenterDepth = -20.0f;
	Piece.Arrow = FVector(0.0f, 0.0f, -1.0f);
	Piece.bSubmerged = true;
	Piece.ForcePoint = FVector(0.0f, 10.0f, 0.0f);
	Call(TEXT("ApplyForce"), [&Piece](FStructOnScope& P) { P.Get<FForceTriangle>(TEXT("TriForce")) = Piece; });
	ExpectVectorNear(PendingForce(Mesh), FVector(0.0f, 0.0f, 500.0f + 0.2f * SpecificWeight * 2000.0f), 1e-2f);

	// Drawing must not disturb the simulation: the pieces, the volume and the pending force are
	// compared before and after the call.
	const TArray<FForceTriangle> Before = Buoyancy->SubmergedTris;
	const float VolumeBefore = Buoyancy->SubmergedVolume;
	Call(TEXT("DrawDebugStuff"), [&Piece](FStructOnScope& P) {
		P.Get<FForceTriangle>(TEXT("TriForce")) = Piece;
		P.Get<FColor>(TEXT("DebugColor")) = FColor::Red;
	});
	EXPECT_EQ(Buoyancy->SubmergedTris.Num(), Before.Num());
	EXPECT_EQ(Buoyancy->SubmergedVolume, VolumeBefore);
	ExpectVectorNear(PendingForce(Mesh), FVector(0.0f, 0.0f, 500.0f + 0.2f * SpecificWeight * 2000.0f), 1e-2f);
}

TEST_F(AdvancedBuoyancyComponentTest, SetUpReadsTheCoarsestLevelOfDetailInIndexOrder)
{
	World->GetWorldSettings()->WorldGravityZ = -980.0f;
	UStaticMesh* Mesh = MakeMesh(World, ThreeLevelsOfDetail());
	// Rotation, offset and a scale of 2 are there to be ignored: the stored triangles, their areas
	// and the bounds are expected in the mesh's local space.
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(Mesh, FTransform(FRotator(0.0f, 30.0f, 0.0f), FVector(500.0f, 0.0f, 0.0f), FVector(2.0f)),
		[](UAdvancedBuoyancyComponent& B) {
			// The two presets are treated differently. FalseVolume is a starting value to which
			// the triangle areas are added, while Gravity is overwritten by the world's -980.
			B.FalseVolume = 5.0f;
			B.Gravity = -500.0f;
		});

	// All levels hold the same points, so it is the index order that identifies the coarsest
	// level: corner 0 of triangle 1, for example, is index 0, the point at the origin.
	const TArray<FVector> Points = ThreeLevelsOfDetail()[2].Positions;
	const uint32 Order[9] = {3, 1, 4, 0, 2, 4, 4, 3, 2};
	const TArray<FBuoyancyMeshTriangle>& Triangles = Buoyancy->GetMeshTriangles();
	ASSERT_EQ(Triangles.Num(), 3);
	ASSERT_EQ(Buoyancy->TriSizes.Num(), 3);
	ASSERT_EQ(Buoyancy->TriSubmergedArea.Num(), 3);
	float Total = 0.0f;
	for (int32 Triangle = 0; Triangle < 3; ++Triangle)
	{
		// Local positions, without the component's scale.
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			EXPECT_EQ(Triangles[Triangle].Vertices[Corner], Points[int32(Order[Triangle * 3 + Corner])]);
		}
		const FBuoyancyMeshTriangle& T = Triangles[Triangle];
		EXPECT_NEAR(Buoyancy->TriSizes[Triangle], CrossArea(T.Vertices[0], T.Vertices[1], T.Vertices[2]), 0.05f);
		EXPECT_EQ(Buoyancy->TriSubmergedArea[Triangle], 0.0f);
		Total += Buoyancy->TriSizes[Triangle];
	}
	EXPECT_FLOAT_EQ(Buoyancy->FalseVolume, 5.0f + Total);
	EXPECT_EQ(Buoyancy->Gravity, -980.0f);
	EXPECT_NEAR(Buoyancy->GetWaterSpecificWeight(), 1.0045f, 1e-4f);
	EXPECT_EQ(Buoyancy->GetLocalBoundsMin(), FVector(-40.0f, -30.0f, -10.0f));
	EXPECT_EQ(Buoyancy->GetLocalBoundsMax(), FVector(100.0f, 80.0f, 20.0f));
	EXPECT_EQ(Buoyancy->BuoyantMesh, MeshOf(Buoyancy));
	EXPECT_EQ(Buoyancy->BuoyantMesh->LODData.Num(), 1);
	EXPECT_EQ(Buoyancy->GetCachedWorld(), World);
	EXPECT_EQ(Buoyancy->TheOcean, Ocean);
	EXPECT_TRUE(MessagesOnScreen().IsEmpty());
}

TEST_F(AdvancedBuoyancyComponentTest, TheCopyOnTheRenderingThreadIsTheInlineCopy)
{
	UStaticMesh* Mesh = MakeMesh(World, ThreeLevelsOfDetail());
	UAdvancedBuoyancyComponent* Inline = Spawn(Mesh);
	StartRenderingThread();
	// Only the rendering thread may lock buffers now, so the set-up can only read them through it.
	const uint64 CommandsBefore = GetNumRenderCommandsRun();
	// The whole set-up runs while the rendering thread is active. A higher command count shows
	// that the copy went through the queue, and the comparisons below show that it was finished by
	// the time Spawn returned.
	UAdvancedBuoyancyComponent* Threaded = Spawn(Mesh);
	EXPECT_GT(GetNumRenderCommandsRun(), CommandsBefore);
	StopRenderingThread();

	ASSERT_EQ(Threaded->GetMeshTriangles().Num(), Inline->GetMeshTriangles().Num());
	ASSERT_EQ(Inline->GetMeshTriangles().Num(), 3);
	for (int32 Triangle = 0; Triangle < Inline->GetMeshTriangles().Num(); ++Triangle)
	{
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			EXPECT_EQ(Threaded->GetMeshTriangles()[Triangle].Vertices[Corner], Inline->GetMeshTriangles()[Triangle].Vertices[Corner]);
		}
	}
	EXPECT_EQ(Threaded->TriSizes, Inline->TriSizes);
	EXPECT_EQ(Threaded->FalseVolume, Inline->FalseVolume);

	// Set up from a thread that is not the game thread, the copy goes through a rendering command.
	UAdvancedBuoyancyComponent* FromWorker = Spawn(nullptr);
	FromWorker->BuoyantMesh = MeshOf(Inline);
	std::thread([FromWorker] { FromWorker->InitializeComponent(); }).join();
	EXPECT_EQ(FromWorker->TriSizes, Inline->TriSizes);
	ASSERT_EQ(FromWorker->GetMeshTriangles().Num(), 3);
	EXPECT_EQ(FromWorker->GetMeshTriangles()[2].Vertices[1], Inline->GetMeshTriangles()[2].Vertices[1]);
	const FStaticMeshLODResources& LOD = Mesh->RenderData->LODResources.Last();
	// Each lock taken for copying must be released again, on either path, or the next one to lock
	// the buffer would fail.
	EXPECT_FALSE(LOD.IndexBuffer.IndexBufferRHI->IsLocked());
	EXPECT_FALSE(LOD.VertexBuffers.PositionVertexBuffer.VertexBufferRHI->IsLocked());
}

TEST_F(AdvancedBuoyancyComponentTest, MeshDataTheSetUpCannotReadGivesNoTriangles)
{
	const TArray<FVector> Points = {FVector(0.0f), FVector(100.0f, 0.0f, 0.0f), FVector(0.0f, 100.0f, 0.0f)};
	struct FCase
	{
		const char* Name;
		TArray<FTestLOD> LODs;
		bool bRenderData;
		int32 Triangles;
	};
	// The bad-index case has one good triangle and one that names vertex 3 of a mesh with vertices
	// 0 to 2. Just the bad one is dropped, so one triangle remains. The 32-bit case lists the same
	// corners twice in opposite order, and both triangles count.
	const FCase Cases[] = {
		{"no render data", {FTestLOD{Points, {0, 1, 2}}}, false, 0},
		{"no levels of detail", {}, true, 0},
		{"no triangles in the coarsest level", {FTestLOD{Points, {0, 1, 2}}, FTestLOD{Points, {}}}, true, 0},
		{"32-bit indices", {FTestLOD{Points, {0, 1, 2, 2, 1, 0}, EIndexBufferStride::Force32Bit}}, true, 2},
		{"an index past the vertices", {FTestLOD{Points, {0, 1, 2, 0, 1, 3}}}, true, 1},
	};
	for (const FCase& Case : Cases)
	{
		UStaticMesh* Mesh = MakeMesh(World, Case.LODs, Case.bRenderData);
		UAdvancedBuoyancyComponent* Buoyancy = Spawn(Mesh, FTransform::Identity, [](UAdvancedBuoyancyComponent& B) { B.FalseVolume = 2.0f; });
		EXPECT_EQ(Buoyancy->GetMeshTriangles().Num(), Case.Triangles) << Case.Name;
		EXPECT_EQ(Buoyancy->TriSizes.Num(), Case.Triangles) << Case.Name;
		EXPECT_EQ(Buoyancy->TriSubmergedArea.Num(), Case.Triangles) << Case.Name;
		// Each triangle read adds 100 * 100 / 2 = 5000 to the preset 2, so two triangles give
		// 10002. The water's specific weight is set even when no triangle could be read, unlike
		// when there is no mesh component at all.
		EXPECT_NEAR(Buoyancy->FalseVolume, 2.0f + 5000.0f * float(Case.Triangles), 0.5f) << Case.Name;
		EXPECT_NEAR(Buoyancy->GetWaterSpecificWeight(), SpecificWeight, 1e-5f) << Case.Name;
	}
	// A section count past the indices there are reads only the triangles that are there.
	UStaticMesh* Short = MakeMesh(World, {FTestLOD{Points, {0, 1, 2}}});
	Short->RenderData->LODResources[0].Sections[0].NumTriangles = 4;
	EXPECT_EQ(Spawn(Short)->GetMeshTriangles().Num(), 1);
}

TEST_F(AdvancedBuoyancyComponentTest, TheBuiltInHullIsReadWithItsTrianglesFacingOutwards)
{
	UStaticMesh* Hull = FBasicShapes::Find(TEXT("Hull"));
	ASSERT_TRUE(Hull->RenderData);
	ASSERT_EQ(Hull->RenderData->LODResources.Num(), 1);
	const FStaticMeshLODResources& LOD = Hull->RenderData->LODResources[0];
	const FCollisionTriangleMesh& Collision = *Hull->BodySetup->TriMeshes[0];
	// Equal counts are asserted first, since the loops below use one index for both the rendered
	// and the collision triangles.
	ASSERT_EQ(LOD.IndexBuffer.GetNumIndices(), 3 * Collision.GetNumTriangles());
	EXPECT_EQ(LOD.GetNumTriangles(), Collision.GetNumTriangles());
	EXPECT_FALSE(LOD.IndexBuffer.Is32Bit());
	ASSERT_EQ(int32(LOD.VertexBuffers.PositionVertexBuffer.GetNumVertices()), Collision.GetNumVertices());
	// The same triangles, each with its last two corners swapped.
	const FIndexArrayView Indices = LOD.IndexBuffer.GetArrayView();
	for (int32 Triangle = 0; Triangle < Collision.GetNumTriangles(); ++Triangle)
	{
		EXPECT_EQ(Indices[3 * Triangle], Collision.GetIndex(3 * Triangle));
		EXPECT_EQ(Indices[3 * Triangle + 1], Collision.GetIndex(3 * Triangle + 2));
		EXPECT_EQ(Indices[3 * Triangle + 2], Collision.GetIndex(3 * Triangle + 1));
	}
	for (int32 Vertex = 0; Vertex < Collision.GetNumVertices(); ++Vertex)
	{
		EXPECT_EQ(LOD.VertexBuffers.PositionVertexBuffer.VertexPosition(uint32(Vertex)), Collision.GetVertex(Vertex));
	}

	UAdvancedBuoyancyComponent* Buoyancy = Spawn(Hull);
	const TArray<FBuoyancyMeshTriangle>& Triangles = Buoyancy->GetMeshTriangles();
	ASSERT_EQ(Triangles.Num(), Collision.GetNumTriangles());
	// The hull is convex and its centre lies inside: every triangle's normal points away from it.
	const FVector Inside = Hull->GetBounds().Origin;
	for (const FBuoyancyMeshTriangle& T : Triangles)
	{
		// The same corner order as in the meshes built by hand. A positive dot product with the
		// direction from the inside point to the face's centroid means outwards, which is the side
		// the water is expected to press against.
		const FVector Normal = (T.Vertices[2] - T.Vertices[0]) ^ (T.Vertices[1] - T.Vertices[0]);
		const FVector Centroid = (T.Vertices[0] + T.Vertices[1] + T.Vertices[2]) / 3.0f;
		EXPECT_GT(Normal | (Centroid - Inside), 0.0f);
	}
	// Its surface: two 5.6 m^2 decks and the sides around its 400 x 160 cm outline, 80 cm high.
	const float Outline = 300.0f + 160.0f + 300.0f + 2.0f * std::sqrt(100.0f * 100.0f + 80.0f * 80.0f);
	// The deck is a 300 x 160 rectangle with a 100 cm long pointed end, 48000 + 8000 = 56000 cm^2.
	// The outline is about 1016 cm, so the sides add about 81290 and the total is about 193290.
	EXPECT_NEAR(Buoyancy->FalseVolume, 2.0f * 56000.0f + Outline * 80.0f, 5.0f);
}

TEST_F(AdvancedBuoyancyComponentTest, AMissingMeshIsReportedAtSetUpAndOnEveryTick)
{
	World->GetWorldSettings()->WorldGravityZ = -700.0f;
	UAdvancedBuoyancyComponent* NoMesh = Spawn(nullptr);
	EXPECT_EQ(NoMesh->BuoyantMesh, nullptr);
	EXPECT_EQ(NoMesh->Gravity, -700.0f);
	EXPECT_EQ(NoMesh->TheOcean, Ocean);
	EXPECT_TRUE(NoMesh->TriSizes.IsEmpty());
	EXPECT_EQ(NoMesh->GetWaterSpecificWeight(), 0.0f);
	// One message from set-up; the two ticks below bring it to three, as each failed tick reports
	// again. The rest of set-up still goes on, which is why gravity and the ocean are already
	// filled in.
	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 1);
	const FScreenMessageString& Message = GEngine->PriorityScreenMessages[0];
	EXPECT_EQ(Message.ScreenMessage, FString(TEXT("Mesh Missed")));
	EXPECT_EQ(Message.Key, -1);
	EXPECT_EQ(Message.TimeToDisplay, 2.0f);
	EXPECT_EQ(Message.DisplayColor, FColor::Red);
	EXPECT_EQ(Message.TextScale, FVector2D(1.0f, 1.0f));

	Tick(NoMesh);
	Tick(NoMesh);
	EXPECT_EQ(MessagesOnScreen(), (TArray<FString>{TEXT("Mesh Missed"), TEXT("Mesh Missed"), TEXT("Mesh Missed")}));
	EXPECT_TRUE(NoMesh->AdvancedGridHeight.IsEmpty());

	GEngine->ClearOnScreenDebugMessages();
	UAdvancedBuoyancyComponent* Empty = Spawn(MakeFloorMesh(World, 0.0f));
	UStaticMeshComponent* Mesh = MeshOf(Empty);
	// Emptying the asset on an existing component is a different case from having no component,
	// with its own text. The messages were cleared just before so that this one stands alone.
	Empty->BuoyantMesh->StaticMesh = nullptr;
	Tick(Empty);
	EXPECT_EQ(MessagesOnScreen(), (TArray<FString>{TEXT("Mesh Mesh Missed")}));
	EXPECT_EQ(PendingForce(Mesh), FVector(0.0f));

	GEngine->ClearOnScreenDebugMessages();
	UAdvancedBuoyancyComponent* EmptyAtSetUp = Spawn(MakeFloorMesh(World, 0.0f), FTransform::Identity, [](UAdvancedBuoyancyComponent& B) {
		// Removed before the actor finishes spawning, so set-up itself meets the empty component.
		// It keeps its reference to the component but has no triangles.
		MeshOf(&B)->StaticMesh = nullptr;
	});
	EXPECT_EQ(MessagesOnScreen(), (TArray<FString>{TEXT("Mesh Mesh Missed")}));
	EXPECT_EQ(EmptyAtSetUp->BuoyantMesh, MeshOf(EmptyAtSetUp));
	EXPECT_TRUE(EmptyAtSetUp->TriSizes.IsEmpty());
}

TEST_F(AdvancedBuoyancyComponentTest, AMeshFoundOnlyAfterSetUpHasNoTrianglesToFloat)
{
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(nullptr);
	UAdvancedBuoyancyComponent* Other = Spawn(MakeFloorMesh(World, -10.0f));
	UStaticMeshComponent* Mesh = MeshOf(Other);
	// This component shares the mesh, so its tick stays off and a force on the body could come
	// from Buoyancy alone.
	Other->SetComponentTickEnabled(false);
	Buoyancy->BuoyantMesh = Mesh;
	Tick(Buoyancy);
	// The tick does run, as its 20 water samples show. Triangles are read during set-up, though,
	// so a mesh assigned later leaves nothing to cut and no force.
	EXPECT_EQ(Buoyancy->AdvancedGridHeight.Num(), 20);
	EXPECT_TRUE(Buoyancy->SubmergedTris.IsEmpty());
	EXPECT_EQ(Buoyancy->SubmergedVolume, 0.0f);
	EXPECT_EQ(PendingForce(Mesh), FVector(0.0f));
}

TEST_F(AdvancedBuoyancyComponentTest, TheOceanIsSearchedForOnEveryTickUntilOneIsFound)
{
	// Removed before spawning so that set-up finds no ocean and the search is left to the ticks.
	Ocean->Destroy();
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeFloorMesh(World, -10.0f));
	EXPECT_EQ(Buoyancy->TheOcean, nullptr);
	Tick(Buoyancy);
	EXPECT_TRUE(Buoyancy->AdvancedGridHeight.IsEmpty());

	AOceanManager* First = SpawnOcean();
	AOceanManager* Second = SpawnOcean();
	// The tick that finds the ocean floats nothing yet.
	Tick(Buoyancy);
	EXPECT_EQ(Buoyancy->TheOcean, Second);
	EXPECT_TRUE(Buoyancy->AdvancedGridHeight.IsEmpty());
	// Finding the ocean and floating take separate ticks: the first stores it and stops, and this
	// one builds the grid and applies the lift.
	Tick(Buoyancy);
	EXPECT_EQ(Buoyancy->AdvancedGridHeight.Num(), 20);
	EXPECT_GT(PendingForce(MeshOf(Buoyancy)).Z, 0.0f);

	// With no ocean left the last one found stays; a destroyed one counts as none.
	First->Destroy();
	Buoyancy->GetOcean();
	EXPECT_EQ(Buoyancy->TheOcean, Second);
	Second->Destroy();
	Buoyancy->GetOcean();
	EXPECT_EQ(Buoyancy->TheOcean, Second);
	Tick(Buoyancy);
	// GetOcean leaves the old pointer in place when it finds nothing; it is the tick that clears a
	// destroyed ocean, so that later ticks search again.
	EXPECT_EQ(Buoyancy->TheOcean, nullptr);
}

TEST_F(AdvancedBuoyancyComponentTest, TheWaterGridSamplesTheWavesOverTheMeshBounds)
{
	// With waves on the height differs from place to place, so a sample taken at the wrong point
	// would not match. A flat ocean would hide that.
	Ocean->EnableGerstnerWaves = true;
	const TArray<FVector> Corners = {FVector(-100.0f, -60.0f, -20.0f), FVector(100.0f, -60.0f, -20.0f), FVector(-100.0f, 60.0f, 20.0f)};
	UStaticMesh* Mesh = MakeMesh(World, {FTestLOD{Corners, {0, 1, 2}}});
	const FTransform Placement(FRotator(0.0f, 90.0f, 0.0f), FVector(1000.0f, 500.0f, -300.0f), FVector(2.0f, 1.0f, 1.0f));
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(Mesh, Placement);
	Tick(Buoyancy);

	ASSERT_EQ(Buoyancy->AdvancedGridHeight.Num(), 20);
	struct FCase
	{
		int32 Entry;
		FVector Local;
	};
	// Column along local X in quarters, row along local Y in thirds, at local Z 0.
	const FCase Cases[] = {{0, FVector(-100.0f, -60.0f, 0.0f)}, {10, FVector(0.0f, 20.0f, 0.0f)}, {19, FVector(100.0f, 60.0f, 0.0f)},
		{7, FVector(-50.0f, 60.0f, 0.0f)}};
	for (const FCase& Case : Cases)
	{
		// Yawed 90 degrees and stretched 2x along local X: local (x, y) lands at (1000 - y, 500 + 2x).
		const FVector Expected(1000.0f - Case.Local.Y, 500.0f + 2.0f * Case.Local.X, -300.0f);
		const FVector& Sample = Buoyancy->AdvancedGridHeight[Case.Entry];
		EXPECT_NEAR(Sample.X, Expected.X, 1e-2f) << Case.Entry;
		EXPECT_NEAR(Sample.Y, Expected.Y, 1e-2f) << Case.Entry;
		EXPECT_NEAR(Sample.Z, Ocean->GetWaveHeightValue(Expected, World, false, true).Z, 1e-2f) << Case.Entry;
	}
	EXPECT_TRUE(Buoyancy->MeshTransform.Equals(MeshOf(Buoyancy)->GetComponentTransform(), 1e-4f));
}

TEST_F(AdvancedBuoyancyComponentTest, DepthsComeFromTheNearestGridSample)
{
	const TArray<FVector> Corners = {FVector(-100.0f, -60.0f, 0.0f), FVector(100.0f, -60.0f, 0.0f), FVector(-100.0f, 60.0f, 0.0f)};
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeMesh(World, {FTestLOD{Corners, {0, 1, 2}}}));
	// Far below anything in the grid, so an answer of 1050 can come from the ocean alone.
	SetWaterHeight(-1000.0f);
	// Before a tick has built the grid the ocean answers.
	EXPECT_FLOAT_EQ(Buoyancy->GetOceanDepthFromGrid(FVector(0.0f, 0.0f, 50.0f), false), 1050.0f);

	Buoyancy->MeshTransform = FTransform::Identity;
	Buoyancy->AdvancedGridHeight.Reset();
	for (int32 Entry = 0; Entry < 20; ++Entry)
	{
		// Every sample's height is its own index, so the depth names the entry that was read: 50 -
		// 10 = 40 means entry 10.
		Buoyancy->AdvancedGridHeight.Add(FVector(0.0f, 0.0f, float(Entry)));
	}
	struct FCase
	{
		FVector Position;
		int32 Entry;
	};
	// The centre falls on column 0.5 * 4 = 2 and row 0.5 * 3 = 1.5, which rounds up to 2, so the
	// entry is 2 * 4 + 2 = 10. Points far outside are held at the nearest border: column 4 and row
	// 0 give 16, column 0 and row 3 give 3.
	const FCase Cases[] = {
		{FVector(0.0f, 0.0f, 50.0f), 10},
		// A ratio of 0.375 (x 4 = 1.5) rounds up to column 2.
		{FVector(-25.0f, -60.0f, 50.0f), 8},
		{FVector(-26.0f, -60.0f, 50.0f), 4},
		{FVector(5000.0f, -5000.0f, 50.0f), 16},
		{FVector(-5000.0f, 5000.0f, 50.0f), 3},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(Buoyancy->GetOceanDepthFromGrid(Case.Position, false), 50.0f - float(Case.Entry)) << Case.Entry;
	}
	EXPECT_FLOAT_EQ(Buoyancy->GetOceanDepthFromGrid(FVector(0.0f, 0.0f, 50.0f), true), 1050.0f);

	// Without an ocean the water lies at Z = 0.
	UAdvancedBuoyancyComponent* Alone = NewObject<UAdvancedBuoyancyComponent>();
	EXPECT_FLOAT_EQ(Alone->GetOceanDepthFromGrid(FVector(1.0f, 2.0f, -30.0f), true), -30.0f);
}

TEST_F(AdvancedBuoyancyComponentTest, EachTriangleIsCutAtTheWaterline)
{
	// A triangle upright in the XZ plane; the water at Z = 0 and the mesh where its body is.
	struct FCase
	{
		const char* Name;
		float Z1, Z2, Z3;
		int32 Pieces;
		// The part of the triangle's area expected under water, or negative when no piece is
		// expected. With one vertex at -10 and the others at 10 and 30, the edges are cut at 1/2
		// and 1/4 of their length, which leaves 1/8 of the area.
		float SubmergedShare;
	};
	const FCase Cases[] = {
		{"dry", 10.0f, 20.0f, 30.0f, 0, -1.0f},
		{"one vertex under", -10.0f, 10.0f, 30.0f, 2, 0.5f * 0.25f},
		{"two vertices under", 10.0f, -10.0f, -30.0f, 4, 1.0f - 0.5f * 0.25f},
		{"all under", -10.0f, -20.0f, -30.0f, 2, 1.0f},
		{"lowest on the water", 0.0f, 10.0f, 20.0f, 0, -1.0f},
		{"middle on the water", -10.0f, 0.0f, 20.0f, 0, -1.0f},
		{"highest on the water", -10.0f, -20.0f, 0.0f, 0, -1.0f},
	};
	float Apart = 0.0f;
	for (const FCase& Case : Cases)
	{
		const FVector V1(0.0f, 0.0f, Case.Z1), V2(100.0f, 0.0f, Case.Z2), V3(30.0f, 0.0f, Case.Z3);
		const FVector Normal = ((V3 - V1) ^ (V2 - V1)).GetSafeNormal();
		// Keeps the 100 cm boxes of the cases apart, since all of these bodies live in the same
		// world.
		Apart += 1000.0f;
		UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeTriangleMesh(World, V1, V2, V3), FTransform(FVector(0.0f, Apart, 0.0f)));
		UStaticMeshComponent* Mesh = MeshOf(Buoyancy);
		Buoyancy->SetComponentTickEnabled(false);
		// A marker value: a triangle that gives no pieces must leave it alone, while a wet one
		// replaces it with its submerged area.
		Buoyancy->TriSubmergedArea[0] = 7.0f;
		Tick(Buoyancy);

		EXPECT_EQ(Buoyancy->SubmergedTris.Num(), Case.Pieces) << Case.Name;
		float PieceAreas = 0.0f;
		for (const FForceTriangle& Piece : Buoyancy->SubmergedTris)
		{
			PieceAreas += Piece.Area;
			EXPECT_TRUE(Piece.bSubmerged) << Case.Name;
			// The mesh triangle's normal on every piece, whatever order the corners were cut in.
			ExpectVectorNear(Piece.Arrow, Normal, 1e-5f, Case.Name);
		}
		EXPECT_NEAR(Buoyancy->SubmergedVolume, PieceAreas, 1e-2f) << Case.Name;
		const float Area = CrossArea(V1, V2, V3);
		if (Case.SubmergedShare < 0.0f)
		{
			EXPECT_EQ(Buoyancy->TriSubmergedArea[0], 7.0f) << Case.Name;
			EXPECT_EQ(PendingForce(Mesh), FVector(0.0f)) << Case.Name;
			continue;
		}
		EXPECT_NEAR(Buoyancy->TriSubmergedArea[0], Area * Case.SubmergedShare, Area * 1e-3f) << Case.Name;
		EXPECT_NEAR(Buoyancy->SubmergedVolume, Area * Case.SubmergedShare, Area * 1e-3f) << Case.Name;
		// The water pushes the face inwards, against its normal, and nowhere else.
		const FVector Force = PendingForce(Mesh);
		// The triangle stands upright, so its normal lies along Y. Water pressure then has no X or
		// Z part, and its sign shows that it pushes into the face.
		EXPECT_LT(Force | Normal, 0.0f) << Case.Name;
		EXPECT_NEAR(Force.X, 0.0f, 1e-2f) << Case.Name;
		EXPECT_NEAR(Force.Z, 0.0f, 1e-2f) << Case.Name;
	}
}

TEST_F(AdvancedBuoyancyComponentTest, PressureOnASubmergedFaceIsTheWeightOfTheWaterAboveIt)
{
	// A tilted triangle well under water: the pieces' pressures add up to the water's weight over
	// the face at the depth of its centroid.
	const FVector V1(0.0f, 0.0f, -100.0f), V2(100.0f, 0.0f, -150.0f), V3(0.0f, 100.0f, -120.0f);
	const FVector Normal = ((V3 - V1) ^ (V2 - V1)).GetSafeNormal();
	const float Area = CrossArea(V1, V2, V3);
	const float CentroidDepth = (100.0f + 150.0f + 120.0f) / 3.0f;
	struct FCase
	{
		const char* Name;
		float Reduction;
		float PitchReduction;
		float OffsetX;
		float VerticalShare;
	};
	// The offset moves the vertices while the body stays at the origin, so it decides whether the
	// face lies behind or ahead along local X. Full pitch reduction takes the whole vertical part
	// away ahead and none of it behind; the horizontal part is kept in every case.
	const FCase Cases[] = {
		{"plain", 0.0f, 0.0f, 0.0f, 1.0f},
		{"reduced", 0.25f, 0.0f, 0.0f, 0.75f},
		{"no vertical part", 1.0f, 0.0f, 0.0f, 0.0f},
		{"stern, pitch reduced", 0.0f, 1.0f, -700.0f, 1.0f},
		{"bow, pitch reduced", 0.0f, 1.0f, 500.0f, 0.0f},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Offset(Case.OffsetX, 0.0f, 0.0f);
		UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeTriangleMesh(World, V1 + Offset, V2 + Offset, V3 + Offset));
		UStaticMeshComponent* Mesh = MeshOf(Buoyancy);
		Buoyancy->SetComponentTickEnabled(false);
		Buoyancy->BuoyancyReductionCoefficient = Case.Reduction;
		Buoyancy->BuoyancyPitchReductionCoefficient = Case.PitchReduction;
		Tick(Buoyancy);
		// Pressure grows evenly with depth, so its sum over a flat face is the face's area times
		// the depth at its centroid, here 370 / 3, about 123.3 cm, however the face was cut.
		const FVector Full = -Normal * (0.2f * SpecificWeight * Area * CentroidDepth);
		const FVector Expected(Full.X, Full.Y, Full.Z * Case.VerticalShare);
		ExpectVectorNear(PendingForce(Mesh), Expected, 0.01f * Full.Size(), Case.Name);
		EXPECT_GT(Full.Z, 0.0f);
	}
}

TEST_F(AdvancedBuoyancyComponentTest, ALevelFacePressesAtItsCentroid)
{
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeFloorMesh(World, -10.0f));
	UStaticMeshComponent* Mesh = MeshOf(Buoyancy);
	// The face lies at -10 and the water at 20, a depth of 30, so the lift is 0.2 * 1.0045 * 5000
	// * 30 = 30135. A level face cannot be split, hence one piece.
	SetWaterHeight(20.0f);
	Tick(Buoyancy);
	ASSERT_EQ(Buoyancy->SubmergedTris.Num(), 1);
	const float Lift = 0.2f * SpecificWeight * 5000.0f * 30.0f;
	ExpectVectorNear(PendingForce(Mesh), FVector(0.0f, 0.0f, Lift), 0.5f);
	// The body's centre is the mesh's origin; the face's centroid lies at (33.3, 33.3, -10).
	const FVector Arm(100.0f / 3.0f, 100.0f / 3.0f, -10.0f);
	ExpectVectorNear(PendingTorque(Mesh), Arm ^ FVector(0.0f, 0.0f, Lift), 20.0f);
}

TEST_F(AdvancedBuoyancyComponentTest, SlamForceOfAFacePlungingIntoTheWater)
{
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeFloorMesh(World, 0.0f), FTransform::Identity, [](UAdvancedBuoyancyComponent& B) {
		// A modifier of zero removes the pressure force, which leaves the slam as the one force in
		// the readings.
		B.DensityCorrectionModifier = 0.0f;
	});
	UStaticMeshComponent* Mesh = MeshOf(Buoyancy);
	// Gravity would change the velocity during the world frames. The frame before the first tick
	// is needed because the slam divides by the world's delta seconds, which are set by running
	// one.
	Mesh->SetEnableGravity(false);
	AdvanceWorldClock(Buoyancy);
	SetWaterHeight(10.0f);
	const FVector Velocity(0.0f, 0.0f, -300.0f);
	Mesh->SetPhysicsLinearVelocity(Velocity);
	const FVector Position = Mesh->GetComponentLocation();
	Tick(Buoyancy);

	// s = 300 / (1/60) / 30000 = 0.6; facing 1; the whole face is new to the water.
	const float FalseVolume = Buoyancy->FalseVolume;
	EXPECT_NEAR(FalseVolume, 5000.0f, 0.5f);
	// Works out to 100 * 50 * 5000 / 5000 * 0.36 = 1800. The newly wet area is divided by
	// FalseVolume, which for this one-triangle mesh is the area of the same face.
	const float Slam = BodyMass * (BodyMass * 0.5f) * 5000.0f / FalseVolume * 0.36f;
	ExpectVectorNear(PendingForce(Mesh), FVector(0.0f, 0.0f, Slam), 0.01f * Slam);
	EXPECT_NEAR(Buoyancy->TriSubmergedArea[0], 5000.0f, 0.5f);

	// No more area under water: no slam.
	AdvanceWorldClock(Buoyancy);
	// The world frame has carried the body along its velocity, so the same place and speed are
	// restored. The wet area stored by the last tick is then the one thing that differs from the
	// slammed case.
	Mesh->SetWorldLocation(Position);
	Mesh->SetPhysicsLinearVelocity(Velocity);
	Tick(Buoyancy);
	EXPECT_EQ(PendingForce(Mesh), FVector(0.0f));

	// Out of the water the face keeps its last wet area, so coming back is no slam either.
	AdvanceWorldClock(Buoyancy);
	Mesh->SetWorldLocation(Position + FVector(0.0f, 0.0f, 100.0f));
	Tick(Buoyancy);
	EXPECT_NEAR(Buoyancy->TriSubmergedArea[0], 5000.0f, 0.5f);
	AdvanceWorldClock(Buoyancy);
	Mesh->SetWorldLocation(Position);
	Mesh->SetPhysicsLinearVelocity(Velocity);
	Tick(Buoyancy);
	EXPECT_EQ(PendingForce(Mesh), FVector(0.0f));

	// Rising out of the water, or at rest, a face is not slammed; nor with no area to divide by.
	struct FCase
	{
		const char* Name;
		FVector Velocity;
		float FalseVolume;
	};
	const FCase Cases[] = {{"rising", FVector(0.0f, 0.0f, 300.0f), 5000.0f}, {"at rest", FVector(0.0f), 5000.0f},
		{"no false volume", Velocity, 0.0f}};
	for (const FCase& Case : Cases)
	{
		AdvanceWorldClock(Buoyancy);
		// Resetting the stored area makes the whole face count as newly wet again, so the missing
		// slam must be due to the velocity or to FalseVolume. The area is still recorded
		// afterwards.
		Buoyancy->TriSubmergedArea[0] = 0.0f;
		Buoyancy->FalseVolume = Case.FalseVolume;
		Mesh->SetWorldLocation(Position);
		Mesh->SetPhysicsLinearVelocity(Case.Velocity);
		Tick(Buoyancy);
		EXPECT_EQ(PendingForce(Mesh), FVector(0.0f)) << Case.Name;
		EXPECT_NEAR(Buoyancy->TriSubmergedArea[0], 5000.0f, 0.5f) << Case.Name;
	}
}

TEST_F(AdvancedBuoyancyComponentTest, DragAndSuctionOnAMovingFace)
{
	// Only drag acts: no pressure, no slam. The face looks down (its normal is -Z), 5000 cm^2.
	struct FCase
	{
		const char* Name;
		FVector Velocity;
		FVector Expected;
	};
	const float Area = 5000.0f;
	// Comes to about 16083, against the motion. The factor (51.4444 - speed) shrinks as the face
	// gets faster, and at 60 it would be negative, so the fast case expects no force.
	const float Viscous30 = (51.4444f - 30.0f) * 0.005f * Area * 30.0f;
	// Sinking at 100 gives q = 0.2, so 5000 * (2 + 0.04) = 10200 upwards; rising at the same speed
	// gives 5000 * (0.2 + 0.004) = 1020 downwards. The factors 10 and 1, and 1 and 0.1, are the
	// first two parts of the default drag and suction coefficients.
	const FCase Cases[] = {
		// Pressure drag against a face moving along its normal: A c^0.25 (10 q + q^2), q = 0.002 |v|.
		{"sinking", FVector(0.0f, 0.0f, -100.0f), FVector(0.0f, 0.0f, Area * (10.0f * 0.2f + 0.04f))},
		// Suction behind a face moving away from it: A (1 q + 0.1 q^2).
		{"rising", FVector(0.0f, 0.0f, 100.0f), FVector(0.0f, 0.0f, -Area * (0.2f + 0.1f * 0.04f))},
		// Sliding along the face: viscous drag only.
		{"sliding", FVector(30.0f, 0.0f, 0.0f), FVector(-Viscous30, 0.0f, 0.0f)},
		{"sliding fast", FVector(0.0f, 60.0f, 0.0f), FVector(0.0f)},
		{"at rest", FVector(0.0f), FVector(0.0f)},
	};
	float Apart = 0.0f;
	for (const FCase& Case : Cases)
	{
		// Each body well away from the others, so none knocks another.
		Apart += 1000.0f;
		UAdvancedBuoyancyComponent* Buoyancy = Spawn(MakeFloorMesh(World, -10.0f), FTransform(FVector(Apart, 0.0f, 0.0f)),
			[](UAdvancedBuoyancyComponent& B) {
				B.bUseDrag = true;
				// Pressure and slam are each switched off by their own factor, so the whole
				// pending force is drag.
				B.DensityCorrectionModifier = 0.0f;
				B.ImpactCoefficient = 0.0f;
			});
		UStaticMeshComponent* Mesh = MeshOf(Buoyancy);
		Buoyancy->SetComponentTickEnabled(false);
		Mesh->SetEnableGravity(false);
		AdvanceWorldClock(Buoyancy);
		Mesh->SetWorldLocation(FVector(Apart, 0.0f, 0.0f));
		Mesh->SetPhysicsLinearVelocity(Case.Velocity);
		// Without spin each point of the face moves with the body's linear velocity, which the
		// expected values take for granted.
		Mesh->SetPhysicsAngularVelocityInRadians(FVector(0.0f));
		Tick(Buoyancy);
		ExpectVectorNear(PendingForce(Mesh), Case.Expected, 0.002f * Case.Expected.Size() + 1e-3f, Case.Name);
	}

	// Without bUseDrag only the pressure and slam forces act.
	UAdvancedBuoyancyComponent* NoDrag = Spawn(MakeFloorMesh(World, -10.0f), FTransform::Identity, [](UAdvancedBuoyancyComponent& B) {
		B.DensityCorrectionModifier = 0.0f;
		B.ImpactCoefficient = 0.0f;
	});
	MeshOf(NoDrag)->SetPhysicsLinearVelocity(FVector(30.0f, 0.0f, -100.0f));
	Tick(NoDrag);
	EXPECT_EQ(PendingForce(MeshOf(NoDrag)), FVector(0.0f));
}

TEST_F(AdvancedBuoyancyComponentTest, ATickOnceWarmAllocatesNothing)
{
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(FBasicShapes::Find(TEXT("Hull")), FTransform(FRotator(5.0f, 20.0f, 10.0f), FVector(0.0f)));
	Buoyancy->bUseDrag = true;
	// The first tick may grow the arrays. No world frame moves the hull between ticks, so the
	// later ones need the same room, and unchanged data pointers show that the storage was reused.
	Tick(Buoyancy);
	ASSERT_GT(Buoyancy->SubmergedTris.Num(), 0);
	const FForceTriangle* Pieces = Buoyancy->SubmergedTris.GetData();
	const FVector* Grid = Buoyancy->AdvancedGridHeight.GetData();
	const float* Areas = Buoyancy->TriSubmergedArea.GetData();
	const int32 NumPieces = Buoyancy->SubmergedTris.Num();
	for (int32 Frame = 0; Frame < 5; ++Frame)
	{
		Tick(Buoyancy);
	}
	EXPECT_EQ(Buoyancy->SubmergedTris.Num(), NumPieces);
	EXPECT_EQ(Buoyancy->SubmergedTris.GetData(), Pieces);
	EXPECT_EQ(Buoyancy->AdvancedGridHeight.GetData(), Grid);
	EXPECT_EQ(Buoyancy->TriSubmergedArea.GetData(), Areas);
}

TEST_F(AdvancedBuoyancyComponentTest, AHullDroppedOnTheOceanFloatsAtItsDraught)
{
	World->GetWorldSettings()->WorldGravityZ = -980.0f;
	const float HullMass = 300.0f;
	UAdvancedBuoyancyComponent* Buoyancy = Spawn(FBasicShapes::Find(TEXT("Hull")), FTransform(FVector(0.0f, 0.0f, 60.0f)),
		[HullMass](UAdvancedBuoyancyComponent& B) {
			// Spawn gives the body no damping of its own, so the water's drag has to calm the
			// bobbing for the hull to be at rest after 20 seconds of frames.
			B.bUseDrag = true;
			MeshOf(&B)->BodyInstance.MassInKgOverride = HullMass;
		});
	UStaticMeshComponent* Hull = MeshOf(Buoyancy);
	for (int32 Frame = 0; Frame < 60 * 20; ++Frame)
	{
		World->Tick(LEVELTICK_All, FrameTime);
	}
	// Afloat when the pressure on the 5.6 m^2 bottom carries the weight: the bottom sinks to
	// m g / (0.2 w A) below the water, and the hull's centre lies 40 cm above its bottom.
	const float Draught = HullMass * 980.0f / (0.2f * SpecificWeight * 56000.0f);
	EXPECT_NEAR(Hull->GetComponentLocation().Z, 40.0f - Draught, 3.0f);
	// Height alone could match by chance in the middle of a bob, so the speed must be small too,
	// and the pitch and roll limits rule out a hull that settled on its side.
	EXPECT_LT(Hull->GetPhysicsLinearVelocity().Size(), 5.0f);
	EXPECT_NEAR(Hull->GetComponentRotation().Pitch, 0.0f, 2.0f);
	EXPECT_NEAR(Hull->GetComponentRotation().Roll, 0.0f, 2.0f);
}
