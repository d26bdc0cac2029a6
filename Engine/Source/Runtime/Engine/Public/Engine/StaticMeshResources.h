#pragma once

#include "Containers/IndirectArray.h"
#include "CoreMinimal.h"
#include "Math/BoxSphereBounds.h"
#include "RawIndexBuffer.h"
#include "Rendering/PositionVertexBuffer.h"

// A run of one level of detail's triangles drawn with one material.
struct FStaticMeshSection
{
	int32 MaterialIndex = 0;
	// The section's first entry in the index buffer, and its triangles from there.
	uint32 FirstIndex = 0;
	uint32 NumTriangles = 0;
	uint32 MinVertexIndex = 0;
	uint32 MaxVertexIndex = 0;
};

// The vertex streams of one level of detail.
struct FStaticMeshVertexBuffers
{
	FPositionVertexBuffer PositionVertexBuffer;
};

// One level of detail of a mesh as the renderer holds it. Front faces are wound so that the outward
// normal of a triangle (A, B, C) is (C - A) x (B - A).
class ENGINE_API FStaticMeshLODResources
{
public:
	TArray<FStaticMeshSection> Sections;
	FStaticMeshVertexBuffers VertexBuffers;
	FRawStaticIndexBuffer IndexBuffer;

	int32 GetNumTriangles() const;
	int32 GetNumVertices() const { return int32(VertexBuffers.PositionVertexBuffer.GetNumVertices()); }

	// Sends the buffers to the thread that renders to be made or freed there.
	void InitResources();
	void ReleaseResources();
};

// A mesh's render data: its levels of detail, finest first.
class ENGINE_API FStaticMeshRenderData
{
public:
	FStaticMeshRenderData() = default;
	FStaticMeshRenderData(const FStaticMeshRenderData&) = delete;
	FStaticMeshRenderData& operator=(const FStaticMeshRenderData&) = delete;
	// Frees the GPU buffers and waits for that, so no rendering command outlives the data.
	~FStaticMeshRenderData();

	TIndirectArray<FStaticMeshLODResources> LODResources;
	FBoxSphereBounds Bounds;

	// Adds a level of detail of one section from points and triangles (three indices each), before
	// InitResources.
	FStaticMeshLODResources& AddLOD(const TArray<FVector>& Positions, const TArray<uint32>& Indices);

	void InitResources();
	void ReleaseResources();
	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
