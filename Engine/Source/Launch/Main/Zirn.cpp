#include "Engine/Engine.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectBase.h"
#include "ZirnGame.h"

int main(int ArgC, char** ArgV)
{
	ProcessNewlyLoadedUObjects();
	FModuleManager::Get().LoadAllModules();
	UEngine::StartEngine();
	const int32 ExitCode = FZirnGame().Run(ArgC, ArgV);
	UEngine::ShutdownEngine();
	FModuleManager::Get().UnloadModules();
	return ExitCode;
}
