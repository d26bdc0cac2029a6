#include "Engine/Engine.h"
#include "Modules/ModuleManager.h"
#include "RenderingThread.h"
#include "UObject/UObjectBase.h"
#include "ZirnGame.h"

int main(int ArgC, char** ArgV)
{
	ProcessNewlyLoadedUObjects();
	FModuleManager::Get().LoadAllModules();
	UEngine::StartEngine();
	// The game renders on a thread of its own, as the engine does: code that reads render data goes
	// through rendering commands and their flush.
	StartRenderingThread();
	const int32 ExitCode = FZirnGame().Run(ArgC, ArgV);
	StopRenderingThread();
	UEngine::ShutdownEngine();
	FModuleManager::Get().UnloadModules();
	return ExitCode;
}
