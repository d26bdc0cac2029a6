#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

// Buffer creation, with InitialData (Size bytes) copied in when given.
RENDERCORE_API FIndexBufferRHIRef RHICreateIndexBuffer(uint32 Stride, uint32 Size, uint32 InUsage, const void* InitialData);
RENDERCORE_API FVertexBufferRHIRef RHICreateVertexBuffer(uint32 Size, uint32 InUsage, const void* InitialData);

// Buffer locks. Only the thread that renders may lock (IsInRenderingThread); the lock fails (null)
// on any other, on a missing buffer, on a buffer locked already and on a range outside the buffer.
// Unlocking a buffer that is not locked does nothing.
RENDERCORE_API void* RHILockIndexBuffer(FRHIIndexBuffer* IndexBuffer, uint32 Offset, uint32 Size, EResourceLockMode LockMode);
RENDERCORE_API void RHIUnlockIndexBuffer(FRHIIndexBuffer* IndexBuffer);
RENDERCORE_API void* RHILockVertexBuffer(FRHIVertexBuffer* VertexBuffer, uint32 Offset, uint32 Size, EResourceLockMode LockMode);
RENDERCORE_API void RHIUnlockVertexBuffer(FRHIVertexBuffer* VertexBuffer);
