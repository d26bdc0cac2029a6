#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "AssetUserData.generated.h"

// Data a project attaches to an asset or a component, instanced with its owner.
UCLASS(DefaultToInstanced, abstract, editinlinenew)
class ENGINE_API UAssetUserData : public UObject
{
	GENERATED_BODY()

public:
	UAssetUserData(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer) {}
};
