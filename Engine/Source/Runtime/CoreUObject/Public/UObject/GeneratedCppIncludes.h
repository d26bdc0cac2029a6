#pragma once

// What generated registration code needs.
#include "CoreUObject.h"

#include <cstddef>
#include <new>
