/*
 * Moves resources between their two states, directly or through queued commands. The flag changes
 * only after the RHI work is done.
 */
#include "RenderResource.h"

#include "RHICommandList.h"
#include "RenderingThread.h"

void FRenderResource::InitResource()
{
	if (!bInitialized.load())
	{
		InitRHI();
		bInitialized.store(true);
	}
}

void FRenderResource::ReleaseResource()
{
	if (bInitialized.load())
	{
		ReleaseRHI();
		bInitialized.store(false);
	}
}

void BeginInitResource(FRenderResource* Resource)
{
	// Captures a bare pointer, so the resource must outlive the command.
	ENQUEUE_RENDER_COMMAND(InitCommand)([Resource](FRHICommandListImmediate&) { Resource->InitResource(); });
}

void BeginReleaseResource(FRenderResource* Resource)
{
	ENQUEUE_RENDER_COMMAND(ReleaseCommand)([Resource](FRHICommandListImmediate&) { Resource->ReleaseResource(); });
}

void ReleaseResourceAndFlush(FRenderResource* Resource)
{
	BeginReleaseResource(Resource);
	FlushRenderingCommands();
}
