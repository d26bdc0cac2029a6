/*
 * Tests the level runner from the outside: a test writes JSON to a temporary file, runs the game
 * in-process through RunGame, and checks the exit code and the captured streams. Script calls
 * print one JSON object per line, which lets tests read world state at a chosen frame, and one
 * test reads the trace file instead. Only the option test calls the parser directly.
 */
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "LevelLoader.h"
#include "ZirnGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <sstream>
#include <string>

namespace
{
// Writes a level to a temporary file and removes it afterwards.
struct FTempLevel
{
	// ctest runs the tests of this file in parallel processes: names carry the process and a count.
	explicit FTempLevel(const std::string& Text, const char* Name = "level.json")
	{
		static int32 Count = 0;
		Path = testing::TempDir() + "zirn-" + std::to_string(getpid()) + "-" + std::to_string(++Count) + "-" + Name;
		// The stream is a temporary that closes at the end of the statement, so the text is on
		// disk before the game opens the file.
		std::ofstream(Path) << Text;
	}
	~FTempLevel() { std::remove(Path.c_str()); }
	std::string Path;
};

// Runs the game in-process on a level and returns its exit code; stderr is captured.
int32 RunGame(std::vector<std::string> Args, std::string* OutStderr = nullptr, std::string* OutStdout = nullptr)
{
	// Option parsing starts at index 1, so a program name must fill index 0. It is inserted before
	// any pointers are taken, because inserting can move the strings.
	Args.insert(Args.begin(), "Zirn");
	std::vector<char*> ArgV;
	for (std::string& Arg : Args)
	{
		// The pointers borrow the buffers of Args, which must stay unchanged until Run returns.
		ArgV.push_back(Arg.data());
	}
	// Both streams are captured even when the caller wants neither, which keeps the game's output
	// out of the test log. Each capture has to be ended before the next run can start one.
	testing::internal::CaptureStderr();
	testing::internal::CaptureStdout();
	// Each run uses a new game object, so no world or trace handle carries over from the previous
	// one.
	const int32 Code = FZirnGame().Run(int32(ArgV.size()), ArgV.data());
	const std::string Err = testing::internal::GetCapturedStderr();
	const std::string Out = testing::internal::GetCapturedStdout();
	if (OutStderr)
	{
		*OutStderr = Err;
	}
	if (OutStdout)
	{
		*OutStdout = Out;
	}
	return Code;
}
}

// Each case breaks a level at one point, from the JSON syntax to a call made while the level runs.
// The script cases need no settings, since a level runs one frame by default and that is frame 0.
TEST(LevelLoaderTest, BadLevelsAreReportedWithFileObjectAndProperty)
{
	struct FCase
	{
		const char* Level;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"{ not json", "not valid JSON"},
		{"[]", "a level is a JSON object"},
		{R"({"actors": [{"class": "NoSuchClass", "name": "A"}]})", "actor 'A': unknown class 'NoSuchClass'"},
		{R"({"actors": [{"class": "Actor", "name": "A", "properties": {"NoSuchProperty": 1}}]})", "actor 'A', property 'NoSuchProperty'"},
		{R"({"actors": [{"class": "Actor", "name": "A", "location": "here"}]})", "actor 'A', property 'location'"},
		{R"({"actors": [{"class": "Actor", "name": "A"}, {"class": "Actor", "name": "A"}]})", "another actor has this name"},
		{R"({"settings": {"fps": "fast"}})", "setting 'fps': expected a number"},
		{R"({"settings": {"frames": -1}})", "setting 'frames'"},
		{R"({"script": [{"frame": 0, "call": "Nobody.Function"}]})", "no actor named 'Nobody'"},
		{R"({"actors": [{"class": "Actor", "name": "A"}], "script": [{"frame": 0, "call": "A.NoSuchFunction"}]})", "has no function NoSuchFunction"},
		{R"({"player": {"pawn": "Ghost"}})", "no pawn named 'Ghost'"},
		{R"({"player": {"name": 3}})", "player, property 'name': expected a non-empty string"},
		{R"({"actors": [{"class": "Actor", "name": "A"}], "player": {"name": "A"}})", "player, property 'name': an actor is already named 'A'"},
		{R"({"unknown": 1})", "unknown top-level key 'unknown'"},
	};
	for (const FCase& Case : Cases)
	{
		FTempLevel Level(Case.Level);
		std::string Err;
		EXPECT_EQ(RunGame({Level.Path}, &Err), 2) << Case.Level;
		// Looking for the path as well as the fragment checks that the message names the file,
		// whichever stage found the mistake.
		EXPECT_NE(Err.find(Level.Path), std::string::npos) << Err;
		EXPECT_NE(Err.find(Case.Expected), std::string::npos) << "expected '" << Case.Expected << "' in: " << Err;
	}
}

// Covers failures that do not depend on a level's content. The flag cases give no level, yet they
// fail on the flag, because parsing ends before the missing level is noticed.
TEST(LevelLoaderTest, MissingFileAndBadFlagsExitWithTwo)
{
	std::string Err;
	EXPECT_EQ(RunGame({"/nonexistent/level.json"}, &Err), 2);
	EXPECT_NE(Err.find("cannot open"), std::string::npos);
	EXPECT_EQ(RunGame({"--frames", "lots"}, &Err), 2);
	EXPECT_NE(Err.find("--frames"), std::string::npos);
	// Zero is below the smallest accepted rate of 0.001.
	EXPECT_EQ(RunGame({"--fps", "0"}, &Err), 2);
	EXPECT_EQ(RunGame({"--bogus"}, &Err), 2);
	// The option itself is well formed, so this one fails later, at the type lookup.
	EXPECT_EQ(RunGame({"--describe", "NoSuchThing"}, &Err), 2);
}

// The actor is given a root component to carry its location. Three frames are numbered 0 to 2, so
// the entry at frame 1 runs once, and nothing moves the marker before then.
TEST(LevelLoaderTest, ActorsArePlacedAndCallsPrintTheirResults)
{
	FTempLevel Level(R"({
		"settings": {"frames": 3},
		"actors": [{"class": "Actor", "name": "Marker",
		            "components": [{"class": "SceneComponent", "name": "Root", "root": true}],
		            "location": [10, 20, 30]}],
		"script": [{"frame": 1, "call": "Marker.K2_GetActorLocation"}]
	})");
	std::string Out;
	std::string Err;
	ASSERT_EQ(RunGame({Level.Path}, &Err, &Out), 0) << Err;
	// The whole line is compared, so this also fixes the field order, the compact spacing, the
	// printing of floats as 10.0 and the empty object for a call without out parameters.
	EXPECT_NE(Out.find(R"({"frame":1,"call":"Marker.K2_GetActorLocation","result":[10.0,20.0,30.0],"out":{}})"), std::string::npos) << Out;
}

TEST(DescribeTest, EngineClassIsDescribedWithFlagsPropertiesAndDefaults)
{
	std::string Out;
	ASSERT_EQ(RunGame({"--describe", "Actor"}, nullptr, &Out), 0);
	// Parsing all of stdout also proves that nothing but the description was printed there.
	const nlohmann::json Description = nlohmann::json::parse(Out);
	EXPECT_EQ(Description["name"], "Actor");
	EXPECT_EQ(Description["path"], "/Script/Engine.Actor");
	EXPECT_EQ(Description["kind"], "class");
	EXPECT_EQ(Description["super"], "Object");
	// The flag is listed as "Native", without the engine's CLASS_ prefix.
	EXPECT_NE(std::find(Description["classFlags"].begin(), Description["classFlags"].end(), "Native"), Description["classFlags"].end());
	EXPECT_TRUE(Description["properties"].is_array());
	EXPECT_TRUE(Description["functions"].is_array());

	// RunGame assigns its outputs, so the list replaces the description in Out.
	ASSERT_EQ(RunGame({"--list-classes"}, nullptr, &Out), 0);
	EXPECT_NE(Out.find("class /Script/Engine.Actor"), std::string::npos);
	EXPECT_NE(Out.find("struct /Script/CoreUObject.Vector"), std::string::npos);
}

TEST(OptionsTest, CommandLineOverridesAndRejects)
{
	FZirnGame::FOptions Options;
	FString Error;
	const char* Args[] = {"Zirn", "level.json", "--frames", "10", "--fps", "30", "--trace", "out.csv", "--exec", "EnableBuoyancy"};
	// The count must match the entries of Args. The cast only fits the signature: the parser
	// copies the strings and does not write to them.
	ASSERT_TRUE(FZirnGame::ParseOptions(10, const_cast<char**>(Args), Options, Error));
	EXPECT_EQ(Options.LevelPath, FString(TEXT("level.json")));
	EXPECT_EQ(Options.Frames.GetValue(), 10);
	EXPECT_EQ(Options.Fps.GetValue(), 30.0f);
	EXPECT_EQ(Options.TracePath, FString(TEXT("out.csv")));
	// An assertion, so the test stops here if the command was not collected.
	ASSERT_EQ(Options.ExecCommands.Num(), 1);
	const char* Twice[] = {"Zirn", "a.json", "b.json"};
	EXPECT_FALSE(FZirnGame::ParseOptions(3, const_cast<char**>(Twice), Options, Error));
}

// Thirty frames at 30 fps simulate one second, which makes the expected fall easy to work out by
// hand.
TEST(LevelLoaderTest, TraceRecordsNamedActorsEveryFrame)
{
	FTempLevel Level(R"({
		"settings": {"frames": 30, "fps": 30},
		"actors": [{"class": "Actor", "name": "Ball", "location": [0, 0, 1000],
		            "components": [{"class": "StaticMeshComponent", "name": "Mesh", "root": true,
		                            "properties": {"StaticMesh": "/Engine/BasicShapes/Sphere",
		                                           "BodyInstance": {"bSimulatePhysics": true}}}]}]
	})");
	const std::string TracePath = testing::TempDir() + "zirn-" + std::to_string(getpid()) + "-trace.csv";
	std::string Err;
	ASSERT_EQ(RunGame({Level.Path, "--trace", TracePath}, &Err), 0) << Err;
	std::ifstream Trace(TracePath);
	std::string Header, Line, Last;
	// The header is taken off first, so the loop below counts data rows only: one actor times 30
	// frames.
	std::getline(Trace, Header);
	EXPECT_EQ(Header, "frame,time,actor,x,y,z,pitch,yaw,roll,vx,vy,vz");
	int32 Rows = 0;
	while (std::getline(Trace, Line))
	{
		++Rows;
		Last = Line;
	}
	EXPECT_EQ(Rows, 30);
	// After one second of free fall the ball is about 490 cm lower and falls at about 980 cm/s.
	float Z = 0, Vz = 0;
	// Starred fields are skipped and not counted, so two conversions remain: z, the third value
	// after the name, and vz, the last. The literal "Ball" also checks that the row belongs to
	// this actor.
	ASSERT_EQ(std::sscanf(Last.c_str(), "%*d,%*f,Ball,%*f,%*f,%f,%*f,%*f,%*f,%*f,%*f,%f", &Z, &Vz), 2) << Last;
	// The tolerance leaves room for stepwise integration: updating velocity before position drops
	// the ball 980 × 465 / 900, about 506 cm, in 30 steps, where the exact formula gives 490.
	EXPECT_NEAR(Z, 1000.0f - 490.0f, 20.0f);
	EXPECT_NEAR(Vz, -980.0f, 10.0f);
	std::remove(TracePath.c_str());
}

// The controller is not in the actor list; its name under "player" is what makes it a call target.
TEST(LevelLoaderTest, ANamedPlayerControllerIsReachedByCalls)
{
	FTempLevel Level(R"({"settings": {"frames": 1}, "player": {"name": "Me"},
		"script": [{"frame": 0, "call": "Me.IsLocalPlayerController"}]})", "named-player.json");
	std::string Out;
	std::string Err;
	ASSERT_EQ(RunGame({Level.Path}, &Err, &Out), 0) << Err;
	EXPECT_NE(Out.find(R"({"frame":0,"call":"Me.IsLocalPlayerController","result":true,"out":{}})"), std::string::npos) << Out;
}

// The first level fails before its command is looked at, because there is no controller to run it.
// In the second an empty "player" object is enough to create one, so the command name itself is
// rejected.
TEST(LevelLoaderTest, ConsoleCommandsNeedAPlayerAndAKnownCommand)
{
	FTempLevel NoPlayer(R"({"settings": {"frames": 1}})");
	std::string Err;
	EXPECT_EQ(RunGame({NoPlayer.Path, "--exec", "EnableBuoyancy"}, &Err), 2);
	EXPECT_NE(Err.find("no player"), std::string::npos) << Err;
	FTempLevel WithPlayer(R"({"settings": {"frames": 1}, "player": {}})", "player.json");
	EXPECT_EQ(RunGame({WithPlayer.Path, "--exec", "NoSuchCommand"}, &Err), 2);
	EXPECT_NE(Err.find("unknown command"), std::string::npos) << Err;
}

// A takes its latitude from the level class, B sets the same value itself, and C keeps the
// parent's default. All three get the same date and time, so only the latitude and longitude can
// make their sun angles differ.
TEST(LevelLoaderTest, LevelClassesGiveTheirInstancesTheirDefaults)
{
	// An instance of a level class behaves as an instance of its parent with the same values set.
	FTempLevel Level(R"({
		"classes": [{"name": "GreenwichSky", "parent": "TimeManager", "properties": {"Latitude": 51.48, "Longitude": 0.0}}],
		"actors": [{"class": "GreenwichSky", "name": "A"},
		           {"class": "TimeManager", "name": "B", "properties": {"Latitude": 51.48, "Longitude": 0.0}},
		           {"class": "TimeManager", "name": "C"}],
		"script": [{"frame": 0, "call": "A.InitializeCalendar", "args": {"time": {"Year": 2017, "Month": 6, "Day": 21, "Hour": 12, "Minute": 0, "Second": 0, "Millisecond": 0}}},
		           {"frame": 0, "call": "B.InitializeCalendar", "args": {"time": {"Year": 2017, "Month": 6, "Day": 21, "Hour": 12, "Minute": 0, "Second": 0, "Millisecond": 0}}},
		           {"frame": 0, "call": "C.InitializeCalendar", "args": {"time": {"Year": 2017, "Month": 6, "Day": 21, "Hour": 12, "Minute": 0, "Second": 0, "Millisecond": 0}}},
		           {"frame": 0, "call": "A.CalculateSunAngle"}, {"frame": 0, "call": "B.CalculateSunAngle"}, {"frame": 0, "call": "C.CalculateSunAngle"}]
	})");
	std::string Out, Err;
	ASSERT_EQ(RunGame({Level.Path}, &Err, &Out), 0) << Err;
	std::vector<nlohmann::json> Results;
	std::istringstream Lines(Out);
	for (std::string Line; std::getline(Lines, Line);)
	{
		const nlohmann::json Parsed = nlohmann::json::parse(Line);
		// The InitializeCalendar calls print lines too, so they are filtered out. The remaining
		// results keep script order: A, B, C.
		if (Parsed["call"].get<std::string>().find("CalculateSunAngle") != std::string::npos)
		{
			Results.push_back(Parsed["result"]);
		}
	}
	// The size is asserted because the lines below index the vector.
	ASSERT_EQ(Results.size(), 3u);
	EXPECT_EQ(Results[0], Results[1]);
	// Without this check the test would also pass if the latitude had no effect on the angle.
	EXPECT_NE(Results[0], Results[2]);

	struct FCase
	{
		const char* Level;
		const char* Expected;
	};
	const FCase Errors[] = {
		{R"({"classes": [{"name": "X", "parent": "NoSuchClass"}]})", "class 'X', property 'parent': unknown class 'NoSuchClass'"},
		{R"({"classes": [{"name": "Actor", "parent": "Actor"}]})", "exists already"},
		{R"({"classes": [{"name": "Y", "parent": "Actor", "properties": {"Nope": 1}}]})", "class 'Y', property 'Nope'"},
		{R"({"classes": [{"name": "Z", "parent": "Actor", "components": [{"name": "Ghost"}]}]})", "no default component named 'Ghost'"},
	};
	// These levels hold no actors, so the errors must come from defining the classes and not from
	// using them.
	for (const FCase& Case : Errors)
	{
		FTempLevel Bad(Case.Level, "bad-class.json");
		EXPECT_EQ(RunGame({Bad.Path}, &Err), 2) << Case.Level;
		EXPECT_NE(Err.find(Case.Expected), std::string::npos) << Err;
	}
}

// Held and Free differ in place and in the joint, and stand 500 cm apart so that they do not
// touch. Frame 59 runs before its own tick, so both heights are read after 59 of the 60 steps.
TEST(LevelLoaderTest, ConstraintsPlacedInALevelHoldTheirBodies)
{
	// Two boxes fall for a second; the one a level binds to the world on locked linear axes stays put.
	FTempLevel Level(R"({
		"settings": {"frames": 60, "fps": 60},
		"actors": [
			{"class": "Actor", "name": "Held", "location": [0, 0, 1000],
			 "components": [{"class": "StaticMeshComponent", "name": "Mesh", "root": true,
			                 "properties": {"StaticMesh": "/Engine/BasicShapes/Cube", "BodyInstance": {"bSimulatePhysics": true}}}]},
			{"class": "Actor", "name": "Free", "location": [500, 0, 1000],
			 "components": [{"class": "StaticMeshComponent", "name": "Mesh", "root": true,
			                 "properties": {"StaticMesh": "/Engine/BasicShapes/Cube", "BodyInstance": {"bSimulatePhysics": true}}}]},
			{"class": "Actor", "name": "Joint", "location": [0, 0, 1000],
			 "components": [{"class": "PhysicsConstraintComponent", "name": "Constraint", "root": true,
			                 "properties": {"ConstraintActor1": "Held",
			                                "ConstraintInstance": {"XMotion": "LCM_Locked", "YMotion": "LCM_Locked", "ZMotion": "LCM_Locked"}}}]}
		],
		"script": [{"frame": 59, "call": "Held.K2_GetActorLocation"}, {"frame": 59, "call": "Free.K2_GetActorLocation"}]
	})");
	std::string Out, Err;
	ASSERT_EQ(RunGame({Level.Path}, &Err, &Out), 0) << Err;
	std::istringstream Lines(Out);
	std::vector<float> Heights;
	for (std::string Line; std::getline(Lines, Line);)
	{
		// Index 2 of the printed location is z.
		Heights.push_back(nlohmann::json::parse(Line)["result"][2].get<float>());
	}
	ASSERT_EQ(Heights.size(), 2u);
	EXPECT_NEAR(Heights[0], 1000.0f, 5.0f);
	// Falling for 59/60 of a second covers about 474 cm, which puts the free box near 526, well
	// below this limit.
	EXPECT_LT(Heights[1], 600.0f);
}
