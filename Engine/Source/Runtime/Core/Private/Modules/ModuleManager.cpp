/*
 * Creates, starts and shuts down statically linked modules by name. Each is registered with a
 * factory, built on its first LoadModule, and kept until UnloadModules. Registration order drives
 * LoadAllModules, and load order, reversed, drives unloading.
 */
#include "Modules/ModuleManager.h"

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

void FModuleManager::RegisterStaticallyLinkedModule(FName ModuleName, FInitializeStaticallyLinkedModule Factory)
{
	FModuleInfo& Info = Modules[ModuleName];
	// Registering a name again replaces the factory but keeps its place in the order.
	if (!Info.Factory)
	{
		RegistrationOrder.Add(ModuleName);
	}
	Info.Factory = Factory;
}

IModuleInterface* FModuleManager::LoadModule(FName ModuleName)
{
	auto Found = Modules.find(ModuleName);
	if (Found == Modules.end())
	{
		return nullptr;
	}
	FModuleInfo& Info = Found->second;
	if (!Info.Module)
	{
		// The instance is stored before StartupModule runs, so a nested LoadModule for the same
		// name returns it and does not build a second one.
		Info.Module.reset(Info.Factory());
		LoadOrder.Add(ModuleName);
		Info.Module->StartupModule();
	}
	return Info.Module.get();
}

// Never loads: null means either unregistered or not loaded.
IModuleInterface* FModuleManager::GetModule(FName ModuleName) const
{
	auto Found = Modules.find(ModuleName);
	return Found == Modules.end() ? nullptr : Found->second.Module.get();
}

bool FModuleManager::ModuleExists(FName ModuleName) const
{
	return Modules.count(ModuleName) != 0;
}

void FModuleManager::LoadAllModules()
{
	for (const FName& Name : RegistrationOrder)
	{
		LoadModule(Name);
	}
}

void FModuleManager::UnloadModules()
{
	for (int32 Index = LoadOrder.Num() - 1; Index >= 0; --Index)
	{
		FModuleInfo& Info = Modules[LoadOrder[Index]];
		if (Info.Module)
		{
			Info.Module->PreUnloadCallback();
			Info.Module->ShutdownModule();
			// The entry and its factory stay, so the module can be loaded again later.
			Info.Module.reset();
		}
	}
	LoadOrder.Reset();
}
