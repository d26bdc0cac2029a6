/*
 * Runs the fish manager in a small game world and checks what it spawns, where it places it and
 * whom it follows. A test spawns a manager, sets its properties and then steps the world with
 * Frame, because the manager acts on those properties in its tick and not when it is spawned.
 * Results are read from the world's actors and, for private state, through the two access structs.
 * The first test needs no world and looks only at the reflected class and its defaults.
 */
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "FishTestAccess.h"

#include <gtest/gtest.h>

using FishAccess = FFlockFishTestAccess;
using ManagerAccess = FFishManagerTestAccess;

class FishManagerTest : public FFishWorldTest
{
protected:
	// Types and Counts are matched by index. They are assigned after the spawn, which is early
	// enough because nothing reads them until the next Frame. Set other properties before that
	// Frame too, since the flocks and the box are made in the first tick.
	AFishManager* SpawnManager(const FVector& Location, TArray<UClass*> Types, TArray<float> Counts)
	{
		AFishManager* Manager = SpawnPlaced<AFishManager>(Location);
		Manager->flockTypes = std::move(Types);
		Manager->numInFlock = std::move(Counts);
		return Manager;
	}

	// The world's fish in spawn order.
	TArray<AFlockFish*> AllFish() const
	{
		// The pointers are copied into an array, so a test can destroy the fish while walking the
		// result. Derived fish classes are counted as well.
		TArray<AFlockFish*> Fish;
		for (TActorIterator<AFlockFish> It(World); It; ++It)
		{
			Fish.Add(*It);
		}
		return Fish;
	}

	// One step of a sixtieth of a second for the whole world, so the manager and the fish both
	// tick.
	void Frame() { World->Tick(LEVELTICK_All, 1.0f / 60.0f); }
};

TEST(FishManagerReflectionTest, RegistersTheClassAndItsPropertiesInOrder)
{
	UClass* Class = AFishManager::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("FishManager")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_RequiredAPI));
	EXPECT_EQ(Class->NativeFunctionLookupTable.Num(), 0);

	const TCHAR* const Names[] = {TEXT("flockTypes"), TEXT("numInFlock"), TEXT("minZ"), TEXT("maxZ"), TEXT("underwaterBoxLength"),
		TEXT("attachToPlayer"), TEXT("DebugMode"), TEXT("playerType")};
	// Follows the linked list of properties in step with Names, so adding, removing or reordering
	// a manager property makes the test fail.
	FProperty* Property = Class->ChildProperties;
	for (const TCHAR* Name : Names)
	{
		// ASSERT rather than EXPECT, because a list that ends early would otherwise be
		// dereferenced as null on the next line.
		ASSERT_TRUE(Property) << "missing " << *FString(Name);
		EXPECT_EQ(Property->GetName(), FString(Name));
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << *FString(Name);
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintReadOnly)) << *FString(Name);
		Property = Property->Next;
	}
	// After the last name the list has to be at its end, which catches a property that Names
	// lacks.
	EXPECT_EQ(Property, nullptr);

	// The placement test below builds its expected box from these default heights and this length,
	// so a change here has to be carried over there.
	const AFishManager* Defaults = static_cast<const AFishManager*>(Class->GetDefaultObject());
	EXPECT_EQ(Defaults->minZ, -9000.0f);
	EXPECT_EQ(Defaults->maxZ, -950.0f);
	EXPECT_EQ(Defaults->underwaterBoxLength, 10000.0f);
	EXPECT_FALSE(Defaults->attachToPlayer);
	EXPECT_FALSE(Defaults->DebugMode);
}

TEST_F(FishManagerTest, SpawnsEachFlockRoundedUpWithItsFirstFishLeading)
{
	struct FCase
	{
		float Count;
		int32 Expected;
	};
	// A fraction adds a whole fish: 2.5 gives 3 and 0.2 gives 1, while whole numbers stay as they
	// are. Zero and negative counts give no fish.
	const FCase Cases[] = {{2.5f, 3}, {3.0f, 3}, {0.2f, 1}, {1.0f, 1}, {0.0f, 0}, {-2.0f, 0}};
	for (const FCase& Case : Cases)
	{
		AFishManager* Manager = SpawnManager(FVector::ZeroVector, {AFlockFish::StaticClass()}, {Case.Count});
		Manager->underwaterBoxLength = 5000.0f;
		Frame();
		const TArray<AFlockFish*> Fish = AllFish();
		ASSERT_EQ(Fish.Num(), Case.Expected) << Case.Count;
		for (int32 Index = 0; Index < Fish.Num(); ++Index)
		{
			EXPECT_EQ(Fish[Index]->isLeader, Index == 0) << Case.Count;
			EXPECT_EQ(FishAccess::Leader(*Fish[Index]), Index == 0 ? nullptr : Fish[0]) << Case.Count;
			EXPECT_EQ(FishAccess::BoxLength(*Fish[Index]), 5000.0f);
			// The manager's debug switch, not the fish class's own default.
			EXPECT_FALSE(Fish[Index]->DebugMode);
		}
		// The flocks are spawned once only.
		Frame();
		EXPECT_EQ(AllFish().Num(), Case.Expected);
		// AllFish looks at the whole world, which the cases share, so this manager and its fish
		// must go before the next case counts its own.
		Manager->Destroy();
		for (AFlockFish* Each : Fish)
		{
			Each->Destroy();
		}
		Frame();
	}
}

TEST_F(FishManagerTest, EveryFlockHasItsOwnLeaderAndCountsWithoutATypeAreIgnored)
{
	// Three types but two counts: the flocks get 2 and 3 fish, and the third type gets none. In
	// spawn order, indices 0 and 1 are the first flock and 2 to 4 the second.
	SpawnManager(FVector::ZeroVector, {AFlockFish::StaticClass(), AFlockFish::StaticClass(), AFlockFish::StaticClass()}, {2.0f, 3.0f});
	Frame();
	const TArray<AFlockFish*> Fish = AllFish();
	ASSERT_EQ(Fish.Num(), 5);
	EXPECT_TRUE(Fish[0]->isLeader);
	EXPECT_EQ(FishAccess::Leader(*Fish[1]), Fish[0]);
	EXPECT_TRUE(Fish[2]->isLeader);
	EXPECT_EQ(FishAccess::Leader(*Fish[3]), Fish[2]);
	EXPECT_EQ(FishAccess::Leader(*Fish[4]), Fish[2]);

	// The reverse case, one type and two counts. One fish joins the five already there; using the
	// spare count of 4 would give 10 instead of 6.
	AFishManager* Surplus = SpawnManager(FVector::ZeroVector, {AFlockFish::StaticClass()}, {1.0f, 4.0f});
	Frame();
	EXPECT_EQ(AllFish().Num(), 6);
	(void)Surplus;
}

TEST_F(FishManagerTest, AFlockTypeThatIsNoFishIsSpawnedButGetsNoSettings)
{
	SpawnManager(FVector::ZeroVector, {APawn::StaticClass()}, {2.0f});
	Frame();
	int32 Pawns = 0;
	for (TActorIterator<APawn> It(World); It; ++It)
	{
		++Pawns;
	}
	// The pawn iterator would count fish too, so the check for zero fish that follows is what
	// shows both to be plain pawns.
	EXPECT_EQ(Pawns, 2);
	EXPECT_EQ(AllFish().Num(), 0);
}

TEST_F(FishManagerTest, PlacesFishInABoxAroundWhereItStoodAtTheFirstTick)
{
	AFishManager* Manager = SpawnManager(FVector(1000.0f, 2000.0f, 0.0f), {AFlockFish::StaticClass()}, {30.0f});
	// Seeded right before the tick that spawns the fish, so the first three draws of the sequence
	// belong to the first fish.
	FMath::SRand(4242);
	Frame();
	const TArray<AFlockFish*> Fish = AllFish();
	ASSERT_EQ(Fish.Num(), 30);

	// The draws come height first.
	FMath::SRand(4242);
	// Replays those draws as lowest bound + fraction * extent. The extents are -950 + 9000 = 8050
	// in height and 2 * 10000 = 20000 across. Separate statements keep the order Z, Y, X, which
	// draws written as constructor arguments would not guarantee. The comparison is exact, so even
	// a change in rounding counts.
	const float Z = -9000.0f + static_cast<float>(FMath::Rand()) * (1.0f / 32767.0f) * 8050.0f;
	const float Y = -8000.0f + static_cast<float>(FMath::Rand()) * (1.0f / 32767.0f) * 20000.0f;
	const float X = -9000.0f + static_cast<float>(FMath::Rand()) * (1.0f / 32767.0f) * 20000.0f;
	EXPECT_EQ(Fish[0]->GetActorLocation(), FVector(X, Y, Z));

	// The default length of 10000 reaches to both sides of the manager: 1000 - 10000 = -9000 and
	// 1000 + 10000 = 11000 in X, -8000 and 12000 in Y.
	const FVector Min(-9000.0f, -8000.0f, -9000.0f);
	const FVector Max(11000.0f, 12000.0f, -950.0f);
	for (AFlockFish* Each : Fish)
	{
		EXPECT_EQ(Each->underwaterMin, Min);
		EXPECT_EQ(Each->underwaterMax, Max);
		const FVector Place = Each->GetActorLocation();
		EXPECT_TRUE(Place.X >= Min.X && Place.X <= Max.X && Place.Y >= Min.Y && Place.Y <= Max.Y && Place.Z >= Min.Z && Place.Z <= Max.Z)
			<< *Place.ToString();
	}

	// Moving the manager later moves neither its own bounds nor the ones it gave.
	Manager->SetActorLocation(FVector(50000.0f, 0.0f, 0.0f));
	Frame();
	EXPECT_EQ(ManagerAccess::BoxMin(*Manager), Min);
	EXPECT_EQ(ManagerAccess::BoxMax(*Manager), Max);
	EXPECT_EQ(Fish[5]->underwaterMin, Min);
	EXPECT_EQ(Fish[5]->underwaterMax, Max);
}

TEST_F(FishManagerTest, StaysPutUnlessToldToFollowThePlayer)
{
	AFishManager* Manager = SpawnManager(FVector(10.0f, 20.0f, 30.0f), {}, {});
	// A pawn of the wanted class does exist, so it is attachToPlayer, false by default, that keeps
	// the manager from picking it up. Setup still completes, as there is no player to wait for.
	Manager->playerType = APawn::StaticClass();
	SpawnPlaced<APawn>(FVector(500.0f, 0.0f, 0.0f));
	for (int32 Tick = 0; Tick < 3; ++Tick)
	{
		Frame();
	}
	EXPECT_TRUE(ManagerAccess::IsSetUp(*Manager));
	EXPECT_EQ(ManagerAccess::Player(*Manager), nullptr);
	EXPECT_EQ(Manager->GetActorLocation(), FVector(10.0f, 20.0f, 30.0f));
}

TEST_F(FishManagerTest, FindsAPlayerThatAppearsLaterAndFollowsItFromThatTick)
{
	AFishManager* Manager = SpawnManager(FVector::ZeroVector, {AFlockFish::StaticClass()}, {2.0f});
	Manager->attachToPlayer = true;
	Manager->playerType = APlayerController::StaticClass();
	// The fish are pawns, so the player here is looked up by a class no fish has.
	for (int32 Tick = 1; Tick <= 9; ++Tick)
	{
		Frame();
		EXPECT_FALSE(ManagerAccess::IsSetUp(*Manager)) << Tick;
		EXPECT_EQ(Manager->GetActorLocation(), FVector::ZeroVector) << Tick;
	}
	// The fish don't wait for the player: they are there although setup is still open. The same
	// count at the end shows that finishing setup spawns no second flock.
	EXPECT_EQ(AllFish().Num(), 2);
	APlayerController* Player = SpawnPlaced<APlayerController>(FVector(700.0f, -300.0f, 50.0f));
	Frame();
	EXPECT_TRUE(ManagerAccess::IsSetUp(*Manager));
	EXPECT_EQ(Manager->GetActorLocation(), FVector(700.0f, -300.0f, 50.0f));
	Player->SetActorLocation(FVector(900.0f, 0.0f, 0.0f));
	Frame();
	EXPECT_EQ(Manager->GetActorLocation(), FVector(900.0f, 0.0f, 0.0f));
	EXPECT_EQ(AllFish().Num(), 2);
}

TEST_F(FishManagerTest, LosesADestroyedPlayerAndTakesTheNextOneFound)
{
	// No flocks here, because fish are pawns and could be found as the player.
	AFishManager* Manager = SpawnManager(FVector::ZeroVector, {}, {});
	Manager->attachToPlayer = true;
	Manager->playerType = APawn::StaticClass();
	APawn* First = SpawnPlaced<APawn>(FVector(100.0f, 0.0f, 0.0f));
	Frame();
	EXPECT_EQ(Manager->GetActorLocation(), FVector(100.0f, 0.0f, 0.0f));

	First->Destroy();
	Frame();
	Frame();
	// With the player gone the manager keeps its last position instead of returning to the origin,
	// and goes on looking, so the next pawn is followed within one frame.
	EXPECT_EQ(ManagerAccess::Player(*Manager), nullptr);
	EXPECT_EQ(Manager->GetActorLocation(), FVector(100.0f, 0.0f, 0.0f));

	SpawnPlaced<APawn>(FVector(-400.0f, 0.0f, 0.0f));
	Frame();
	EXPECT_EQ(Manager->GetActorLocation(), FVector(-400.0f, 0.0f, 0.0f));
}

TEST_F(FishManagerTest, FlocksSwimInsideTheirBoxAndFollowersKeepUpWithTheirLeaders)
{
	AFishManager* Manager = SpawnManager(FVector(20000.0f, -5000.0f, 0.0f), {AFlockFish::StaticClass(), AFlockFish::StaticClass()}, {8.0f, 5.0f});
	// Set before the first Frame, which fixes the box: X from 14000 to 26000, Y from -11000 to
	// 1000, Z from -3000 to -500.
	Manager->minZ = -3000.0f;
	Manager->maxZ = -500.0f;
	Manager->underwaterBoxLength = 6000.0f;
	Frame();
	const TArray<AFlockFish*> Fish = AllFish();
	ASSERT_EQ(Fish.Num(), 13);
	for (AFlockFish* Each : Fish)
	{
		FishAccess::BoxLength(*Each) = 6000.0f;
	}
	const FVector Min = ManagerAccess::BoxMin(*Manager);
	const FVector Max = ManagerAccess::BoxMax(*Manager);

	float WorstLateGap = 0.0f;
	// One minute at 60 frames a second. Gaps are measured only in the last 20 seconds, from tick
	// 2400 on, which leaves the followers 40 seconds to gather from their random starting places.
	const int32 Frames = 60 * 60;
	for (int32 Tick = 0; Tick < Frames; ++Tick)
	{
		Frame();
		for (AFlockFish* Each : Fish)
		{
			const FVector Place = Each->GetActorLocation();
			// A fish may stray by its last step before its next tick brings it back.
			const float Slack = 60.0f;
			ASSERT_TRUE(Place.X >= Min.X - Slack && Place.X <= Max.X + Slack && Place.Y >= Min.Y - Slack && Place.Y <= Max.Y + Slack &&
						Place.Z >= Min.Z - Slack && Place.Z <= Max.Z + Slack)
				<< Tick << ": " << *Place.ToString();
			// Null for the two leaders, so only followers add to the gap.
			const AFlockFish* Leader = FishAccess::Leader(*Each);
			if (Leader && Tick >= Frames - 60 * 20)
			{
				WorstLateGap = FMath::Max(WorstLateGap, Each->GetDistanceTo(Leader));
			}
		}
	}
	EXPECT_LT(WorstLateGap, 1500.0f);
}
