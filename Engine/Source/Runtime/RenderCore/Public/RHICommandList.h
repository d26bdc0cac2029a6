#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

// The command list rendering commands are handed. Its buffer operations are those of RHI.h, run
// where the command runs.
class RENDERCORE_API FRHICommandListImmediate
{
public:
	void* LockIndexBuffer(FRHIIndexBuffer* IndexBuffer, uint32 Offset, uint32 SizeRHI, EResourceLockMode LockMode);
	void UnlockIndexBuffer(FRHIIndexBuffer* IndexBuffer);
	void* LockVertexBuffer(FRHIVertexBuffer* VertexBuffer, uint32 Offset, uint32 SizeRHI, EResourceLockMode LockMode);
	void UnlockVertexBuffer(FRHIVertexBuffer* VertexBuffer);
};
