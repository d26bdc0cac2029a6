#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Serialization/BulkData.h"

#include "Texture2D.generated.h"

// One level of detail of a texture: its size and its pixels, four bytes B, G, R, A each.
struct ENGINE_API FTexture2DMipMap
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	FByteBulkData BulkData;
};

// The pixel data a texture holds for the running platform: its mips, the largest first.
struct ENGINE_API FTexturePlatformData
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	TArray<FTexture2DMipMap> Mips;
};

// A two-dimensional texture whose pixels stay readable in memory.
UCLASS()
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	UTexture2D(const FObjectInitializer& ObjectInitializer);
	virtual ~UTexture2D() override;

	// Null until pixels are given; owned by the texture.
	FTexturePlatformData* PlatformData;

	int32 GetSizeX() const;
	int32 GetSizeY() const;

	// A texture of SizeX x SizeY pixels whose first mip is a copy of Bytes (B, G, R, A per pixel). Null,
	// with the reason in OutError, when the sizes are not positive or Bytes holds fewer bytes than they need.
	static UTexture2D* CreateFromBGRA(int32 SizeX, int32 SizeY, const TArray<uint8>& Bytes, FString& OutError, UObject* Outer = nullptr, FName Name = NAME_None);

	// A texture with the pixels of a PNG file (any colour type and bit depth, expanded to 8-bit B, G, R,
	// A). Null, with a message naming the file and the fault in OutError, when it cannot be read.
	static UTexture2D* LoadFromPNG(const FString& FilePath, FString& OutError, UObject* Outer = nullptr, FName Name = NAME_None);

	// Replaces the mips with one mip of the given pixels.
	void SetFirstMip(int32 SizeX, int32 SizeY, const uint8* Bytes, int64 NumBytes);
};
