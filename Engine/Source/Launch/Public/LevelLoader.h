#pragma once

#include "CoreUObject.h"
#include "LevelSettings.h"
#include "PropertyJson.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

class AActor;
class UActorComponent;
class UWorld;

// Reads a level file and builds it in a world: actors by class and name, their components, every
// property by its reflected name and type, and the player. Mistakes are reported with the file,
// the object and the property.
class FLevelLoader
{
public:
	explicit FLevelLoader(FString InFilePath) : FilePath(std::move(InFilePath)) {}

	// Reads the file, its settings and its script.
	bool Read(FLevelSettings& OutSettings, FString& OutError);
	// Spawns the actors, adds their components, sets their properties and creates the player.
	bool Populate(UWorld* World, FString& OutError);

	const TArray<FLevelScriptEntry>& GetScript() const { return Script; }
	// The actors the level named, in the order it lists them.
	const TArray<AActor*>& GetNamedActors() const { return NamedActors; }
	AActor* FindActor(const FString& Name) const;
	// "Actor", "Actor.Component", a built-in asset path or a texture file.
	UObject* ResolveReference(const FString& Reference, UClass* ExpectedClass, FString& OutError) const;
	// The object a script call names: "Actor" or "Actor.Component".
	UObject* FindCallTarget(const FString& Path, FString& OutError) const;
	const FString& GetFilePath() const { return FilePath; }
	FPropertyJson MakeImporter() const;

private:
	bool ReadSettings(const nlohmann::json& Json, FLevelSettings& OutSettings, FString& OutError);
	bool ReadScript(const nlohmann::json& Json, FString& OutError);
	bool DefineClasses(FString& OutError);
	bool SpawnActors(UWorld* World, FString& OutError);
	bool AddComponents(const nlohmann::json& ActorJson, AActor* Actor, FString& OutError);
	bool ApplyProperties(const nlohmann::json& ActorJson, AActor* Actor, FString& OutError);
	bool CreatePlayer(UWorld* World, FString& OutError);
	UActorComponent* FindComponent(AActor* Actor, const FString& Name) const;
	void PlaceActor(AActor* Actor);
	FString Where(const FString& Actor, const FString& Property = FString()) const;

	FString FilePath;
	nlohmann::json Root;
	TArray<FLevelScriptEntry> Script;
	TArray<AActor*> NamedActors;
	std::unordered_map<std::string, AActor*> ActorsByName;
	std::unordered_map<AActor*, FTransform> PlacementByActor;
	mutable std::unordered_map<std::string, UObject*> LoadedAssets;
};
