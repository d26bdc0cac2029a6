#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Texture.generated.h"

// How a texture's pixels are stored. Only the uncompressed forms matter to code that reads pixels
// back: TC_VectorDisplacementmap keeps every pixel as four bytes B, G, R, A.
UENUM()
enum TextureCompressionSettings
{
	TC_Default,
	TC_Normalmap,
	TC_Masks,
	TC_Grayscale,
	TC_Displacementmap,
	TC_VectorDisplacementmap,
	TC_HDR,
	TC_EditorIcon,
	TC_Alpha,
	TC_DistanceFieldFont,
	TC_HDR_Compressed,
	TC_BC7,
	TC_MAX
};

// Pixel data with the settings that say how to read it.
UCLASS()
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()

public:
	UTexture(const FObjectInitializer& ObjectInitializer);

	// The colour channels are sRGB-encoded and are decoded when sampled.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Texture")
	uint32 SRGB : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Compression")
	TEnumAsByte<TextureCompressionSettings> CompressionSettings;

	// Rebuilds the texture's render resource after its settings changed.
	virtual void UpdateResource();

	// How often the render resource was rebuilt; nothing is drawn, so this is all a rebuild leaves.
	int32 GetResourceUpdateCount() const { return ResourceUpdateCount; }

private:
	int32 ResourceUpdateCount = 0;
};
