#pragma once

#include "CoreMinimal.h"

#include <functional>
#include <thread>

class FRHICommandListImmediate;

// The thread that runs the game; recorded when the engine's modules are loaded, which happens on it.
extern RENDERCORE_API std::thread::id GGameThreadId;
extern RENDERCORE_API bool GIsGameThreadIdInitialized;

// Whether the rendering thread runs. Written only by the game thread, in StartRenderingThread and
// StopRenderingThread.
extern RENDERCORE_API bool GIsThreadedRendering;

// True on the game thread, and on every thread while the game thread is not known yet.
RENDERCORE_API bool IsInGameThread();

// True on the rendering thread while it runs; while it does not, every thread may do its work.
RENDERCORE_API bool IsInRenderingThread();

// Starts the rendering thread; from then on rendering commands run there, in the order they were
// enqueued. Game thread only; does nothing when it runs already.
RENDERCORE_API void StartRenderingThread();

// Runs the commands still queued, then ends the rendering thread; commands run inline again after.
// Game thread only; does nothing when it does not run.
RENDERCORE_API void StopRenderingThread();

// Waits until every rendering command enqueued so far has run. Returns at once on the rendering
// thread itself (a command cannot wait for itself) and when there is no rendering thread.
RENDERCORE_API void FlushRenderingCommands();

using FRenderCommandFunction = std::function<void(FRHICommandListImmediate& RHICmdList)>;

// Queues Command for the rendering thread, or runs it at once on the calling thread when there is
// none. Commands never run two at a time.
RENDERCORE_API void EnqueueRenderCommand(const TCHAR* CommandName, FRenderCommandFunction Command);

// The number of rendering commands run so far, on the thread or inline.
RENDERCORE_API uint64 GetNumRenderCommandsRun();

// What ENQUEUE_RENDER_COMMAND(Name) stands for: takes the command's lambda and enqueues it.
struct FRenderCommandEnqueuer
{
	const TCHAR* CommandName;

	template <typename LambdaType>
	void operator()(LambdaType&& Lambda) const
	{
		EnqueueRenderCommand(CommandName, FRenderCommandFunction(std::forward<LambdaType>(Lambda)));
	}
};

// ENQUEUE_RENDER_COMMAND(CopyMyBuffer)([Buffer](FRHICommandListImmediate& RHICmdList) { ... });
#define ENQUEUE_RENDER_COMMAND(Type) FRenderCommandEnqueuer{TEXT(#Type)}
