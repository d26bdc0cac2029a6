#pragma once

#include "UObject/ObjectMacros.h"

// How a constraint lets its frames move apart along one axis.
UENUM(BlueprintType)
enum ELinearConstraintMotion
{
	LCM_Free,
	LCM_Limited,
	LCM_Locked,
	LCM_MAX
};

// How a constraint lets its frames turn about one axis (swing 1 about Z, swing 2 about Y, twist
// about X).
UENUM(BlueprintType)
enum EAngularConstraintMotion
{
	ACM_Free,
	ACM_Limited,
	ACM_Locked,
	ACM_MAX
};

// Which drive turns a constraint towards its target: one quaternion drive, or twist and swing.
namespace EAngularDriveMode
{
enum Type
{
	SLERP,
	TwistAndSwing
};
}
