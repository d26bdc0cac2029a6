#pragma once

#include "CoreMinimal.h"
#include "DestructibleFragment.h"
#include "UObject/Object.h"

#include "DestructibleMesh.generated.h"

class UBodySetup;

// A mesh that breaks: the collision of the whole, and the fragments it becomes.
UCLASS(BlueprintType)
class DESTRUCTIBLE_API UDestructibleMesh : public UObject
{
	GENERATED_BODY()

public:
	UDestructibleMesh(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Destructible)
	UBodySetup* BodySetup;

	UPROPERTY(EditAnywhere, Category = Destructible)
	TArray<FDestructibleFragment> Fragments;

	// The least damage that breaks the mesh.
	UPROPERTY(EditAnywhere, Category = Destructible)
	float DamageThreshold;
};
