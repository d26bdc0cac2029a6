/*
 * Tests a player controller that swaps its own pawn for a vehicle and back, and two console
 * commands that flip switches on buoyancy components. The registration tests read only reflection
 * data; the others run in a game world that a fixture builds per test, with one pawn possessed and
 * one boat left uncontrolled. They act through direct calls, reflected calls or console strings,
 * then compare possession seen from both ends, the privately stored pawn and the driving answer. A
 * second fixture extends the first with buoyancy components. Overriding controllers show which
 * internal steps go through virtual calls.
 */
#include "BuoyancyComponent.h"
#include "BuoyancyForceComponent.h"
#include "BuoyantDestructibleComponent.h"
#include "CoreUObject.h"
#include "CustomVehicleController.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Net/UnrealNetwork.h"
#include "VehicleControllerFixtures.h"

#include <gtest/gtest.h>

namespace
{
const FName PlayerPawnName(TEXT("PlayerPawn"));

// The replicated property is private; read it the way replication does, through its record.
APawn* StoredPawn(ACustomVehicleController* Controller)
{
	// The lookup goes by the exact property name, so renaming the member in the controller breaks
	// the tests that call this helper as well as the registration test.
	const FProperty* Property = ACustomVehicleController::StaticClass()->FindPropertyByName(PlayerPawnName);
	// Adds the property's offset to the controller's address, so this is the live member at the
	// time of the call and not a copy taken earlier.
	return *Property->ContainerPtrToValuePtr<APawn*>(Controller);
}

// Keeps the order of the input, because the replication test compares whole lists and a changed
// order has to fail.
TArray<FString> PropertyNames(const TArray<FProperty*>& Properties)
{
	TArray<FString> Names;
	for (const FProperty* Property : Properties)
	{
		Names.Add(Property->GetName());
	}
	return Names;
}

// A controller of a local player, standing in its own pawn, next to a vehicle nobody controls.
class CustomVehicleControllerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
		World->BeginPlay();
		Controller = Cast<ACustomVehicleController>(World->CreateLocalPlayer(ACustomVehicleController::StaticClass()));
		// A fatal failure here skips the test body, but TearDown still runs and destroys the
		// world.
		ASSERT_NE(Controller, nullptr);
		// The two pawns stand at different, non-zero places so that a pawn that was moved or reset
		// shows up. ExpectOnFoot and ExpectDrivingBoat repeat these vectors, so change them
		// together.
		Walker = SpawnPawn(FVector(100.0f, 0.0f, 0.0f));
		Boat = SpawnPawn(FVector(0.0f, 500.0f, 0.0f));
		// Has to come before any test body: EnterVehicle refuses a controller that has no pawn to
		// leave behind.
		Controller->Possess(Walker);
		ASSERT_EQ(Controller->GetPawn(), Walker);
	}

	void TearDown() override { World->DestroyWorld(); }

	APawn* SpawnPawn(const FVector& Location)
	{
		APawn* Pawn = World->SpawnActor<APawn>();
		// A plain pawn has no root component, and an actor's location is that of its root. Without
		// this step the next line would move nothing and the location checks would compare against
		// the origin.
		Pawn->SetRootComponent(NewObject<USceneComponent>(Pawn));
		Pawn->SetActorLocation(Location);
		return Pawn;
	}

	// On foot in Walker, Boat uncontrolled and in its place.
	void ExpectOnFoot(const TCHAR* Context)
	{
		// Adds the caller's label to each failure below, since one test may use this helper
		// several times or in a loop.
		SCOPED_TRACE(Context);
		EXPECT_EQ(Controller->GetPawn(), Walker);
		EXPECT_EQ(Walker->GetController(), Controller);
		EXPECT_FALSE(Boat->IsControlled());
		EXPECT_FALSE(Boat->IsPendingKill());
		// Holds only while the boat is at its starting place. A test that moves it must put it
		// back before calling this helper, or spell out its checks itself.
		EXPECT_EQ(Boat->GetActorLocation(), FVector(0.0f, 500.0f, 0.0f));
		EXPECT_EQ(StoredPawn(Controller), nullptr);
		EXPECT_FALSE(Controller->GetIsDriving());
	}

	// Possession is checked from the controller's side and from the pawn's. The walker must stay
	// alive, uncontrolled and unmoved, because it is the pawn that ExitVehicle has to hand back.
	void ExpectDrivingBoat()
	{
		EXPECT_EQ(Controller->GetPawn(), Boat);
		EXPECT_EQ(Boat->GetController(), Controller);
		EXPECT_FALSE(Walker->IsControlled());
		EXPECT_FALSE(Walker->IsPendingKill());
		EXPECT_EQ(Walker->GetActorLocation(), FVector(100.0f, 0.0f, 0.0f));
		EXPECT_EQ(StoredPawn(Controller), Walker);
		EXPECT_TRUE(Controller->GetIsDriving());
	}

	// Finds the function by name, lays out a parameter block from its reflected signature and
	// sends both through ProcessEvent, so the call passes through the native thunk instead of
	// straight C++. A failed lookup ends only this helper; the calling test goes on.
	void Call(UObject* Target, const TCHAR* FunctionName, APawn* Vehicle = nullptr)
	{
		UFunction* Function = Target->FindFunction(FName(FunctionName));
		ASSERT_NE(Function, nullptr) << FunctionName;
		FStructOnScope Parms(Function);
		// Skipped for null so that functions without parameters can share this helper: ExitVehicle
		// has no Vehicle slot to look up.
		if (Vehicle)
		{
			Parms.Get<APawn*>(TEXT("Vehicle")) = Vehicle;
		}
		Target->ProcessEvent(Function, Parms.GetStructMemory());
	}

	// Returns a value, so it can't use the fatal ASSERT macros, which need a void function. The
	// answer is read from the parameter block, where the thunk leaves it, and so only after
	// ProcessEvent.
	bool CallGetIsDriving(UObject* Target)
	{
		UFunction* Function = Target->FindFunction(FName(TEXT("GetIsDriving")));
		FStructOnScope Parms(Function);
		Target->ProcessEvent(Function, Parms.GetStructMemory());
		return Parms.Get<bool>(TEXT("ReturnValue"));
	}

	// The objects behind these pointers live in the world, so none is deleted by hand and none may
	// be used after TearDown.
	UWorld* World = nullptr;
	ACustomVehicleController* Controller = nullptr;
	APawn* Walker = nullptr;
	APawn* Boat = nullptr;
};
}

// Pins what the engine's reflection knows about the class, which Blueprint graphs, config loading
// and console lookup depend on, without creating a world.
TEST(CustomVehicleControllerRegistrationTest, ClassRegistersWithGameConfigAndItsFiveVirtualFunctions)
{
	UClass* Class = ACustomVehicleController::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("CustomVehicleController")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), APlayerController::StaticClass());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/OceanPlugin.CustomVehicleController")), Class);
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_Config | CLASS_NotPlaceable | CLASS_HasInstancedReference | CLASS_RequiredAPI));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_MinimalAPI));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));

	struct FCase
	{
		const TCHAR* Name;
		// Holds just the flags in which the functions differ. Native and Public are common to them
		// and are added in the check below.
		EFunctionFlags Flags;
		TArray<FString> Parameters;
	};
	// In the order of the native table, which is sorted by name.
	const FCase Cases[] = {
		{TEXT("DrawBuoyancyPoints"), FUNC_Exec, {}},
		{TEXT("EnableBuoyancy"), FUNC_Exec, {}},
		{TEXT("EnterVehicle"), FUNC_BlueprintCallable, {TEXT("Vehicle")}},
		{TEXT("ExitVehicle"), FUNC_BlueprintCallable, {}},
		{TEXT("GetIsDriving"), EFunctionFlags(FUNC_BlueprintCallable | FUNC_BlueprintPure), {TEXT("ReturnValue")}},
	};
	// The flags a case may or may not have. Those it doesn't list must be absent: for
	// EnterVehicle, Optional & ~Flags leaves Exec and BlueprintPure, and for GetIsDriving it
	// leaves Exec alone.
	const EFunctionFlags Optional = EFunctionFlags(FUNC_Exec | FUNC_BlueprintCallable | FUNC_BlueprintPure);
	const TArray<FNativeFunctionLookup>& Table = Class->NativeFunctionLookupTable;
	// Fatal because the loop runs over the table but also indexes Cases, which has five entries; a
	// longer table would read past its end.
	ASSERT_EQ(Table.Num(), 5);
	for (int32 Index = 0; Index < Table.Num(); ++Index)
	{
		const FCase& Case = Cases[Index];
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(Table[Index].Name.ToString(), FString(Case.Name));
		UFunction* Function = Class->FindFunctionByName(FName(Case.Name));
		ASSERT_NE(Function, nullptr);
		EXPECT_EQ(Function->GetOuter(), Class);
		EXPECT_TRUE(Function->HasAllFunctionFlags(EFunctionFlags(FUNC_Native | FUNC_Public | Case.Flags)));
		EXPECT_FALSE(Function->HasAnyFunctionFlags(EFunctionFlags(Optional & ~Case.Flags)));
		// GetIsDriving must lack both FUNC_Const and FUNC_HasOutParms. Its return value does carry
		// CPF_OutParm, checked further down, but that doesn't count as an out parameter of the
		// function.
		EXPECT_FALSE(Function->HasAnyFunctionFlags(
			EFunctionFlags(FUNC_Final | FUNC_Protected | FUNC_Private | FUNC_HasOutParms | FUNC_HasDefaults | FUNC_Const | FUNC_Static)));
		TArray<FString> Parameters;
		// The property list of a function holds its return value along with its parameters, which
		// is why GetIsDriving is expected to list ReturnValue.
		for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
		{
			Parameters.Add(Param->GetName());
		}
		EXPECT_EQ(Parameters, Case.Parameters);
	}
	const FObjectProperty* Vehicle =
		CastField<FObjectProperty>(Class->FindFunctionByName(FName(TEXT("EnterVehicle")))->FindPropertyByName(FName(TEXT("Vehicle"))));
	ASSERT_NE(Vehicle, nullptr);
	EXPECT_EQ(Vehicle->PropertyClass, APawn::StaticClass());
	EXPECT_TRUE(Vehicle->HasAllPropertyFlags(CPF_Parm));
	// The vehicle is passed as a plain pointer by value: not a reference, not const, and nothing
	// is written back to the caller.
	EXPECT_FALSE(Vehicle->HasAnyPropertyFlags(CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm));
	const FProperty* Result = Class->FindFunctionByName(FName(TEXT("GetIsDriving")))->FindPropertyByName(FName(TEXT("ReturnValue")));
	ASSERT_NE(CastField<FBoolProperty>(Result), nullptr);
	EXPECT_TRUE(Result->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
}

TEST(CustomVehicleControllerRegistrationTest, PlayerPawnIsItsOnlyPropertyAndReplicatesOnceAfterTheBase)
{
	UClass* Class = ACustomVehicleController::StaticClass();
	FProperty* Property = Class->ChildProperties;
	ASSERT_NE(Property, nullptr);
	EXPECT_EQ(Property->GetName(), FString(TEXT("PlayerPawn")));
	// The first property having no successor is what proves that the class adds just one.
	EXPECT_EQ(Property->Next, nullptr);
	const FObjectProperty* Pawn = CastField<FObjectProperty>(Property);
	ASSERT_NE(Pawn, nullptr);
	EXPECT_EQ(Pawn->PropertyClass, APawn::StaticClass());
	EXPECT_TRUE(Pawn->HasAllPropertyFlags(CPF_Net));
	EXPECT_FALSE(Pawn->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_RepNotify | CPF_Protected));

	const ACustomVehicleController* Default = Class->GetDefaultObject<ACustomVehicleController>();
	// The parent's list is collected separately and used as the yardstick, so the test doesn't
	// depend on how many properties the engine's controller replicates.
	TArray<FLifetimeProperty> Base;
	APlayerController::StaticClass()->GetDefaultObject<APlayerController>()->GetLifetimeReplicatedProps(Base);
	TArray<FLifetimeProperty> Lifetime;
	Default->GetLifetimeReplicatedProps(Lifetime);
	// Registering again into the same list adds nothing.
	Default->GetLifetimeReplicatedProps(Lifetime);
	// With N entries from the base, two calls must still give N + 1; blind appending would give 2N
	// + 2. It is fatal because the lines below index by the base's count.
	ASSERT_EQ(Lifetime.Num(), Base.Num() + 1);
	// The base entries must come first and in their own order, so the controller has to call its
	// parent before it adds its own property.
	for (int32 Index = 0; Index < Base.Num(); ++Index)
	{
		EXPECT_EQ(Lifetime[Index].RepIndex, Base[Index].RepIndex);
	}
	EXPECT_EQ(Lifetime.Last().RepIndex, uint16(GetReplicatedPropertyRepIndex(Class, PlayerPawnName)));
	// No condition means the property isn't limited to, say, the owning connection or the initial
	// send.
	EXPECT_EQ(Lifetime.Last().Condition, COND_None);

	// Asks the same question through the lookup that returns properties instead of indices; both
	// views must agree on content and order.
	TArray<FString> Expected = PropertyNames(GetLifetimeReplicatedProperties(APlayerController::StaticClass()));
	Expected.Add(TEXT("PlayerPawn"));
	EXPECT_EQ(PropertyNames(GetLifetimeReplicatedProperties(Class)), Expected);
}

TEST_F(CustomVehicleControllerTest, StartsOnFootAndEntersAndLeavesAVehicle)
{
	ExpectOnFoot(TEXT("constructed"));
	Controller->EnterVehicle(Boat);
	ExpectDrivingBoat();
	// Moves the boat while it is driven, to show that leaving it neither returns it to its start
	// nor drags it along. ExpectOnFoot expects the starting place, so the checks after the exit
	// are written out.
	Boat->SetActorLocation(FVector(0.0f, 900.0f, 0.0f));
	Controller->ExitVehicle();
	EXPECT_EQ(Controller->GetPawn(), Walker);
	EXPECT_EQ(Walker->GetController(), Controller);
	EXPECT_FALSE(Boat->IsControlled());
	EXPECT_FALSE(Boat->IsPendingKill());
	EXPECT_EQ(Boat->GetActorLocation(), FVector(0.0f, 900.0f, 0.0f));
	EXPECT_EQ(StoredPawn(Controller), nullptr);
	EXPECT_FALSE(Controller->GetIsDriving());

	// The same way back in, through the thunks as a graph would call.
	Boat->SetActorLocation(FVector(0.0f, 500.0f, 0.0f));
	Call(Controller, TEXT("EnterVehicle"), Boat);
	ExpectDrivingBoat();
	EXPECT_TRUE(CallGetIsDriving(Controller));
	Call(Controller, TEXT("ExitVehicle"));
	ExpectOnFoot(TEXT("left through the thunk"));
	EXPECT_FALSE(CallGetIsDriving(Controller));
}

TEST_F(CustomVehicleControllerTest, RefusedEntriesAndExitsChangeNothing)
{
	ACustomVehicleController* OtherPlayer =
		Cast<ACustomVehicleController>(World->CreateLocalPlayer(ACustomVehicleController::StaticClass()));
	APawn* PlayerBoat = SpawnPawn(FVector(0.0f));
	OtherPlayer->Possess(PlayerBoat);
	AVehicleTestAIController* AI = World->SpawnActor<AVehicleTestAIController>();
	APawn* AIBoat = SpawnPawn(FVector(0.0f));
	AI->Possess(AIBoat);
	// If the AI had failed to possess its boat, the boat would be free and entering it would
	// succeed, so the case below would fail for a misleading reason.
	ASSERT_TRUE(AIBoat->IsControlled());

	struct FCase
	{
		const TCHAR* Name;
		APawn* Vehicle;
	};
	// The cases run one after another on the same controller without a reset, which works because
	// each refusal has to leave the starting state intact. The last case guards against one pawn
	// being both the one left behind and the vehicle.
	const FCase Cases[] = {
		{TEXT("no vehicle"), nullptr},
		{TEXT("another player's vehicle"), PlayerBoat},
		{TEXT("an AI's vehicle"), AIBoat},
		{TEXT("the controller's own pawn"), Walker},
	};
	for (const FCase& Case : Cases)
	{
		Controller->EnterVehicle(Case.Vehicle);
		ExpectOnFoot(Case.Name);
	}
	// A refusal must also leave the other side alone: neither controller may lose its pawn to the
	// attempt.
	EXPECT_EQ(OtherPlayer->GetPawn(), PlayerBoat);
	EXPECT_EQ(AI->GetPawn(), AIBoat);

	Controller->ExitVehicle();
	ExpectOnFoot(TEXT("exit while on foot"));

	// Without a pawn to leave behind there is nothing to enter from.
	Controller->UnPossess();
	Controller->EnterVehicle(Boat);
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_FALSE(Boat->IsControlled());
	EXPECT_FALSE(Controller->GetIsDriving());
}

TEST_F(CustomVehicleControllerTest, OneVehicleAtATime)
{
	APawn* Jetski = SpawnPawn(FVector(0.0f, -500.0f, 0.0f));
	Controller->EnterVehicle(Boat);
	// Refused because the player is already driving. Had it gone through, the boat could have
	// replaced the walker as the stored pawn, and the player would never get the walker back; the
	// helper below checks that too.
	Controller->EnterVehicle(Jetski);
	ExpectDrivingBoat();
	EXPECT_FALSE(Jetski->IsControlled());

	Controller->ExitVehicle();
	Controller->EnterVehicle(Jetski);
	EXPECT_EQ(Controller->GetPawn(), Jetski);
	// The stored pawn is the walker again, not the boat used before, so nothing of the first ride
	// carries over into the second.
	EXPECT_EQ(StoredPawn(Controller), Walker);
	Controller->ExitVehicle();
	ExpectOnFoot(TEXT("second vehicle left"));
}

TEST_F(CustomVehicleControllerTest, RefusedPossessionLeavesThePlayerOnFoot)
{
	// A vehicle already being destroyed passes the low-level test but cannot be possessed.
	Boat->Destroy();
	Controller->EnterVehicle(Boat);
	EXPECT_EQ(Controller->GetPawn(), Walker);
	// A failed possession must not leave the walker stored, or the player would hold a pawn and
	// have the same pawn waiting to be returned. ExpectOnFoot can't be used here, as it wants a
	// living boat.
	EXPECT_EQ(StoredPawn(Controller), nullptr);
	EXPECT_FALSE(Controller->GetIsDriving());

	// A controller without authority cannot possess either.
	APawn* Raft = SpawnPawn(FVector(0.0f));
	// Set by hand to mimic a controller on the client side. The raft itself is alive and free, so
	// the missing authority is the sole reason for the refusal.
	Controller->Role = ROLE_SimulatedProxy;
	Controller->EnterVehicle(Raft);
	EXPECT_EQ(Controller->GetPawn(), Walker);
	EXPECT_FALSE(Raft->IsControlled());
	EXPECT_FALSE(Controller->GetIsDriving());
	// Given back so that the world is torn down with the controller in its normal role.
	Controller->Role = ROLE_Authority;
}

TEST_F(CustomVehicleControllerTest, AVehicleLostWhileDrivingStillGivesThePawnBack)
{
	Controller->EnterVehicle(Boat);
	Boat->Destroy();
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	// Losing the vehicle clears the possessed pawn but doesn't end the driving state. A driving
	// test based on GetPawn would answer false here, and the walker would be stranded.
	EXPECT_TRUE(Controller->GetIsDriving());
	Controller->ExitVehicle();
	EXPECT_EQ(Controller->GetPawn(), Walker);
	EXPECT_FALSE(Controller->GetIsDriving());
}

TEST_F(CustomVehicleControllerTest, PlayerLeavingWhileDrivingTakesTheLeftPawnAndLeavesTheVehicle)
{
	Controller->EnterVehicle(Boat);
	// Removing the player, unlike destroying the controller directly, counts as the player leaving
	// the game. The pawn that goes with them is the walker they left behind, while the boat is
	// only released.
	World->RemoveLocalPlayer(Controller->GetLocalPlayer());
	EXPECT_TRUE(Controller->IsPendingKill());
	EXPECT_TRUE(Walker->IsPendingKill());
	EXPECT_FALSE(Boat->IsPendingKill());
	EXPECT_FALSE(Boat->IsControlled());
	EXPECT_EQ(Boat->GetActorLocation(), FVector(0.0f, 500.0f, 0.0f));
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(StoredPawn(Controller), nullptr);
	// Runs one frame of a sixtieth of a second, so that a removal of the boat put off until the
	// next tick would show as well.
	World->Tick(LEVELTICK_All, 1.0f / 60.0f);
	EXPECT_FALSE(Boat->IsPendingKill());
}

TEST_F(CustomVehicleControllerTest, PlayerLeavingOnFootTakesItsPawnLikeAnyPlayer)
{
	// Nothing was entered, so the pawn that goes is the possessed one, and the boat standing
	// nearby is not touched.
	World->RemoveLocalPlayer(Controller->GetLocalPlayer());
	EXPECT_TRUE(Walker->IsPendingKill());
	EXPECT_FALSE(Boat->IsPendingKill());
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(StoredPawn(Controller), nullptr);
}

TEST_F(CustomVehicleControllerTest, PawnsStayWhenTheControllerGoesWithoutItsPlayerLeaving)
{
	// The engine only unpossesses: the player is still there, or the controller has no authority.
	Controller->EnterVehicle(Boat);
	Controller->Destroy();
	EXPECT_FALSE(Walker->IsPendingKill());
	EXPECT_FALSE(Boat->IsPendingKill());
	EXPECT_FALSE(Boat->IsControlled());

	// The first controller is gone by now, so the second half needs a new one with pawns of its
	// own.
	ACustomVehicleController* Proxy = Cast<ACustomVehicleController>(World->CreateLocalPlayer(ACustomVehicleController::StaticClass()));
	APawn* ProxyPawn = SpawnPawn(FVector(0.0f));
	APawn* ProxyBoat = SpawnPawn(FVector(0.0f));
	Proxy->Possess(ProxyPawn);
	Proxy->EnterVehicle(ProxyBoat);
	// Dropped only after entering, since EnterVehicle is refused without authority. Clearing the
	// player next leaves the missing authority as the one thing that keeps the pawns alive.
	Proxy->Role = ROLE_SimulatedProxy;
	Proxy->SetPlayer(nullptr);
	Proxy->Destroy();
	EXPECT_FALSE(ProxyPawn->IsPendingKill());
	EXPECT_FALSE(ProxyBoat->IsPendingKill());
	EXPECT_FALSE(ProxyBoat->IsControlled());
}

TEST_F(CustomVehicleControllerTest, PawnLeavingWithoutAPawnDoesNothing)
{
	Controller->EnterVehicle(Boat);
	// Leaves the controller with a stored walker but no possessed pawn, the state in which the
	// leaving step has to do nothing.
	Controller->UnPossess();
	Controller->PawnLeavingGame();
	EXPECT_FALSE(Walker->IsPendingKill());
	EXPECT_FALSE(Boat->IsPendingKill());
	// The walker must also stay stored, so a later ExitVehicle still has a pawn to return.
	EXPECT_EQ(StoredPawn(Controller), Walker);
}

TEST_F(CustomVehicleControllerTest, ThunksAndDrivingTestsDispatchToOverrides)
{
	AOverridingVehicleController* Overriding =
		Cast<AOverridingVehicleController>(World->CreateLocalPlayer(AOverridingVehicleController::StaticClass()));
	ASSERT_NE(Overriding, nullptr);
	APawn* Diver = SpawnPawn(FVector(0.0f));
	Overriding->Possess(Diver);

	Call(Overriding, TEXT("EnterVehicle"), Boat);
	Call(Overriding, TEXT("ExitVehicle"));
	EXPECT_FALSE(CallGetIsDriving(Overriding));
	FString Error;
	EXPECT_TRUE(Overriding->ProcessConsoleExec(TEXT("DrawBuoyancyPoints"), Error)) << *Error;
	EXPECT_TRUE(Overriding->ProcessConsoleExec(TEXT("EnableBuoyancy"), Error)) << *Error;
	// EnterVehicle and ExitVehicle each ask GetIsDriving once and the direct call adds the third,
	// so it appears three times among seven entries. An extra or missing query inside the
	// controller changes this list.
	EXPECT_EQ(Overriding->Calls, (TArray<FString>{TEXT("EnterVehicle"), TEXT("GetIsDriving"), TEXT("ExitVehicle"), TEXT("GetIsDriving"),
									 TEXT("GetIsDriving"), TEXT("DrawBuoyancyPoints"), TEXT("EnableBuoyancy")}));
	EXPECT_EQ(Overriding->GetPawn(), Diver);

	// Entering, leaving and the pawn-leaving override all ask the overridden driving test.
	Overriding->ForcedIsDriving = 1;
	EXPECT_TRUE(CallGetIsDriving(Overriding));
	// On foot in fact but driving by the forced answer, so the entry is refused.
	Overriding->EnterVehicle(Boat);
	EXPECT_EQ(Overriding->GetPawn(), Diver);
	Overriding->ForcedIsDriving = 0;
	Overriding->EnterVehicle(Boat);
	EXPECT_EQ(Overriding->GetPawn(), Boat);
	EXPECT_EQ(StoredPawn(Overriding), Diver);
	// Now the reverse: the diver is stored and the boat possessed, but the forced answer says on
	// foot, so the exit does nothing.
	Overriding->ExitVehicle();
	EXPECT_EQ(Overriding->GetPawn(), Boat);
	// Taken for on foot, the player who leaves takes the vehicle with them and leaves the diver.
	World->RemoveLocalPlayer(Overriding->GetLocalPlayer());
	EXPECT_TRUE(Boat->IsPendingKill());
	EXPECT_FALSE(Diver->IsPendingKill());
}

TEST_F(CustomVehicleControllerTest, DrivingAnsweredWithoutAStoredPawnLeavesEveryPawnAlone)
{
	AOverridingVehicleController* Overriding =
		Cast<AOverridingVehicleController>(World->CreateLocalPlayer(AOverridingVehicleController::StaticClass()));
	APawn* Diver = SpawnPawn(FVector(0.0f));
	Overriding->Possess(Diver);
	// Forces a contradiction: the controller says it is driving while no pawn is stored. Neither
	// exit nor leaving may then destroy or swap the diver; leaving just releases it.
	Overriding->ForcedIsDriving = 1;
	Overriding->ExitVehicle();
	EXPECT_EQ(Overriding->GetPawn(), Diver);
	World->RemoveLocalPlayer(Overriding->GetLocalPlayer());
	EXPECT_FALSE(Diver->IsPendingKill());
	EXPECT_FALSE(Diver->IsControlled());
}

namespace
{
// Buoyancy components of every kind the console commands might reach, each on an actor of its own.
class VehicleConsoleCommandTest : public CustomVehicleControllerTest
{
protected:
	// Builds an actor with a plain root and one component of the given type. Construction is
	// deferred so that both are in place before the actor is finished; the caller gets the
	// component, and its actor stays in the world.
	template <class TComponent>
	TComponent* SpawnComponent(const TCHAR* Name)
	{
		FActorSpawnParameters Parameters;
		Parameters.bDeferConstruction = true;
		AActor* Actor = World->SpawnActor<AActor>(Parameters);
		USceneComponent* Root = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), FName(TEXT("Root")));
		Actor->SetRootComponent(Root);
		Actor->AddInstanceComponent(Root);
		TComponent* Component = NewObject<TComponent>(Actor, TComponent::StaticClass(), FName(Name));
		// The type may or may not be a scene component. Only scene components can be attached, and
		// the cast gives null for the others.
		if (USceneComponent* Scene = Cast<USceneComponent>(Component))
		{
			Scene->SetupAttachment(Root);
		}
		Actor->AddInstanceComponent(Component);
		World->FinishSpawningActor(Actor);
		return Component;
	}

	void Exec(const TCHAR* Command)
	{
		FString Error;
		EXPECT_TRUE(Controller->ProcessConsoleExec(Command, Error)) << Command << ": " << *Error;
	}
};
}

TEST_F(VehicleConsoleCommandTest, DrawBuoyancyPointsFlipsEachForceAndDestructibleComponent)
{
	UBuoyancyForceComponent* ForceOff = SpawnComponent<UBuoyancyForceComponent>(TEXT("ForceOff"));
	UBuoyancyForceComponent* ForceOn = SpawnComponent<UBuoyancyForceComponent>(TEXT("ForceOn"));
	// Starts opposite to ForceOff, so a command that set one value for every component, instead of
	// flipping each, would fail.
	ForceOn->DrawDebugPoints = true;
	// Created directly under the world and owned by no actor, so a command that walked through
	// actors' components would miss it.
	UBuoyantDestructibleComponent* Destructible = NewObject<UBuoyantDestructibleComponent>(World);
	UBuoyancyComponent* Point = SpawnComponent<UBuoyancyComponent>(TEXT("Point"));

	Exec(TEXT("DrawBuoyancyPoints"));
	EXPECT_TRUE(ForceOff->DrawDebugPoints);
	EXPECT_FALSE(ForceOn->DrawDebugPoints);
	EXPECT_TRUE(Destructible->DrawDebugPoints);
	EXPECT_FALSE(Point->DrawDebugPoints);

	// Created between the two runs, so it turns on while the older one turns off. The command must
	// go by each component's own value and not by a remembered on or off state.
	UBuoyantDestructibleComponent* Late = NewObject<UBuoyantDestructibleComponent>(World);
	// The spaces around the name check that the console trims its input before the lookup.
	Exec(TEXT("  DrawBuoyancyPoints "));
	EXPECT_FALSE(ForceOff->DrawDebugPoints);
	EXPECT_TRUE(ForceOn->DrawDebugPoints);
	EXPECT_FALSE(Destructible->DrawDebugPoints);
	EXPECT_TRUE(Late->DrawDebugPoints);
	EXPECT_FALSE(Point->DrawDebugPoints);
	EXPECT_TRUE(ForceOff->IsActive() && ForceOn->IsActive());
}

TEST_F(VehicleConsoleCommandTest, EnableBuoyancyTogglesEveryForceComponentsActivityAndTick)
{
	UBuoyancyForceComponent* Active = SpawnComponent<UBuoyancyForceComponent>(TEXT("Active"));
	UBuoyancyForceComponent* Inactive = SpawnComponent<UBuoyancyForceComponent>(TEXT("Inactive"));
	// Gives the two components opposite starting states, so that toggling can be told from
	// switching everything off or on.
	Inactive->ToggleActive();
	UBuoyancyComponent* Point = SpawnComponent<UBuoyancyComponent>(TEXT("Point"));
	UBuoyantDestructibleComponent* Destructible = NewObject<UBuoyantDestructibleComponent>(World);
	// Sampled instead of assumed, since what matters is that the command doesn't change these
	// components, whatever state they start in.
	const bool bPointActive = Point->IsActive();
	const bool bDestructibleActive = Destructible->IsActive();
	ASSERT_TRUE(Active->IsActive() && Active->IsComponentTickEnabled());
	ASSERT_FALSE(Inactive->IsActive() || Inactive->IsComponentTickEnabled());

	Exec(TEXT("EnableBuoyancy"));
	EXPECT_FALSE(Active->IsActive());
	EXPECT_FALSE(Active->IsComponentTickEnabled());
	EXPECT_TRUE(Inactive->IsActive());
	EXPECT_TRUE(Inactive->IsComponentTickEnabled());
	EXPECT_EQ(Point->IsActive(), bPointActive);
	EXPECT_EQ(Destructible->IsActive(), bDestructibleActive);
	EXPECT_FALSE(Active->DrawDebugPoints || Inactive->DrawDebugPoints);

	Exec(TEXT("EnableBuoyancy"));
	EXPECT_TRUE(Active->IsActive() && Active->IsComponentTickEnabled());
	EXPECT_FALSE(Inactive->IsActive() || Inactive->IsComponentTickEnabled());
	EXPECT_EQ(Point->IsActive(), bPointActive);
}

TEST_F(VehicleConsoleCommandTest, CommandsTakeNoArgumentsAndRunWithNothingToSwitch)
{
	// Before any buoyancy component of this world exists.
	Exec(TEXT("EnableBuoyancy"));
	// With no component to flip, both commands must still succeed; Exec fails the test on an
	// error.
	Exec(TEXT("DrawBuoyancyPoints"));

	// Created after the empty runs, so it starts active and undrawn, and the checks after the loop
	// can show that a rejected command never ran.
	UBuoyancyForceComponent* Force = SpawnComponent<UBuoyancyForceComponent>(TEXT("Force"));
	for (const TCHAR* Command : {TEXT("EnableBuoyancy 1"), TEXT("DrawBuoyancyPoints true")})
	{
		FString Error;
		EXPECT_FALSE(Controller->ProcessConsoleExec(Command, Error)) << Command;
		EXPECT_TRUE(Error.Contains(TEXT("takes 0 argument"))) << Command << ": " << *Error;
	}
	EXPECT_TRUE(Force->IsActive());
	EXPECT_FALSE(Force->DrawDebugPoints);
	// The commands are the controller's own, not Blueprint functions of another name.
	FString Error;
	// EnterVehicle is a reflected function of this controller but lacks the Exec flag, so the
	// console must report it as unknown instead of calling it.
	EXPECT_FALSE(Controller->ProcessConsoleExec(TEXT("EnterVehicle"), Error));
	EXPECT_TRUE(Error.Contains(TEXT("unknown command 'EnterVehicle'"))) << *Error;
}
