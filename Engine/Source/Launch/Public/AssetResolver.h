#pragma once

#include "CoreUObject.h"

// Finds the asset a level names: a texture file ("Content/Textures/Heightmap.png"), loaded on first
// use, or a built-in asset by its path ("/Engine/BasicShapes/Cube").
class FAssetResolver
{
public:
	static UObject* Resolve(const FString& Reference, UClass* ExpectedClass, FString& OutError);
};
