/*
 * Forwards each buffer operation to its RHI function, adding no state or checks, so a lock made
 * through a command list obeys the same thread and range rules as a direct one.
 */
#include "RHICommandList.h"

#include "RHI.h"

void* FRHICommandListImmediate::LockIndexBuffer(FRHIIndexBuffer* IndexBuffer, uint32 Offset, uint32 SizeRHI, EResourceLockMode LockMode)
{
	return RHILockIndexBuffer(IndexBuffer, Offset, SizeRHI, LockMode);
}

void FRHICommandListImmediate::UnlockIndexBuffer(FRHIIndexBuffer* IndexBuffer)
{
	RHIUnlockIndexBuffer(IndexBuffer);
}

void* FRHICommandListImmediate::LockVertexBuffer(FRHIVertexBuffer* VertexBuffer, uint32 Offset, uint32 SizeRHI, EResourceLockMode LockMode)
{
	return RHILockVertexBuffer(VertexBuffer, Offset, SizeRHI, LockMode);
}

void FRHICommandListImmediate::UnlockVertexBuffer(FRHIVertexBuffer* VertexBuffer)
{
	RHIUnlockVertexBuffer(VertexBuffer);
}
