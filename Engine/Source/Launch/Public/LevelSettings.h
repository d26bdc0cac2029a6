#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

#include <nlohmann/json.hpp>

// How a level runs: frame rate, length, world type and game time, as the level and the command line
// set them.
struct FLevelSettings
{
	float Fps = 60.0f;
	int32 Frames = 1;
	float GravityZ = -980.0f;
	EWorldType::Type WorldType = EWorldType::Game;
	bool bPaused = false;
	float TimeDilation = 1.0f;
};

// One entry of a level's script: a reflected call or a console command, at one frame or repeating.
struct FLevelScriptEntry
{
	int32 Frame = 0;
	int32 Every = 0;
	int32 Until = -1;
	FString Call;
	FString Exec;
	// The call's named arguments (null for none).
	nlohmann::json Args;
	FString Where;

	bool RunsAt(int32 FrameNumber) const
	{
		if (Every > 0)
		{
			return FrameNumber >= Frame && (FrameNumber - Frame) % Every == 0 && (Until < 0 || FrameNumber <= Until);
		}
		return FrameNumber == Frame;
	}
};
