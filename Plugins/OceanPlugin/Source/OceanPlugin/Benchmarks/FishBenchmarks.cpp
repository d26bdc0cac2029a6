#include "Components/SphereComponent.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "FishManager.h"
#include "FlockFish.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 FishPerFlock = 10;

	// One frame of a sea of flocks of ten, each fish overlapping the other nine of its flock. The
	// box grows with the number of fish, so the crowding, and with it each fish's work, stays the
	// same: a frame should cost in proportion to the number of fish.
	void BM_FishFrame(benchmark::State& State)
	{
		const int32 NumFish = static_cast<int32>(State.range(0));
		UWorld* World = UWorld::CreateWorld(EWorldType::Game);
		World->BeginPlay();
		FMath::SRand(1);

		AFishManager* Manager = World->SpawnActor<AFishManager>();
		Manager->underwaterBoxLength = 300.0f * FMath::Sqrt(static_cast<float>(NumFish));
		for (int32 Flock = 0; Flock < NumFish / FishPerFlock; ++Flock)
		{
			Manager->flockTypes.Add(AFlockFish::StaticClass());
			Manager->numInFlock.Add(static_cast<float>(FishPerFlock));
		}
		// The manager spawns on its first frame and the fish set themselves up on their first.
		World->Tick(LEVELTICK_All, 1.0f / 60.0f);

		TArray<AFlockFish*> Fish;
		for (TActorIterator<AFlockFish> It(World); It; ++It)
		{
			Fish.Add(*It);
		}
		for (int32 First = 0; First + FishPerFlock <= Fish.Num(); First += FishPerFlock)
		{
			for (int32 A = First; A < First + FishPerFlock; ++A)
			{
				for (int32 B = A + 1; B < First + FishPerFlock; ++B)
				{
					Fish[A]->GetFishInteractionSphere()->BeginComponentOverlap(Fish[B]->GetFishInteractionSphere(), false, FHitResult());
				}
			}
		}
		World->Tick(LEVELTICK_All, 1.0f / 60.0f);

		for (auto _ : State)
		{
			World->Tick(LEVELTICK_All, 1.0f / 60.0f);
		}
		State.SetComplexityN(NumFish);
		State.counters["fish"] = static_cast<double>(Fish.Num());
		World->DestroyWorld();
	}
}

// The module's benchmark executable has one main, which builds the reflection first.
BENCHMARK(BM_FishFrame)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
