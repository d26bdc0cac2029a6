/*
 * Finds the object a path names: a .png path is loaded as a texture, the basic shapes come from
 * FBasicShapes, and other paths are looked up among objects already in memory.
 */
#include "AssetResolver.h"

#include "Engine/BasicShapes.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"

UObject* FAssetResolver::Resolve(const FString& Reference, UClass* ExpectedClass, FString& OutError)
{
	(void)ExpectedClass;
	if (Reference.EndsWith(TEXT(".png")))
	{
		return UTexture2D::LoadFromPNG(Reference, OutError);
	}
	// "/Engine/BasicShapes/Cube" is the object "Cube" of the package "/Engine/BasicShapes".
	FString Package, Name;
	if (!Reference.Split(TEXT("/"), &Package, &Name, ESearchCase::CaseSensitive, ESearchDir::FromEnd) || Package.IsEmpty())
	{
		OutError = FString(TEXT("'")) + Reference + TEXT("' is not an asset path");
		return nullptr;
	}
	UObject* Asset = nullptr;
	if (Package.Equals(TEXT("/Engine/BasicShapes")))
	{
		Asset = FBasicShapes::Find(Name);
		Asset = Asset ? Asset : static_cast<UObject*>(FBasicShapes::FindSkeletal(Name));
	}
	else
	{
		// This loads nothing. "/ApexDestruction/BasicShapes/Crate" is looked up as
		// "/ApexDestruction/BasicShapes.Crate" and is found once its module has made it.
		Asset = StaticFindObject(nullptr, nullptr, *(Package + TEXT(".") + Name));
	}
	if (!Asset)
	{
		OutError = FString(TEXT("no asset '")) + Reference + TEXT("' (built-in meshes: /Engine/BasicShapes/Cube, Sphere, Cylinder, Plane, Hull, Raft)");
	}
	return Asset;
}
