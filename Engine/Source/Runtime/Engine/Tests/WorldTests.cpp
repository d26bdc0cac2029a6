/*
 * Checks how a world spawns, finds and destroys actors, how it keeps time and gravity, and how
 * play begins and ends. The WorldTest cases share the fixture's World, change it through spawns,
 * destruction or settings, call TickFrame where a frame has to pass, and then compare what the
 * world and its iterators report. The two plain tests create and destroy worlds of their own,
 * because they vary the world type or the moment at which play begins.
 */
#include "EngineFixtures.h"
#include "EngineTestWorld.h"
#include "EngineUtils.h"
#include "Engine/Level.h"
#include "GameFramework/PhysicsVolume.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectIterator.h"

namespace
{
// Adds a snapshot helper to the shared fixture, so a test can compare a whole walk with an
// expected list.
class WorldTest : public FEngineWorldTest
{
protected:
	template <class T>
	TArray<T*> Iterate() const
	{
		// Walk order is kept, so comparing the result checks the order of the actors as well as
		// their presence.
		TArray<T*> Result;
		for (TActorIterator<T> It(World); It; ++It)
		{
			Result.Add(*It);
		}
		return Result;
	}
};
}

TEST_F(WorldTest, DestroyedActorsArePendingKillAtOnceSkippedByIterationAndGoneAfterTheFrame)
{
	AComposedActor* A = World->SpawnActor<AComposedActor>();
	AComposedActorChild* B = World->SpawnActor<AComposedActorChild>();
	AComposedActor* C = World->SpawnActor<AComposedActor>();
	EXPECT_EQ(Iterate<AComposedActor>(), (TArray<AComposedActor*>{A, B, C}));
	EXPECT_EQ(Iterate<AComposedActorChild>(), (TArray<AComposedActorChild*>{B}));

	// Taken while B is alive, so the later check shows the weak pointer turning invalid at Destroy
	// and not at the end of the frame.
	const TWeakObjectPtr<AComposedActor> WeakB(B);
	EXPECT_TRUE(B->Destroy());
	EXPECT_TRUE(B->IsPendingKill());
	EXPECT_TRUE(B->Ticker->IsPendingKill());
	EXPECT_FALSE(WeakB.IsValid());
	EXPECT_FALSE(IsValid(B));
	EXPECT_EQ(Iterate<AComposedActor>(), (TArray<AComposedActor*>{A, C}));
	// The level's array still holds B here, so the shorter walk above comes from the iterator
	// skipping it, not from its removal.
	EXPECT_TRUE(World->PersistentLevel->Actors.Contains(B));
	// Destroying twice is harmless.
	EXPECT_TRUE(World->DestroyActor(B));

	TickFrame();
	EXPECT_FALSE(World->PersistentLevel->Actors.Contains(B));
	EXPECT_EQ(Iterate<AComposedActor>(), (TArray<AComposedActor*>{A, C}));
}

TEST_F(WorldTest, IterationWhileDestroyingAndSpawningStaysSafe)
{
	for (int32 Index = 0; Index < 4; ++Index)
	{
		World->SpawnActor<AComposedActor>();
	}
	// Four actors exist at the start and one more is spawned on the first visit, so the walk
	// counts 4 + 1 = 5.
	int32 Visited = 0;
	for (TActorIterator<AComposedActor> It(World); It; ++It)
	{
		++Visited;
		It->Destroy();
		if (Visited == 1)
		{
			World->SpawnActor<AComposedActor>();
		}
	}
	// The one spawned during the walk lands behind it and is visited too.
	EXPECT_EQ(Visited, 5);
	EXPECT_TRUE(Iterate<AComposedActor>().IsEmpty());
}

TEST_F(WorldTest, GetAllActorsOfClassTakesSubclassesSkipsHiddenLevelsAndEmptiesItsOutput)
{
	AComposedActor* A = World->SpawnActor<AComposedActor>();
	AComposedActorChild* B = World->SpawnActor<AComposedActorChild>();
	ULevel* Streamed = World->AddLevel(FName(TEXT("Streamed")));
	FActorSpawnParameters InStreamed;
	InStreamed.OverrideLevel = Streamed;
	AComposedActor* D = World->SpawnActor<AComposedActor>(InStreamed);
	ASSERT_NE(D, nullptr);
	EXPECT_EQ(D->GetWorld(), World);

	TArray<AActor*> Found;
	// A leftover entry, there to show that the call empties the array before filling it.
	Found.Add(nullptr);
	UGameplayStatics::GetAllActorsOfClass(A, AComposedActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{A, B, D}));

	// Hiding the level drops D from the result although the actor itself still exists.
	Streamed->SetVisible(false);
	UGameplayStatics::GetAllActorsOfClass(A, AComposedActor::StaticClass(), Found);
	EXPECT_EQ(Found, (TArray<AActor*>{A, B}));

	// With no world context or no class the result is an empty array, not the two actors found by
	// the previous call.
	UGameplayStatics::GetAllActorsOfClass(nullptr, AComposedActor::StaticClass(), Found);
	EXPECT_TRUE(Found.IsEmpty());
	UGameplayStatics::GetAllActorsOfClass(A, nullptr, Found);
	EXPECT_TRUE(Found.IsEmpty());
}

TEST_F(WorldTest, SpawnPlacesTheRootAndRefusesBadRequests)
{
	const FVector Location(100.f, 200.f, 300.f);
	const FRotator Rotation(0.f, 90.f, 0.f);
	AComposedActor* Actor = World->SpawnActor<AComposedActor>(Location, Rotation);
	ASSERT_NE(Actor, nullptr);
	EXPECT_TRUE(Actor->GetActorLocation().Equals(Location, 1e-3f));
	EXPECT_TRUE(Actor->GetActorRotation().Equals(Rotation, 1e-3f));
	// The child follows: 100 along the root's X, which points along world Y.
	EXPECT_TRUE(Actor->Child->GetComponentLocation().Equals(FVector(100.f, 300.f, 300.f), 1e-3f));

	// The class alone: the class's own placement.
	AComposedActor* AtOrigin = World->SpawnActor<AComposedActor>();
	EXPECT_TRUE(AtOrigin->GetActorLocation().Equals(FVector::ZeroVector));

	// Each refused request returns null: no class at all, then a component class, which is no
	// actor.
	EXPECT_EQ(World->SpawnActor(nullptr), nullptr);
	EXPECT_EQ(World->SpawnActor(UTickLogComponent::StaticClass()), nullptr);
	EXPECT_EQ(World->SpawnActor(AController::StaticClass()), nullptr);
	FActorSpawnParameters Named;
	// The first spawn takes the name, so the second with the same parameters is refused instead of
	// being renamed.
	Named.Name = FName(TEXT("Unique"));
	EXPECT_NE(World->SpawnActor<AComposedActor>(Named), nullptr);
	EXPECT_EQ(World->SpawnActor<AComposedActor>(Named), nullptr);
}

TEST_F(WorldTest, GameTimeIsDilatedAndFrozenWhilePaused)
{
	TickFrame(0.5f);
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.5f);
	EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.5f);

	World->GetWorldSettings()->TimeDilation = 2.f;
	TickFrame(0.5f);
	// 0.5 s from the first frame plus 0.5 s at dilation 2 gives 0.5 + 1.0 = 1.5 s.
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 1.5f);
	EXPECT_FLOAT_EQ(UGameplayStatics::GetWorldDeltaSeconds(World->GetWorldSettings()), 1.f);

	World->SetPaused(true);
	TickFrame(0.5f);
	// Game time stands still, while real time counts the three undilated frames: 3 * 0.5 = 1.5 s.
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 1.5f);
	EXPECT_FLOAT_EQ(World->GetRealTimeSeconds(), 1.5f);

	World->SetPaused(false);
	World->GetWorldSettings()->TimeDilation = 1000.f;
	TickFrame(0.5f);
	// The requested dilation of 1000 is expected to be limited to the settings' maximum, so the
	// frame adds 0.5 s times that maximum.
	EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 1.5f + 0.5f * World->GetWorldSettings()->MaxGlobalTimeDilation);
}

TEST_F(WorldTest, GravityComesFromTheWorldSettingsThroughTheDefaultPhysicsVolume)
{
	EXPECT_FLOAT_EQ(World->GetGravityZ(), -980.f);
	AComposedActor* Actor = World->SpawnActor<AComposedActor>();
	ASSERT_NE(Actor->Root->GetPhysicsVolume(), nullptr);
	EXPECT_EQ(Actor->Root->GetPhysicsVolume(), World->GetDefaultPhysicsVolume());
	// The change is made after the actor has its volume, so both reads below must follow the
	// settings live and not a value copied at spawn.
	World->GetWorldSettings()->WorldGravityZ = -500.f;
	EXPECT_FLOAT_EQ(Actor->Root->GetGravityZ(), -500.f);
	EXPECT_FLOAT_EQ(World->GetDefaultPhysicsVolume()->GetGravityZ(), -500.f);
}

TEST(WorldTypeTest, OnlyGameAndPlayInEditorWorldsAreGameWorlds)
{
	const struct
	{
		EWorldType::Type Type;
		bool bGame;
	} Cases[] = {{EWorldType::Game, true}, {EWorldType::PIE, true}, {EWorldType::Editor, false}, {EWorldType::EditorPreview, false}};
	for (const auto& Case : Cases)
	{
		UWorld* World = UWorld::CreateWorld(Case.Type);
		EXPECT_EQ(World->IsGameWorld(), Case.bGame) << int(Case.Type);
		World->DestroyWorld();
	}
}

TEST(WorldLifeTest, ActorsSpawnedBeforePlayBeginWithTheWorldAndDestroyWorldFreesEverything)
{
	// No fixture here: the test needs a world whose play has not begun, and it destroys that world
	// itself.
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	AComposedActor* Actor = World->SpawnActor<AComposedActor>();
	EXPECT_EQ(Actor->Ticker->InitializeCount, 0);
	EXPECT_FALSE(Actor->HasActorBegunPlay());
	World->BeginPlay();
	// The second call must change nothing, which is why both counters below stay at 1.
	World->BeginPlay();
	EXPECT_EQ(Actor->Ticker->InitializeCount, 1);
	EXPECT_EQ(Actor->Ticker->BeginPlayCount, 1);
	EXPECT_TRUE(Actor->HasActorBegunPlay());

	// The raw pointers dangle after DestroyWorld, so the outcome is read through weak ones.
	const TWeakObjectPtr<AComposedActor> Weak(Actor);
	const TWeakObjectPtr<UWorld> WeakWorld(World);
	World->DestroyWorld();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(WeakWorld.IsValid());
	// Walks the live objects of the process and not one world, so an actor left behind by an
	// earlier test would be reported here too.
	for (TObjectIterator<AComposedActor> It; It; ++It)
	{
		ADD_FAILURE() << "an actor outlived its world";
	}
}
