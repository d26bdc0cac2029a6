#pragma once

#include "CoreMinimal.h"

// Reports a fault of game code or content that the engine recovered from.
void LogEngineWarning(const FString& Message);
