/*
 * Checks a destructible component from spawning to breaking, with real physics bodies. The fixture
 * makes a game world without gravity and a block mesh whose masses and positions are easy to work
 * out, and SpawnBlock puts an actor with the current Mesh into it. The tests then compare the
 * chunk list, masses, positions and speeds with values worked out by hand, and look up the crate
 * that the module builds.
 */
#include "DestructibleActor.h"
#include "DestructibleComponent.h"
#include "DestructibleMesh.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "Modules/ModuleManager.h"
#include "Physics/PhysicsDestructible.h"
#include "PhysicsEngine/BodySetup.h"

#include <gtest/gtest.h>

namespace
{
	class DestructibleTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game);
			World->BeginPlay();
			// Without gravity, the velocities checked below come from the tests' own pushes alone.
			World->GetWorldSettings()->WorldGravityZ = 0.f;
			// A 200 x 100 x 100 block that breaks into four 50 cm wide slices.
			Mesh = NewObject<UDestructibleMesh>(World, UDestructibleMesh::StaticClass());
			Mesh->BodySetup = NewObject<UBodySetup>(Mesh, UBodySetup::StaticClass());
			Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(200.f, 100.f, 100.f));
			for (int32 Slice = 0; Slice < 4; ++Slice)
			{
				FDestructibleFragment& Fragment = Mesh->Fragments.Emplace_GetRef();
				Fragment.Geometry.BoxElems.Add(FKBoxElem(50.f, 100.f, 100.f));
				// Centres at X -75, -25, 25 and 75, so the slices fill the block from -100 to 100.
				Fragment.RelativeLocation = FVector(-75.f + 50.f * float(Slice), 0.f, 0.f);
			}
		}
		void TearDown() override { World->DestroyWorld(); }

		ADestructibleActor* SpawnBlock(const FVector& Location)
		{
			FActorSpawnParameters Parameters;
			// Construction waits until the mesh and body settings are in place, since the physics
			// state is built from them.
			Parameters.bDeferConstruction = true;
			ADestructibleActor* Actor = World->SpawnActor<ADestructibleActor>(Location, FRotator(0.f, 0.f, 0.f), Parameters);
			Actor->DestructibleComponent->DestructibleMesh = Mesh;
			Actor->DestructibleComponent->BodyInstance.bSimulatePhysics = true;
			Actor->DestructibleComponent->BodyInstance.LinearDamping = 0.f;
			World->FinishSpawningActor(Actor);
			return Actor;
		}

		UWorld* World = nullptr;
		UDestructibleMesh* Mesh = nullptr;
	};
}

TEST_F(DestructibleTest, TheComponentDoesNotTickAndIsTheActorsRoot)
{
	ADestructibleActor* Actor = SpawnBlock(FVector(0.f));
	UDestructibleComponent* Component = Actor->DestructibleComponent;
	ASSERT_NE(Component, nullptr);
	EXPECT_EQ(Actor->GetRootComponent(), Component);
	EXPECT_EQ(Component->GetFName(), FName(TEXT("DestructibleComponent0")));
	EXPECT_FALSE(Component->PrimaryComponentTick.bCanEverTick);
}

TEST_F(DestructibleTest, AFracturedBlocksFragmentsAppearInTheChunkList)
{
	ADestructibleActor* Actor = SpawnBlock(FVector(0.f, 0.f, 500.f));
	UDestructibleComponent* Component = Actor->DestructibleComponent;
	FPhysicsDestructible* Destructible = Component->GetDestructibleActor();
	ASSERT_NE(Destructible, nullptr);
	ASSERT_EQ(Destructible->GetNumVisibleChunks(), 1u);
	EXPECT_EQ(Destructible->GetVisibleChunks()[0], 0);
	EXPECT_TRUE(Component->IsSimulatingPhysics());
	// 200 x 100 x 100 cm is 2 cubic metres, so 2000 kg at 1 g per cubic centimetre.
	EXPECT_NEAR(Component->GetMass(), 2000.f, 0.1f);

	// Moving while whole: the component follows the whole chunk.
	Destructible->GetChunkBody(0)->SetLinearVelocity(FVector(60.f, 0.f, 0.f));
	// One step of 1/60 s at 60 cm/s moves the block 1 cm along X.
	World->Tick(LEVELTICK_All, 1.f / 60.f);
	EXPECT_NEAR(Component->GetComponentLocation().X, 1.f, 1.e-3f);

	// Too little damage does nothing; enough breaks it into the four slices.
	Component->ApplyDamage(0.5f, FVector(0.f), FVector(0.f, 0.f, 1.f), 0.f);
	// 0.5 lies below the default threshold of 1.
	EXPECT_EQ(Destructible->GetNumVisibleChunks(), 1u);
	Component->ApplyDamage(10.f, FVector(0.f), FVector(0.f, 0.f, 1.f), 4000.f);
	ASSERT_EQ(Destructible->GetNumVisibleChunks(), 4u);
	for (uint32 Index = 0; Index < 4; ++Index)
	{
		const uint16 ChunkIndex = Destructible->GetVisibleChunks()[Index];
		// Index 0 is the whole, so the fragments are chunks 1 to 4.
		EXPECT_EQ(ChunkIndex, Index + 1);
		FPhysicsBody* Chunk = Destructible->GetChunkBody(ChunkIndex);
		ASSERT_NE(Chunk, nullptr);
		EXPECT_NEAR(Chunk->GetMass(), 500.f, 0.1f);
		// The slices start from where the whole had moved to: X -74, -24, 26 and 76.
		EXPECT_NEAR(Chunk->GetWorldTransform().GetLocation().X, 1.f - 75.f + 50.f * float(Index), 1.e-2f);
		// The whole's velocity carried on, plus the blow: 4000 / 500 upwards.
		EXPECT_NEAR(Chunk->GetLinearVelocity().X, 60.f, 1.e-3f);
		EXPECT_NEAR(Chunk->GetLinearVelocity().Z, 8.f, 1.e-3f);
	}
	EXPECT_EQ(Destructible->GetChunkBody(0), nullptr);
	EXPECT_FALSE(Component->Fracture());

	// Traces find the component through any chunk.
	FHitResult Hit;
	// The last slice spans X 51 to 101, so a ray straight down at X 100 meets it.
	ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(100.f, 0.f, 2000.f), FVector(100.f, 0.f, 0.f), ECC_Visibility));
	EXPECT_EQ(Hit.GetComponent(), Component);
	EXPECT_EQ(Hit.GetActor(), Actor);
}

TEST_F(DestructibleTest, TheModuleProvidesABuiltInCrateThatBreaksIntoEightBoxes)
{
	FModuleManager::Get().LoadModule(FName(TEXT("ApexDestruction")));
	UDestructibleMesh* Crate = FindObject<UDestructibleMesh>(nullptr, TEXT("/ApexDestruction/BasicShapes.Crate"));
	ASSERT_NE(Crate, nullptr);
	// SpawnBlock uses whatever Mesh holds, so this spawns the crate instead of the block.
	Mesh = Crate;
	ADestructibleActor* Actor = SpawnBlock(FVector(0.f, 0.f, 500.f));
	FPhysicsDestructible* Destructible = Actor->DestructibleComponent->GetDestructibleActor();
	ASSERT_NE(Destructible, nullptr);
	EXPECT_NEAR(Actor->DestructibleComponent->GetMass(), 1000.f, 0.1f);
	ASSERT_TRUE(Actor->DestructibleComponent->Fracture());
	ASSERT_EQ(Destructible->GetNumVisibleChunks(), 8u);
	for (uint32 Index = 0; Index < 8; ++Index)
	{
		// Each box has an eighth of the crate's 1 cubic metre: 1000 / 8 = 125 kg.
		EXPECT_NEAR(Destructible->GetChunkBody(Destructible->GetVisibleChunks()[Index])->GetMass(), 125.f, 0.1f);
	}
}
