/*
 * Checks how component transforms combine through attachment, how world-space setters are turned
 * back into relative values, and how bounds follow scale. The fixture spawns one composed actor,
 * whose Root and Child serve as a ready-made parent and child, and tests add components to it as
 * needed. Most expected values come from a parent yaw of 90 degrees, which turns X onto Y and Y
 * onto -X, so a wrong order of scale, rotation and translation gives a different point.
 */
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "EngineFixtures.h"
#include "EngineTestWorld.h"

namespace
{
class TransformTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		// The base class has to run first, because spawning needs its World.
		FEngineWorldTest::SetUp();
		Actor = World->SpawnActor<AComposedActor>();
	}
	// Creates and registers a component owned by the actor. With a parent it keeps its relative
	// transform, and with null it stays unattached, so its relative and world places are the same.
	USceneComponent* AddComponent(USceneComponent* Parent)
	{
		USceneComponent* Component = NewObject<USceneComponent>(Actor);
		Component->RegisterComponent();
		if (Parent)
		{
			Component->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform);
		}
		return Component;
	}
	AComposedActor* Actor = nullptr;
};

// Compares within 1e-3, since turning by 90 degrees in floating point leaves small errors that an
// exact comparison would reject.
void ExpectNear(const FVector& Actual, const FVector& Expected)
{
	EXPECT_TRUE(Actual.Equals(Expected, 1e-3f)) << "got (" << Actual.X << ", " << Actual.Y << ", " << Actual.Z << "), expected (" << Expected.X
												<< ", " << Expected.Y << ", " << Expected.Z << ")";
}
}

TEST_F(TransformTest, WorldTransformAppliesScaleThenRotationThenTranslationThroughTheParents)
{
	USceneComponent* Root = Actor->Root;
	Root->SetWorldLocation(FVector(1000.f, 0.f, 0.f));
	Root->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
	Root->SetRelativeScale3D(FVector(2.f, 2.f, 2.f));
	// Child: 100 along the parent's X, scaled by 2, turned onto world Y, moved to the parent.
	ExpectNear(Actor->Child->GetComponentLocation(), FVector(1000.f, 200.f, 0.f));
	// The child has no scale or rotation of its own, so it shows the root's scale of 2 and a
	// forward vector turned onto Y.
	ExpectNear(Actor->Child->GetComponentScale(), FVector(2.f, 2.f, 2.f));
	ExpectNear(Actor->Child->GetForwardVector(), FVector(0.f, 1.f, 0.f));

	USceneComponent* Grandchild = AddComponent(Actor->Child);
	Grandchild->SetRelativeLocation(FVector(0.f, 10.f, 0.f));
	Grandchild->SetRelativeScale3D(FVector(1.f, 3.f, 1.f));
	// (0, 10, 0) * 2 = (0, 20, 0), turned 90 degrees = (-20, 0, 0), plus the child's place.
	ExpectNear(Grandchild->GetComponentLocation(), FVector(980.f, 200.f, 0.f));
	// Scales multiply axis by axis down the chain: (2, 2, 2) times (1, 3, 1). The grandchild's own
	// scale does not move its own location.
	ExpectNear(Grandchild->GetComponentScale(), FVector(2.f, 6.f, 2.f));

	// Moving the root carries the whole chain.
	Actor->AddActorWorldOffset(FVector(0.f, 0.f, 50.f));
	ExpectNear(Grandchild->GetComponentLocation(), FVector(980.f, 200.f, 50.f));
	ExpectNear(Actor->GetActorLocation(), FVector(1000.f, 0.f, 50.f));
}

TEST_F(TransformTest, AttachmentRulesKeepRelativeKeepWorldOrSnap)
{
	Actor->Root->SetWorldLocation(FVector(500.f, 0.f, 0.f));
	Actor->Root->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
	// The root is at X 500 with yaw 90. Keeping relative turns (10, 0, 20) into (0, 10, 20) and
	// adds 500 to X. Keeping world subtracts the root, giving (-490, 0, 20), and turns it back to
	// (0, 490, 20). Snapping clears the offset.
	const struct
	{
		const FAttachmentTransformRules* Rules;
		FVector ExpectedWorld;
		FVector ExpectedRelative;
	} Cases[] = {
		{&FAttachmentTransformRules::KeepRelativeTransform, FVector(500.f, 10.f, 20.f), FVector(10.f, 0.f, 20.f)},
		{&FAttachmentTransformRules::KeepWorldTransform, FVector(10.f, 0.f, 20.f), FVector(0.f, 490.f, 20.f)},
		{&FAttachmentTransformRules::SnapToTargetIncludingScale, FVector(500.f, 0.f, 0.f), FVector(0.f, 0.f, 0.f)},
	};
	for (const auto& Case : Cases)
	{
		// A fresh component for each row keeps an earlier attachment from affecting the result.
		USceneComponent* Loose = AddComponent(nullptr);
		Loose->SetWorldLocation(FVector(10.f, 0.f, 20.f));
		ASSERT_TRUE(Loose->AttachToComponent(Actor->Root, *Case.Rules));
		EXPECT_EQ(Loose->GetAttachParent(), Actor->Root);
		EXPECT_TRUE(Actor->Root->GetAttachChildren().Contains(Loose));
		ExpectNear(Loose->GetComponentLocation(), Case.ExpectedWorld);
		ExpectNear(Loose->RelativeLocation, Case.ExpectedRelative);
	}
}

TEST_F(TransformTest, AttachmentRefusesCyclesAndDetachKeepsTheWorldPlace)
{
	USceneComponent* Root = Actor->Root;
	USceneComponent* Child = Actor->Child;
	// Child already hangs under Root, so this would close a loop. Attaching to itself and to null
	// are refused as well, and Root stays without a parent.
	EXPECT_FALSE(Root->AttachToComponent(Child, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_FALSE(Root->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_FALSE(Root->AttachToComponent(nullptr, FAttachmentTransformRules::KeepRelativeTransform));
	EXPECT_EQ(Root->GetAttachParent(), nullptr);

	// The root carries the child from (100, 0, 0) to (100, 0, 100) before the detach, which must
	// keep that place.
	Root->SetWorldLocation(FVector(0.f, 0.f, 100.f));
	Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
	EXPECT_EQ(Child->GetAttachParent(), nullptr);
	EXPECT_FALSE(Root->GetAttachChildren().Contains(Child));
	ExpectNear(Child->GetComponentLocation(), FVector(100.f, 0.f, 100.f));
	// Moving the former parent shows that no link is left: the child stays where it was.
	Root->SetWorldLocation(FVector::ZeroVector);
	ExpectNear(Child->GetComponentLocation(), FVector(100.f, 0.f, 100.f));
}

TEST_F(TransformTest, SetWorldLocationUnderAParentSetsTheMatchingRelativeLocation)
{
	Actor->Root->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
	Actor->Root->SetRelativeScale3D(FVector(2.f, 2.f, 2.f));
	FHitResult Hit;
	// The flag starts out true so that the false checked below proves that the call reset the
	// result. A Time of 1 means the whole move was made.
	Hit.bBlockingHit = true;
	Actor->Child->SetWorldLocation(FVector(0.f, 50.f, 10.f), false, &Hit, ETeleportType::None);
	ExpectNear(Actor->Child->GetComponentLocation(), FVector(0.f, 50.f, 10.f));
	// (0, 50, 10) turned back by 90 degrees is (50, 0, 10), and dividing by the parent's scale of
	// 2 gives (25, 0, 5).
	ExpectNear(Actor->Child->RelativeLocation, FVector(25.f, 0.f, 5.f));
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_FLOAT_EQ(Hit.Time, 1.f);

	Actor->Child->SetWorldRotation(FRotator(0.f, 0.f, 0.f));
	EXPECT_TRUE(Actor->Child->GetComponentRotation().Equals(FRotator::ZeroRotator, 1e-3f));
	// A world yaw of 0 under a parent at 90 needs a relative yaw of -90.
	EXPECT_TRUE(Actor->Child->RelativeRotation.Equals(FRotator(0.f, -90.f, 0.f), 1e-3f));

	Actor->Child->SetWorldScale3D(FVector(1.f, 1.f, 1.f));
	ExpectNear(Actor->Child->RelativeScale3D, FVector(0.5f, 0.5f, 0.5f));
}

TEST_F(TransformTest, ActorPlacementWithoutARootIsTheIdentity)
{
	// The actor has no root component to hold a placement, so the location and rotation passed
	// here are lost.
	ATickLogActor* Bare = World->SpawnActor<ATickLogActor>(FVector(5.f, 5.f, 5.f), FRotator(0.f, 45.f, 0.f));
	ASSERT_EQ(Bare->GetRootComponent(), nullptr);
	EXPECT_EQ(Bare->GetActorLocation(), FVector::ZeroVector);
	EXPECT_EQ(Bare->GetActorRotation(), FRotator::ZeroRotator);
	EXPECT_EQ(Bare->GetActorScale3D(), FVector(1.f, 1.f, 1.f));
	EXPECT_EQ(Bare->GetActorForwardVector(), FVector(1.f, 0.f, 0.f));
	// The false return tells the caller that nothing moved.
	EXPECT_FALSE(Bare->SetActorLocation(FVector(1.f, 2.f, 3.f)));
	Bare->AddActorWorldOffset(FVector(1.f, 0.f, 0.f));
	EXPECT_EQ(Bare->GetActorLocation(), FVector::ZeroVector);
	EXPECT_FLOAT_EQ(Bare->GetDistanceTo(Actor), 0.f);
	Actor->SetActorLocation(FVector(3.f, 4.f, 0.f));
	// The bare actor counts as being at the origin, so the distance to (3, 4, 0) is the square
	// root of 9 + 16, which is 5.
	EXPECT_FLOAT_EQ(Bare->GetDistanceTo(Actor), 5.f);
}

TEST_F(TransformTest, SphereRadiusScalesByTheSmallestAbsoluteAxisAndBoundsFollow)
{
	USphereComponent* Sphere = NewObject<USphereComponent>(Actor);
	EXPECT_FLOAT_EQ(Sphere->SphereRadius, 32.f);
	Sphere->RegisterComponent();
	Sphere->AttachToComponent(Actor->Root, FAttachmentTransformRules::SnapToTargetIncludingScale);
	Sphere->SetSphereRadius(10.f);
	Actor->Root->SetRelativeScale3D(FVector(3.f, -2.f, 4.f));
	EXPECT_FLOAT_EQ(Sphere->GetUnscaledSphereRadius(), 10.f);
	// The smallest absolute axis of (3, -2, 4) is 2, so the radius is 10 x 2 = 20. The negative
	// sign does not make it negative.
	EXPECT_FLOAT_EQ(Sphere->GetScaledSphereRadius(), 20.f);

	Actor->SetActorLocation(FVector(100.f, 0.f, 0.f));
	// Returning to unit scale makes the expected extent equal the unscaled radius of 10.
	Actor->Root->SetRelativeScale3D(FVector(1.f, 1.f, 1.f));
	FVector Origin, Extent;
	Actor->GetActorBounds(false, Origin, Extent);
	ExpectNear(Origin, FVector(100.f, 0.f, 0.f));
	ExpectNear(Extent, FVector(10.f, 10.f, 10.f));

	Sphere->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// Passing true counts only colliding components. With the sphere's collision off nothing
	// contributes and the extent is zero, while false still includes it.
	Actor->GetActorBounds(true, Origin, Extent);
	ExpectNear(Extent, FVector::ZeroVector);
	Actor->GetActorBounds(false, Origin, Extent);
	ExpectNear(Extent, FVector(10.f, 10.f, 10.f));
}

TEST_F(TransformTest, StaticMeshComponentBoundsComeFromItsMesh)
{
	UStaticMeshComponent* MeshComponent = NewObject<UStaticMeshComponent>(Actor);
	MeshComponent->RegisterComponent();
	MeshComponent->AttachToComponent(Actor->Root, FAttachmentTransformRules::SnapToTargetIncludingScale);
	FVector Min, Max;
	MeshComponent->GetLocalBounds(Min, Max);
	// With no mesh assigned the local bounds collapse to zero.
	EXPECT_EQ(Min, FVector::ZeroVector);
	UStaticMesh* Mesh = NewObject<UStaticMesh>(World);
	Mesh->SetBounds(FBoxSphereBounds(FBox(FVector(-50.f, -20.f, -10.f), FVector(50.f, 20.f, 10.f))));
	EXPECT_TRUE(MeshComponent->SetStaticMesh(Mesh));
	// The return value reports a change, so assigning the same mesh again gives false.
	EXPECT_FALSE(MeshComponent->SetStaticMesh(Mesh));
	EXPECT_EQ(MeshComponent->GetStaticMesh(), Mesh);
	MeshComponent->GetLocalBounds(Min, Max);
	ExpectNear(Max, FVector(50.f, 20.f, 10.f));
	Actor->Root->SetRelativeScale3D(FVector(2.f, 1.f, 1.f));
	// Scaling the root must refresh the attached component's stored bounds without a further call:
	// the X half-size of 50 doubles to 100 and the other axes stay.
	ExpectNear(MeshComponent->Bounds.BoxExtent, FVector(100.f, 20.f, 10.f));
	EXPECT_TRUE(MeshComponent->LODData.IsEmpty());
}
