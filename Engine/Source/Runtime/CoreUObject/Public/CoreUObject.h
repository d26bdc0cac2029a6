#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/CoreNet.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Stack.h"
#include "UObject/StructOnScope.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"
