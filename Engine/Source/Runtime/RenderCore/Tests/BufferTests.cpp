/*
 * Checks buffers from the bare RHI lock up to the index and vertex resources built on it. Some
 * tests start the rendering thread and must flush before they look at results; the others leave it
 * off, so commands run inline and the test's own thread may lock. GPU contents are read back by
 * commands that lock, copy and unlock.
 */
#include "RHI.h"
#include "RHICommandList.h"
#include "RawIndexBuffer.h"
#include "RenderingThread.h"
#include "Rendering/PositionVertexBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Reads the whole buffer back through a command, giving an empty array if the lock fails. Buffer
// must really be an index buffer, because of the cast below.
TArray<uint8> BytesOf(FRHIBuffer* Buffer)
{
	TArray<uint8> Bytes;
	ENQUEUE_RENDER_COMMAND(ReadBack)([Buffer, &Bytes](FRHICommandListImmediate& RHICmdList) {
		FRHIIndexBuffer* IndexBuffer = static_cast<FRHIIndexBuffer*>(Buffer);
		const uint8* Data = static_cast<const uint8*>(RHICmdList.LockIndexBuffer(IndexBuffer, 0, Buffer->GetSize(), RLM_ReadOnly));
		if (Data)
		{
			Bytes.Append(Data, int32(Buffer->GetSize()));
			RHICmdList.UnlockIndexBuffer(IndexBuffer);
		}
	});
	// The command writes to the local Bytes, so it has to finish before this function returns.
	FlushRenderingCommands();
	return Bytes;
}
}

TEST(RHIBufferTest, ALockedBufferCannotBeLockedAgainAndOnlyItsOwnRangeLocks)
{
	const uint8 Data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
	FIndexBufferRHIRef Buffer = RHICreateIndexBuffer(2, 8, BUF_Static, Data);
	ASSERT_TRUE(Buffer.IsValid());
	EXPECT_EQ(Buffer->GetSize(), 8u);
	EXPECT_EQ(Buffer->GetStride(), 2u);

	// 4 + 8 = 12 runs past the 8 bytes. The refused lock must not leave the buffer marked as
	// locked.
	EXPECT_EQ(RHILockIndexBuffer(Buffer, 4, 8, RLM_ReadOnly), nullptr);
	EXPECT_FALSE(Buffer->IsLocked());
	// Ends exactly at byte 8, which is allowed, and starts at the third byte, whose value is 3.
	const uint8* Locked = static_cast<const uint8*>(RHILockIndexBuffer(Buffer, 2, 6, RLM_ReadOnly));
	ASSERT_NE(Locked, nullptr);
	EXPECT_EQ(Locked[0], 3);
	EXPECT_TRUE(Buffer->IsLocked());
	// The range is valid, so only the lock still held can make this fail.
	EXPECT_EQ(RHILockIndexBuffer(Buffer, 0, 8, RLM_ReadOnly), nullptr);
	RHIUnlockIndexBuffer(Buffer);
	EXPECT_FALSE(Buffer->IsLocked());
	EXPECT_FALSE(Buffer->Unlock());
	EXPECT_NE(RHILockIndexBuffer(Buffer, 0, 8, RLM_WriteOnly), nullptr);
	EXPECT_EQ(Buffer->GetLockMode(), RLM_WriteOnly);
	RHIUnlockIndexBuffer(Buffer);
	EXPECT_EQ(RHILockVertexBuffer(nullptr, 0, 0, RLM_ReadOnly), nullptr);
	RHIUnlockVertexBuffer(nullptr);
}

TEST(RHIBufferTest, WhileTheRenderingThreadRunsOnlyItLocksBuffers)
{
	const FVector Positions[2] = {FVector(1.0f, 2.0f, 3.0f), FVector(4.0f, 5.0f, 6.0f)};
	FVertexBufferRHIRef Buffer = RHICreateVertexBuffer(sizeof(Positions), BUF_Static, Positions);
	StartRenderingThread();
	// The test's thread lost its right to lock when the rendering thread started.
	EXPECT_EQ(RHILockVertexBuffer(Buffer, 0, Buffer->GetSize(), RLM_ReadOnly), nullptr);
	FVector Read[2];
	bool bLocked = false;
	// Captures locals by reference, which holds only because the flush below waits for the
	// command.
	ENQUEUE_RENDER_COMMAND(ReadPositions)([&](FRHICommandListImmediate& RHICmdList) {
		const void* Data = RHICmdList.LockVertexBuffer(Buffer, 0, Buffer->GetSize(), RLM_ReadOnly);
		bLocked = Data != nullptr;
		if (Data)
		{
			std::memcpy(Read, Data, sizeof(Read));
			RHICmdList.UnlockVertexBuffer(Buffer);
		}
	});
	FlushRenderingCommands();
	// Stopped before the ASSERT, since a failing one leaves the test at once and would leave the
	// thread running.
	StopRenderingThread();
	ASSERT_TRUE(bLocked);
	EXPECT_EQ(Read[1], Positions[1]);
	EXPECT_FALSE(Buffer->IsLocked());
}

TEST(RawStaticIndexBufferTest, IndicesKeepTheirWidthOnTheCpuAndInTheGpuBuffer)
{
	struct FCase
	{
		TArray<uint32> Indices;
		EIndexBufferStride::Type Stride;
		bool b32Bit;
		TArray<uint32> Expected;
	};
	// 65535 is the largest index that fits 16 bits and 65536 the first that does not. Forced to 16
	// bits, 65537 keeps only its low half, 1.
	const FCase Cases[] = {
		{{0, 1, 2, 2, 1, 65535}, EIndexBufferStride::AutoDetect, false, {0, 1, 2, 2, 1, 65535}},
		{{0, 1, 65536}, EIndexBufferStride::AutoDetect, true, {0, 1, 65536}},
		{{0, 1, 2}, EIndexBufferStride::Force32Bit, true, {0, 1, 2}},
		{{0, 1, 65537}, EIndexBufferStride::Force16Bit, false, {0, 1, 1}},
	};
	for (const FCase& Case : Cases)
	{
		FRawStaticIndexBuffer IndexBuffer;
		IndexBuffer.SetIndices(Case.Indices, Case.Stride);
		EXPECT_EQ(IndexBuffer.Is32Bit(), Case.b32Bit);
		EXPECT_EQ(IndexBuffer.GetNumIndices(), Case.Expected.Num());
		TArray<uint32> Copy;
		IndexBuffer.GetCopy(Copy);
		EXPECT_EQ(Copy, Case.Expected);
		EXPECT_EQ(IndexBuffer.GetArrayView()[Case.Expected.Num() - 1], Case.Expected.Last());

		// No rendering thread runs here, so the resource is initialised by the time this returns.
		BeginInitResource(&IndexBuffer);
		ASSERT_TRUE(IndexBuffer.IsInitialized());
		FRHIIndexBuffer* RHI = IndexBuffer.IndexBufferRHI;
		ASSERT_NE(RHI, nullptr);
		EXPECT_EQ(RHI->GetStride(), Case.b32Bit ? 4u : 2u);
		EXPECT_EQ(RHI->GetSize(), IndexBuffer.GetAllocatedSize());
		const TArray<uint8> Bytes = BytesOf(RHI);
		ASSERT_EQ(Bytes.Num(), int32(IndexBuffer.GetAllocatedSize()));
		const uint32 LastIndex = IndexBuffer.GetArrayView()[Case.Expected.Num() - 1];
		// Must start at zero: for 16-bit indices only two bytes are copied over it, and they form
		// the low half on a little-endian machine.
		uint32 LastFromGpu = 0;
		std::memcpy(&LastFromGpu, Bytes.GetData() + Bytes.Num() - RHI->GetStride(), RHI->GetStride());
		EXPECT_EQ(LastFromGpu, LastIndex);
		// Drops the reference the resource holds, so RHI must not be used after this.
		ReleaseResourceAndFlush(&IndexBuffer);
		EXPECT_FALSE(IndexBuffer.IsInitialized());
		EXPECT_FALSE(IndexBuffer.IndexBufferRHI.IsValid());
	}
}

TEST(PositionVertexBufferTest, PositionsReachTheGpuBufferOnTheRenderingThread)
{
	FPositionVertexBuffer Positions;
	Positions.Init({FVector(1.0f, 2.0f, 3.0f), FVector(-4.0f, 5.0f, -6.0f), FVector(7.0f, 8.0f, 9.0f)});
	EXPECT_EQ(Positions.GetNumVertices(), 3u);
	EXPECT_EQ(Positions.GetStride(), uint32(sizeof(FVector)));
	EXPECT_EQ(Positions.VertexPosition(1), FVector(-4.0f, 5.0f, -6.0f));

	StartRenderingThread();
	BeginInitResource(&Positions);
	// Initialisation is only queued while the thread runs; without the wait the checks below could
	// come too early.
	FlushRenderingCommands();
	ASSERT_TRUE(Positions.IsInitialized());
	FRHIVertexBuffer* RHI = Positions.VertexBufferRHI;
	ASSERT_NE(RHI, nullptr);
	EXPECT_EQ(RHI->GetSize(), 3u * Positions.GetStride());
	FVector Second;
	ENQUEUE_RENDER_COMMAND(ReadSecond)([RHI, &Second](FRHICommandListImmediate& RHICmdList) {
		// An offset of one FVector selects the second position.
		const void* Data = RHICmdList.LockVertexBuffer(RHI, sizeof(FVector), sizeof(FVector), RLM_ReadOnly);
		if (Data)
		{
			std::memcpy(&Second, Data, sizeof(FVector));
			RHICmdList.UnlockVertexBuffer(RHI);
		}
	});
	// Commands run in order, so the read above finishes before the release frees the buffer behind
	// its bare pointer. The flush also makes Second ready to check.
	ReleaseResourceAndFlush(&Positions);
	StopRenderingThread();
	EXPECT_EQ(Second, FVector(-4.0f, 5.0f, -6.0f));
	EXPECT_FALSE(Positions.IsInitialized());
}

TEST(RenderResourceTest, AnEmptyBufferMakesNoGpuBuffer)
{
	FRawStaticIndexBuffer Indices;
	FPositionVertexBuffer Positions;
	BeginInitResource(&Indices);
	BeginInitResource(&Positions);
	// Initialised means that InitRHI has run, not that a GPU buffer exists.
	EXPECT_TRUE(Indices.IsInitialized());
	EXPECT_FALSE(Indices.IndexBufferRHI.IsValid());
	EXPECT_FALSE(Positions.VertexBufferRHI.IsValid());
	EXPECT_EQ(Indices.GetArrayView().Num(), 0);
}
