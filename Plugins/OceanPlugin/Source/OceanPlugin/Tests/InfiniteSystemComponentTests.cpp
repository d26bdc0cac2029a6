/*
 * Checks a component that moves its parent under the player's view and scales it with the camera's
 * height. The fixture builds an engine, a running game world with a local player, and an actor
 * whose root is that parent. A test then places the camera or a pawn, runs a frame and reads the
 * parent's location and scale; the component itself stays where it is attached. The engine has to
 * exist before the world and outlive it, and tests that make further worlds destroy them
 * themselves.
 */
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "CoreUObject.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InfiniteSystemComponent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Not zero, so a result that confuses height above the parent with absolute height comes out
// wrong.
constexpr float ParentZ = 100.0f;

void ExpectNear(const FVector& Actual, const FVector& Expected, float Tolerance, const char* Label)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << Label;
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << Label;
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << Label;
}
}

// A running game with a player, and a component that follows it attached under an actor's root.
class InfiniteSystemComponentTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Has to be read before the engine is started, since afterwards it could not tell whether
		// this fixture started it. The teardown shuts down no engine that was already running.
		bStartedEngine = GEngine == nullptr;
		UEngine::StartEngine();
		World = MakeWorld(EWorldType::Game);
		Player = World->CreateLocalPlayer();
		Infinite = MakeFollower(World, Parent);
	}

	void TearDown() override
	{
		// The world goes before the engine, the reverse of the order in which they were made.
		World->DestroyWorld();
		if (bStartedEngine)
		{
			UEngine::ShutdownEngine();
		}
	}

	static UWorld* MakeWorld(EWorldType::Type Type)
	{
		UWorld* NewWorld = UWorld::CreateWorld(Type);
		// Play has begun before any actor is spawned, so followers and pawns enter a world that is
		// already running.
		NewWorld->BeginPlay();
		return NewWorld;
	}

	// An actor whose root (the parent that gets moved) holds the component.
	static UInfiniteSystemComponent* MakeFollower(UWorld* InWorld, USceneComponent*& OutParent)
	{
		AActor* Owner = InWorld->SpawnActor<AActor>();
		OutParent = NewObject<USceneComponent>(Owner);
		Owner->SetRootComponent(OutParent);
		OutParent->RegisterComponent();
		OutParent->SetWorldLocation(FVector(10.0f, 20.0f, ParentZ));
		UInfiniteSystemComponent* Component = NewObject<UInfiniteSystemComponent>(Owner);
		// The attachment is declared before registration, as the engine expects of a component
		// that is not registered yet; registering then makes it take effect under the parent.
		Component->SetupAttachment(OutParent);
		Component->RegisterComponent();
		return Component;
	}

	void SetCamera(const FVector& Location, const FRotator& Rotation) { Player->PlayerCameraManager->SetCameraViewPoint(Location, Rotation); }

	void Frame() { World->Tick(LEVELTICK_All, 1.0f / 60.0f); }

	// Runs the component's own update once, whatever the world's tick would do.
	void TickDirectly() { Infinite->TickComponent(1.0f / 60.0f, LEVELTICK_All, &Infinite->PrimaryComponentTick); }

	bool bStartedEngine = false;
	UWorld* World = nullptr;
	APlayerController* Player = nullptr;
	// Filled in by MakeFollower through its reference parameter; nearly all results are read from
	// it.
	USceneComponent* Parent = nullptr;
	UInfiniteSystemComponent* Infinite = nullptr;
};

// The other tests rely on these defaults, above all on a scale of one per 1000 units starting at
// distance 1, and on a sight limit of 20000.
TEST_F(InfiniteSystemComponentTest, StartsActiveTickingAndLookingAtTheWater)
{
	EXPECT_TRUE(Infinite->UpdateInEditor);
	EXPECT_EQ(Infinite->FollowMethod, LookAtLocation);
	EXPECT_EQ(Infinite->GridSnapSize, 0.0f);
	EXPECT_EQ(Infinite->MaxLookAtDistance, 20000.0f);
	EXPECT_TRUE(Infinite->ScaleByDistance);
	EXPECT_EQ(Infinite->ScaleDistanceFactor, 1000.0f);
	EXPECT_EQ(Infinite->ScaleStartDistance, 1.0f);
	EXPECT_EQ(Infinite->ScaleMin, 1.0f);
	EXPECT_EQ(Infinite->ScaleMax, 100.0f);
	EXPECT_TRUE(Infinite->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(Infinite->bTickInEditor);
	EXPECT_TRUE(Infinite->bAutoActivate);
	EXPECT_TRUE(Infinite->IsActive());

	UClass* Class = UInfiniteSystemComponent::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("InfiniteSystemComponent")));
	EXPECT_EQ(Class->GetSuperClass(), USceneComponent::StaticClass());
	TArray<FString> Names;
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
	}
	// The names are compared in declaration order, so a new or moved reflected field needs the
	// same change here.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("UpdateInEditor"), TEXT("FollowMethod"), TEXT("GridSnapSize"), TEXT("MaxLookAtDistance"),
		TEXT("ScaleByDistance"), TEXT("ScaleDistanceFactor"), TEXT("ScaleStartDistance"), TEXT("ScaleMin"), TEXT("ScaleMax")}));
	EXPECT_EQ(Class->FindPropertyByName(FName(TEXT("FollowMethod")))->GetCPPType(), FString(TEXT("TEnumAsByte<EFollowMethod>")));
}

TEST_F(InfiniteSystemComponentTest, ParentScalesWithTheCamerasHeightAboveIt)
{
	struct FCase
	{
		float CameraAbove;
		bool bScaleByDistance;
		float ScaleMin;
		float Scale;
	};
	// The scale is (distance - 1) / 1000 held between the limits: 5000 gives 4.999, the same above
	// and below the parent, 200000 stops at 100 and 500 rises to the minimum of 1. With scaling
	// switched off the result is 1 and not the previous scale.
	const FCase Cases[] = {{5000.0f, true, 1.0f, 4.999f}, {-5000.0f, true, 1.0f, 4.999f}, {500.0f, true, 1.0f, 1.0f}, {200000.0f, true, 1.0f, 100.0f},
		{1.0f, true, 2.0f, 2.0f}, {0.5f, true, 3.0f, 3.0f}, {2001.0f, true, 1.5f, 2.0f}, {5000.0f, false, 1.0f, 1.0f}, {0.0f, false, 1.0f, 1.0f}};
	Infinite->FollowMethod = Stationary;
	for (const FCase& Case : Cases)
	{
		Infinite->ScaleByDistance = Case.bScaleByDistance;
		Infinite->ScaleMin = Case.ScaleMin;
		// Starting from 7 on all axes shows that the scale is replaced, not multiplied, and that Z
		// is brought back to 1 as well.
		Parent->SetRelativeScale3D(FVector(7.0f, 7.0f, 7.0f));
		// The sideways offset of 500 and -300 must not count; the distance is the height
		// difference alone.
		SetCamera(FVector(500.0f, -300.0f, ParentZ + Case.CameraAbove), FRotator(-30.0f, 10.0f, 0.0f));
		Frame();
		ExpectNear(Parent->RelativeScale3D, FVector(Case.Scale, Case.Scale, 1.0f), 1e-4f, "scale");
		// Stationary: scaled on every frame, never moved.
		EXPECT_EQ(Parent->GetComponentLocation(), FVector(10.0f, 20.0f, ParentZ));
	}
}

TEST_F(InfiniteSystemComponentTest, TargetSnapsToTheGridAndKeepsTheParentsHeight)
{
	struct FCase
	{
		float Target;
		float Snapped;
	};
	// Values go to the nearest grid line and halves go up, also below zero: 1500 becomes 2000,
	// -500 becomes 0 and -501 becomes -1000.
	const FCase Cases[] = {{1499.0f, 1000.0f}, {1500.0f, 2000.0f}, {-500.0f, 0.0f}, {-501.0f, -1000.0f}, {0.0f, 0.0f}, {12345.0f, 12000.0f}};
	Infinite->FollowMethod = FollowCamera;
	Infinite->GridSnapSize = 1000.0f;
	for (const FCase& Case : Cases)
	{
		SetCamera(FVector(Case.Target, Case.Target, 3000.0f), FRotator(-90.0f, 0.0f, 0.0f));
		Frame();
		EXPECT_EQ(Parent->GetComponentLocation(), FVector(Case.Snapped, Case.Snapped, ParentZ)) << Case.Target;
	}
	// Without a grid the camera's X and Y are taken as they are.
	Infinite->GridSnapSize = 0.0f;
	SetCamera(FVector(1499.0f, -7.5f, 3000.0f), FRotator(-90.0f, 0.0f, 0.0f));
	Frame();
	EXPECT_EQ(Parent->GetComponentLocation(), FVector(1499.0f, -7.5f, ParentZ));
	// The component keeps its place under the parent.
	EXPECT_EQ(Infinite->RelativeLocation, FVector(0.0f, 0.0f, 0.0f));
}

// The target is the point where the line of sight meets the parent's plane. If it does not meet
// the plane within MaxLookAtDistance, the end of the line is used, with the parent's height kept.
TEST_F(InfiniteSystemComponentTest, LookAtFollowsTheLineOfSightToTheParentsPlane)
{
	struct FCase
	{
		const char* Name;
		FVector Camera;
		FRotator Rotation;
		FVector Target;
	};
	// The sideways reach of a full line of 20000 tilted by 45 degrees, about 14142. From 30000
	// above, the plane would be some 42426 away along the line, so that row ends here too.
	const float Diagonal = 20000.0f * std::sqrt(0.5f);
	const FCase Cases[] = {
		{"45 degrees down along +X", FVector(0.0f, 0.0f, ParentZ + 1000.0f), FRotator(-45.0f, 0.0f, 0.0f), FVector(1000.0f, 0.0f, ParentZ)},
		{"straight down", FVector(300.0f, 400.0f, ParentZ + 5000.0f), FRotator(-90.0f, 0.0f, 0.0f), FVector(300.0f, 400.0f, ParentZ)},
		{"down along +Y", FVector(50.0f, 0.0f, ParentZ + 2000.0f), FRotator(-45.0f, 90.0f, 0.0f), FVector(50.0f, 2000.0f, ParentZ)},
		{"from below, looking up", FVector(0.0f, 0.0f, ParentZ - 1000.0f), FRotator(45.0f, 180.0f, 0.0f), FVector(-1000.0f, 0.0f, ParentZ)},
		{"level", FVector(0.0f, 0.0f, ParentZ + 1000.0f), FRotator(0.0f, 0.0f, 0.0f), FVector(20000.0f, 0.0f, ParentZ)},
		{"upward", FVector(0.0f, 0.0f, ParentZ + 1000.0f), FRotator(45.0f, 0.0f, 0.0f), FVector(Diagonal, 0.0f, ParentZ)},
		{"down but too far", FVector(0.0f, 0.0f, ParentZ + 30000.0f), FRotator(-45.0f, 0.0f, 0.0f), FVector(Diagonal, 0.0f, ParentZ)},
		{"roll plays no part", FVector(0.0f, 0.0f, ParentZ + 1000.0f), FRotator(-45.0f, 0.0f, 70.0f), FVector(1000.0f, 0.0f, ParentZ)}};
	for (const FCase& Case : Cases)
	{
		SetCamera(Case.Camera, Case.Rotation);
		Frame();
		ExpectNear(Parent->GetComponentLocation(), Case.Target, 0.05f, Case.Name);
	}
	// A shorter line of sight ends before the plane.
	Infinite->MaxLookAtDistance = 1000.0f;
	SetCamera(FVector(0.0f, 0.0f, ParentZ + 1000.0f), FRotator(-45.0f, 0.0f, 0.0f));
	Frame();
	// The plane is about 1414 away along this line, so a sight of 1000 ends early, at 1000 × √0.5
	// ≈ 707 sideways.
	ExpectNear(Parent->GetComponentLocation(), FVector(1000.0f * std::sqrt(0.5f), 0.0f, ParentZ), 0.05f, "short sight");
}

TEST_F(InfiniteSystemComponentTest, FollowPawnTakesThePawnOrStaysWithoutOne)
{
	Infinite->FollowMethod = FollowPawn;
	SetCamera(FVector(9000.0f, 9000.0f, 5000.0f), FRotator(-45.0f, 0.0f, 0.0f));
	Frame();
	// Without a pawn the parent's own location is the target, so it stays put whatever the camera
	// sees.
	EXPECT_EQ(Parent->GetComponentLocation(), FVector(10.0f, 20.0f, ParentZ));

	Parent->SetWorldLocation(FVector(1499.0f, 1500.0f, ParentZ));
	Infinite->GridSnapSize = 1000.0f;
	Frame();
	// That fallback still goes through the grid: the parent's own 1499 and 1500 become 1000 and
	// 2000.
	EXPECT_EQ(Parent->GetComponentLocation(), FVector(1000.0f, 2000.0f, ParentZ));

	APawn* Pawn = World->SpawnActor<APawn>();
	USceneComponent* PawnRoot = NewObject<USceneComponent>(Pawn);
	// The pawn gets a root first, as an actor without one has no location to set.
	Pawn->SetRootComponent(PawnRoot);
	PawnRoot->RegisterComponent();
	Pawn->SetActorLocation(FVector(-2600.0f, 4400.0f, 50.0f));
	Player->Possess(Pawn);
	SetCamera(FVector(9000.0f, 9000.0f, 5000.0f), FRotator(-45.0f, 0.0f, 0.0f));
	Frame();
	// -2600 and 4400 snap to -3000 and 4000. The pawn's height of 50 is ignored, and so is the
	// camera at 9000.
	EXPECT_EQ(Parent->GetComponentLocation(), FVector(-3000.0f, 4000.0f, ParentZ));
}

// Takes away one requirement per row and expects the parent to keep both its place and its scale.
// After each row everything is restored, so a row fails for its own reason alone.
TEST_F(InfiniteSystemComponentTest, NothingHappensWithoutAPlayerInAGame)
{
	enum class ECase
	{
		Inactive,
		Unattached,
		EditorWorld,
		NoPlayer,
		NoCameraManager,
		NoEngine,
	};
	struct FCase
	{
		const char* Name;
		ECase Kind;
	};
	const FCase Cases[] = {{"inactive", ECase::Inactive}, {"unattached", ECase::Unattached}, {"editor world", ECase::EditorWorld},
		{"no player", ECase::NoPlayer}, {"no camera manager", ECase::NoCameraManager}, {"no engine", ECase::NoEngine}};
	for (const FCase& Case : Cases)
	{
		UWorld* CaseWorld = World;
		USceneComponent* CaseParent = Parent;
		UInfiniteSystemComponent* Component = Infinite;
		if (Case.Kind == ECase::EditorWorld || Case.Kind == ECase::NoPlayer)
		{
			CaseWorld = MakeWorld(Case.Kind == ECase::EditorWorld ? EWorldType::Editor : EWorldType::Game);
			if (Case.Kind == ECase::EditorWorld)
			{
				// This world gets a player and a camera as well, so its type is the one thing that
				// can stop the component.
				CaseWorld->CreateLocalPlayer()->PlayerCameraManager->SetCameraViewPoint(FVector(0.0f, 0.0f, 9000.0f), FRotator(-90.0f, 0.0f, 0.0f));
			}
			// The world without a player has its own follower, while the fixture's world still has
			// a player; the component must not fall back on that one.
			Component = MakeFollower(CaseWorld, CaseParent);
		}
		SetCamera(FVector(0.0f, 0.0f, 9000.0f), FRotator(-90.0f, 0.0f, 0.0f));
		CaseParent->SetWorldLocation(FVector(10.0f, 20.0f, ParentZ));
		// A scale of 7 matches nothing the component would compute here, so even an update that
		// changes the scale alone is noticed.
		CaseParent->SetRelativeScale3D(FVector(7.0f, 7.0f, 7.0f));

		APlayerCameraManager* CameraManager = Player->PlayerCameraManager;
		if (Case.Kind == ECase::Inactive)
		{
			Component->Deactivate();
		}
		else if (Case.Kind == ECase::Unattached)
		{
			// A second component on the same actor that is never attached. The first one is still
			// there but is not ticked in this row.
			Component = NewObject<UInfiniteSystemComponent>(CaseParent->GetOwner());
			Component->RegisterComponent();
			ASSERT_EQ(Component->GetAttachParent(), nullptr);
		}
		else if (Case.Kind == ECase::NoCameraManager)
		{
			Player->PlayerCameraManager = nullptr;
		}
		else if (Case.Kind == ECase::NoEngine)
		{
			UEngine::ShutdownEngine();
		}

		// Called directly rather than through a world tick, so it is the component's own checks
		// that must hold it back.
		Component->TickComponent(1.0f / 60.0f, LEVELTICK_All, &Component->PrimaryComponentTick);
		EXPECT_EQ(CaseParent->GetComponentLocation(), FVector(10.0f, 20.0f, ParentZ)) << Case.Name;
		EXPECT_EQ(CaseParent->RelativeScale3D, FVector(7.0f, 7.0f, 7.0f)) << Case.Name;

		// Undone for every row, whichever part it changed. The engine is running again before an
		// extra world is destroyed.
		Player->PlayerCameraManager = CameraManager;
		Component->Activate();
		UEngine::StartEngine();
		if (CaseWorld != World)
		{
			CaseWorld->DestroyWorld();
		}
	}
	// The same set-up with everything in place does move and scale the parent.
	TickDirectly();
	ExpectNear(Parent->GetComponentLocation(), FVector(0.0f, 0.0f, ParentZ), 0.01f, "location");
	// The camera at 9000 is 8900 above the parent, so the scale is (8900 - 1) / 1000 = 8.899.
	ExpectNear(Parent->RelativeScale3D, FVector(8.899f, 8.899f, 1.0f), 1e-4f, "scale");
}

// A play-in-editor world counts as a game, unlike the plain editor world above. The camera is 2000
// above the parent, which gives 1.999, and the fixture's own world and player take no part.
TEST_F(InfiniteSystemComponentTest, PlayInEditorWorldsFollowToo)
{
	UWorld* PieWorld = MakeWorld(EWorldType::PIE);
	APlayerController* PiePlayer = PieWorld->CreateLocalPlayer();
	USceneComponent* PieParent = nullptr;
	UInfiniteSystemComponent* Component = MakeFollower(PieWorld, PieParent);
	Component->FollowMethod = FollowCamera;
	PiePlayer->PlayerCameraManager->SetCameraViewPoint(FVector(640.0f, 480.0f, 2100.0f), FRotator(-60.0f, 0.0f, 0.0f));
	PieWorld->Tick(LEVELTICK_All, 1.0f / 60.0f);
	EXPECT_EQ(PieParent->GetComponentLocation(), FVector(640.0f, 480.0f, ParentZ));
	ExpectNear(PieParent->RelativeScale3D, FVector(1.999f, 1.999f, 1.0f), 1e-4f, "scale");
	PieWorld->DestroyWorld();
}
