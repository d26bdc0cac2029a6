#pragma once

#include "CoreMinimal.h"

#include <atomic>
#include <memory>

enum EResourceLockMode
{
	RLM_ReadOnly,
	RLM_WriteOnly,
};

// How a buffer is used; only recorded, no memory placement depends on it here.
enum EBufferUsageFlags : uint32
{
	BUF_None = 0x0000,
	BUF_Static = 0x0001,
	BUF_Dynamic = 0x0002,
};

// A shared reference to an RHI resource: the resource lives while any reference to it does, so a
// rendering command may hold one past the owner's release.
template <typename ResourceType>
class TRefCountPtr
{
public:
	TRefCountPtr() = default;
	explicit TRefCountPtr(std::shared_ptr<ResourceType> InResource) : Resource(std::move(InResource)) {}

	ResourceType* GetReference() const { return Resource.get(); }
	ResourceType* operator->() const { return Resource.get(); }
	operator ResourceType*() const { return Resource.get(); }
	bool IsValid() const { return Resource != nullptr; }
	void SafeRelease() { Resource.reset(); }

private:
	std::shared_ptr<ResourceType> Resource;
};

// GPU-side memory of a buffer. Reads and writes go through a lock, one at a time: a second lock
// while one is held fails instead of handing out the same memory twice.
class RENDERCORE_API FRHIBuffer
{
public:
	FRHIBuffer(uint32 InSize, uint32 InUsage, const void* InitialData);
	virtual ~FRHIBuffer() = default;
	FRHIBuffer(const FRHIBuffer&) = delete;
	FRHIBuffer& operator=(const FRHIBuffer&) = delete;

	uint32 GetSize() const { return uint32(Memory.Num()); }
	uint32 GetUsage() const { return Usage; }
	bool IsLocked() const { return bLocked.load(); }

	// The memory from Offset on, or null when the buffer is locked already or the range does not lie
	// inside it.
	void* Lock(uint32 Offset, uint32 LockSize, EResourceLockMode LockMode);
	// False when the buffer was not locked.
	bool Unlock();
	EResourceLockMode GetLockMode() const { return LockMode; }

private:
	TArray<uint8> Memory;
	uint32 Usage;
	std::atomic<bool> bLocked{false};
	EResourceLockMode LockMode = RLM_ReadOnly;
};

class RENDERCORE_API FRHIIndexBuffer : public FRHIBuffer
{
public:
	FRHIIndexBuffer(uint32 InStride, uint32 InSize, uint32 InUsage, const void* InitialData)
		: FRHIBuffer(InSize, InUsage, InitialData), Stride(InStride)
	{
	}

	// Bytes per index: 2 or 4.
	uint32 GetStride() const { return Stride; }

private:
	uint32 Stride;
};

class RENDERCORE_API FRHIVertexBuffer : public FRHIBuffer
{
public:
	using FRHIBuffer::FRHIBuffer;
};

using FIndexBufferRHIRef = TRefCountPtr<FRHIIndexBuffer>;
using FVertexBufferRHIRef = TRefCountPtr<FRHIVertexBuffer>;
