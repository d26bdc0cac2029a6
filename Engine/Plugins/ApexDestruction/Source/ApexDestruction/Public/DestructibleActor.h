/*
 * Declares an actor that keeps a typed pointer to its destructible component, so callers reach it
 * without casting the root.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "DestructibleActor.generated.h"

class UDestructibleComponent;

// An actor whose root is a destructible component.
UCLASS()
class DESTRUCTIBLE_API ADestructibleActor : public AActor
{
	GENERATED_BODY()

public:
	ADestructibleActor(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Destructible)
	UDestructibleComponent* DestructibleComponent;
};
