/*
 * Owns one heap block of bytes, guarded by a lock word that the two lock methods set and Unlock
 * clears. Realloc works only while a read-write lock is held.
 */
#include "Serialization/BulkData.h"

#include <cstring>
#include <utility>

// The source is left empty and unlocked; a lock it held moves along with the data.
FByteBulkData::FByteBulkData(FByteBulkData&& Other) noexcept
	: Data(std::move(Other.Data))
	, Size(std::exchange(Other.Size, 0))
	, LockStatus(std::exchange(Other.LockStatus, 0))
{
}

FByteBulkData& FByteBulkData::operator=(FByteBulkData&& Other) noexcept
{
	Data = std::move(Other.Data);
	Size = std::exchange(Other.Size, 0);
	LockStatus = std::exchange(Other.LockStatus, 0);
	return *this;
}

void* FByteBulkData::Lock(uint32 LockFlags)
{
	// One lock at a time: a second holder could see bytes change or move under it.
	if (LockStatus != 0)
	{
		return nullptr;
	}
	LockStatus = LockFlags;
	// This is null for an empty block too, although the lock is then taken.
	return Data.get();
}

const void* FByteBulkData::LockReadOnly() const
{
	if (LockStatus != 0)
	{
		return nullptr;
	}
	LockStatus = LOCK_READ_ONLY;
	return Data.get();
}

void FByteBulkData::Unlock() const
{
	LockStatus = 0;
}

void* FByteBulkData::Realloc(int64 InElementCount)
{
	if (LockStatus != LOCK_READ_WRITE || InElementCount < 0)
	{
		return nullptr;
	}
	// The parentheses zero the new bytes: growing from 4 to 6 keeps 4 and adds two zeros. Pointers
	// from an earlier Lock are dead afterwards.
	std::unique_ptr<uint8[]> NewData(InElementCount > 0 ? new uint8[InElementCount]() : nullptr);
	if (Data && NewData)
	{
		std::memcpy(NewData.get(), Data.get(), static_cast<size_t>(FMath::Min(Size, InElementCount)));
	}
	Data = std::move(NewData);
	Size = InElementCount;
	return Data.get();
}
