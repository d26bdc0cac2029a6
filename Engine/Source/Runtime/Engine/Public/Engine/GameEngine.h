/*
 * Gives the abstract UEngine a concrete class that can be instantiated, adding only a constructor
 * that forwards its initializer.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"

#include "GameEngine.generated.h"

// The engine of a running game.
UCLASS(config = Engine, transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()

public:
	UGameEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UEngine(ObjectInitializer) {}
};
