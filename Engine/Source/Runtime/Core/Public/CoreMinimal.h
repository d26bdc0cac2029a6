#pragma once

#include "Containers/Array.h"
#include "Containers/EnumAsByte.h"
#include "Containers/UnrealString.h"
#include "HAL/Platform.h"
#include "Math/Float16.h"
#include "Math/Float16Color.h"
#include "Math/UnrealMath.h"
#include "Misc/DateTime.h"
#include "Misc/Optional.h"
#include "Misc/Timespan.h"
#include "UObject/NameTypes.h"
