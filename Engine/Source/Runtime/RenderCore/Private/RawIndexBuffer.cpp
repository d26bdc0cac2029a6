/*
 * Packs indices into bytes at one width for the whole buffer, chosen in SetIndices. Every later
 * read and the GPU upload depend on that width, so the flag and the bytes must change together.
 */
#include "RawIndexBuffer.h"

#include "RHI.h"

#include <cstring>

void FRawStaticIndexBuffer::SetIndices(const TArray<uint32>& InIndices, EIndexBufferStride::Type DesiredStride)
{
	bool bNeeds32Bit = DesiredStride == EIndexBufferStride::Force32Bit;
	if (DesiredStride == EIndexBufferStride::AutoDetect)
	{
		for (const uint32 Index : InIndices)
		{
			// One index above 65535 widens all of them.
			bNeeds32Bit |= Index > 0xFFFFu;
		}
	}
	b32Bit = bNeeds32Bit;
	const int32 Stride = b32Bit ? int32(sizeof(uint32)) : int32(sizeof(uint16));
	IndexStorage.SetNumZeroed(InIndices.Num() * Stride);
	for (int32 Slot = 0; Slot < InIndices.Num(); ++Slot)
	{
		if (b32Bit)
		{
			std::memcpy(IndexStorage.GetData() + Slot * Stride, &InIndices[Slot], sizeof(uint32));
		}
		else
		{
			// Force16Bit keeps the low half of an index too large for it, as a 16-bit buffer would.
			const uint16 Narrow = uint16(InIndices[Slot]);
			std::memcpy(IndexStorage.GetData() + Slot * Stride, &Narrow, sizeof(uint16));
		}
	}
}

int32 FRawStaticIndexBuffer::GetNumIndices() const
{
	// The count is derived, not stored: 12 bytes are 6 narrow indices or 3 wide ones.
	return IndexStorage.Num() / (b32Bit ? int32(sizeof(uint32)) : int32(sizeof(uint16)));
}

FIndexArrayView FRawStaticIndexBuffer::GetArrayView() const
{
	return FIndexArrayView(IndexStorage.GetData(), GetNumIndices(), b32Bit);
}

void FRawStaticIndexBuffer::GetCopy(TArray<uint32>& OutIndices) const
{
	const FIndexArrayView View = GetArrayView();
	OutIndices.Reset(View.Num());
	for (int32 Slot = 0; Slot < View.Num(); ++Slot)
	{
		OutIndices.Add(View[Slot]);
	}
}

void FRawStaticIndexBuffer::InitRHI()
{
	if (IndexStorage.Num() > 0)
	{
		const uint32 Stride = b32Bit ? uint32(sizeof(uint32)) : uint32(sizeof(uint16));
		// The GPU buffer gets its own copy, so a later SetIndices does not change it.
		IndexBufferRHI = RHICreateIndexBuffer(Stride, uint32(IndexStorage.Num()), BUF_Static, IndexStorage.GetData());
	}
}
