#pragma once

#include "CoreMinimal.h"
#include "LevelSettings.h"

#include <cstdio>

class FLevelLoader;
class UWorld;

// The headless game: reads the project name from the primary game module, creates a game world,
// loads a level, runs its frames and script, and exits. Exit codes: 0 done, 2 bad input.
class FZirnGame
{
public:
	int32 Run(int32 ArgC, char** ArgV);

	// What the command line asked for.
	struct FOptions
	{
		FString LevelPath;
		FString TracePath;
		TArray<FString> ExecCommands;
		TOptional<int32> Frames;
		TOptional<float> Seconds;
		TOptional<float> Fps;
		bool bListClasses = false;
		FString DescribeName;
		bool bHelp = false;
	};
	static bool ParseOptions(int32 ArgC, char** ArgV, FOptions& OutOptions, FString& OutError);

private:
	int32 RunLevel(const FOptions& Options);
	bool RunScriptEntries(FLevelLoader& Loader, int32 Frame, FString& OutError);
	bool RunCall(FLevelLoader& Loader, const struct FLevelScriptEntry& Entry, int32 Frame, FString& OutError);
	bool RunConsoleCommand(UWorld* World, const FString& Command, int32 Frame, FString& OutError);
	void WriteTraceRow(FLevelLoader& Loader, int32 Frame, float Time);

	UWorld* World = nullptr;
	std::FILE* Trace = nullptr;
};

// The project name the primary game module supplies, as narrow text.
FString GetProjectName();
