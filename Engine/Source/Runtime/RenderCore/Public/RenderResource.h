#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

#include <atomic>

// Something with GPU-side state, made and freed by the thread that renders: InitResource and
// ReleaseResource run there (BeginInitResource and BeginReleaseResource send them).
class RENDERCORE_API FRenderResource
{
public:
	FRenderResource() = default;
	FRenderResource(const FRenderResource&) = delete;
	FRenderResource& operator=(const FRenderResource&) = delete;
	virtual ~FRenderResource() = default;

	// Makes and frees the RHI resources.
	virtual void InitRHI() {}
	virtual void ReleaseRHI() {}

	// Rendering thread only. Each does nothing when the resource is in that state already.
	void InitResource();
	void ReleaseResource();
	bool IsInitialized() const { return bInitialized.load(); }

private:
	std::atomic<bool> bInitialized{false};
};

// Run InitResource / ReleaseResource as rendering commands.
RENDERCORE_API void BeginInitResource(FRenderResource* Resource);
RENDERCORE_API void BeginReleaseResource(FRenderResource* Resource);
// Releases the resource and waits until that is done, so its memory may go.
RENDERCORE_API void ReleaseResourceAndFlush(FRenderResource* Resource);

// A resource whose GPU memory is an index buffer.
class RENDERCORE_API FIndexBuffer : public FRenderResource
{
public:
	FIndexBufferRHIRef IndexBufferRHI;

	void ReleaseRHI() override { IndexBufferRHI.SafeRelease(); }
};

// A resource whose GPU memory is a vertex buffer.
class RENDERCORE_API FVertexBuffer : public FRenderResource
{
public:
	FVertexBufferRHIRef VertexBufferRHI;

	void ReleaseRHI() override { VertexBufferRHI.SafeRelease(); }
};
