/*
 * Creates buffers and guards access to them. Both kinds of buffer share the same lock and unlock
 * helpers, which refuse a null buffer or a thread that may not render before reaching the buffer
 * itself. Creation has no such thread check.
 */
#include "RHI.h"

#include "RenderingThread.h"

namespace
{
void* LockBuffer(FRHIBuffer* Buffer, uint32 Offset, uint32 Size, EResourceLockMode LockMode)
{
	if (!Buffer || !IsInRenderingThread())
	{
		return nullptr;
	}
	return Buffer->Lock(Offset, Size, LockMode);
}

void UnlockBuffer(FRHIBuffer* Buffer)
{
	// On a wrong thread this does nothing, so a held lock stays held. Whether the buffer was
	// locked is not reported.
	if (Buffer && IsInRenderingThread())
	{
		Buffer->Unlock();
	}
}
}

FIndexBufferRHIRef RHICreateIndexBuffer(uint32 Stride, uint32 Size, uint32 InUsage, const void* InitialData)
{
	return FIndexBufferRHIRef(std::make_shared<FRHIIndexBuffer>(Stride, Size, InUsage, InitialData));
}

FVertexBufferRHIRef RHICreateVertexBuffer(uint32 Size, uint32 InUsage, const void* InitialData)
{
	return FVertexBufferRHIRef(std::make_shared<FRHIVertexBuffer>(Size, InUsage, InitialData));
}

void* RHILockIndexBuffer(FRHIIndexBuffer* IndexBuffer, uint32 Offset, uint32 Size, EResourceLockMode LockMode)
{
	return LockBuffer(IndexBuffer, Offset, Size, LockMode);
}

void RHIUnlockIndexBuffer(FRHIIndexBuffer* IndexBuffer)
{
	UnlockBuffer(IndexBuffer);
}

void* RHILockVertexBuffer(FRHIVertexBuffer* VertexBuffer, uint32 Offset, uint32 Size, EResourceLockMode LockMode)
{
	return LockBuffer(VertexBuffer, Offset, Size, LockMode);
}

void RHIUnlockVertexBuffer(FRHIVertexBuffer* VertexBuffer)
{
	UnlockBuffer(VertexBuffer);
}
