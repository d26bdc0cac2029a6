#pragma once

#include "Containers/Array.h"
#include "Misc/StaticRegistrations.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <unordered_map>

typedef IModuleInterface* (*FInitializeStaticallyLinkedModule)();

// Knows every module linked into the executable by name, and creates each module object on
// demand from the factory it registered with.
class CORE_API FModuleManager
{
public:
	static FModuleManager& Get();

	void RegisterStaticallyLinkedModule(FName ModuleName, FInitializeStaticallyLinkedModule Factory);
	IModuleInterface* LoadModule(FName ModuleName);
	IModuleInterface* GetModule(FName ModuleName) const;
	bool IsModuleLoaded(FName ModuleName) const { return GetModule(ModuleName) != nullptr; }
	bool ModuleExists(FName ModuleName) const;
	// Loads every registered module, in registration order, and calls StartupModule on each.
	void LoadAllModules();
	// Shuts down and destroys the loaded modules, last loaded first.
	void UnloadModules();
	// Module names in the order they registered.
	const TArray<FName>& GetRegisteredModuleNames() const { return RegistrationOrder; }

	template <typename T>
	static T& LoadModuleChecked(FName ModuleName)
	{
		return static_cast<T&>(*Get().LoadModule(ModuleName));
	}

private:
	struct FModuleInfo
	{
		FInitializeStaticallyLinkedModule Factory = nullptr;
		std::unique_ptr<IModuleInterface> Module;
	};
	std::unordered_map<FName, FModuleInfo, FNameHash> Modules;
	TArray<FName> RegistrationOrder;
	TArray<FName> LoadOrder;
};

// Registers a statically linked module during static initialisation.
template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* ModuleName)
	{
		RecordStaticRegistration(FStaticRegistration::Module, ModuleName);
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(ModuleName), &Create);
	}

private:
	static IModuleInterface* Create() { return new ModuleClass(); }
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The project name the launch code reads: 64 wide characters, the name followed by zeros.
extern WIDECHAR GInternalProjectName[64];
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) \
	WIDECHAR GInternalProjectName[64] = u"" GameName; \
	IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
