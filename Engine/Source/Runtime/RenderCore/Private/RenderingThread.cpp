#include "RenderingThread.h"

#include "RHICommandList.h"

#include <condition_variable>
#include <deque>
#include <mutex>

// Static initialisation runs on the thread that goes on to run the game.
std::thread::id GGameThreadId = std::this_thread::get_id();
bool GIsGameThreadIdInitialized = true;
bool GIsThreadedRendering = false;

namespace
{
thread_local bool bIsRenderingThread = false;

struct FQueuedRenderCommand
{
	const TCHAR* Name;
	FRenderCommandFunction Work;
};

// The rendering thread and its command queue. Commands run in the order they were enqueued, one
// at a time, whether on the thread or inline while it does not run.
class FRenderingThread
{
public:
	static FRenderingThread& Get()
	{
		static FRenderingThread Instance;
		return Instance;
	}

	// A thread still running when the process ends would end it with an error.
	~FRenderingThread() { Stop(); }

	void Start()
	{
		if (Thread.joinable())
		{
			return;
		}
		{
			std::lock_guard<std::mutex> Guard(QueueMutex);
			bStopRequested = false;
		}
		GIsThreadedRendering = true;
		Thread = std::thread([this] { Run(); });
	}

	void Stop()
	{
		if (!Thread.joinable())
		{
			return;
		}
		{
			std::lock_guard<std::mutex> Guard(QueueMutex);
			bStopRequested = true;
		}
		WorkAvailable.notify_one();
		Thread.join();
		GIsThreadedRendering = false;
		// A command another thread slipped in while the thread was ending still runs.
		std::deque<FQueuedRenderCommand> Leftover;
		{
			std::lock_guard<std::mutex> Guard(QueueMutex);
			Leftover.swap(Queue);
			NumCompleted = NumEnqueued;
		}
		for (const FQueuedRenderCommand& Command : Leftover)
		{
			Execute(Command.Work);
		}
	}

	void Enqueue(const TCHAR* Name, FRenderCommandFunction&& Work)
	{
		if (!GIsThreadedRendering)
		{
			Execute(Work);
			return;
		}
		{
			std::lock_guard<std::mutex> Guard(QueueMutex);
			Queue.push_back(FQueuedRenderCommand{Name, std::move(Work)});
			++NumEnqueued;
		}
		WorkAvailable.notify_one();
	}

	void Flush()
	{
		if (!GIsThreadedRendering || bIsRenderingThread)
		{
			return;
		}
		std::unique_lock<std::mutex> Lock(QueueMutex);
		const uint64 Target = NumEnqueued;
		WorkDone.wait(Lock, [this, Target] { return NumCompleted >= Target; });
	}

	uint64 GetNumRun() const { return NumRun.load(); }

private:
	void Run()
	{
		bIsRenderingThread = true;
		std::unique_lock<std::mutex> Lock(QueueMutex);
		for (;;)
		{
			WorkAvailable.wait(Lock, [this] { return bStopRequested || !Queue.empty(); });
			if (Queue.empty())
			{
				break;
			}
			FQueuedRenderCommand Command = std::move(Queue.front());
			Queue.pop_front();
			Lock.unlock();
			Execute(Command.Work);
			Lock.lock();
			++NumCompleted;
			WorkDone.notify_all();
		}
	}

	// A command may enqueue another; while there is no rendering thread that one runs inside it.
	void Execute(const FRenderCommandFunction& Work)
	{
		std::lock_guard<std::recursive_mutex> Guard(ExecuteMutex);
		FRHICommandListImmediate RHICmdList;
		Work(RHICmdList);
		++NumRun;
	}

	std::mutex QueueMutex;
	std::condition_variable WorkAvailable;
	std::condition_variable WorkDone;
	std::deque<FQueuedRenderCommand> Queue;
	uint64 NumEnqueued = 0;
	uint64 NumCompleted = 0;
	bool bStopRequested = false;
	std::recursive_mutex ExecuteMutex;
	std::atomic<uint64> NumRun{0};
	std::thread Thread;
};
}

bool IsInGameThread()
{
	return !GIsGameThreadIdInitialized || std::this_thread::get_id() == GGameThreadId;
}

bool IsInRenderingThread()
{
	return !GIsThreadedRendering || bIsRenderingThread;
}

void StartRenderingThread()
{
	if (IsInGameThread())
	{
		FRenderingThread::Get().Start();
	}
}

void StopRenderingThread()
{
	if (IsInGameThread())
	{
		FRenderingThread::Get().Stop();
	}
}

void FlushRenderingCommands()
{
	FRenderingThread::Get().Flush();
}

void EnqueueRenderCommand(const TCHAR* CommandName, FRenderCommandFunction Command)
{
	if (Command)
	{
		FRenderingThread::Get().Enqueue(CommandName, std::move(Command));
	}
}

uint64 GetNumRenderCommandsRun()
{
	return FRenderingThread::Get().GetNumRun();
}
