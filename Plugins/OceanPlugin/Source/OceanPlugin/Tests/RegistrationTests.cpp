/*
 * Checks what the plug-in and its neighbours have registered with the engine's module and
 * reflection systems by the time the tests run. The first tests read two ordered records, the
 * module name list and the static registration log, and compare positions in them. The later ones
 * reach types through their static accessors, or by object path for the classes, and compare
 * names, packages, flags and property counts with tables of expected values. Two of them also run
 * the structs' default construction and array copy through the reflected struct operations instead
 * of plain C++.
 */
#include "BuoyancyVertex.h"
#include "CoreUObject.h"
#include "FollowMethod.h"
#include "ForceTriangle.h"
#include "Modules/ModuleManager.h"
#include "StructBoneOverride.h"
#include "TimeDate.h"
#include "WaveParameter.h"
#include "WaveSetParameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Scans from the front and returns the first entry whose kind and name both match, so one type
// logged as StructOps and again as Struct has two separate positions. The package is not compared.
// A missing name gives INDEX_NONE, which is -1 and so sorts before any real position.
int32 IndexOfRegistration(FStaticRegistration::EKind Kind, const TCHAR* Name)
{
	const TArray<FStaticRegistration>& Log = GetStaticRegistrations();
	for (int32 Index = 0; Index < Log.Num(); ++Index)
	{
		if (Log[Index].Kind == Kind && Log[Index].Name.Equals(FString(Name)))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

TArray<FString> PluginRegistrationsOfKind(FStaticRegistration::EKind Kind)
{
	TArray<FString> Names;
	for (const FStaticRegistration& Entry : GetStaticRegistrations())
	{
		// Entries logged without a package count as well as the plug-in's own, so a caller that
		// needs an exact list has to filter the result by name. Log order is kept.
		const bool bPlugin = Entry.Package.Equals(FString(TEXT("/Script/OceanPlugin"))) || Entry.Package.IsEmpty();
		if (Entry.Kind == Kind && bPlugin)
		{
			Names.Add(Entry.Name);
		}
	}
	return Names;
}
}

TEST(ModuleTest, ModulesRegisterInLinkOrderWithTheirGameModuleAnswers)
{
	const TArray<FName>& Modules = FModuleManager::Get().GetRegisteredModuleNames();
	// The engine's destruction plug-in, which the plug-in builds on, registers just before it.
	ASSERT_EQ(Modules.Num(), 4);
	// The positions are part of the expectation: a change in link order fails here even when the
	// same four modules are present.
	EXPECT_EQ(Modules[0], FName(TEXT("Quorvane")));
	EXPECT_EQ(Modules[1], FName(TEXT("ApexDestruction")));
	EXPECT_EQ(Modules[2], FName(TEXT("OceanPlugin")));
	EXPECT_EQ(Modules[3], FName(TEXT("CharacterAI")));
	EXPECT_FALSE(FModuleManager::Get().LoadModule(FName(TEXT("ApexDestruction")))->IsGameModule());
	EXPECT_TRUE(FModuleManager::Get().LoadModule(FName(TEXT("Quorvane")))->IsGameModule());
	EXPECT_TRUE(FModuleManager::Get().LoadModule(FName(TEXT("OceanPlugin")))->IsGameModule());
	EXPECT_FALSE(FModuleManager::Get().LoadModule(FName(TEXT("CharacterAI")))->IsGameModule());

	const std::u16string ProjectName(GInternalProjectName);
	EXPECT_EQ(ProjectName, u"Zirn");
	// The string built above stops at the first zero, after the four letters of the name. This
	// loop covers the rest of the buffer, indices 4 to 63, so leftover characters behind the
	// terminator are caught too.
	for (int32 Index = 4; Index < 64; ++Index)
	{
		EXPECT_EQ(GInternalProjectName[Index], 0);
	}
}

TEST(ModuleTest, PluginRegistersBetweenTheGameModuleAndItsOwnModule)
{
	const int32 Game = IndexOfRegistration(FStaticRegistration::Module, TEXT("Quorvane"));
	const int32 FirstStructOps = IndexOfRegistration(FStaticRegistration::StructOps, TEXT("BuoyancyVertex"));
	const int32 Enum = IndexOfRegistration(FStaticRegistration::Enum, TEXT("EFollowMethod"));
	const int32 FirstStruct = IndexOfRegistration(FStaticRegistration::Struct, TEXT("BuoyancyVertex"));
	const int32 Plugin = IndexOfRegistration(FStaticRegistration::Module, TEXT("OceanPlugin"));
	const int32 CharacterAI = IndexOfRegistration(FStaticRegistration::Module, TEXT("CharacterAI"));
	// Once this entry is known to exist, the chain of less-than checks also proves that the
	// entries after it exist, since a missing one would be -1 and could not be greater than its
	// predecessor.
	ASSERT_NE(FirstStructOps, INDEX_NONE);
	EXPECT_LT(Game, FirstStructOps);
	EXPECT_LT(FirstStructOps, Enum);
	EXPECT_LT(Enum, FirstStruct);
	EXPECT_LT(FirstStruct, Plugin);
	EXPECT_LT(Plugin, CharacterAI);

	const TArray<FString> Expected = {TEXT("BuoyancyVertex"), TEXT("ForceTriangle"), TEXT("StructBoneOverride"), TEXT("TimeDate"),
		TEXT("WaveParameter"), TEXT("WaveSetParameters")};
	TArray<FString> StructOps;
	// Dropping unexpected names while keeping log order means the final comparison checks the
	// order of the six structs, and fails if one is missing or was logged twice.
	for (const FString& Name : PluginRegistrationsOfKind(FStaticRegistration::StructOps))
	{
		if (Expected.Contains(Name))
		{
			StructOps.Add(Name);
		}
	}
	EXPECT_EQ(StructOps, Expected);
}

TEST(PluginTypesTest, StructsRegisterUnderThePluginPackageWithTheirFlags)
{
	// One row per struct. bExported stands for STRUCT_RequiredAPI, and NumFields counts the
	// struct's own reflected properties, which is 0 for the two structs that expose none.
	struct FCase
	{
		UScriptStruct* Struct;
		const TCHAR* Name;
		bool bExported;
		int32 NumFields;
	};
	const FCase Cases[] = {
		{FWaveParameter::StaticStruct(), TEXT("WaveParameter"), true, 5},
		{FWaveSetParameters::StaticStruct(), TEXT("WaveSetParameters"), true, 8},
		{FStructBoneOverride::StaticStruct(), TEXT("StructBoneOverride"), true, 3},
		{FTimeDate::StaticStruct(), TEXT("TimeDate"), false, 7},
		{FBuoyancyVertex::StaticStruct(), TEXT("BuoyancyVertex"), false, 0},
		{FForceTriangle::StaticStruct(), TEXT("ForceTriangle"), false, 0},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Struct->GetName(), FString(Case.Name));
		EXPECT_EQ(Case.Struct->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
		EXPECT_TRUE(Case.Struct->StructFlags & STRUCT_Native);
		// The masked flag is turned into a bool first, so the row is checked both ways: a flag
		// that is missing and a flag that should not be there both fail.
		EXPECT_EQ((Case.Struct->StructFlags & STRUCT_RequiredAPI) != 0, Case.bExported) << Case.Name;
		EXPECT_EQ(Case.Struct->NumOwnProperties(), Case.NumFields) << Case.Name;
		UScriptStruct::ICppStructOps* Ops = Case.Struct->GetCppStructOps();
		// Fatal because the pointer is dereferenced from the next line on.
		ASSERT_TRUE(Ops);
		// With neither a zero nor a no-op constructor reported, initialisation has to run the real
		// constructor. StructOperationsBuildTheDefaults depends on that for its non-zero defaults,
		// and the array copy test depends on HasCopy.
		EXPECT_FALSE(Ops->HasZeroConstructor());
		EXPECT_FALSE(Ops->HasNoopConstructor());
		EXPECT_FALSE(Ops->HasDestructor());
		EXPECT_FALSE(Ops->IsPlainOldData());
		EXPECT_TRUE(Ops->HasCopy());
		EXPECT_FALSE(Ops->HasSerializer() || Ops->HasNetSerializer() || Ops->HasIdentical() || Ops->HasExportTextItem() ||
			Ops->HasImportTextItem() || Ops->HasGetTypeHash());
		// Walks the linked list of the struct's own properties. For the two structs with no fields
		// the list is empty and the body does not run.
		for (FProperty* Field = Case.Struct->ChildProperties; Field; Field = Field->Next)
		{
			EXPECT_TRUE(Field->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << *Field->GetName();
		}
	}
}

TEST(PluginTypesTest, StructOperationsBuildTheDefaults)
{
	// One buffer, sized for the wave set, is reused for each struct in turn. Nothing is destroyed
	// between uses, which fits the HasDestructor result of false checked in the previous test.
	alignas(16) uint8 Storage[sizeof(FWaveSetParameters)];
	FWaveParameter::StaticStruct()->InitializeStruct(Storage);
	const FWaveParameter& Wave = *reinterpret_cast<FWaveParameter*>(Storage);
	EXPECT_EQ(Wave.Rotation, 0.45f);
	EXPECT_EQ(Wave.Length, 1200.0f);
	EXPECT_EQ(Wave.Amplitude, 100.0f);
	EXPECT_EQ(Wave.Steepness, 0.8f);
	EXPECT_EQ(Wave.TimeScale, 1.0f);

	FStructBoneOverride::StaticStruct()->InitializeStruct(Storage);
	const FStructBoneOverride& Bone = *reinterpret_cast<FStructBoneOverride*>(Storage);
	EXPECT_TRUE(Bone.BoneName.IsNone());
	EXPECT_EQ(Bone.Density, 600.0f);
	EXPECT_EQ(Bone.TestRadius, 10.0f);

	// A time-date is built without writing its fields.
	std::memset(Storage, 0x5A, sizeof(Storage));
	FTimeDate::StaticStruct()->InitializeStruct(Storage);
	const FTimeDate& Time = *reinterpret_cast<FTimeDate*>(Storage);
	// Four fill bytes of 0x5A read as one int32 give this value, so it shows that the constructor
	// left the field as it found it.
	EXPECT_EQ(Time.Year, 0x5A5A5A5A);

	FWaveSetParameters::StaticStruct()->InitializeStruct(Storage);
	const FWaveSetParameters& Set = *reinterpret_cast<FWaveSetParameters*>(Storage);
	EXPECT_EQ(Set.Wave03.Rotation, 0.045f);
	EXPECT_EQ(Set.Wave05.Amplitude, 1.854f);
	EXPECT_EQ(Set.Wave08.Steepness, 0.45f);
}

TEST(PluginTypesTest, CopyingAnArrayOfWaveSetsCopiesEveryWave)
{
	FWaveSetParameters Source[3];
	for (int32 Element = 0; Element < 3; ++Element)
	{
		for (int32 Row = 0; Row < 8; ++Row)
		{
			// GetWave hands out read-only access. Casting the const away is well defined because
			// Source itself is not const.
			FWaveParameter& Wave = const_cast<FWaveParameter&>(Source[Element].GetWave(Row));
			// Element * 10 + Row gives each of the 24 waves its own amplitude, for instance 27 for
			// row 7 of element 2, so a wave copied to the wrong place shows up.
			Wave = FWaveParameter(float(Element), float(Row), float(Element * 10 + Row), 0.5f, 2.0f);
		}
	}
	std::vector<FWaveSetParameters> Dest(3);
	// The last argument counts structs, not bytes. With a count of 1 the second and third elements
	// of Dest would keep their defaults and fail below.
	FWaveSetParameters::StaticStruct()->CopyScriptStruct(Dest.data(), Source, 3);
	for (int32 Element = 0; Element < 3; ++Element)
	{
		for (int32 Row = 0; Row < 8; ++Row)
		{
			EXPECT_EQ(Dest[Element].GetWave(Row).Amplitude, float(Element * 10 + Row));
			EXPECT_EQ(Dest[Element].GetWave(Row).Length, float(Row));
		}
	}
}

TEST(PluginTypesTest, FollowMethodEnumeratorsHaveTheirNamesAndValues)
{
	UEnum* Enum = StaticEnum<EFollowMethod>();
	EXPECT_EQ(Enum->GetName(), FString(TEXT("EFollowMethod")));
	EXPECT_EQ(Enum->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::Regular);
	const TCHAR* Names[] = {TEXT("LookAtLocation"), TEXT("FollowCamera"), TEXT("FollowPawn"), TEXT("Stationary")};
	// Exactly four entries, so no extra one such as a generated maximum is registered. It is fatal
	// because the loop indexes up to 3.
	ASSERT_EQ(Enum->NumEnums(), 4);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Enum->GetNameStringByIndex(Index), FString(Names[Index]));
		EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
	}
}

TEST(PluginTypesTest, ClassesRegisterWithTheirNamesBasesFlagsAndConfig)
{
	// Flags lists the full expected set within the Checked mask below, not a minimum. Bools counts
	// properties declared as plain bool.
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Super;
		EClassFlags Flags;
		const TCHAR* Config;
		int32 NativeFunctions;
		int32 Bools;
	};
	const EClassFlags Component = CLASS_Native | CLASS_DefaultToInstanced | CLASS_HasInstancedReference;
	const EClassFlags Actor = CLASS_Native | CLASS_HasInstancedReference;
	const FCase Cases[] = {
		{TEXT("AdvancedBuoyancyComponent"), TEXT("SceneComponent"), Component | CLASS_RequiredAPI, TEXT("Engine"), 8, 2},
		{TEXT("BuoyantDestructible"), TEXT("Actor"), Actor | CLASS_RequiredAPI, TEXT("Engine"), 0, 0},
		{TEXT("CustomVehicleController"), TEXT("PlayerController"), Actor | CLASS_Config | CLASS_NotPlaceable | CLASS_RequiredAPI, TEXT("Game"), 5, 0},
		{TEXT("FishManager"), TEXT("Actor"), Actor, TEXT("Engine"), 0, 2},
		{TEXT("FlockFish"), TEXT("Pawn"), Actor, TEXT("Game"), 2, 2},
		{TEXT("OceanManager"), TEXT("Actor"), Actor | CLASS_RequiredAPI, TEXT("Engine"), 3, 2},
		{TEXT("TimeManager"), TEXT("Actor"), Actor, TEXT("Engine"), 13, 2},
		{TEXT("BuoyancyComponent"), TEXT("MovementComponent"), Component | CLASS_RequiredAPI, TEXT("Engine"), 0, 4},
		{TEXT("BuoyancyForceComponent"), TEXT("SceneComponent"), Component | CLASS_MinimalAPI, TEXT("Engine"), 0, 7},
		{TEXT("BuoyantDestructibleComponent"), TEXT("DestructibleComponent"), Component | CLASS_EditInlineNew | CLASS_RequiredAPI, TEXT("Engine"), 0, 3},
		{TEXT("BuoyantMeshComponent"), TEXT("StaticMeshComponent"), Component | CLASS_EditInlineNew | CLASS_RequiredAPI, TEXT("Engine"), 0, 11},
		{TEXT("InfiniteSystemComponent"), TEXT("SceneComponent"), Component | CLASS_RequiredAPI, TEXT("Engine"), 0, 2},
		{TEXT("WaterHeightmapComponent"), TEXT("ActorComponent"), Component | CLASS_EditInlineNew | CLASS_RequiredAPI, TEXT("Engine"), 0, 3},
	};
	// The flags whose presence or absence the registration fixes.
	const EClassFlags Checked = CLASS_Native | CLASS_Abstract | CLASS_Config | CLASS_NotPlaceable | CLASS_RequiredAPI | CLASS_MinimalAPI |
		CLASS_DefaultToInstanced | CLASS_EditInlineNew | CLASS_HasInstancedReference;
	for (const FCase& Case : Cases)
	{
		// Looks the class up by full path among objects that already exist, so a class that was
		// not registered gives null and stops the test before it is dereferenced.
		UClass* Class = FindObject<UClass>(nullptr, *(FString(TEXT("/Script/OceanPlugin.")) + Case.Name));
		ASSERT_NE(Class, nullptr) << Case.Name;
		EXPECT_EQ(Class->GetSuperClass()->GetName(), FString(Case.Super)) << Case.Name;
		// Masking keeps out flags the table does not describe, while equality still rejects a
		// surplus one: FishManager, say, fails if it gains CLASS_RequiredAPI.
		EXPECT_EQ(uint32(Class->ClassFlags & Checked), uint32(Case.Flags)) << Case.Name;
		EXPECT_EQ(Class->ClassConfigName, FName(Case.Config)) << Case.Name;
		EXPECT_EQ(Class->NativeFunctionLookupTable.Num(), Case.NativeFunctions) << Case.Name;
		int32 Bools = 0;
		for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
		{
			// CastField gives null for other property types, and the && then skips the second
			// call. Bit-field flags are bool properties as well, but IsNativeBool is false for
			// them, so they are not counted.
			Bools += CastField<FBoolProperty>(Property) && CastField<FBoolProperty>(Property)->IsNativeBool() ? 1 : 0;
		}
		EXPECT_EQ(Bools, Case.Bools) << Case.Name;
	}
}
