/*
 * Tests the path between components and the physics scene: registering or configuring a component
 * creates bodies, a world tick steps them, and the results come back as component transforms,
 * velocities and overlap events. Line traces query the same bodies between steps. Distances are in
 * centimetres and masses in kilograms, so the expected values follow from simple mechanics at 60
 * frames a second. Most tests that check velocities or joints switch gravity off first, to leave
 * the tested effect alone.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "EngineFixtures.h"
#include "EngineTestWorld.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Physics/CollisionTriangleMesh.h"
#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodySetup.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "PhysicsEngine/PhysicsConstraintComponent.h"

namespace
{
	// Builds small physics setups on top of the game world. SpawnWithRoot makes the actor and its
	// registered root, SpawnBall turns such a root into a blocking sphere, and MakeBoxMesh
	// supplies collision for static mesh components.
	class PhysicsWorldTest : public FEngineWorldTest
	{
	protected:
		// An actor whose root is a new component of class T, registered at Location.
		template <class T>
		T* SpawnWithRoot(const FVector& Location, AActor** OutActor = nullptr)
		{
			AActor* Actor = World->SpawnActor<AActor>(Location, FRotator(0.f, 0.f, 0.f));
			T* Component = NewObject<T>(Actor, T::StaticClass());
			Actor->AddInstanceComponent(Component);
			Actor->SetRootComponent(Component);
			// The location is set before registration, so the component is already in place when
			// it registers.
			Component->SetWorldLocation(Location);
			Component->RegisterComponent();
			// The owner is handed out just to callers that ask for it; null is the default.
			if (OutActor)
			{
				*OutActor = Actor;
			}
			return Component;
		}

		USphereComponent* SpawnBall(const FVector& Location, float Radius, bool bSimulate)
		{
			USphereComponent* Ball = SpawnWithRoot<USphereComponent>(Location);
			Ball->SetCollisionResponseToAllChannels(ECR_Block);
			Ball->SetSphereRadius(Radius);
			// Damping would slow the ball and spoil the closed-form distances and speeds that the
			// tests expect.
			Ball->SetLinearDamping(0.f);
			Ball->SetSimulatePhysics(bSimulate);
			return Ball;
		}

		// A 100 cm box mesh with one collision box and, for complex queries, its triangle mesh.
		UStaticMesh* MakeBoxMesh(float Half)
		{
			UStaticMesh* Mesh = NewObject<UStaticMesh>(World, UStaticMesh::StaticClass());
			Mesh->BodySetup = NewObject<UBodySetup>(Mesh, UBodySetup::StaticClass());
			// The box takes full edge lengths, so a Half of 50 gives a 100 cm cube reaching 50 cm
			// from its centre.
			Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(2.f * Half, 2.f * Half, 2.f * Half));
			return Mesh;
		}

		// Ticks in equal steps, so 60 frames at the default length make one second.
		void TickFrames(int32 Frames, float DeltaSeconds = 1.f / 60.f)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				TickFrame(DeltaSeconds);
			}
		}
	};
}

TEST_F(PhysicsWorldTest, ASimulatingBodyFallsWithTheWorldsGravityAndItsComponentFollows)
{
	USphereComponent* Ball = SpawnBall(FVector(0.f, 0.f, 5000.f), 20.f, true);
	ASSERT_TRUE(Ball->HasValidPhysicsState());
	ASSERT_NE(World->GetPhysicsScene(), nullptr);
	EXPECT_TRUE(Ball->IsSimulatingPhysics());
	TickFrames(60);
	// One second at 1/60 s substeps: 1/2 g t^2 plus the integrator's 1/2 g t dt.
	EXPECT_NEAR(5000.f - Ball->GetComponentLocation().Z, 490.f + 8.17f, 0.1f);
	EXPECT_NEAR(Ball->GetOwner()->GetActorLocation().Z, Ball->GetComponentLocation().Z, 1.e-3f);
	// Each of the 60 steps adds 980 / 60 cm/s, about 16.33, which comes to -980 after one second.
	EXPECT_NEAR(Ball->GetPhysicsLinearVelocity().Z, -980.f, 0.05f);

	World->GetWorldSettings()->WorldGravityZ = 0.f;
	// Sampled after gravity is switched off: the ball keeps its falling speed but must not gain
	// any more in the next ten frames.
	const FVector Velocity = Ball->GetPhysicsLinearVelocity();
	TickFrames(10);
	EXPECT_NEAR(Ball->GetPhysicsLinearVelocity().Z, Velocity.Z, 0.05f);

	// Paused frames do not step.
	World->SetPaused(true);
	// The ball is still moving when the pause starts, so an exactly equal location shows that no
	// step was taken.
	const FVector Paused = Ball->GetComponentLocation();
	TickFrames(5);
	EXPECT_EQ(Ball->GetComponentLocation(), Paused);
}

TEST_F(PhysicsWorldTest, ComponentsPushTheirBodiesAndReadTheirVelocities)
{
	World->GetWorldSettings()->WorldGravityZ = 0.f;
	USphereComponent* Ball = SpawnBall(FVector(0.f), 50.f, true);
	Ball->SetMassOverrideInKg(NAME_None, 10.f);
	EXPECT_FLOAT_EQ(Ball->GetMass(), 10.f);
	// The force acts at the centre of mass, so it pushes the ball without turning it.
	Ball->AddForceAtLocation(FVector(600.f, 0.f, 0.f), Ball->GetCenterOfMass() + FVector(0.f, 0.f, 0.f));
	Ball->AddForce(FVector(0.f, 600.f, 0.f));
	TickFrame();
	// 600 kg cm/s² on 10 kg gives 60 cm/s², and one frame of 1/60 s turns that into 1 cm/s. The
	// forces along X and Y add up independently.
	EXPECT_NEAR(Ball->GetPhysicsLinearVelocity().X, 1.f, 1.e-3f);
	EXPECT_NEAR(Ball->GetPhysicsLinearVelocity().Y, 1.f, 1.e-3f);

	Ball->SetPhysicsLinearVelocity(FVector(100.f, 0.f, 0.f));
	Ball->SetPhysicsAngularVelocityInRadians(FVector(0.f, 0.f, 2.f));
	const FVector Point = Ball->GetCenterOfMass() + FVector(30.f, 0.f, 0.f);
	const FVector AtPoint = Ball->GetPhysicsLinearVelocityAtPoint(Point);
	// The velocity at a point is the linear velocity plus the spin crossed with the offset: (0, 0,
	// 2) x (30, 0, 0) = (0, 60, 0), added to (100, 0, 0).
	EXPECT_NEAR(AtPoint.X, 100.f, 1.e-3f);
	EXPECT_NEAR(AtPoint.Y, 60.f, 1.e-3f);

	Ball->SetLinearDamping(2.f);
	Ball->SetAngularDamping(3.f);
	EXPECT_FLOAT_EQ(Ball->GetLinearDamping(), 2.f);
	EXPECT_FLOAT_EQ(Ball->GetAngularDamping(), 3.f);
	// Reads the physics body itself, to show that the setter reached it and did not stop at the
	// component's settings.
	EXPECT_FLOAT_EQ(Ball->GetBodyInstance()->GetPhysicsBody()->GetAngularDamping(), 3.f);

	// Without physics state everything reads zero.
	USphereComponent* Unregistered = NewObject<USphereComponent>(Ball->GetOwner(), USphereComponent::StaticClass());
	// The component has an owner but was not registered, so it has no body to ask.
	EXPECT_FALSE(Unregistered->HasValidPhysicsState());
	EXPECT_EQ(Unregistered->GetPhysicsLinearVelocityAtPoint(FVector(1.f)), FVector::ZeroVector);
	EXPECT_EQ(Unregistered->GetMass(), 0.f);
	EXPECT_FALSE(Unregistered->IsSimulatingPhysics());
}

TEST_F(PhysicsWorldTest, MovingASimulatingComponentTeleportsItsBody)
{
	World->GetWorldSettings()->WorldGravityZ = 0.f;
	USphereComponent* Ball = SpawnBall(FVector(0.f), 20.f, true);
	Ball->SetPhysicsLinearVelocity(FVector(60.f, 0.f, 0.f));
	Ball->SetWorldLocation(FVector(1000.f, 0.f, 0.f));
	// The body has moved before any tick, so the next step starts from the new place.
	EXPECT_EQ(Ball->GetBodyInstance()->GetUnrealWorldTransform().GetLocation(), FVector(1000.f, 0.f, 0.f));
	TickFrame();
	// One frame at 60 cm/s adds 1 cm to the 1000 cm. The teleport keeps the velocity; it is not
	// read as a fast move.
	EXPECT_NEAR(Ball->GetComponentLocation().X, 1001.f, 1.e-3f);
	EXPECT_NEAR(Ball->GetPhysicsLinearVelocity().X, 60.f, 1.e-3f);
}

TEST_F(PhysicsWorldTest, LineTracesHitPrimitivesByTheirChannelResponses)
{
	AActor* WallActor = nullptr;
	UStaticMeshComponent* Wall = SpawnWithRoot<UStaticMeshComponent>(FVector(1000.f, 0.f, 0.f), &WallActor);
	// The component was registered without a mesh; setting one now is enough to give it physics
	// state.
	Wall->SetStaticMesh(MakeBoxMesh(50.f));
	ASSERT_TRUE(Wall->HasValidPhysicsState());

	FHitResult Hit;
	const FVector Start(0.f, 0.f, 0.f);
	const FVector End(2000.f, 0.f, 0.f);
	const FCollisionQueryParams Params(FName(TEXT("Collision param")), true, nullptr);
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel4, Params, FCollisionResponseParams::DefaultResponseParam));
	EXPECT_TRUE(Hit.bBlockingHit);
	// The wall is centred at X = 1000 and reaches 50 cm each way, so the trace from the origin
	// meets its near face at 950, with the normal pointing back at the start.
	EXPECT_NEAR(Hit.ImpactPoint.X, 950.f, 0.05f);
	EXPECT_NEAR(Hit.Location.X, 950.f, 0.05f);
	EXPECT_NEAR(Hit.Normal.X, -1.f, 1.e-4f);
	EXPECT_EQ(Hit.GetActor(), WallActor);
	EXPECT_EQ(Hit.GetComponent(), Wall);

	// A miss, an ignored actor, a primitive that ignores the channel, a query that ignores the
	// primitive's channel: no hit.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, FVector(0.f, 2000.f, 0.f), ECC_GameTraceChannel4, Params));
	EXPECT_FALSE(Hit.bBlockingHit);
	// The third argument names an actor that the trace passes through.
	FCollisionQueryParams IgnoreWall(FName(TEXT("Collision param")), true, WallActor);
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel4, IgnoreWall));
	FCollisionResponseParams IgnoreDynamic;
	// Here the query does the ignoring, by the wall's own object channel, while the wall would
	// still block the trace.
	IgnoreDynamic.CollisionResponse.SetResponse(ECC_WorldDynamic, ECR_Ignore);
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel4, Params, IgnoreDynamic));
	// Now the wall ignores this one trace channel, which is why the Visibility trace below still
	// hits it.
	Wall->SetCollisionResponseToChannel(ECC_GameTraceChannel4, ECR_Ignore);
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_GameTraceChannel4, Params));
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params));
	// Turning collision off removes the physics state altogether, so even the channel that hit a
	// moment ago finds nothing.
	Wall->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	EXPECT_FALSE(Wall->HasValidPhysicsState());
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, Params));
}

TEST_F(PhysicsWorldTest, OverlapsFoundByTheStepReachTheOverlapEvents)
{
	// Both spheres have a radius of 10, so they touch when their centres are less than 20 apart;
	// 500 is well clear.
	AOverlapActor* A = World->SpawnActor<AOverlapActor>(FVector(0.f), FRotator(0.f, 0.f, 0.f));
	AOverlapActor* B = World->SpawnActor<AOverlapActor>(FVector(500.f, 0.f, 0.f), FRotator(0.f, 0.f, 0.f));
	TickFrame();
	EXPECT_EQ(A->BeginActors.Num(), 0);

	// At 15 apart the spheres overlap by 5. Nothing is queued by hand: the tick has to find the
	// pair and tell both actors.
	B->SetActorLocation(FVector(15.f, 0.f, 0.f));
	TickFrame();
	ASSERT_EQ(A->BeginActors.Num(), 1);
	EXPECT_EQ(A->BeginActors[0], B);
	ASSERT_EQ(B->BeginActors.Num(), 1);
	EXPECT_EQ(B->BeginActors[0], A);
	EXPECT_TRUE(A->Sphere->IsOverlappingActor(B));

	// The pair still overlaps, and a lasting overlap must not raise a second begin event.
	TickFrame();
	EXPECT_EQ(A->BeginActors.Num(), 1);

	B->SetActorLocation(FVector(500.f, 0.f, 0.f));
	TickFrame();
	ASSERT_EQ(A->EndActors.Num(), 1);
	EXPECT_EQ(A->EndActors[0], B);
	EXPECT_FALSE(A->Sphere->IsOverlappingActor(B));
}

// Binds a hull to the world with a joint that is free to move and to yaw but locked against
// tilting, then twists it hard about all three axes. Tilt must stay within one degree while yaw
// builds up.
TEST_F(PhysicsWorldTest, AConstraintBoundToTheWorldKeepsABodyUpright)
{
	World->GetWorldSettings()->WorldGravityZ = 0.f;
	UStaticMeshComponent* Hull = SpawnWithRoot<UStaticMeshComponent>(FVector(0.f));
	Hull->SetStaticMesh(MakeBoxMesh(50.f));
	Hull->SetSimulatePhysics(true);
	ASSERT_TRUE(Hull->IsSimulatingPhysics());

	UPhysicsConstraintComponent* Upright = NewObject<UPhysicsConstraintComponent>(Hull, UPhysicsConstraintComponent::StaticClass());
	FConstraintInstance Instance;
	Instance.SetLinearXLimit(LCM_Free, 0.f);
	Instance.SetLinearYLimit(LCM_Free, 0.f);
	Instance.SetLinearZLimit(LCM_Free, 0.f);
	Instance.SetAngularSwing2Limit(ACM_Limited, 0.f);
	Instance.SetAngularTwistLimit(ACM_Limited, 0.f);
	Instance.SetOrientationDriveTwistAndSwing(true, true);
	// The later calls replace the limited motions set above, so swing 2 and twist end up locked.
	// Swing 1, the turn about Z, is not set here and reads back as free.
	Instance.SetAngularSwing2Limit(ACM_Locked, 0.f);
	Instance.SetAngularTwistLimit(ACM_Locked, 0.f);
	Instance.SetAngularDriveParams(50.f, 5.f, 0.f);
	// The settings are in place before the joint is bound, and IsBound then asks this same
	// instance.
	Upright->ConstraintInstance = Instance;
	// Binding takes the component's current world transform as the joint's place, so it must be
	// moved to the hull first.
	Upright->SetWorldLocation(Hull->GetComponentLocation());
	Upright->AttachToComponent(Hull, FAttachmentTransformRules(EAttachmentRule::KeepRelative, false));
	// The null second component makes the world the other side of the joint.
	Upright->SetConstrainedComponents(Hull, NAME_None, nullptr, NAME_None);
	ASSERT_TRUE(Upright->IsBound());
	EXPECT_EQ(Upright->ConstraintInstance.GetAngularTwistMotion(), ACM_Locked);
	EXPECT_EQ(Upright->ConstraintInstance.GetAngularSwing1Motion(), ACM_Free);

	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		// The torque is applied again before every frame. Its X and Y parts are 100 times the Z
		// part, so the locked axes carry by far the greater load.
		Hull->AddTorqueInRadians(FVector(1.e8f, 1.e8f, 1.e6f));
		TickFrame();
	}
	const FVector Up = Hull->GetComponentQuat().RotateVector(FVector(0.f, 0.f, 1.f));
	// Up.Z is the cosine of the tilt, so a value above cos(1°), about 0.99985, means a tilt of
	// less than one degree.
	EXPECT_GT(Up.Z, FMath::Cos(FMath::DegreesToRadians(1.f)));
	// Free to turn about its up axis.
	EXPECT_GT(FMath::Abs(Hull->GetComponentRotation().Yaw), 5.f);

	Upright->BreakConstraint();
	EXPECT_FALSE(Upright->IsBound());
}

TEST_F(PhysicsWorldTest, StaticMeshBodySetupsCarryTheirTriangleMeshes)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(World, UStaticMesh::StaticClass());
	Mesh->BodySetup = NewObject<UBodySetup>(Mesh, UBodySetup::StaticClass());
	const TArray<FVector> Vertices = {FVector(-500.f, -500.f, 0.f), FVector(500.f, -500.f, 0.f), FVector(500.f, 500.f, 0.f), FVector(-500.f, 500.f, 0.f)};
	// Two triangles share the diagonal from corner 0 to corner 2 and form a 1000 cm square at Z =
	// 0.
	const TArray<uint32> Indices = {0, 1, 2, 0, 2, 3};
	Mesh->BodySetup->AddTriMesh(Vertices, Indices);
	// The same triangles are added again with the last argument false, which keeps their indices
	// at 32 bits.
	Mesh->BodySetup->AddTriMesh(Vertices, Indices, false);
	UStaticMeshComponent* Floor = SpawnWithRoot<UStaticMeshComponent>(FVector(0.f));
	Floor->SetMobility(EComponentMobility::Static);
	Floor->SetStaticMesh(Mesh);

	UBodySetup* Setup = Floor->GetBodySetup();
	ASSERT_NE(Setup, nullptr);
	ASSERT_EQ(Setup->TriMeshes.Num(), 2);
	// Bit 2 of the flags goes with 16-bit indices: the first mesh has it and is read below as
	// uint16, the second lacks it and is read as uint32. A reader must check it before casting
	// GetTriangles().
	EXPECT_EQ(Setup->TriMeshes[0]->GetFlags() & 2, 2);
	EXPECT_EQ(Setup->TriMeshes[1]->GetFlags() & 2, 0);
	EXPECT_EQ(Setup->TriMeshes[0]->GetNumTriangles(), 2);
	// Entry 5 is the last corner of the second triangle, 3; entry 4 is the one before it, 2.
	EXPECT_EQ(static_cast<const uint16*>(Setup->TriMeshes[0]->GetTriangles())[5], 3);
	EXPECT_EQ(static_cast<const uint32*>(Setup->TriMeshes[1]->GetTriangles())[4], 2u);

	// With no simple shapes the meshes are the collision: a ball lands on them.
	USphereComponent* Ball = SpawnBall(FVector(0.f, 0.f, 100.f), 20.f, true);
	TickFrames(120);
	// The ball comes to rest with its centre one radius, 20 cm, above the floor plane.
	EXPECT_NEAR(Ball->GetComponentLocation().Z, 20.f, 1.5f);
	EXPECT_FALSE(Floor->IsSimulatingPhysics());
}

TEST_F(PhysicsWorldTest, SkeletalMeshesHaveABodyPerBone)
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(World, USkeletalMesh::StaticClass());
	// Three bones but bodies for two: Flag is there to show what lookups return for a bone without
	// a body.
	Mesh->BoneNames = {FName(TEXT("Root")), FName(TEXT("Mast")), FName(TEXT("Flag"))};
	Mesh->RefBonePose = {FTransform(), FTransform(FVector(0.f, 0.f, 300.f))};
	Mesh->PhysicsAsset = NewObject<UPhysicsAsset>(Mesh, UPhysicsAsset::StaticClass());
	for (const TCHAR* Bone : {TEXT("Root"), TEXT("Mast")})
	{
		UBodySetup* Setup = NewObject<UBodySetup>(Mesh->PhysicsAsset, UBodySetup::StaticClass());
		Setup->BoneName = FName(Bone);
		// Making one side an FString compares the text; two plain character pointers would compare
		// addresses.
		Setup->AggGeom.BoxElems.Add(Bone == FString(TEXT("Root")) ? FKBoxElem(200.f, 100.f, 100.f) : FKBoxElem(10.f, 10.f, 100.f));
		Mesh->PhysicsAsset->SkeletalBodySetups.Add(Setup);
	}
	USkeletalMeshComponent* Boat = SpawnWithRoot<USkeletalMeshComponent>(FVector(0.f, 0.f, 1000.f));
	Boat->SetSkeletalMesh(Mesh);
	ASSERT_EQ(Boat->Bodies.Num(), 2);

	FBodyInstance* Mast = Boat->GetBodyInstance(FName(TEXT("Mast")));
	ASSERT_NE(Mast, nullptr);
	EXPECT_EQ(Boat->GetBodyInstance(FName(TEXT("Flag"))), nullptr);
	// With no bone name the lookup gives the first body, which is Root's.
	EXPECT_EQ(Boat->GetBodyInstance(), Boat->GetBodyInstance(FName(TEXT("Root"))));
	// The component stands at Z = 1000 and Mast's pose adds 300.
	EXPECT_EQ(Mast->GetUnrealWorldTransform().GetLocation(), FVector(0.f, 0.f, 1300.f));
	// Masses from the volumes at the density of water.
	EXPECT_NEAR(Boat->GetBoneMass(FName(TEXT("Root"))), 2000.f, 0.1f);
	// Mast's box is 10 x 10 x 100 = 10,000 cm³, which is 10 kg at 0.001 kg/cm³. Root's 200 x 100 x
	// 100 gives 2000 kg, and GetMass sums the two.
	EXPECT_NEAR(Boat->GetBoneMass(FName(TEXT("Mast"))), 10.f, 0.01f);
	EXPECT_NEAR(Boat->GetMass(), 2010.f, 0.1f);
	EXPECT_EQ(Boat->GetBoneMass(FName(TEXT("Flag"))), 0.f);
	EXPECT_TRUE(Mast->bEnableGravity);

	Boat->SetSimulatePhysics(true);
	EXPECT_TRUE(Boat->IsSimulatingPhysics(FName(TEXT("Mast"))));
	// Gravity per bone: the mast floats where it is while the hull falls, and the component
	// follows the hull (the first body).
	Mast->SetEnableGravity(false);
	// Half a second of undamped free fall is about 127 cm, which would take the hull from 1000 to
	// about 873, well below the 950 checked here.
	TickFrames(30);
	EXPECT_NEAR(Mast->GetUnrealWorldTransform().GetLocation().Z, 1300.f, 0.01f);
	EXPECT_LT(Boat->GetComponentLocation().Z, 950.f);
	EXPECT_NEAR(Boat->GetComponentLocation().Z, Boat->GetBodyInstance()->GetUnrealWorldTransform().GetLocation().Z, 1.e-3f);
}
