/*
 * Sets a texture's defaults and counts UpdateResource calls in ResourceUpdateCount.
 */
#include "Engine/Texture.h"

UTexture::UTexture(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, SRGB(true)
	, CompressionSettings(TC_Default)
{
}

void UTexture::UpdateResource()
{
	++ResourceUpdateCount;
}
