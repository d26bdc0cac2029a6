#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "PhysicsAsset.generated.h"

class UBodySetup;

// The bodies of a skeletal mesh: one body setup per simulated bone, named by its BoneName.
UCLASS()
class ENGINE_API UPhysicsAsset : public UObject
{
	GENERATED_BODY()

public:
	UPhysicsAsset(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer) {}

	UPROPERTY(EditAnywhere, Category = Physics)
	TArray<UBodySetup*> SkeletalBodySetups;

	// INDEX_NONE when no body belongs to that bone.
	int32 FindBodyIndex(FName BoneName) const;
};
