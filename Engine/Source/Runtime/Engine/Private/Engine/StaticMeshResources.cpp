/*
 * Builds a mesh's render data from positions and indices and queues its buffers for the render
 * thread. FStaticMeshRenderData owns the LODs, and bInitialized pairs each InitResources with one
 * ReleaseResources. LODs have to be added before InitResources, since a second call returns early.
 */
#include "Engine/StaticMeshResources.h"

#include "RenderingThread.h"

int32 FStaticMeshLODResources::GetNumTriangles() const
{
	int32 NumTriangles = 0;
	for (const FStaticMeshSection& Section : Sections)
	{
		NumTriangles += int32(Section.NumTriangles);
	}
	return NumTriangles;
}

void FStaticMeshLODResources::InitResources()
{
	BeginInitResource(&IndexBuffer);
	BeginInitResource(&VertexBuffers.PositionVertexBuffer);
}

void FStaticMeshLODResources::ReleaseResources()
{
	BeginReleaseResource(&IndexBuffer);
	BeginReleaseResource(&VertexBuffers.PositionVertexBuffer);
}

FStaticMeshRenderData::~FStaticMeshRenderData()
{
	if (bInitialized)
	{
		ReleaseResources();
		// The releases above are only queued, and the buffers are members of the LODs: the render
		// thread must be done with them before they are freed.
		FlushRenderingCommands();
	}
}

FStaticMeshLODResources& FStaticMeshRenderData::AddLOD(const TArray<FVector>& Positions, const TArray<uint32>& Indices)
{
	// The returned reference holds only until the next AddLOD, which may move the array's
	// elements.
	FStaticMeshLODResources& LOD = LODResources.Emplace_GetRef();
	LOD.VertexBuffers.PositionVertexBuffer.Init(Positions);
	LOD.IndexBuffer.SetIndices(Indices, EIndexBufferStride::AutoDetect);
	FStaticMeshSection& Section = LOD.Sections.AddDefaulted_GetRef();
	// Whole triangles only: 7 indices give 2.
	Section.NumTriangles = uint32(Indices.Num() / 3);
	Section.MaxVertexIndex = Positions.Num() > 0 ? uint32(Positions.Num() - 1) : 0;
	return LOD;
}

void FStaticMeshRenderData::InitResources()
{
	if (bInitialized)
	{
		return;
	}
	for (FStaticMeshLODResources& LOD : LODResources)
	{
		LOD.InitResources();
	}
	bInitialized = true;
}

void FStaticMeshRenderData::ReleaseResources()
{
	if (!bInitialized)
	{
		return;
	}
	for (FStaticMeshLODResources& LOD : LODResources)
	{
		LOD.ReleaseResources();
	}
	bInitialized = false;
}
