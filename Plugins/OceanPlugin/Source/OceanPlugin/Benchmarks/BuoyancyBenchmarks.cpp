#include "BuoyancyComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "OceanManager.h"
#include "PhysicsEngine/BodySetup.h"

#include <benchmark/benchmark.h>

namespace
{
// A world with the default ocean and Count floating crates, each a simulating 1 m box with a test
// point at every corner, half of them in the water.
struct FBuoyancyBench
{
	UWorld* World = nullptr;
	TArray<UBuoyancyComponent*> Components;

	explicit FBuoyancyBench(int32 Count)
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		AOceanManager* Ocean = World->SpawnActor<AOceanManager>();
		Ocean->SetRootComponent(NewObject<USceneComponent>(Ocean));
		UStaticMesh* Mesh = NewObject<UStaticMesh>(World);
		Mesh->BodySetup = NewObject<UBodySetup>(Mesh);
		Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(100.0f, 100.0f, 100.0f));
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FActorSpawnParameters Parameters;
			Parameters.bDeferConstruction = true;
			AActor* Actor = World->SpawnActor<AActor>(Parameters);
			UStaticMeshComponent* Body = NewObject<UStaticMeshComponent>(Actor, UStaticMeshComponent::StaticClass(), FName(TEXT("Body")));
			Body->SetStaticMesh(Mesh);
			Body->RelativeLocation = FVector(float(Index % 10) * 300.0f, float(Index / 10) * 300.0f, (Index % 2) ? 0.0f : 400.0f);
			Body->BodyInstance.bSimulatePhysics = true;
			Actor->SetRootComponent(Body);
			Actor->AddInstanceComponent(Body);
			UBuoyancyComponent* Buoyancy = NewObject<UBuoyancyComponent>(Actor, UBuoyancyComponent::StaticClass(), FName(TEXT("Buoyancy")));
			for (float Z : {-50.0f, 50.0f})
			{
				for (float Y : {-50.0f, 50.0f})
				{
					for (float X : {-50.0f, 50.0f})
					{
						Buoyancy->TestPoints.Add(FVector(X, Y, Z));
					}
				}
			}
			Buoyancy->EnableWaveForces = true;
			Buoyancy->ClampMaxVelocity = true;
			Actor->AddInstanceComponent(Buoyancy);
			World->FinishSpawningActor(Actor);
			Components.Add(Buoyancy);
		}
	}

	~FBuoyancyBench() { World->DestroyWorld(); }
};

// The components' own work for one frame: the forces pile up on the bodies without a physics step,
// so every iteration sees the same state.
void BM_BuoyancyTick(benchmark::State& State)
{
	FBuoyancyBench Bench(int32(State.range(0)));
	for (auto _ : State)
	{
		for (UBuoyancyComponent* Buoyancy : Bench.Components)
		{
			Buoyancy->TickComponent(1.0f / 60.0f, LEVELTICK_All, &Buoyancy->PrimaryComponentTick);
		}
	}
	State.SetItemsProcessed(State.iterations() * State.range(0));
}
}

BENCHMARK(BM_BuoyancyTick)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
