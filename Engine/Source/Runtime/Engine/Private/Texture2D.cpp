/*
 * Builds textures from raw BGRA bytes or a PNG file. Both factories check their input first, then
 * create the object and hand the pixels to SetFirstMip, which copies them into a single mip. A
 * failure returns null with the reason in OutError, before any texture object exists.
 */
#include "Engine/Texture2D.h"

#include "UObject/Package.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
	constexpr int64 BytesPerPixel = 4;

	// Frees what libpng holds for an image on every way out of a read.
	struct FPngImageGuard
	{
		png_image& Image;
		~FPngImageGuard() { png_image_free(&Image); }
	};
}

UTexture2D::UTexture2D(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, PlatformData(nullptr)
{
}

UTexture2D::~UTexture2D()
{
	// PlatformData is owned here and stays null until SetFirstMip runs; deleting null does
	// nothing.
	delete PlatformData;
}

int32 UTexture2D::GetSizeX() const
{
	return PlatformData ? PlatformData->SizeX : 0;
}

int32 UTexture2D::GetSizeY() const
{
	return PlatformData ? PlatformData->SizeY : 0;
}

void UTexture2D::SetFirstMip(int32 SizeX, int32 SizeY, const uint8* Bytes, int64 NumBytes)
{
	if (!PlatformData)
	{
		PlatformData = new FTexturePlatformData();
	}
	PlatformData->SizeX = SizeX;
	PlatformData->SizeY = SizeY;
	// Earlier mips are dropped, so a repeated call replaces the image instead of adding a level.
	PlatformData->Mips.Empty();
	FTexture2DMipMap& Mip = PlatformData->Mips.Emplace_GetRef();
	Mip.SizeX = SizeX;
	Mip.SizeY = SizeY;
	Mip.BulkData.Lock(LOCK_READ_WRITE);
	// The bulk data must be locked before it is resized and written, and unlocked afterwards.
	void* Data = Mip.BulkData.Realloc(NumBytes);
	if (Data && Bytes && NumBytes > 0)
	{
		std::memcpy(Data, Bytes, static_cast<size_t>(NumBytes));
	}
	Mip.BulkData.Unlock();
}

UTexture2D* UTexture2D::CreateFromBGRA(int32 SizeX, int32 SizeY, const TArray<uint8>& Bytes, FString& OutError, UObject* Outer, FName Name)
{
	if (SizeX <= 0 || SizeY <= 0)
	{
		OutError = FString::Printf(TEXT("texture size %d x %d is not positive"), SizeX, SizeY);
		return nullptr;
	}
	// Widening first keeps the product from wrapping: 32768 x 32768 x 4 is 4294967296, which is 0
	// in 32 bits and would let an empty array pass. Surplus bytes are accepted but not copied.
	const int64 NumBytes = static_cast<int64>(SizeX) * static_cast<int64>(SizeY) * BytesPerPixel;
	if (static_cast<int64>(Bytes.Num()) < NumBytes)
	{
		OutError = FString::Printf(TEXT("texture of %d x %d pixels needs %lld bytes, got %d"), SizeX, SizeY,
			static_cast<long long>(NumBytes), Bytes.Num());
		return nullptr;
	}
	UTexture2D* Texture = NewObject<UTexture2D>(Outer ? Outer : static_cast<UObject*>(GetTransientPackage()), UTexture2D::StaticClass(), Name);
	Texture->SetFirstMip(SizeX, SizeY, Bytes.GetData(), NumBytes);
	return Texture;
}

UTexture2D* UTexture2D::LoadFromPNG(const FString& FilePath, FString& OutError, UObject* Outer, FName Name)
{
	png_image Image;
	// libpng needs a zeroed image with its version set; zeroing also lets the guard run when the
	// file fails to open.
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	FPngImageGuard Guard{Image};

	// libpng reports a missing file and a file that is no PNG alike; tell them apart for the reader.
	FILE* File = std::fopen(*FilePath, "rb");
	if (!File)
	{
		OutError = FString::Printf(TEXT("%s: cannot open the file: %s"), *FilePath, std::strerror(errno));
		return nullptr;
	}
	const bool bHeaderRead = png_image_begin_read_from_stdio(&Image, File) != 0;
	if (!bHeaderRead)
	{
		std::fclose(File);
		OutError = FString::Printf(TEXT("%s: not a readable PNG image: %s"), *FilePath, Image.message);
		return nullptr;
	}
	// Must be set before the size is computed and the pixels are read: libpng converts the image
	// to this format, and PNG_IMAGE_SIZE depends on it.
	Image.format = PNG_FORMAT_BGRA;
	const int64 NumBytes = static_cast<int64>(PNG_IMAGE_SIZE(Image));
	// At the upper limit, 16384 x 16384 x 4 is 1073741824 bytes, which still fits the int32 cast
	// below.
	if (Image.width == 0 || Image.height == 0 || Image.width > 16384 || Image.height > 16384)
	{
		std::fclose(File);
		OutError = FString::Printf(TEXT("%s: image size %u x %u is outside 1 to 16384 pixels"), *FilePath, Image.width, Image.height);
		return nullptr;
	}
	TArray<uint8> Pixels;
	Pixels.SetNumUninitialized(static_cast<int32>(NumBytes));
	// Reads from File, so it can be closed only afterwards. A row stride of 0 means tightly packed
	// rows, as SetFirstMip's flat copy expects.
	const bool bPixelsRead = png_image_finish_read(&Image, nullptr, Pixels.GetData(), 0, nullptr) != 0;
	std::fclose(File);
	if (!bPixelsRead)
	{
		OutError = FString::Printf(TEXT("%s: damaged PNG image: %s"), *FilePath, Image.message);
		return nullptr;
	}

	UTexture2D* Texture = NewObject<UTexture2D>(Outer ? Outer : static_cast<UObject*>(GetTransientPackage()), UTexture2D::StaticClass(), Name);
	Texture->SetFirstMip(static_cast<int32>(Image.width), static_cast<int32>(Image.height), Pixels.GetData(), NumBytes);
	return Texture;
}
