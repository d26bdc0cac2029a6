/*
 * Copies positions in and uploads them whole as one static vertex buffer, skipping empty data.
 */
#include "Rendering/PositionVertexBuffer.h"

#include "RHI.h"

void FPositionVertexBuffer::Init(const TArray<FVector>& InPositions)
{
	VertexData = InPositions;
}

void FPositionVertexBuffer::InitRHI()
{
	if (VertexData.Num() > 0)
	{
		VertexBufferRHI = RHICreateVertexBuffer(GetNumVertices() * Stride, BUF_Static, VertexData.GetData());
	}
}
