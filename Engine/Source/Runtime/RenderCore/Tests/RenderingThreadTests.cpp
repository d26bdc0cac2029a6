/*
 * Checks where and when render commands run, with and without a rendering thread. The plain tests
 * start no thread and expect a command to run on its caller; the fixture tests expect commands to
 * queue up and run on the rendering thread in order. Commands write their findings into locals of
 * the test, captured by reference, so wherever a command can be deferred the test flushes or stops
 * the thread before it reads them.
 */
#include "RHICommandList.h"
#include "RenderingThread.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace
{
// Runs each test with the rendering thread started, and always stops it again.
class RenderingThreadTest : public ::testing::Test
{
protected:
	void SetUp() override { StartRenderingThread(); }
	// One test has already stopped the thread by now, so this relies on a second stop doing
	// nothing.
	void TearDown() override { StopRenderingThread(); }
};

struct FCommandSeen
{
	std::thread::id Thread;
	// Both flags start at the opposite of what the tests expect, so a command that never ran fails
	// the checks too.
	bool bInRenderingThread = false;
	bool bInGameThread = true;
};
}

TEST(RenderingThreadInlineTest, CommandsRunAtOnceOnTheCallerWhileNoRenderingThreadRuns)
{
	ASSERT_FALSE(GIsThreadedRendering);
	EXPECT_TRUE(IsInGameThread());
	// With no rendering thread running, the game thread answers to both roles.
	EXPECT_TRUE(IsInRenderingThread());

	FCommandSeen Seen;
	ENQUEUE_RENDER_COMMAND(Inline)([&Seen](FRHICommandListImmediate&) {
		Seen.Thread = std::this_thread::get_id();
		Seen.bInRenderingThread = IsInRenderingThread();
	});
	// No flush: the command has run by the time the enqueue returns.
	EXPECT_EQ(Seen.Thread, std::this_thread::get_id());
	EXPECT_TRUE(Seen.bInRenderingThread);
}

TEST(RenderingThreadInlineTest, AnotherThreadsCommandRunsOnThatThreadAndItIsNotTheGameThread)
{
	FCommandSeen Seen;
	std::thread::id Worker;
	bool bWorkerIsGameThread = true;
	std::thread([&] {
		Worker = std::this_thread::get_id();
		bWorkerIsGameThread = IsInGameThread();
		ENQUEUE_RENDER_COMMAND(FromWorker)([&Seen](FRHICommandListImmediate&) {
			Seen.Thread = std::this_thread::get_id();
			Seen.bInGameThread = IsInGameThread();
		});
		FlushRenderingCommands();
	}).join();
	EXPECT_FALSE(bWorkerIsGameThread);
	EXPECT_EQ(Seen.Thread, Worker);
	EXPECT_FALSE(Seen.bInGameThread);
}

TEST_F(RenderingThreadTest, CommandsRunInOrderOnTheRenderingThreadAndTheFlushWaitsForThem)
{
	EXPECT_TRUE(GIsThreadedRendering);
	EXPECT_TRUE(IsInGameThread());
	EXPECT_FALSE(IsInRenderingThread());

	std::promise<void> Gate;
	std::shared_future<void> Opened = Gate.get_future().share();
	std::vector<int32> Order;
	FCommandSeen Seen;
	ENQUEUE_RENDER_COMMAND(Blocked)([Opened, &Order, &Seen](FRHICommandListImmediate&) {
		Opened.wait();
		Seen.Thread = std::this_thread::get_id();
		Seen.bInRenderingThread = IsInRenderingThread();
		Seen.bInGameThread = IsInGameThread();
		Order.push_back(0);
	});
	for (int32 Index = 1; Index <= 100; ++Index)
	{
		// Index is captured by value because the loop has moved on long before the command runs.
		ENQUEUE_RENDER_COMMAND(Numbered)([Index, &Order](FRHICommandListImmediate&) { Order.push_back(Index); });
	}
	// The first command holds the queue, so nothing can have run yet: the enqueues did not wait.
	const uint64 RunBeforeGate = GetNumRenderCommandsRun();
	Gate.set_value();
	FlushRenderingCommands();

	// The gated command plus the hundred numbered ones.
	EXPECT_EQ(GetNumRenderCommandsRun() - RunBeforeGate, 101u);
	// Asserted rather than expected, since the loop below reads up to Order[100].
	ASSERT_EQ(Order.size(), 101u);
	for (int32 Index = 0; Index <= 100; ++Index)
	{
		EXPECT_EQ(Order[Index], Index);
	}
	EXPECT_NE(Seen.Thread, std::this_thread::get_id());
	EXPECT_TRUE(Seen.bInRenderingThread);
	EXPECT_FALSE(Seen.bInGameThread);
}

TEST_F(RenderingThreadTest, AFlushInsideACommandReturnsInsteadOfWaitingForItself)
{
	bool bReturned = false;
	ENQUEUE_RENDER_COMMAND(FlushesItself)([&bReturned](FRHICommandListImmediate&) {
		FlushRenderingCommands();
		bReturned = true;
	});
	FlushRenderingCommands();
	EXPECT_TRUE(bReturned);
}

TEST_F(RenderingThreadTest, StoppingRunsWhatIsQueuedAndCommandsRunInlineAfterwards)
{
	std::promise<void> Gate;
	std::shared_future<void> Opened = Gate.get_future().share();
	int32 Ran = 0;
	ENQUEUE_RENDER_COMMAND(Blocked)([Opened, &Ran](FRHICommandListImmediate&) {
		Opened.wait();
		++Ran;
	});
	ENQUEUE_RENDER_COMMAND(Queued)([&Ran](FRHICommandListImmediate&) { ++Ran; });
	// The gate has to open before the stop: stopping runs what is queued, and the first command
	// would otherwise wait for ever.
	Gate.set_value();
	StopRenderingThread();
	EXPECT_FALSE(GIsThreadedRendering);
	EXPECT_EQ(Ran, 2);

	std::thread::id RanOn;
	ENQUEUE_RENDER_COMMAND(AfterStop)([&RanOn](FRHICommandListImmediate&) { RanOn = std::this_thread::get_id(); });
	EXPECT_EQ(RanOn, std::this_thread::get_id());

	// Starting twice, or stopping twice, is harmless.
	StartRenderingThread();
	StartRenderingThread();
	EXPECT_TRUE(GIsThreadedRendering);
	StopRenderingThread();
	StopRenderingThread();
	EXPECT_FALSE(GIsThreadedRendering);
}

TEST_F(RenderingThreadTest, OnlyTheGameThreadStartsAndStopsTheRenderingThread)
{
	// The join makes sure the worker's call is over before the flag is read.
	std::thread([] { StopRenderingThread(); }).join();
	EXPECT_TRUE(GIsThreadedRendering);
}
