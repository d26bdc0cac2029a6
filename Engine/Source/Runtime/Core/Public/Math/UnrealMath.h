#pragma once

// Every math type of the engine layer, for CoreMinimal.h and for code that wants them all.
#include "Math/UnrealMathUtility.h"
#include "Math/Axis.h"
#include "Math/Vector2D.h"
#include "Math/IntPoint.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Math/Plane.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Matrix.h"
#include "Math/RotationTranslationMatrix.h"
#include "Math/RotationMatrix.h"
#include "Math/Transform.h"
#include "Math/Color.h"
#include "Math/Box.h"
