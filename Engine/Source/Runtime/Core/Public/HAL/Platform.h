#pragma once

#include <cstddef>
#include <cstdint>

// Engine-width integer and character types. The engine layer is narrow-character throughout:
// TCHAR is char and TEXT() leaves a literal as it is.
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using PTRINT = std::intptr_t;
using UPTRINT = std::uintptr_t;
using TCHAR = char;
using WIDECHAR = char16_t;
using ANSICHAR = char;

#define TEXT(x) x

#define FORCEINLINE inline
#define FORCENOINLINE __attribute__((noinline))

#define INDEX_NONE (-1)

enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};

// Module export markers carry no meaning in a static link; they stay so declarations read as engine code.
#define CORE_API
#define COREUOBJECT_API
#define ENGINE_API
#define PHYSICS_API
#define RENDERCORE_API
#define LANDSCAPE_API
#define OCEANPLUGIN_API
#define QUORVANE_API
#define DESTRUCTIBLE_API

#define check(expr) ((void)0)
#define checkSlow(expr) ((void)0)
#define ensure(expr) (!!(expr))
