/*
 * Keeps buffer contents in ordinary memory and hands them out under one atomic flag.
 */
#include "RHIResources.h"

#include <cstring>

FRHIBuffer::FRHIBuffer(uint32 InSize, uint32 InUsage, const void* InitialData) : Usage(InUsage)
{
	Memory.SetNumZeroed(int32(InSize));
	if (InitialData && InSize > 0)
	{
		std::memcpy(Memory.GetData(), InitialData, InSize);
	}
}

void* FRHIBuffer::Lock(uint32 Offset, uint32 LockSize, EResourceLockMode InLockMode)
{
	// Summed in 64 bits so a large offset cannot wrap past the check, which comes before the flag
	// is taken.
	const uint64 End = uint64(Offset) + uint64(LockSize);
	if (End > uint64(Memory.Num()))
	{
		return nullptr;
	}
	bool bExpected = false;
	if (!bLocked.compare_exchange_strong(bExpected, true))
	{
		return nullptr;
	}
	LockMode = InLockMode;
	return Memory.GetData() + Offset;
}

bool FRHIBuffer::Unlock()
{
	bool bExpected = true;
	return bLocked.compare_exchange_strong(bExpected, false);
}
