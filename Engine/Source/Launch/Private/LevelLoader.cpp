/*
 * Turns a JSON level file into a populated world in two stages. Read parses the text into Root,
 * checks its top level and takes from it the settings and the script; Populate then uses Root
 * again to define classes, spawn actors, give them components and properties and make the player,
 * so it needs a Read that succeeded. The actor maps filled while spawning serve later lookups by
 * name, from property references to script calls. The first problem ends the work with false and
 * one message in OutError that says where in the file it lies.
 */
#include "LevelLoader.h"

#include "AssetResolver.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

#include <fstream>
#include <sstream>

using nlohmann::json;

namespace
{
// Gives false, so that a caller can set the message and leave in one return statement.
bool Fail(FString& OutError, const FString& Message)
{
	OutError = Message;
	return false;
}

FString Quote(const FString& Text)
{
	return FString(TEXT("'")) + Text + TEXT("'");
}

// Reads [x, y, z] or {"X": .., "Y": .., "Z": ..} for a location, rotation or scale.
bool ReadTriple(const json& Json, const char* KeyA, const char* KeyB, const char* KeyC, float Out[3])
{
	if (Json.is_array() && Json.size() == 3 && Json[0].is_number() && Json[1].is_number() && Json[2].is_number())
	{
		for (SIZE_T Index = 0; Index < 3; ++Index)
		{
			Out[Index] = Json[Index].get<float>();
		}
		return true;
	}
	// In the object form a missing key keeps the default the caller put in Out: {"Yaw": 90} as a
	// rotation gives (0, 90, 0).
	if (Json.is_object())
	{
		const char* Keys[3] = {KeyA, KeyB, KeyC};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			if (Json.contains(Keys[Index]))
			{
				if (!Json[Keys[Index]].is_number())
				{
					return false;
				}
				Out[Index] = Json[Keys[Index]].get<float>();
			}
		}
		return true;
	}
	return false;
}

bool ReadWorldType(const FString& Text, EWorldType::Type& Out)
{
	if (Text == TEXT("Game"))
	{
		Out = EWorldType::Game;
	}
	else if (Text == TEXT("PIE"))
	{
		Out = EWorldType::PIE;
	}
	else if (Text == TEXT("Editor"))
	{
		Out = EWorldType::Editor;
	}
	else
	{
		return false;
	}
	return true;
}
}

// Builds the start of an actor's error message, as in "yard.json: actor 'Crate', property
// 'location'". An empty Property leaves the second part out.
FString FLevelLoader::Where(const FString& Actor, const FString& Property) const
{
	FString Text = FilePath + TEXT(": actor ") + Quote(Actor);
	if (!Property.IsEmpty())
	{
		Text += TEXT(", property ") + Quote(Property);
	}
	return Text;
}

bool FLevelLoader::Read(FLevelSettings& OutSettings, FString& OutError)
{
	std::ifstream File(FilePath.ToStdString());
	if (!File)
	{
		return Fail(OutError, FilePath + TEXT(": cannot open the level file"));
	}
	std::stringstream Text;
	Text << File.rdbuf();
	// The third argument turns exceptions off: bad text gives a discarded value instead.
	Root = json::parse(Text.str(), nullptr, false);
	if (Root.is_discarded())
	{
		// Parse again with exceptions only to learn where the text goes wrong.
		try
		{
			const json Reparsed = json::parse(Text.str());
			(void)Reparsed;
		}
		catch (const json::parse_error& Error)
		{
			return Fail(OutError, FilePath + TEXT(": not valid JSON: ") + FString(Error.what()));
		}
		return Fail(OutError, FilePath + TEXT(": not valid JSON"));
	}
	if (!Root.is_object())
	{
		return Fail(OutError, FilePath + TEXT(": a level is a JSON object"));
	}
	// Unknown keys are errors here and likewise for settings, script entries, classes, actors and
	// actors' components, so a misspelt key is reported and not silently ignored.
	for (auto It = Root.begin(); It != Root.end(); ++It)
	{
		const std::string& Key = It.key();
		if (Key != "settings" && Key != "classes" && Key != "actors" && Key != "player" && Key != "script" && Key != "description")
		{
			return Fail(OutError, FilePath + TEXT(": unknown top-level key ") + Quote(FString(Key)));
		}
	}
	if (Root.contains("actors") && !Root["actors"].is_array())
	{
		return Fail(OutError, FilePath + TEXT(": 'actors' must be an array"));
	}
	// Both parts are optional: an absent one reads as empty. 'classes' and 'player' are checked
	// only in Populate.
	return ReadSettings(Root.value("settings", json::object()), OutSettings, OutError) && ReadScript(Root.value("script", json::array()), OutError);
}

bool FLevelLoader::ReadSettings(const json& Json, FLevelSettings& OutSettings, FString& OutError)
{
	if (!Json.is_object())
	{
		return Fail(OutError, FilePath + TEXT(": 'settings' must be an object"));
	}
	for (auto It = Json.begin(); It != Json.end(); ++It)
	{
		const FString Key(It.key());
		const json& Value = It.value();
		const FString At = FilePath + TEXT(": setting ") + Quote(Key);
		// Checked once for the four numeric settings, so the branches below can call get without a
		// type error. 'frames' has a stricter check of its own.
		if (Key == TEXT("fps") || Key == TEXT("seconds") || Key == TEXT("gravityZ") || Key == TEXT("timeDilation"))
		{
			if (!Value.is_number())
			{
				return Fail(OutError, At + TEXT(": expected a number"));
			}
		}
		if (Key == TEXT("fps"))
		{
			OutSettings.Fps = Value.get<float>();
			if (!(OutSettings.Fps > 0.0f && OutSettings.Fps <= 10000.0f))
			{
				return Fail(OutError, At + TEXT(": must lie between 0 and 10000"));
			}
		}
		else if (Key == TEXT("frames"))
		{
			// The upper bound keeps the value well inside int32, so the cast below cannot change
			// it.
			if (!Value.is_number_integer() || Value.get<int64>() < 0 || Value.get<int64>() > 100000000)
			{
				return Fail(OutError, At + TEXT(": expected a whole number of frames from 0 to 100000000"));
			}
			OutSettings.Frames = int32(Value.get<int64>());
		}
		else if (Key == TEXT("seconds"))
		{
			// The JSON object hands out its keys in alphabetical order, so 'fps' has been read by
			// now wherever it stands in the file. For the same reason 'seconds' replaces a
			// 'frames' given beside it.
			const double Seconds = Value.get<double>();
			if (!(Seconds >= 0.0 && Seconds * OutSettings.Fps <= 100000000.0))
			{
				return Fail(OutError, At + TEXT(": out of range"));
			}
			// Adding 0.5 rounds to the nearest frame: 0.33 s at 60 fps is 19.8, which gives 20
			// frames and not 19.
			OutSettings.Frames = int32(Seconds * OutSettings.Fps + 0.5);
		}
		else if (Key == TEXT("gravityZ"))
		{
			OutSettings.GravityZ = Value.get<float>();
		}
		else if (Key == TEXT("timeDilation"))
		{
			OutSettings.TimeDilation = Value.get<float>();
		}
		else if (Key == TEXT("paused"))
		{
			if (!Value.is_boolean())
			{
				return Fail(OutError, At + TEXT(": expected true or false"));
			}
			OutSettings.bPaused = Value.get<bool>();
		}
		else if (Key == TEXT("worldType"))
		{
			if (!Value.is_string() || !ReadWorldType(FString(Value.get<std::string>()), OutSettings.WorldType))
			{
				return Fail(OutError, At + TEXT(": expected \"Game\", \"PIE\" or \"Editor\""));
			}
		}
		else
		{
			return Fail(OutError, FilePath + TEXT(": unknown setting ") + Quote(Key));
		}
	}
	return true;
}

bool FLevelLoader::ReadScript(const json& Json, FString& OutError)
{
	if (!Json.is_array())
	{
		return Fail(OutError, FilePath + TEXT(": 'script' must be an array"));
	}
	for (SIZE_T Index = 0; Index < Json.size(); ++Index)
	{
		const json& Entry = Json[Index];
		// Serves the messages here and is kept in Parsed.Where, so that an entry can still be
		// traced to its place in the file after reading.
		const FString At = FilePath + FString::Printf(": script[%d]", int32(Index));
		if (!Entry.is_object())
		{
			return Fail(OutError, At + TEXT(": expected an object"));
		}
		FLevelScriptEntry Parsed;
		Parsed.Where = At;
		for (auto It = Entry.begin(); It != Entry.end(); ++It)
		{
			const std::string& Key = It.key();
			const json& Value = It.value();
			if (Key == "frame" || Key == "every" || Key == "from" || Key == "until")
			{
				if (!Value.is_number_integer() || Value.get<int64>() < 0 || Value.get<int64>() > 100000000)
				{
					return Fail(OutError, At + TEXT(": '") + FString(Key) + TEXT("' expects a whole number of frames"));
				}
				const int32 Number = int32(Value.get<int64>());
				// 'frame' and 'from' fill the same field. If an entry has both, 'from' comes later
				// in key order and wins.
				if (Key == "frame" || Key == "from")
				{
					Parsed.Frame = Number;
				}
				else if (Key == "every")
				{
					Parsed.Every = Number;
				}
				else
				{
					Parsed.Until = Number;
				}
			}
			else if (Key == "call" || Key == "exec")
			{
				if (!Value.is_string())
				{
					return Fail(OutError, At + TEXT(": '") + FString(Key) + TEXT("' expects a string"));
				}
				(Key == "call" ? Parsed.Call : Parsed.Exec) = FString(Value.get<std::string>());
			}
			else if (Key == "args")
			{
				// Taken as it is: which arguments fit depends on the function called, which is not
				// looked up here.
				Parsed.Args = Value;
			}
			else if (Key != "comment")
			{
				return Fail(OutError, At + TEXT(": unknown key ") + Quote(FString(Key)));
			}
		}
		// Equal means both empty or both set. An empty string counts as not given, so {"call": ""}
		// fails as well.
		if (Parsed.Call.IsEmpty() == Parsed.Exec.IsEmpty())
		{
			return Fail(OutError, At + TEXT(": needs exactly one of 'call' and 'exec'"));
		}
		Script.Add(Parsed);
	}
	return true;
}

// The order matters. Classes come first because actors are spawned from them; the components of
// all actors exist before any property is set, so that a property may refer to any actor or
// component in the level, even one further down the file; and construction finishes only after
// that, so it sees the level's values. The player comes last, when the pawn it may possess is
// complete.
bool FLevelLoader::Populate(UWorld* World, FString& OutError)
{
	if (!DefineClasses(OutError) || !SpawnActors(World, OutError))
	{
		return false;
	}
	// SpawnActors adds exactly one actor for each entry or fails, so the same index serves both
	// lists. Read has made sure that 'actors' is an array.
	const json& Actors = Root.value("actors", json::array());
	for (SIZE_T Index = 0; Index < Actors.size(); ++Index)
	{
		if (!AddComponents(Actors[Index], NamedActors[int32(Index)], OutError))
		{
			return false;
		}
		PlaceActor(NamedActors[int32(Index)]);
	}
	for (SIZE_T Index = 0; Index < Actors.size(); ++Index)
	{
		if (!ApplyProperties(Actors[Index], NamedActors[int32(Index)], OutError))
		{
			return false;
		}
	}
	for (AActor* Actor : NamedActors)
	{
		World->FinishSpawningActor(Actor);
	}
	return CreatePlayer(World, OutError);
}

// A level's classes stand in for Blueprint classes: each derives from a class by name and sets
// defaults for its properties and for its default subobjects' properties.
bool FLevelLoader::DefineClasses(FString& OutError)
{
	const json& Classes = Root.value("classes", json::array());
	if (!Classes.is_array())
	{
		return Fail(OutError, FilePath + TEXT(": 'classes' must be an array"));
	}
	UPackage* Package = CreatePackage(nullptr, TEXT("/Game/LevelClasses"));
	// No actor is spawned yet, so references among class defaults can name assets but not actors.
	const FPropertyJson Importer = MakeImporter();
	for (SIZE_T Index = 0; Index < Classes.size(); ++Index)
	{
		const json& Entry = Classes[Index];
		const FString Fallback = FString::Printf("classes[%d]", int32(Index));
		if (!Entry.is_object() || !Entry.contains("name") || !Entry["name"].is_string())
		{
			return Fail(OutError, FilePath + TEXT(": ") + Fallback + TEXT(": a class needs a 'name'"));
		}
		const FString Name(Entry["name"].get<std::string>());
		const FString At = FilePath + TEXT(": class ") + Quote(Name);
		for (auto It = Entry.begin(); It != Entry.end(); ++It)
		{
			if (It.key() != "name" && It.key() != "parent" && It.key() != "properties" && It.key() != "components" && It.key() != "comment")
			{
				return Fail(OutError, At + TEXT(": unknown key ") + Quote(FString(It.key())));
			}
		}
		const FString ParentName = Entry.contains("parent") && Entry["parent"].is_string() ? FString(Entry["parent"].get<std::string>()) : FString();
		// A parent from this same list must stand before its children, as classes are defined one
		// by one.
		UClass* Parent = FindClassByName(ParentName);
		if (!Parent)
		{
			return Fail(OutError, At + TEXT(", property 'parent': unknown class ") + Quote(ParentName));
		}
		// Also catches a name used twice in the list, since the first one is registered by then.
		if (FindReflectedTypeByName(Name))
		{
			return Fail(OutError, At + TEXT(": a class, struct or enumeration of that name exists already"));
		}
		if (!DefineDerivedClass(Parent, Package, FName(*Name)))
		{
			return Fail(OutError, At + TEXT(": cannot derive from ") + Quote(ParentName));
		}
	}
	// Defaults are set once every class exists, so that they may name each other.
	for (const json& Entry : Classes)
	{
		const FString Name(Entry["name"].get<std::string>());
		const FString At = FilePath + TEXT(": class ") + Quote(Name);
		UClass* Class = FindClassByName(Name);
		UObject* Defaults = Class->GetDefaultObject();
		FString Error;
		if (Entry.contains("properties") && !Importer.ImportFields(Class, Defaults, Entry["properties"], FString(), Error))
		{
			return Fail(OutError, At + TEXT(", property ") + Error);
		}
		// Only components the parent class already makes can be given defaults here; a class
		// cannot add new ones.
		for (const json& Component : Entry.value("components", json::array()))
		{
			const FString ComponentName = Component.is_object() && Component.contains("name") && Component["name"].is_string()
				? FString(Component["name"].get<std::string>()) : FString();
			UObject* Subobject = StaticFindObjectFast(nullptr, Defaults, FName(*ComponentName, FNAME_Find), false, false);
			if (!Subobject)
			{
				return Fail(OutError, At + TEXT(": ") + Quote(Class->GetSuperClass()->GetName()) + TEXT(" has no default component named ") + Quote(ComponentName));
			}
			if (Component.contains("properties") && !Importer.ImportFields(Subobject->GetClass(), Subobject, Component["properties"], ComponentName, Error))
			{
				return Fail(OutError, At + TEXT(", property ") + Error);
			}
		}
	}
	return true;
}

bool FLevelLoader::SpawnActors(UWorld* World, FString& OutError)
{
	const json& Actors = Root.value("actors", json::array());
	for (SIZE_T Index = 0; Index < Actors.size(); ++Index)
	{
		const json& Entry = Actors[Index];
		const FString Fallback = FString::Printf("actors[%d]", int32(Index));
		if (!Entry.is_object())
		{
			return Fail(OutError, FilePath + TEXT(": ") + Fallback + TEXT(": expected an object"));
		}
		// An actor without a name goes by its place in the list, such as "actors[3]", in messages
		// and lookups alike.
		const FString Name = Entry.contains("name") && Entry["name"].is_string() ? FString(Entry["name"].get<std::string>()) : Fallback;
		for (auto It = Entry.begin(); It != Entry.end(); ++It)
		{
			const std::string& Key = It.key();
			if (Key != "class" && Key != "name" && Key != "location" && Key != "rotation" && Key != "scale" && Key != "properties" &&
				Key != "components" && Key != "comment")
			{
				return Fail(OutError, Where(Name) + TEXT(": unknown key ") + Quote(FString(Key)));
			}
		}
		if (Entry.contains("name") && !Entry["name"].is_string())
		{
			return Fail(OutError, Where(Fallback) + TEXT(": 'name' must be a string"));
		}
		// Names must be unique because references, script calls and the player's pawn find actors
		// by them.
		if (ActorsByName.count(Name.ToStdString()))
		{
			return Fail(OutError, Where(Name) + TEXT(": another actor has this name"));
		}
		if (!Entry.contains("class") || !Entry["class"].is_string())
		{
			return Fail(OutError, Where(Name) + TEXT(": 'class' (a class name) is required"));
		}
		const FString ClassName(Entry["class"].get<std::string>());
		UClass* Class = FindClassByName(ClassName);
		if (!Class)
		{
			return Fail(OutError, Where(Name) + TEXT(": unknown class ") + Quote(ClassName));
		}
		if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			return Fail(OutError, Where(Name) + TEXT(": class ") + Quote(ClassName) + TEXT(" is not an actor class that can be placed"));
		}
		// What an entry leaves out: the origin, no rotation and a scale of 1.
		float Location[3] = {0, 0, 0};
		float Rotation[3] = {0, 0, 0};
		float Scale[3] = {1, 1, 1};
		if (Entry.contains("location") && !ReadTriple(Entry["location"], "X", "Y", "Z", Location))
		{
			return Fail(OutError, Where(Name, TEXT("location")) + TEXT(": expected [x, y, z]"));
		}
		if (Entry.contains("rotation") && !ReadTriple(Entry["rotation"], "Pitch", "Yaw", "Roll", Rotation))
		{
			return Fail(OutError, Where(Name, TEXT("rotation")) + TEXT(": expected [pitch, yaw, roll]"));
		}
		if (Entry.contains("scale") && !ReadTriple(Entry["scale"], "X", "Y", "Z", Scale))
		{
			return Fail(OutError, Where(Name, TEXT("scale")) + TEXT(": expected [x, y, z]"));
		}
		FActorSpawnParameters Parameters;
		Parameters.Name = FName(*Name);
		// Leaves the actor unfinished until Populate has given it components and properties.
		Parameters.bDeferConstruction = true;
		const FVector SpawnLocation(Location[0], Location[1], Location[2]);
		const FRotator SpawnRotation(Rotation[0], Rotation[1], Rotation[2]);
		AActor* Actor = World->SpawnActor(Class, &SpawnLocation, &SpawnRotation, Parameters);
		if (!Actor)
		{
			return Fail(OutError, Where(Name) + TEXT(": could not be spawned"));
		}
		// Kept for PlaceActor, because the spawn takes no scale and an actor may have no root yet
		// to hold a placement.
		PlacementByActor[Actor] = FTransform(SpawnRotation, SpawnLocation, FVector(Scale[0], Scale[1], Scale[2]));
		ActorsByName[Name.ToStdString()] = Actor;
		NamedActors.Add(Actor);
	}
	return true;
}

// The root a level gives an actor may come only with its components, so the placement is applied
// once they exist.
void FLevelLoader::PlaceActor(AActor* Actor)
{
	const FTransform& Placement = PlacementByActor[Actor];
	// This Root is the component and hides the loader's JSON member of that name. An actor without
	// a root component has no place to set and is left alone.
	if (USceneComponent* Root = Actor->GetRootComponent())
	{
		Root->SetWorldTransform(Placement);
	}
}

// Compares without regard to case, like FName does, so a component is not made twice because of
// its spelling.
UActorComponent* FLevelLoader::FindComponent(AActor* Actor, const FString& Name) const
{
	TArray<UActorComponent*> Components;
	Actor->GetComponents(Components);
	for (UActorComponent* Component : Components)
	{
		if (Component->GetName().Equals(Name, ESearchCase::IgnoreCase))
		{
			return Component;
		}
	}
	return nullptr;
}

bool FLevelLoader::AddComponents(const json& ActorJson, AActor* Actor, FString& OutError)
{
	if (!ActorJson.contains("components"))
	{
		return true;
	}
	const FString ActorName = Actor->GetName();
	const json& Components = ActorJson["components"];
	if (!Components.is_array())
	{
		return Fail(OutError, Where(ActorName, TEXT("components")) + TEXT(": expected an array"));
	}
	for (SIZE_T Index = 0; Index < Components.size(); ++Index)
	{
		const json& Entry = Components[Index];
		const FString At = FString::Printf("components[%d]", int32(Index));
		if (!Entry.is_object() || !Entry.contains("name") || !Entry["name"].is_string())
		{
			return Fail(OutError, Where(ActorName, At) + TEXT(": a component needs a 'name'"));
		}
		const FString Name(Entry["name"].get<std::string>());
		for (auto It = Entry.begin(); It != Entry.end(); ++It)
		{
			const std::string& Key = It.key();
			if (Key != "class" && Key != "name" && Key != "root" && Key != "attachTo" && Key != "properties" && Key != "comment")
			{
				return Fail(OutError, Where(ActorName, Name) + TEXT(": unknown key ") + Quote(FString(Key)));
			}
		}
		// An entry that names an existing component adjusts it and needs no 'class'; any other
		// name makes a new one.
		UActorComponent* Component = FindComponent(Actor, Name);
		if (!Component)
		{
			if (!Entry.contains("class") || !Entry["class"].is_string())
			{
				return Fail(OutError, Where(ActorName, Name) + TEXT(": a new component needs a 'class'"));
			}
			const FString ClassName(Entry["class"].get<std::string>());
			UClass* Class = FindClassByName(ClassName);
			if (!Class || !Class->IsChildOf(UActorComponent::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
			{
				return Fail(OutError, Where(ActorName, Name) + TEXT(": ") + Quote(ClassName) + TEXT(" is not a component class"));
			}
			Component = NewObject<UActorComponent>(Actor, Class, FName(*Name));
		}
		USceneComponent* Scene = Cast<USceneComponent>(Component);
		const bool bRoot = Entry.value("root", false);
		if (bRoot)
		{
			if (!Scene)
			{
				return Fail(OutError, Where(ActorName, Name) + TEXT(": only a scene component can be the root"));
			}
			Actor->SetRootComponent(Scene);
		}
		else if (Scene && Scene != Actor->GetRootComponent())
		{
			// The default parent is the root, so an entry without 'attachTo' hangs directly below
			// it.
			USceneComponent* Parent = Actor->GetRootComponent();
			if (Entry.contains("attachTo"))
			{
				const FString ParentName = Entry["attachTo"].is_string() ? FString(Entry["attachTo"].get<std::string>()) : FString();
				// Only components that exist by now are found, so a parent must be listed before
				// its children.
				Parent = Cast<USceneComponent>(FindComponent(Actor, ParentName));
				if (!Parent)
				{
					return Fail(OutError, Where(ActorName, Name) + TEXT(": attachTo names no scene component ") + Quote(ParentName));
				}
			}
			if (!Parent)
			{
				// An actor without a root gets its first scene component as root, even without
				// "root": true; a later entry marked so takes its place.
				Actor->SetRootComponent(Scene);
			}
			else if (Parent != Scene && Scene->GetAttachParent() != Parent)
			{
				// Reached only when something changes: a component is not attached to itself, nor
				// again to the parent it has.
				Scene->SetupAttachment(Parent);
			}
		}
		Actor->AddInstanceComponent(Component);
	}
	return true;
}

// Relies on AddComponents having run for this actor: it has checked the array and the names and
// made each missing component, so the entries are used here without testing them again. The
// actor's own properties go first and those of its components second, so the latter have the last
// word.
bool FLevelLoader::ApplyProperties(const json& ActorJson, AActor* Actor, FString& OutError)
{
	const FString ActorName = Actor->GetName();
	const FPropertyJson Importer = MakeImporter();
	if (ActorJson.contains("properties"))
	{
		FString Error;
		if (!Importer.ImportFields(Actor->GetClass(), Actor, ActorJson["properties"], FString(), Error))
		{
			return Fail(OutError, Where(ActorName) + TEXT(", property ") + Error);
		}
	}
	if (!ActorJson.contains("components"))
	{
		return true;
	}
	for (const json& Entry : ActorJson["components"])
	{
		if (!Entry.contains("properties"))
		{
			continue;
		}
		const FString Name(Entry["name"].get<std::string>());
		UActorComponent* Component = FindComponent(Actor, Name);
		FString Error;
		if (!Importer.ImportFields(Component->GetClass(), Component, Entry["properties"], Name, Error))
		{
			return Fail(OutError, Where(ActorName) + TEXT(", property ") + Error);
		}
	}
	return true;
}

bool FLevelLoader::CreatePlayer(UWorld* World, FString& OutError)
{
	if (!Root.contains("player"))
	{
		// A level without 'player' is valid; it gets no controller.
		return true;
	}
	const json& Player = Root["player"];
	const FString At = FilePath + TEXT(": player");
	if (!Player.is_object())
	{
		return Fail(OutError, At + TEXT(": expected an object"));
	}
	UClass* ControllerClass = APlayerController::StaticClass();
	if (Player.contains("controller"))
	{
		const FString ClassName = Player["controller"].is_string() ? FString(Player["controller"].get<std::string>()) : FString();
		ControllerClass = FindClassByName(ClassName);
		if (!ControllerClass || !ControllerClass->IsChildOf(APlayerController::StaticClass()))
		{
			return Fail(OutError, At + TEXT(", property 'controller': ") + Quote(ClassName) + TEXT(" is not a player controller class"));
		}
	}
	// A named player controller is reached by the script's calls and by references, like an actor.
	std::string ControllerName;
	if (Player.contains("name"))
	{
		ControllerName = Player["name"].is_string() ? Player["name"].get<std::string>() : std::string();
		if (ControllerName.empty())
		{
			return Fail(OutError, At + TEXT(", property 'name': expected a non-empty string"));
		}
		// The controller goes into the same map as the actors, where a second use of the name
		// would replace the first.
		if (ActorsByName.count(ControllerName))
		{
			return Fail(OutError, At + TEXT(", property 'name': an actor is already named ") + Quote(FString(ControllerName)));
		}
	}
	APlayerController* Controller = World->CreateLocalPlayer(ControllerClass);
	if (!ControllerName.empty())
	{
		// Properties of actors are already applied by now, so this name serves lookups made later.
		ActorsByName[ControllerName] = Controller;
	}
	if (Player.contains("pawn"))
	{
		const FString PawnName = Player["pawn"].is_string() ? FString(Player["pawn"].get<std::string>()) : FString();
		// One test covers a missing actor and an actor that is not a pawn: the cast gives null for
		// both.
		APawn* Pawn = Cast<APawn>(FindActor(PawnName));
		if (!Pawn)
		{
			return Fail(OutError, At + TEXT(", property 'pawn': no pawn named ") + Quote(PawnName));
		}
		Controller->Possess(Pawn);
	}
	if (Player.contains("camera"))
	{
		const json& Camera = Player["camera"];
		float Location[3] = {0, 0, 0};
		float Rotation[3] = {0, 0, 0};
		// Either part may be missing and then stays at zero. An empty object therefore puts the
		// camera at the origin, looking along X.
		if (!Camera.is_object() || (Camera.contains("location") && !ReadTriple(Camera["location"], "X", "Y", "Z", Location)) ||
			(Camera.contains("rotation") && !ReadTriple(Camera["rotation"], "Pitch", "Yaw", "Roll", Rotation)))
		{
			return Fail(OutError, At + TEXT(", property 'camera': expected {\"location\": [x, y, z], \"rotation\": [pitch, yaw, roll]}"));
		}
		Controller->PlayerCameraManager->SetCameraViewPoint(FVector(Location[0], Location[1], Location[2]), FRotator(Rotation[0], Rotation[1], Rotation[2]));
	}
	return true;
}

AActor* FLevelLoader::FindActor(const FString& Name) const
{
	// find is used because the [] operator would insert a null entry for each unknown name, and
	// cannot be used in a const method.
	auto Found = ActorsByName.find(Name.ToStdString());
	return Found == ActorsByName.end() ? nullptr : Found->second;
}

UObject* FLevelLoader::FindCallTarget(const FString& Path, FString& OutError) const
{
	FString ActorName = Path, ComponentName;
	// Without a dot Split leaves both strings alone, so ActorName keeps the whole path and the
	// actor itself is the target. "Crate.DestructibleComponent0" gives the component instead.
	Path.Split(TEXT("."), &ActorName, &ComponentName);
	AActor* Actor = FindActor(ActorName);
	if (!Actor)
	{
		OutError = FString(TEXT("no actor named ")) + Quote(ActorName);
		return nullptr;
	}
	if (ComponentName.IsEmpty())
	{
		return Actor;
	}
	UActorComponent* Component = FindComponent(Actor, ComponentName);
	if (!Component)
	{
		OutError = FString(TEXT("actor ")) + Quote(ActorName) + TEXT(" has no component named ") + Quote(ComponentName);
	}
	return Component;
}

UObject* FLevelLoader::ResolveReference(const FString& Reference, UClass* ExpectedClass, FString& OutError) const
{
	// These two forms mark an asset; everything else is read as an actor or "actor.component".
	if (Reference.StartsWith(TEXT("/")) || Reference.EndsWith(TEXT(".png")))
	{
		// Each asset is resolved once, so two references to the same .png share one texture.
		auto Cached = LoadedAssets.find(Reference.ToStdString());
		if (Cached != LoadedAssets.end())
		{
			return Cached->second;
		}
		UObject* Asset = FAssetResolver::Resolve(Reference, ExpectedClass, OutError);
		// Failures are not kept, so a reference is tried again the next time.
		if (Asset)
		{
			LoadedAssets[Reference.ToStdString()] = Asset;
		}
		return Asset;
	}
	return FindCallTarget(Reference, OutError);
}

// The importer calls back into this loader through the captured pointer, so it must not outlive
// the loader. The callers here keep it in a local variable.
FPropertyJson FLevelLoader::MakeImporter() const
{
	return FPropertyJson([this](const FString& Reference, UClass* ExpectedClass, FString& OutError) {
		return ResolveReference(Reference, ExpectedClass, OutError);
	});
}
