#include "BuoyantMeshComponent.h"
#include "CoreUObject.h"
#include "Engine/BasicShapes.h"
#include "Engine/World.h"
#include "OceanManager.h"
#include "WaterHeightmapComponent.h"

#include <benchmark/benchmark.h>

namespace
{
// The built-in hull half under the default waves, driving its own body, with or without its water
// patch.
struct FHullBench
{
	UWorld* World = nullptr;
	UBuoyantMeshComponent* Hull = nullptr;
	UWaterHeightmapComponent* Patch = nullptr;

	explicit FHullBench(bool bWithPatch)
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		AOceanManager* Ocean = World->SpawnActor<AOceanManager>();
		Ocean->SetRootComponent(NewObject<USceneComponent>(Ocean));

		FActorSpawnParameters Parameters;
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		Hull = NewObject<UBuoyantMeshComponent>(Actor, UBuoyantMeshComponent::StaticClass(), FName(TEXT("Hull")));
		Hull->SetStaticMesh(FBasicShapes::Find(TEXT("Hull")));
		Hull->BodyInstance.bSimulatePhysics = true;
		Hull->bUseWaterPatch = bWithPatch;
		Actor->SetRootComponent(Hull);
		Actor->AddInstanceComponent(Hull);
		if (bWithPatch)
		{
			Patch = NewObject<UWaterHeightmapComponent>(Actor, UWaterHeightmapComponent::StaticClass(), FName(TEXT("Patch")));
			Patch->DesiredCellSize = 100.0f;
			Actor->AddInstanceComponent(Patch);
		}
		World->FinishSpawningActor(Actor);
		// The first tick sets up; the benchmark measures the ticks after it.
		Tick();
	}

	~FHullBench() { World->DestroyWorld(); }

	// One frame of the hull's own work, the patch first as the tick order has it. The forces pile up
	// on the body without a physics step, so every frame sees the same state.
	void Tick()
	{
		if (Patch)
		{
			Patch->TickComponent(1.0f / 60.0f, LEVELTICK_All, &Patch->PrimaryComponentTick);
		}
		Hull->TickComponent(1.0f / 60.0f, LEVELTICK_All, &Hull->PrimaryComponentTick);
	}
};

void BM_BuoyantHullTick(benchmark::State& State)
{
	FHullBench Bench(State.range(0) != 0);
	for (auto _ : State)
	{
		Bench.Tick();
	}
	State.SetLabel(State.range(0) ? "water patch" : "ocean queries");
}
}

BENCHMARK(BM_BuoyantHullTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
