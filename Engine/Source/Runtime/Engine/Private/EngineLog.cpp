/*
 * Prints messages to stderr; percent signs in them print as they are.
 */
#include "EngineLog.h"

#include <cstdio>

void LogEngineWarning(const FString& Message)
{
	std::fprintf(stderr, "Engine: warning: %s\n", *Message);
}
