#include "OceanPlugin.h"

// The plug-in's work starts only when the engine creates its actors and components, so its module
// object is the engine's default game module.
IMPLEMENT_GAME_MODULE(FDefaultGameModuleImpl, OceanPlugin);
