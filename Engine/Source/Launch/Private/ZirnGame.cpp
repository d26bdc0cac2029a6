/*
 * Turns a command line into either a printed answer (usage, type list, type description) or a
 * headless level run. A level run reads the file, lets the options override its settings, builds
 * and starts a world, and then repeats script, tick and trace for a fixed number of frames.
 * RunLevel stores the world and the open trace file in members, which the per-frame helpers then
 * use. Helpers report failure by returning false with an error text, each caller adds its own
 * context in front, and ReportError prints the result and supplies the exit code.
 */
#include "ZirnGame.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "LevelLoader.h"
#include "Modules/ModuleManager.h"
#include "ReflectedCall.h"
#include "TypeDescription.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace
{
constexpr int32 ExitBadInput = 2;

const TCHAR* Usage = TEXT(
	"usage: Zirn LEVEL.json [--frames N] [--seconds S] [--fps F] [--trace FILE] [--exec CMD]...\n"
	"       Zirn --list-classes\n"
	"       Zirn --describe NAME\n");

// Accepts the text only if strtod consumes it to the end, so "10x" fails because End stops at the
// x. The range is inclusive at both ends. Out is written even when the result is false, so callers
// must check the result first.
bool ParseNumber(const FString& Text, double Min, double Max, double& Out)
{
	char* End = nullptr;
	// strtod sets errno on overflow but does not clear it on success, so a stale value would
	// reject a good number.
	errno = 0;
	Out = std::strtod(*Text, &End);
	return !Text.IsEmpty() && End && *End == 0 && errno == 0 && std::isfinite(Out) && Out >= Min && Out <= Max;
}

// Returns the exit code so that a caller can report and leave in one statement.
int32 ReportError(const FString& Message)
{
	std::cerr << "Zirn: " << Message.ToStdString() << std::endl;
	return ExitBadInput;
}
}

FString GetProjectName()
{
	FString Name;
	// Reading stops at the first zero or after 64 characters, whichever comes first. Characters
	// outside ASCII become '?' because the result is narrow text.
	for (int32 Index = 0; Index < 64 && GInternalProjectName[Index]; ++Index)
	{
		Name.AppendChar(TCHAR(GInternalProjectName[Index] < 128 ? GInternalProjectName[Index] : '?'));
	}
	return Name;
}

// Fills OutOptions as it goes, without resetting it, so after a failure it may hold the options
// read so far. A repeated value flag overwrites the earlier value, while each --exec adds another
// command. A value is taken as it stands even if it begins with a dash: "--trace --fps" names a
// trace file "--fps".
bool FZirnGame::ParseOptions(int32 ArgC, char** ArgV, FOptions& OutOptions, FString& OutError)
{
	for (int32 Index = 1; Index < ArgC; ++Index)
	{
		const FString Arg(ArgV[Index]);
		const bool bHasValue = Index + 1 < ArgC;
		auto NeedValue = [&](const TCHAR* Flag) {
			OutError = FString::Printf("%s needs a value", Flag);
			return false;
		};
		double Number = 0;
		if (Arg.Equals(TEXT("--help")) || Arg.Equals(TEXT("-h")))
		{
			OutOptions.bHelp = true;
		}
		else if (Arg.Equals(TEXT("--list-classes")))
		{
			OutOptions.bListClasses = true;
		}
		else if (Arg.Equals(TEXT("--describe")))
		{
			if (!bHasValue)
			{
				return NeedValue(TEXT("--describe"));
			}
			OutOptions.DescribeName = FString(ArgV[++Index]);
		}
		else if (Arg.Equals(TEXT("--frames")))
		{
			// bHasValue is tested first so that ArgV is not read past its end. The floor
			// comparison rejects 2.5 but lets "1e3" through as 1000, and the upper limit fits an
			// int32.
			if (!bHasValue || !ParseNumber(FString(ArgV[Index + 1]), 0, 100000000, Number) || Number != std::floor(Number))
			{
				OutError = TEXT("--frames needs a whole number from 0 to 100000000");
				return false;
			}
			++Index;
			OutOptions.Frames = int32(Number);
		}
		else if (Arg.Equals(TEXT("--seconds")))
		{
			if (!bHasValue || !ParseNumber(FString(ArgV[Index + 1]), 0, 1e6, Number))
			{
				OutError = TEXT("--seconds needs a number of seconds from 0 to 1000000");
				return false;
			}
			++Index;
			OutOptions.Seconds = float(Number);
		}
		else if (Arg.Equals(TEXT("--fps")))
		{
			// The lower limit keeps the rate above zero, since RunLevel divides by it to get the
			// time step.
			if (!bHasValue || !ParseNumber(FString(ArgV[Index + 1]), 1e-3, 10000, Number))
			{
				OutError = TEXT("--fps needs a number of frames per second above 0 and at most 10000");
				return false;
			}
			++Index;
			OutOptions.Fps = float(Number);
		}
		else if (Arg.Equals(TEXT("--trace")))
		{
			if (!bHasValue)
			{
				return NeedValue(TEXT("--trace"));
			}
			OutOptions.TracePath = FString(ArgV[++Index]);
		}
		else if (Arg.Equals(TEXT("--exec")))
		{
			if (!bHasValue)
			{
				return NeedValue(TEXT("--exec"));
			}
			OutOptions.ExecCommands.Add(FString(ArgV[++Index]));
		}
		else if (Arg.StartsWith(TEXT("-")))
		{
			// Known flags were matched above, so what is left with a leading dash is a mistake and
			// not a level path.
			OutError = FString(TEXT("unknown option ")) + Arg;
			return false;
		}
		else if (OutOptions.LevelPath.IsEmpty())
		{
			OutOptions.LevelPath = Arg;
		}
		else
		{
			OutError = FString(TEXT("only one level file can be run, got a second: ")) + Arg;
			return false;
		}
	}
	return true;
}

int32 FZirnGame::Run(int32 ArgC, char** ArgV)
{
	FOptions Options;
	FString Error;
	if (!ParseOptions(ArgC, ArgV, Options, Error))
	{
		std::cerr << Usage;
		return ReportError(Error);
	}
	// Help comes before listing, and listing before describing, when several are given; a level
	// path is then ignored. Parsing must still have succeeded.
	if (Options.bHelp)
	{
		std::cout << Usage;
		return 0;
	}
	if (Options.bListClasses)
	{
		for (const FString& Line : TypeDescription::ListTypes())
		{
			std::cout << Line.ToStdString() << "\n";
		}
		return 0;
	}
	if (!Options.DescribeName.IsEmpty())
	{
		UField* Type = FindReflectedTypeByName(Options.DescribeName);
		if (!Type)
		{
			return ReportError(FString(TEXT("no class, struct or enumeration named ")) + Options.DescribeName);
		}
		std::cout << TypeDescription::Describe(Type).dump(2) << std::endl;
		return 0;
	}
	if (Options.LevelPath.IsEmpty())
	{
		std::cerr << Usage;
		return ReportError(TEXT("no level file given"));
	}
	return RunLevel(Options);
}

int32 FZirnGame::RunLevel(const FOptions& Options)
{
	FLevelLoader Loader(Options.LevelPath);
	FLevelSettings Settings;
	FString Error;
	if (!Loader.Read(Settings, Error))
	{
		return ReportError(Error);
	}
	// The level's own values apply first, then --fps, --seconds and --frames in that order.
	// --seconds is converted with the final frame rate, so it must follow --fps, and --frames wins
	// over both because it comes last.
	if (Options.Fps.IsSet())
	{
		Settings.Fps = Options.Fps.GetValue();
	}
	if (Options.Seconds.IsSet())
	{
		// Adding a half rounds to the nearest frame: 0.5 seconds at 25 fps gives 12.5 + 0.5, so 13
		// frames.
		Settings.Frames = int32(Options.Seconds.GetValue() * Settings.Fps + 0.5f);
	}
	if (Options.Frames.IsSet())
	{
		Settings.Frames = Options.Frames.GetValue();
	}
	// The camera and the console reach the player through the engine.
	UEngine::StartEngine();
	World = UWorld::CreateWorld(Settings.WorldType, FName(*GetProjectName()));
	// Gravity and time dilation are in place before Populate spawns the level's actors.
	World->GetWorldSettings()->WorldGravityZ = Settings.GravityZ;
	World->GetWorldSettings()->TimeDilation = Settings.TimeDilation;
	if (!Loader.Populate(World, Error))
	{
		return ReportError(Error);
	}
	World->InitializeActorsForPlay();
	World->BeginPlay();
	World->SetPaused(Settings.bPaused);
	if (!Options.TracePath.IsEmpty())
	{
		// Opening with "w" empties an existing file, so this waits until the level has loaded; a
		// level that fails to load leaves an older trace intact.
		Trace = std::fopen(*Options.TracePath, "w");
		if (!Trace)
		{
			return ReportError(Options.TracePath + TEXT(": cannot write the trace file"));
		}
		std::fprintf(Trace, "frame,time,actor,x,y,z,pitch,yaw,roll,vx,vy,vz\n");
	}
	// These commands run once, after play has begun and before the first frame, so they precede
	// the script entries of frame 0.
	for (const FString& Command : Options.ExecCommands)
	{
		if (!RunConsoleCommand(World, Command, 0, Error))
		{
			return ReportError(FString(TEXT("--exec ")) + Command + TEXT(": ") + Error);
		}
	}
	// The step is fixed by the frame rate and not by the clock, so a run simulates the same time
	// however long it takes.
	const float DeltaSeconds = 1.0f / Settings.Fps;
	for (int32 Frame = 0; Frame < Settings.Frames; ++Frame)
	{
		// The script runs before the tick: a call at frame N sees the world after N ticks, while
		// the trace row for frame N shows it after N + 1.
		if (!RunScriptEntries(Loader, Frame, Error))
		{
			return ReportError(Error);
		}
		World->Tick(LEVELTICK_All, DeltaSeconds);
		if (Trace)
		{
			WriteTraceRow(Loader, Frame, World->GetTimeSeconds());
		}
	}
	if (Trace)
	{
		std::fclose(Trace);
		Trace = nullptr;
	}
	World->DestroyWorld();
	World = nullptr;
	return 0;
}

bool FZirnGame::RunScriptEntries(FLevelLoader& Loader, int32 Frame, FString& OutError)
{
	for (const FLevelScriptEntry& Entry : Loader.GetScript())
	{
		if (!Entry.RunsAt(Frame))
		{
			continue;
		}
		// An entry with both a command and a call runs only the command.
		const bool bOk = Entry.Exec.IsEmpty() ? RunCall(Loader, Entry, Frame, OutError) : RunConsoleCommand(World, Entry.Exec, Frame, OutError);
		if (!bOk)
		{
			OutError = Entry.Where + TEXT(": ") + OutError;
			return false;
		}
	}
	return true;
}

bool FZirnGame::RunCall(FLevelLoader& Loader, const FLevelScriptEntry& Entry, int32 Frame, FString& OutError)
{
	FString TargetPath, FunctionName;
	// Splitting at the last dot leaves the component in the target: "Ball.Mesh.Stop" becomes
	// "Ball.Mesh" and "Stop".
	if (!Entry.Call.Split(TEXT("."), &TargetPath, &FunctionName, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
	{
		OutError = FString(TEXT("call ")) + Entry.Call + TEXT(": expected \"Actor.Function\" or \"Actor.Component.Function\"");
		return false;
	}
	UObject* Target = Loader.FindCallTarget(TargetPath, OutError);
	if (!Target)
	{
		// OutError already holds the reason from FindCallTarget, so it is read and wrapped here
		// and not replaced.
		OutError = FString(TEXT("call ")) + Entry.Call + TEXT(": ") + OutError;
		return false;
	}
	UFunction* Function = Target->FindFunction(FName(*FunctionName, FNAME_Find));
	if (!Function)
	{
		OutError = FString(TEXT("call ")) + Entry.Call + TEXT(": ") + Target->GetClass()->GetName() + TEXT(" has no function ") + FunctionName;
		return false;
	}
	FReflectedCall Call(Target, Function);
	if (!Call.SetArguments(Entry.Args, Loader.MakeImporter(), OutError))
	{
		OutError = FString(TEXT("call ")) + Entry.Call + TEXT(", ") + OutError;
		return false;
	}
	Call.Invoke();
	// The ordered JSON type keeps insertion order, so these assignments fix the field order of the
	// printed line, which tests compare as text.
	nlohmann::ordered_json Line;
	Line["frame"] = Frame;
	Line["call"] = Entry.Call.ToStdString();
	Line["result"] = Call.GetResult();
	Line["out"] = Call.GetOutParameters();
	std::cout << Line.dump() << "\n";
	return true;
}

bool FZirnGame::RunConsoleCommand(UWorld* InWorld, const FString& Command, int32 Frame, FString& OutError)
{
	APlayerController* Controller = InWorld->GetFirstPlayerController();
	if (!Controller)
	{
		OutError = FString(TEXT("console command ")) + Command + TEXT(": the level has no player to run it");
		return false;
	}
	FString Error;
	if (!Controller->ProcessConsoleExec(*Command, Error))
	{
		OutError = FString(TEXT("console command ")) + Command + TEXT(": ") + Error;
		return false;
	}
	nlohmann::ordered_json Line;
	Line["frame"] = Frame;
	Line["exec"] = Command.ToStdString();
	std::cout << Line.dump() << "\n";
	return true;
}

void FZirnGame::WriteTraceRow(FLevelLoader& Loader, int32 Frame, float Time)
{
	for (AActor* Actor : Loader.GetNamedActors())
	{
		// A named actor may have been destroyed during the run; its rows then simply stop.
		if (!IsValid(Actor))
		{
			continue;
		}
		const FVector Location = Actor->GetActorLocation();
		const FRotator Rotation = Actor->GetActorRotation();
		const FVector Velocity = Actor->GetVelocity();
		std::fprintf(Trace, "%d,%.6g,%s,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g,%.6g\n", Frame, Time, *Actor->GetName(), Location.X,
			Location.Y, Location.Z, Rotation.Pitch, Rotation.Yaw, Rotation.Roll, Velocity.X, Velocity.Y, Velocity.Z);
	}
}
