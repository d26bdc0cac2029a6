/*
 * Tests the path from a PNG file or raw bytes to the first mip of a texture, and the locking rules
 * of the bulk data that holds the pixels. The PNG cases write a temporary file, load it, compare
 * bytes or the error text, and remove the file. Pixels are read back through FirstMipBytes, which
 * takes and releases the bulk data lock itself, so the texture must be unlocked when it is called.
 */
#include "CoreUObject.h"
#include "Engine/Texture2D.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
std::string TempPath(const char* Name)
{
	// Tests run in parallel processes; the process id keeps their files apart.
	return testing::TempDir() + "zirn_texture_" + std::to_string(getpid()) + "_" + Name;
}

// Writes a PNG with libpng's own writer, so the reader is checked against an independent encoder.
bool WritePng(const std::string& Path, uint32 Width, uint32 Height, uint32 Format, const uint8* Pixels)
{
	png_image Image;
	// libpng's simplified API expects a zeroed structure with its version set, and refuses to
	// write otherwise.
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	Image.width = Width;
	Image.height = Height;
	Image.format = Format;
	// The zeros mean no conversion to 8 bits and a row stride worked out from the width, so Pixels
	// must be tightly packed. The call returns nonzero on success.
	return png_image_write_to_file(&Image, Path.c_str(), 0, Pixels, 0, nullptr) != 0;
}

// Copies the bytes while the read lock is held, so the result stays valid after Unlock. The
// texture must have at least one mip.
TArray<uint8> FirstMipBytes(UTexture2D* Texture)
{
	FByteBulkData& BulkData = Texture->PlatformData->Mips[0].BulkData;
	const uint8* Data = static_cast<const uint8*>(BulkData.Lock(LOCK_READ_ONLY));
	TArray<uint8> Bytes(Data, int32(BulkData.GetBulkDataSize()));
	BulkData.Unlock();
	return Bytes;
}
}

TEST(Texture2DTest, PngPixelsArriveAsBGRABytesInTheFirstMip)
{
	// Row 0: red, green; row 1: blue, half-transparent white. In R, G, B, A order as the file holds them.
	const uint8 Rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
	const std::string Path = TempPath("rgba.png");
	ASSERT_TRUE(WritePng(Path, 2, 2, PNG_FORMAT_RGBA, Rgba));

	FString Error;
	UTexture2D* Texture = UTexture2D::LoadFromPNG(FString(Path.c_str()), Error);
	ASSERT_TRUE(Texture) << *Error;
	EXPECT_EQ(Texture->GetSizeX(), 2);
	EXPECT_EQ(Texture->GetSizeY(), 2);
	ASSERT_EQ(Texture->PlatformData->Mips.Num(), 1);
	EXPECT_EQ(Texture->PlatformData->Mips[0].SizeX, 2);
	EXPECT_EQ(Texture->PlatformData->Mips[0].SizeY, 2);
	// 2 x 2 pixels at 4 bytes each make 16 bytes.
	EXPECT_EQ(Texture->PlatformData->Mips[0].BulkData.GetBulkDataSize(), 16);
	// Red and blue change places: the red pixel 255, 0, 0, 255 becomes 0, 0, 255, 255. The last
	// pixel keeps 255 in its colours beside alpha 128, so colour is not multiplied by alpha.
	EXPECT_EQ(FirstMipBytes(Texture), (TArray<uint8>{0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 128}));
	EXPECT_FALSE(Texture->PlatformData->Mips[0].BulkData.IsLocked());
	std::remove(Path.c_str());
}

TEST(Texture2DTest, GreyPngExpandsToOpaqueColour)
{
	const uint8 Grey[] = {0, 64, 128, 255, 17, 34};
	const std::string Path = TempPath("grey.png");
	ASSERT_TRUE(WritePng(Path, 3, 2, PNG_FORMAT_GRAY, Grey));
	FString Error;
	UTexture2D* Texture = UTexture2D::LoadFromPNG(FString(Path.c_str()), Error);
	ASSERT_TRUE(Texture) << *Error;
	const TArray<uint8> Bytes = FirstMipBytes(Texture);
	// 3 x 2 grey bytes grow to 4 bytes a pixel, 24 in all. Grey 64 becomes 64, 64, 64, 255.
	ASSERT_EQ(Bytes.Num(), 24);
	for (int32 Pixel = 0; Pixel < 6; ++Pixel)
	{
		EXPECT_EQ(Bytes[Pixel * 4 + 0], Grey[Pixel]);
		EXPECT_EQ(Bytes[Pixel * 4 + 1], Grey[Pixel]);
		EXPECT_EQ(Bytes[Pixel * 4 + 2], Grey[Pixel]);
		EXPECT_EQ(Bytes[Pixel * 4 + 3], 255);
	}
	std::remove(Path.c_str());
}

TEST(Texture2DTest, UnreadableFilesAreReportedByName)
{
	const uint8 Rgba[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	const std::string Valid = TempPath("valid.png");
	ASSERT_TRUE(WritePng(Valid, 2, 2, PNG_FORMAT_RGBA, Rgba));
	std::string Whole;
	{
		// The inner scope closes the stream once the whole file has been read. Binary mode keeps
		// the bytes unchanged.
		std::ifstream In(Valid, std::ios::binary);
		Whole.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
	}
	struct FCase
	{
		const char* Name;
		std::string Contents;
		bool bCreate;
	};
	// The cases fail at different depths: no file, no PNG signature, no bytes at all, a file cut
	// in half, and the 8-byte signature with nothing after it.
	const FCase Cases[] = {{"missing.png", "", false}, {"text.png", "this is not an image\n", true}, {"empty.png", "", true},
		{"truncated.png", Whole.substr(0, Whole.size() / 2), true}, {"header_only.png", Whole.substr(0, 8), true}};
	for (const FCase& Case : Cases)
	{
		const std::string Path = TempPath(Case.Name);
		// A leftover file of the same name would defeat the missing-file case.
		std::remove(Path.c_str());
		if (Case.bCreate)
		{
			// The temporary stream is destroyed at the end of the statement, which flushes and
			// closes the file before it is loaded.
			std::ofstream(Path, std::ios::binary) << Case.Contents;
		}
		FString Error;
		EXPECT_EQ(UTexture2D::LoadFromPNG(FString(Path.c_str()), Error), nullptr) << Case.Name;
		EXPECT_NE(Error.ToStdString().find(Path), std::string::npos) << *Error;
		std::remove(Path.c_str());
	}
	std::remove(Valid.c_str());
}

TEST(Texture2DTest, PixelsFromBytesNeedAPositiveSizeAndEnoughBytes)
{
	FString Error;
	UTexture2D* Texture = UTexture2D::CreateFromBGRA(1, 2, {1, 2, 3, 4, 5, 6, 7, 8}, Error);
	ASSERT_TRUE(Texture) << *Error;
	EXPECT_EQ(FirstMipBytes(Texture), (TArray<uint8>{1, 2, 3, 4, 5, 6, 7, 8}));
	EXPECT_TRUE(Texture->SRGB);
	EXPECT_EQ(Texture->CompressionSettings, TC_Default);

	struct FCase
	{
		int32 SizeX;
		int32 SizeY;
		int32 NumBytes;
	};
	// The rows cover a zero width, a negative height and 15 bytes where 16 are needed. In the
	// last, 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so a size computed that way would
	// accept 4 bytes.
	const FCase Cases[] = {{0, 2, 8}, {2, -1, 8}, {2, 2, 15}, {65536, 65536, 4}};
	for (const FCase& Case : Cases)
	{
		TArray<uint8> Bytes;
		Bytes.SetNumZeroed(Case.NumBytes);
		Error = FString();
		EXPECT_EQ(UTexture2D::CreateFromBGRA(Case.SizeX, Case.SizeY, Bytes, Error), nullptr) << Case.SizeX << " x " << Case.SizeY;
		EXPECT_FALSE(Error.IsEmpty());
	}
}

TEST(Texture2DTest, BulkDataTakesOneLockAtATime)
{
	FByteBulkData BulkData;
	// Without a lock there is no right to resize, so Realloc gives null.
	EXPECT_EQ(BulkData.Realloc(8), nullptr);
	// The lock is taken even though the result is null: there are no bytes to point at yet, and
	// the Realloc that follows succeeds under it.
	ASSERT_EQ(BulkData.Lock(LOCK_READ_WRITE), nullptr);
	uint8* Data = static_cast<uint8*>(BulkData.Realloc(8));
	ASSERT_TRUE(Data);
	Data[7] = 42;
	// The refused second lock leaves nothing to release, so the single Unlock below is enough.
	EXPECT_EQ(BulkData.Lock(LOCK_READ_ONLY), nullptr);
	BulkData.Unlock();
	const uint8* Read = static_cast<const uint8*>(BulkData.Lock(LOCK_READ_ONLY));
	ASSERT_TRUE(Read);
	EXPECT_EQ(Read[7], 42);
	// A read lock does not allow resizing, and the size is still 8 afterwards.
	EXPECT_EQ(BulkData.Realloc(16), nullptr);
	BulkData.Unlock();
	EXPECT_EQ(BulkData.GetBulkDataSize(), 8);
}
