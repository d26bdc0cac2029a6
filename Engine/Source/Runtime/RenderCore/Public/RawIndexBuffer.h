#pragma once

#include "CoreMinimal.h"
#include "RenderResource.h"

namespace EIndexBufferStride
{
enum Type
{
	Force16Bit = 1,
	Force32Bit = 2,
	// 16-bit unless an index needs more.
	AutoDetect = 3,
};
}

// Read access to indices of either width.
class FIndexArrayView
{
public:
	FIndexArrayView() = default;
	FIndexArrayView(const void* InIndexData, int32 InNumIndices, bool bIn32Bit)
		: IndexData(InIndexData), NumIndices(InNumIndices), b32Bit(bIn32Bit)
	{
	}

	int32 Num() const { return NumIndices; }
	uint32 operator[](int32 Index) const
	{
		return b32Bit ? static_cast<const uint32*>(IndexData)[Index] : static_cast<const uint16*>(IndexData)[Index];
	}

private:
	const void* IndexData = nullptr;
	int32 NumIndices = 0;
	bool b32Bit = false;
};

// A mesh's indices: kept on the CPU side and copied into a GPU index buffer when initialised.
class RENDERCORE_API FRawStaticIndexBuffer : public FIndexBuffer
{
public:
	void SetIndices(const TArray<uint32>& InIndices, EIndexBufferStride::Type DesiredStride);
	void GetCopy(TArray<uint32>& OutIndices) const;
	FIndexArrayView GetArrayView() const;

	int32 GetNumIndices() const;
	bool Is32Bit() const { return b32Bit; }
	uint32 GetAllocatedSize() const { return uint32(IndexStorage.Num()); }

	// An empty buffer makes no GPU buffer.
	void InitRHI() override;

private:
	TArray<uint8> IndexStorage;
	bool b32Bit = false;
};
