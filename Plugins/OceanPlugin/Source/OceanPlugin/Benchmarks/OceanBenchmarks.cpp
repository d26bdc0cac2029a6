/*
 * Times the ocean's wave query for one and four clusters, as a height-only lookup and with two
 * passes, and reports an error for a run that touched the heap. The replaced allocation functions
 * bump one shared counter and hand the call on to glibc; RunQueries compares that counter before
 * and after its timing loop. main builds the reflection data first, because MakeOcean creates its
 * ocean with NewObject.
 */
#include "CoreUObject.h"
#include "OceanManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

// Counts every heap allocation of the process (containers and operator new both end in malloc), so a
// benchmark can show that its query allocates nothing. Sanitizer builds bring their own allocator and
// go uncounted.
#if !defined(__SANITIZE_ADDRESS__)
#define ZIRN_COUNT_ALLOCATIONS 1
namespace
{
// Constant-initialized, so it is ready for allocations made while other statics are still being
// set up.
std::atomic<int64> AllocationCount{0};
}

extern "C"
{
// The memory still comes from glibc's own heap, so free needs no replacement.
void* __libc_malloc(std::size_t Size);
void* __libc_calloc(std::size_t Count, std::size_t Size);
void* __libc_realloc(void* Memory, std::size_t Size);

void* malloc(std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	return __libc_malloc(Size);
}

void* calloc(std::size_t Count, std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	return __libc_calloc(Count, Size);
}

void* realloc(void* Memory, std::size_t Size)
{
	AllocationCount.fetch_add(1, std::memory_order_relaxed);
	return __libc_realloc(Memory, Size);
}
}
#endif

namespace
{
AOceanManager* MakeOcean(int32 NumClusters)
{
	AOceanManager* Ocean = NewObject<AOceanManager>();
	Ocean->WaveClusters.Empty();
	for (int32 Index = 0; Index < NumClusters; ++Index)
	{
		// Each cluster differs from the others: the fourth (Index 3) gets 0.75 and 2100.
		Ocean->WaveClusters.Add(FWaveParameter(0.45f + 0.1f * float(Index), 1200.0f + 300.0f * float(Index), 100.0f, 0.8f, 1.0f));
	}
	Ocean->NetWorkTimeOffset = 12.5f;
	return Ocean;
}

// One query per iteration over a spread of points; reports the allocations made while timing.
void RunQueries(benchmark::State& State, int32 NumClusters, bool bHeightOnly, bool bTwoIterations)
{
	AOceanManager* Ocean = MakeOcean(NumClusters);
	float X = 0.0f;
#if ZIRN_COUNT_ALLOCATIONS
	// Read after MakeOcean, so building the ocean is not charged to the queries.
	const int64 AllocationsBefore = AllocationCount.load();
#endif
	for (auto _ : State)
	{
		X += 37.0f;
		// The walk starts over on its 2703rd step, at 2703 * 37 = 100011.
		if (X > 100000.0f)
		{
			X = 0.0f;
		}
		benchmark::DoNotOptimize(Ocean->GetWaveHeightValue(FVector(X, X * 0.5f, 0.0f), nullptr, bHeightOnly, bTwoIterations));
	}
#if ZIRN_COUNT_ALLOCATIONS
	// The counter covers the whole process, so an allocation on another thread during the loop
	// would count as well.
	const int64 Allocations = AllocationCount.load() - AllocationsBefore;
	State.counters["allocs_per_query"] = benchmark::Counter(double(Allocations) / double(State.iterations()));
	if (Allocations != 0)
	{
		State.SkipWithError("the wave query allocated memory");
	}
#endif
	State.SetLabel("ns per query");
}

void BM_HeightOnly_OneCluster(benchmark::State& State)
{
	RunQueries(State, 1, true, false);
}

void BM_HeightOnly_FourClusters(benchmark::State& State)
{
	RunQueries(State, 4, true, false);
}

void BM_TwoPasses_OneCluster(benchmark::State& State)
{
	RunQueries(State, 1, false, true);
}

void BM_TwoPasses_FourClusters(benchmark::State& State)
{
	RunQueries(State, 4, false, true);
}
}

BENCHMARK(BM_HeightOnly_OneCluster);
BENCHMARK(BM_HeightOnly_FourClusters);
BENCHMARK(BM_TwoPasses_OneCluster);
BENCHMARK(BM_TwoPasses_FourClusters);

int main(int argc, char** argv)
{
	ProcessNewlyLoadedUObjects();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
