#pragma once

#include "CoreMinimal.h"
#include "RenderResource.h"

// A mesh's vertex positions: kept on the CPU side and copied into a GPU vertex buffer, one FVector
// per vertex, when initialised.
class RENDERCORE_API FPositionVertexBuffer : public FVertexBuffer
{
public:
	void Init(const TArray<FVector>& InPositions);

	FVector& VertexPosition(uint32 VertexIndex) { return VertexData[int32(VertexIndex)]; }
	const FVector& VertexPosition(uint32 VertexIndex) const { return VertexData[int32(VertexIndex)]; }
	uint32 GetNumVertices() const { return uint32(VertexData.Num()); }
	// Bytes from one vertex to the next in the GPU buffer.
	uint32 GetStride() const { return Stride; }

	// An empty buffer makes no GPU buffer.
	void InitRHI() override;

private:
	TArray<FVector> VertexData;
	uint32 Stride = uint32(sizeof(FVector));
};
