#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Level.generated.h"

class AActor;
class UWorld;

// A collection of actors in a world. Only the actors of visible (active) levels are iterated.
UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	ULevel(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The level's actors in spawn order. Destroyed actors stay here, pending kill, until the end of
	// the frame they were destroyed in.
	UPROPERTY()
	TArray<AActor*> Actors;

	UPROPERTY()
	UWorld* OwningWorld;

	// Whether the level takes part in the game: iteration skips the actors of hidden levels.
	UPROPERTY()
	bool bIsVisible;

	UWorld* GetWorld() const override { return OwningWorld; }
	bool IsPersistentLevel() const;
	void SetVisible(bool bInVisible) { bIsVisible = bInVisible; }
};
