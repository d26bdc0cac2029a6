#pragma once

#include "UObject/ObjectMacros.h"

// Where the camera-following component puts its attach parent.
UENUM(BlueprintType)
enum EFollowMethod
{
	LookAtLocation,
	FollowCamera,
	FollowPawn,
	Stationary
};
