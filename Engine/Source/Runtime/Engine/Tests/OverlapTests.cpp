/*
 * Tests how overlaps between two sphere actors begin, end and reach their handlers. Overlaps enter
 * either through the world's queue, which waits for a frame tick, or through direct calls on a
 * sphere component, which deliver before returning. The handlers record what they receive in
 * arrays on each actor, and the tests compare those arrays after each step.
 */
#include "EngineFixtures.h"
#include "EngineTestWorld.h"

namespace
{
class OverlapTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		A = World->SpawnActor<AOverlapActor>();
		B = World->SpawnActor<AOverlapActor>();
	}
	AOverlapActor* A = nullptr;
	AOverlapActor* B = nullptr;
};
}

TEST_F(OverlapTest, QueuedOverlapsReachTheHandlersBoundByNameAtTheFramesDispatchPoint)
{
	// The one binding comes from the actor's constructor, and its stored function name is what
	// finds the handler.
	ASSERT_EQ(A->Sphere->OnComponentBeginOverlap.GetAllBindings().Num(), 1);
	EXPECT_EQ(A->Sphere->OnComponentBeginOverlap.GetAllBindings()[0].FunctionName, FName(TEXT("OnBeginOverlap")));

	FHitResult Sweep;
	Sweep.ImpactPoint = FVector(1.f, 2.f, 3.f);
	World->QueueBeginOverlap(A->Sphere, B->Sphere, true, Sweep);
	// Nothing is delivered outside the frame's dispatch points.
	EXPECT_TRUE(A->BeginActors.IsEmpty());
	TickFrame();
	// Each side hears of the other, through the reflected handler and its thunk.
	EXPECT_EQ(A->BeginActors, (TArray<AActor*>{B}));
	EXPECT_EQ(B->BeginActors, (TArray<AActor*>{A}));
	EXPECT_EQ(A->LastOverlappedComponent, A->Sphere);
	EXPECT_EQ(A->BeginFromSweep, (TArray<bool>{true}));
	EXPECT_EQ(A->BeginImpactPoints, (TArray<FVector>{FVector(1.f, 2.f, 3.f)}));
	EXPECT_TRUE(A->IsOverlappingActor(B));
	EXPECT_TRUE(B->Sphere->IsOverlappingComponent(A->Sphere));

	// A second begin for the same pair is not news.
	World->QueueBeginOverlap(B->Sphere, A->Sphere, false, FHitResult());
	// The pair is queued with its sides swapped, yet it still counts as the overlap that already
	// exists.
	TickFrame();
	EXPECT_EQ(A->BeginActors.Num(), 1);

	World->QueueEndOverlap(A->Sphere, B->Sphere);
	TickFrame();
	EXPECT_EQ(A->EndActors, (TArray<AActor*>{B}));
	EXPECT_EQ(B->EndActors, (TArray<AActor*>{A}));
	EXPECT_FALSE(A->IsOverlappingActor(B));
}

TEST_F(OverlapTest, OverlapsNeedBothSidesToGenerateEventsAndEndWhenAnActorIsDestroyed)
{
	// One side refusing events is enough to stop the overlap, although A still generates them.
	B->Sphere->SetGenerateOverlapEvents(false);
	A->Sphere->BeginComponentOverlap(B->Sphere, false, FHitResult());
	EXPECT_TRUE(A->BeginActors.IsEmpty());

	B->Sphere->SetGenerateOverlapEvents(true);
	A->Sphere->BeginComponentOverlap(B->Sphere, false, FHitResult());
	// No frame is ticked here, because the direct call delivers the event itself.
	EXPECT_EQ(A->BeginActors, (TArray<AActor*>{B}));
	TArray<AActor*> Overlapping;
	A->GetOverlappingActors(Overlapping);
	EXPECT_EQ(Overlapping, (TArray<AActor*>{B}));

	B->Destroy();
	// Destroying B ends its overlaps at once, so A hears of the end without a tick.
	EXPECT_EQ(A->EndActors, (TArray<AActor*>{B}));
	A->GetOverlappingActors(Overlapping);
	EXPECT_TRUE(Overlapping.IsEmpty());
	// A queued event naming a destroyed component is dropped.
	World->QueueBeginOverlap(A->Sphere, B->Sphere, false, FHitResult());
	TickFrame();
	EXPECT_EQ(A->BeginActors.Num(), 1);
}

TEST_F(OverlapTest, ABindingWhoseObjectIsGoneIsSkippedAndRemoveDynamicUnbinds)
{
	// Removes the binding made in A's constructor, leaving the delegate empty for the bindings
	// below.
	A->Sphere->OnComponentBeginOverlap.RemoveDynamic(A, &AOverlapActor::OnBeginOverlap);
	EXPECT_FALSE(A->Sphere->OnComponentBeginOverlap.IsBound());
	// B's handler is bound to A's sphere as well; B then goes away.
	A->Sphere->OnComponentBeginOverlap.AddDynamic(B, &AOverlapActor::OnBeginOverlap);
	A->Sphere->OnComponentBeginOverlap.AddDynamic(B, &AOverlapActor::OnBeginOverlap);
	// Adding the same object and function twice keeps a single binding, so B will hear each event
	// once.
	EXPECT_EQ(A->Sphere->OnComponentBeginOverlap.GetAllBindings().Num(), 1);
	AOverlapActor* C = World->SpawnActor<AOverlapActor>();
	A->Sphere->BeginComponentOverlap(C->Sphere, false, FHitResult());
	// A's sphere takes part in the overlap, but the event goes to the bound object, which is now
	// B.
	EXPECT_TRUE(A->BeginActors.IsEmpty());
	EXPECT_EQ(B->BeginActors, (TArray<AActor*>{C}));
	B->Destroy();
	A->Sphere->EndComponentOverlap(C->Sphere);
	AOverlapActor* D = World->SpawnActor<AOverlapActor>();
	// D is a new partner, so this begin does raise the event; B's count stays at 1 because its
	// binding is skipped after Destroy.
	A->Sphere->BeginComponentOverlap(D->Sphere, false, FHitResult());
	EXPECT_EQ(B->BeginActors.Num(), 1);
}
