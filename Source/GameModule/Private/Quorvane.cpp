#include "Modules/ModuleManager.h"

// The game's primary module: no code of its own beyond telling the launcher the project's name.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Quorvane, "Zirn");
