#pragma once

#include "CoreMinimal.h"

#include <memory>

enum EBulkDataLockFlags
{
	LOCK_READ_ONLY = 1,
	LOCK_READ_WRITE = 2,
};

// A block of raw bytes (a texture mip's pixels) that is reached only while locked, so that whoever
// reads or writes it says so and for how long.
class ENGINE_API FByteBulkData
{
public:
	FByteBulkData() = default;
	FByteBulkData(const FByteBulkData&) = delete;
	FByteBulkData& operator=(const FByteBulkData&) = delete;
	FByteBulkData(FByteBulkData&& Other) noexcept;
	FByteBulkData& operator=(FByteBulkData&& Other) noexcept;

	// The bytes, or null when the data is already locked or holds nothing.
	void* Lock(uint32 LockFlags);
	const void* LockReadOnly() const;
	void Unlock() const;
	bool IsLocked() const { return LockStatus != 0; }

	// Resizes the bytes while locked for writing; the old contents are kept up to the new size.
	void* Realloc(int64 InElementCount);

	int64 GetBulkDataSize() const { return Size; }
	int64 GetElementCount() const { return Size; }

private:
	std::unique_ptr<uint8[]> Data;
	int64 Size = 0;
	mutable uint32 LockStatus = 0;
};
