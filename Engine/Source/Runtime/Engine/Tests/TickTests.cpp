/*
 * Checks when actors and components tick: group order, prerequisites, enabling, pausing, and
 * changes made in the middle of a frame. The fixture spawns actors that write to one shared log,
 * TickFrame advances the world, and the tests then compare the order or the number of entries.
 * Some cases install a physics step handler, which gives them a hook between the during-physics
 * and end-physics groups.
 */
#include "EngineFixtures.h"
#include "EngineTestWorld.h"

namespace
{
class TickTest : public FEngineWorldTest
{
protected:
	// The chosen name becomes the prefix of the actor's log entries. Group and log are assigned
	// once SpawnActor has returned, so they count from the next tick and spawning itself leaves
	// nothing in this log.
	ATickLogActor* SpawnLogged(const TCHAR* Name, ETickingGroup Group)
	{
		FActorSpawnParameters Parameters;
		Parameters.Name = FName(Name);
		ATickLogActor* Actor = World->SpawnActor<ATickLogActor>(Parameters);
		Actor->PrimaryActorTick.TickGroup = Group;
		Actor->Log = &Log;
		return Actor;
	}
	// Keeps the entries ending in ".Tick" in their logged order, dropping others such as
	// "Actor.Event:ReceiveTick".
	TArray<FString> Ticks() const
	{
		TArray<FString> Result;
		for (const FString& Entry : Log.Entries)
		{
			if (Entry.EndsWith(TEXT(".Tick")))
			{
				Result.Add(Entry);
			}
		}
		return Result;
	}
	// Spawned actors hold a pointer to this member, so it has to stay in place for as long as they
	// tick.
	FFixtureLog Log;
};
}

TEST_F(TickTest, GroupsRunInFrameOrderWithThePhysicsStepBetweenDuringAndEndPhysics)
{
	// Spawned in reverse order so that registration order cannot pass for group order.
	SpawnLogged(TEXT("Last"), TG_LastDemotable);
	SpawnLogged(TEXT("PostUpdate"), TG_PostUpdateWork);
	SpawnLogged(TEXT("Post"), TG_PostPhysics);
	SpawnLogged(TEXT("End"), TG_EndPhysics);
	SpawnLogged(TEXT("During"), TG_DuringPhysics);
	SpawnLogged(TEXT("Start"), TG_StartPhysics);
	SpawnLogged(TEXT("Pre"), TG_PrePhysics);
	// The entry carries the same ".Tick" ending so that Ticks() keeps it and shows where the
	// physics step falls.
	World->SetPhysicsStepHandler([this](UWorld&, float) { Log.Entries.Add(TEXT("Physics.Tick")); });

	TickFrame();

	const TArray<FString> Expected = {TEXT("Pre.Tick"), TEXT("Start.Tick"), TEXT("During.Tick"), TEXT("Physics.Tick"), TEXT("End.Tick"),
		TEXT("Post.Tick"), TEXT("PostUpdate.Tick"), TEXT("Last.Tick")};
	EXPECT_EQ(Ticks(), Expected);
}

TEST_F(TickTest, PrerequisitesOrderTicksWithinAGroupAndPullDependentsIntoLaterGroups)
{
	ATickLogActor* A = SpawnLogged(TEXT("A"), TG_PrePhysics);
	ATickLogActor* B = SpawnLogged(TEXT("B"), TG_PrePhysics);
	ATickLogActor* C = SpawnLogged(TEXT("C"), TG_PrePhysics);
	ATickLogActor* Late = SpawnLogged(TEXT("Late"), TG_PostPhysics);
	SpawnLogged(TEXT("Other"), TG_DuringPhysics);
	// A after C, C after B: B, C, A; the rest in registration order.
	A->AddTickPrerequisiteActor(C);
	C->AddTickPrerequisiteActor(B);
	TickFrame();
	EXPECT_EQ(Ticks(), (TArray<FString>{TEXT("B.Tick"), TEXT("C.Tick"), TEXT("A.Tick"), TEXT("Other.Tick"), TEXT("Late.Tick")}));

	// A prerequisite in a later group holds the dependent back to that group.
	Log.Entries.Reset();
	// Late runs in TG_PostPhysics, so B moves there, and C and A follow through the chain although
	// their own group is still TG_PrePhysics. Other, in the during-physics group, now comes first.
	B->AddTickPrerequisiteActor(Late);
	TickFrame();
	EXPECT_EQ(Ticks(), (TArray<FString>{TEXT("Other.Tick"), TEXT("Late.Tick"), TEXT("B.Tick"), TEXT("C.Tick"), TEXT("A.Tick")}));
}

TEST_F(TickTest, CyclicPrerequisitesStillTickEveryFunctionOnce)
{
	ATickLogActor* A = SpawnLogged(TEXT("A"), TG_PrePhysics);
	ATickLogActor* B = SpawnLogged(TEXT("B"), TG_PrePhysics);
	// Each actor now waits for the other. The cycle must neither stall the frame nor drop a tick,
	// and the order of the two is left open.
	A->AddTickPrerequisiteActor(B);
	B->AddTickPrerequisiteActor(A);
	TickFrame();
	EXPECT_EQ(Log.Count(TEXT("A.Tick")), 1);
	EXPECT_EQ(Log.Count(TEXT("B.Tick")), 1);
}

TEST_F(TickTest, DisabledTicksAndInactiveComponentsAreSkippedAndActivityTogglesTheTick)
{
	AComposedActor* Actor = World->SpawnActor<AComposedActor>();
	UTickLogComponent* Ticker = Actor->Ticker;
	Ticker->Log = &Log;
	const FString TickEntry = Ticker->GetName() + TEXT(".Tick");

	TickFrame();
	EXPECT_TRUE(Ticker->IsActive());
	EXPECT_EQ(Log.Count(TickEntry), 1);

	// Toggling switches off both the activity and the tick, so the count stays at 1.
	Ticker->ToggleActive();
	EXPECT_FALSE(Ticker->IsActive());
	EXPECT_FALSE(Ticker->IsComponentTickEnabled());
	TickFrame();
	EXPECT_EQ(Log.Count(TickEntry), 1);

	Ticker->ToggleActive();
	EXPECT_TRUE(Ticker->IsComponentTickEnabled());
	TickFrame();
	EXPECT_EQ(Log.Count(TickEntry), 2);

	// An enabled tick of an inactive component still does not run.
	Ticker->bIsActive = false;
	// Writing the field directly leaves the tick enabled, so this frame tests the activity check
	// on its own.
	TickFrame();
	EXPECT_EQ(Log.Count(TickEntry), 2);

	// A tick switched off by hand stays off while the component is active.
	Ticker->Activate(true);
	// This has to come after Activate, which switches the tick on together with the activity.
	Ticker->SetComponentTickEnabled(false);
	TickFrame();
	EXPECT_EQ(Log.Count(TickEntry), 2);
}

TEST_F(TickTest, ActorTickRaisesTheBlueprintTickEventWithTheDelta)
{
	ATickLogActor* Actor = SpawnLogged(TEXT("Actor"), TG_PrePhysics);
	TickFrame(0.25f);
	EXPECT_EQ(Log.Count(TEXT("Actor.Event:ReceiveTick")), 1);
	EXPECT_FLOAT_EQ(Actor->LastDeltaSeconds, 0.25f);
}

TEST_F(TickTest, TicksRegisteredDuringAFrameStartWithTheNextAndDestroyedActorsStopAtOnce)
{
	ATickLogActor* Destroyer = SpawnLogged(TEXT("Destroyer"), TG_PrePhysics);
	ATickLogActor* Victim = SpawnLogged(TEXT("Victim"), TG_PostPhysics);
	ATickLogActor* Spawned = nullptr;
	// The handler runs after the pre-physics group and before the post-physics one. Victim and
	// Spawned both belong to the group still to come, so a tick from either in this frame would
	// show up in the log.
	World->SetPhysicsStepHandler([&](UWorld&, float)
		{
			Victim->Destroy();
			// The handler runs again in the second frame, and the check keeps it from spawning a
			// second actor under the same name.
			if (!Spawned)
			{
				Spawned = SpawnLogged(TEXT("Spawned"), TG_PostPhysics);
			}
		});
	TickFrame();
	EXPECT_EQ(Log.Count(TEXT("Destroyer.Tick")), 1);
	EXPECT_EQ(Log.Count(TEXT("Victim.Tick")), 0);
	EXPECT_EQ(Log.Count(TEXT("Spawned.Tick")), 0);
	TickFrame();
	EXPECT_EQ(Log.Count(TEXT("Spawned.Tick")), 1);
	(void)Destroyer;
}

TEST_F(TickTest, ComponentsInitialiseOnceAndBeginPlayOnceWhetherMadeByTheClassOrAtRunTime)
{
	AComposedActor* Actor = World->SpawnActor<AComposedActor>();
	EXPECT_EQ(Actor->Ticker->InitializeCount, 1);
	EXPECT_EQ(Actor->Ticker->BeginPlayCount, 1);
	EXPECT_TRUE(Actor->Ticker->IsRegistered());

	UTickLogComponent* Added = NewObject<UTickLogComponent>(Actor);
	EXPECT_FALSE(Added->IsRegistered());
	// Creating the component with the actor as its outer does not register it, and the lookup
	// still returns the one made by the class.
	EXPECT_EQ(Actor->FindComponentByClass<UTickLogComponent>(), Actor->Ticker);
	Added->Log = &Log;
	Added->RegisterComponent();
	// The repeated registration must have no effect: both counters below stay at 1.
	Added->RegisterComponent();
	EXPECT_EQ(Added->InitializeCount, 1);
	EXPECT_EQ(Added->BeginPlayCount, 1);
	TArray<UTickLogComponent*> Tickers;
	Actor->GetComponents(Tickers);
	EXPECT_EQ(Tickers.Num(), 2);
	TickFrame();
	EXPECT_EQ(Log.Count(Added->GetName() + TEXT(".Tick")), 1);
}

TEST_F(TickTest, PausedWorldsRunOnlyTicksThatTickWhenPaused)
{
	ATickLogActor* Normal = SpawnLogged(TEXT("Normal"), TG_PrePhysics);
	ATickLogActor* Always = SpawnLogged(TEXT("Always"), TG_PrePhysics);
	Always->PrimaryActorTick.bTickEvenWhenPaused = true;
	bool bPhysicsRan = false;
	World->SetPhysicsStepHandler([&](UWorld&, float) { bPhysicsRan = true; });
	// Pausing holds back the physics step as well as ordinary ticks, while the frame itself still
	// runs for Always.
	World->SetPaused(true);
	TickFrame();
	EXPECT_EQ(Log.Count(TEXT("Normal.Tick")), 0);
	EXPECT_EQ(Log.Count(TEXT("Always.Tick")), 1);
	EXPECT_FALSE(bPhysicsRan);
	(void)Normal;
}
