/*
 * Exercises player controllers in a test world: camera, possession of pawns, destruction, console
 * commands and the list of replicated properties. The PlayerTest cases start from a fixture that
 * has already added one local player, so Controller is the first player and a further
 * CreateLocalPlayer call adds another. The possession cases read both ends of the link, the
 * controller's pawn and the pawn's controller, because a change has to keep the two in step. The
 * replication case needs no world and works on the class default object.
 */
#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/WorldSettings.h"
#include "EngineFixtures.h"
#include "EngineTestWorld.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"

namespace
{
class PlayerTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		Controller = Cast<ACommandController>(World->CreateLocalPlayer(ACommandController::StaticClass()));
		// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use
		// Controller without checking it again.
		ASSERT_NE(Controller, nullptr);
	}
	ACommandController* Controller = nullptr;
};
}

TEST_F(PlayerTest, TheFirstLocalPlayerHasItsControllerAndCamera)
{
	EXPECT_EQ(World->GetFirstPlayerController(), Controller);
	ASSERT_NE(Controller->GetLocalPlayer(), nullptr);
	EXPECT_EQ(World->GetFirstLocalPlayerFromController(), Controller->GetLocalPlayer());
	EXPECT_EQ(Controller->GetLocalPlayer()->PlayerController, Controller);
	// The world settings actor serves as the context object from which the world is found. With
	// one player, index 0 is valid and index 1 gives null.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World->GetWorldSettings(), 0), Controller);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(World->GetWorldSettings(), 1), nullptr);
	ASSERT_NE(Controller->PlayerCameraManager, nullptr);
	EXPECT_EQ(Controller->PlayerCameraManager->PCOwner, Controller);
	EXPECT_TRUE(Controller->IsPlayerController());
	// A pawn class cannot act as a player's controller, so the request yields null instead of a
	// player.
	EXPECT_EQ(World->CreateLocalPlayer(ACommandPawn::StaticClass()), nullptr);

	// The camera keeps the view point it was given until it has a view target again.
	Controller->PlayerCameraManager->SetCameraViewPoint(FVector(1.f, 2.f, 3.f), FRotator(-45.f, 0.f, 0.f));
	// No pawn is possessed yet, so this frame's camera update must leave the point set by hand
	// alone.
	TickFrame();
	FVector Location;
	FRotator Rotation;
	Controller->PlayerCameraManager->GetCameraViewPoint(Location, Rotation);
	EXPECT_EQ(Location, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Rotation, FRotator(-45.f, 0.f, 0.f));
	Controller->GetPlayerViewPoint(Location, Rotation);
	EXPECT_EQ(Location, FVector(1.f, 2.f, 3.f));

	ACommandPawn* Pawn = World->SpawnActor<ACommandPawn>();
	Controller->Possess(Pawn);
	Pawn->SetActorLocation(FVector(100.f, 0.f, 0.f));
	// The frame runs after the move so that the camera can follow the pawn. The pawn stands at Z
	// 0, so the expected height is BaseEyeHeight alone.
	TickFrame();
	EXPECT_EQ(Controller->PlayerCameraManager->GetCameraLocation(), FVector(100.f, 0.f, Pawn->BaseEyeHeight));
}

TEST_F(PlayerTest, PossessionTakesThePawnFromItsControllerAndReleasesTheOldOne)
{
	ACommandPawn* First = World->SpawnActor<ACommandPawn>();
	ACommandPawn* Second = World->SpawnActor<ACommandPawn>();
	EXPECT_FALSE(First->IsControlled());

	Controller->Possess(First);
	EXPECT_EQ(Controller->GetPawn(), First);
	EXPECT_EQ(First->GetController(), Controller);
	EXPECT_TRUE(First->IsControlled());
	EXPECT_TRUE(First->IsPlayerControlled());

	// There is no UnPossess first: taking Second has to release First, which loses its controller
	// but is not destroyed.
	Controller->Possess(Second);
	EXPECT_EQ(Controller->GetPawn(), Second);
	EXPECT_EQ(First->GetController(), nullptr);
	EXPECT_FALSE(First->IsControlled());
	EXPECT_FALSE(First->IsPendingKill());

	// Another controller takes the pawn over.
	ACommandController* Other = Cast<ACommandController>(World->CreateLocalPlayer(ACommandController::StaticClass()));
	// Second still belongs to Controller here, so one call has to change three links: Other's
	// pawn, Second's controller and Controller's pawn.
	Other->Possess(Second);
	EXPECT_EQ(Other->GetPawn(), Second);
	EXPECT_EQ(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Second->GetController(), Other);

	Other->UnPossess();
	EXPECT_EQ(Other->GetPawn(), nullptr);
	EXPECT_FALSE(Second->IsControlled());

	// Nothing, and a destroyed pawn, cannot be possessed.
	Controller->Possess(First);
	// Passing null is refused rather than treated as a release, so First stays possessed.
	Controller->Possess(nullptr);
	EXPECT_EQ(Controller->GetPawn(), First);
	// Second has no controller at this point, so destroying it leaves First's possession
	// untouched.
	Second->Destroy();
	Controller->Possess(Second);
	EXPECT_EQ(Controller->GetPawn(), First);

	// A possessed pawn that is destroyed leaves its controller.
	First->Destroy();
	EXPECT_EQ(Controller->GetPawn(), nullptr);
}

TEST_F(PlayerTest, DestroyingAControllerTakesItsPawnAlongOnlyWhenItsPlayerLeft)
{
	ACommandPawn* Pawn = World->SpawnActor<ACommandPawn>();
	Controller->Possess(Pawn);
	// The player stays: the controller goes, the pawn stays without one.
	Controller->Destroy();
	// The count stays at 0 because the player was still attached when the controller was
	// destroyed.
	EXPECT_EQ(Controller->PawnLeavingCount, 0);
	EXPECT_FALSE(Pawn->IsPendingKill());
	EXPECT_FALSE(Pawn->IsControlled());

	ACommandController* Leaving = Cast<ACommandController>(World->CreateLocalPlayer(ACommandController::StaticClass()));
	Leaving->Possess(Pawn);
	// Removing the player destroys its controller too, and this time the pawn goes with it. It is
	// the same pawn that outlived the first controller, so the departure of the player makes the
	// difference.
	World->RemoveLocalPlayer(Leaving->GetLocalPlayer());
	EXPECT_EQ(Leaving->PawnLeavingCount, 1);
	EXPECT_TRUE(Leaving->IsPendingKill());
	EXPECT_TRUE(Pawn->IsPendingKill());
	EXPECT_EQ(Leaving->GetPawn(), nullptr);

	// Without a pawn, or without authority, the pawn-leaving operation does not run.
	ACommandController* NoPawn = Cast<ACommandController>(World->CreateLocalPlayer(ACommandController::StaticClass()));
	World->RemoveLocalPlayer(NoPawn->GetLocalPlayer());
	EXPECT_EQ(NoPawn->PawnLeavingCount, 0);

	ACommandController* Proxy = Cast<ACommandController>(World->CreateLocalPlayer(ACommandController::StaticClass()));
	ACommandPawn* ProxyPawn = World->SpawnActor<ACommandPawn>();
	Proxy->Possess(ProxyPawn);
	// The role changes after Possess, so the link is made with authority and authority is gone by
	// the time of Destroy. Clearing the player as well leaves the role as what separates this case
	// from the Leaving one.
	Proxy->Role = ROLE_SimulatedProxy;
	Proxy->SetPlayer(nullptr);
	Proxy->Destroy();
	EXPECT_EQ(Proxy->PawnLeavingCount, 0);
	EXPECT_FALSE(ProxyPawn->IsPendingKill());
	EXPECT_FALSE(ProxyPawn->IsControlled());
	// All four controllers made for this test have been destroyed or removed with their player by
	// now.
	EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
}

TEST_F(PlayerTest, ConsoleCommandsRunExecFunctionsByNameThroughTheirThunks)
{
	ACommandPawn* Pawn = World->SpawnActor<ACommandPawn>();
	Controller->Possess(Pawn);
	FString Error;
	EXPECT_TRUE(Controller->ProcessConsoleExec(TEXT("SetScore 42"), Error)) << *Error;
	EXPECT_EQ(Controller->Score, 42);
	// Leading, trailing and repeated spaces are dropped, leaving the name Greet and the argument
	// Ahoy.
	EXPECT_TRUE(Controller->ProcessConsoleExec(TEXT("  Greet   Ahoy "), Error)) << *Error;
	EXPECT_EQ(Controller->LastGreeting, FString(TEXT("Ahoy")));
	// The pawn's commands are reached through its controller.
	EXPECT_TRUE(Controller->ProcessConsoleExec(TEXT("Boost 2.5"), Error)) << *Error;
	EXPECT_FLOAT_EQ(Pawn->BoostTotal, 2.5f);

	UEngine::StartEngine();
	// Exec receives the world rather than a controller and still reaches the first player's
	// command. GEngine is used only between StartEngine and ShutdownEngine.
	EXPECT_TRUE(GEngine->Exec(World, TEXT("SetScore 7"), Error)) << *Error;
	EXPECT_EQ(Controller->Score, 7);
	UEngine::ShutdownEngine();

	// Each row pairs a command with a fragment of its error, so the rest of the wording may change
	// without breaking the test.
	const struct
	{
		const TCHAR* Command;
		const TCHAR* ErrorPart;
	} Failures[] = {
		{TEXT("NoSuchCommand 1"), TEXT("unknown command 'NoSuchCommand'")},
		{TEXT("NotACommand"), TEXT("unknown command 'NotACommand'")},
		{TEXT("SetScore"), TEXT("missing parameter 'NewScore'")},
		{TEXT("SetScore many"), TEXT("expects a")},
		{TEXT("SetScore 1 2"), TEXT("takes 1 argument")},
		{TEXT(""), TEXT("empty command")},
	};
	for (const auto& Failure : Failures)
	{
		// Clearing the text keeps the previous row's message from satisfying this row's check.
		Error.Empty();
		EXPECT_FALSE(Controller->ProcessConsoleExec(Failure.Command, Error)) << Failure.Command;
		EXPECT_TRUE(Error.Contains(Failure.ErrorPart)) << Failure.Command << ": " << *Error;
	}
	// A score of 7 shows that the failed commands never reached the function: running "SetScore 1
	// 2" with its first argument would have left 1.
	EXPECT_EQ(Controller->Score, 7);
	// ConsoleCommand returns the error text itself, and an empty string means success.
	EXPECT_EQ(Controller->ConsoleCommand(TEXT("Nope")), FString(TEXT("unknown command 'Nope'")));
	EXPECT_TRUE(Controller->ConsoleCommand(TEXT("SetScore 3")).IsEmpty());
	EXPECT_EQ(Controller->Score, 3);
}

TEST(ReplicationTest, LifetimePropertiesListTheBaseFirstEachOnceWithNoCondition)
{
	TArray<FLifetimeProperty> Lifetime;
	ACommandController* Default = ACommandController::StaticClass()->GetDefaultObject<ACommandController>();
	Default->GetLifetimeReplicatedProps(Lifetime);
	for (int32 Index = 0; Index < Lifetime.Num(); ++Index)
	{
		EXPECT_EQ(Lifetime[Index].Condition, COND_None);
		// Starting at Index + 1 compares each pair once and never an entry with itself.
		for (int32 Later = Index + 1; Later < Lifetime.Num(); ++Later)
		{
			EXPECT_NE(Lifetime[Index].RepIndex, Lifetime[Later].RepIndex);
		}
	}
	TArray<FString> Names;
	for (FProperty* Property : GetLifetimeReplicatedProperties(ACommandController::StaticClass()))
	{
		Names.Add(Property->GetName());
	}
	// The order matters as well as the content: the actor's properties come first, then the
	// controller's Pawn, then those of the fixture class.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("Role"), TEXT("RemoteRole"), TEXT("bHidden"), TEXT("Owner"), TEXT("Instigator"), TEXT("Pawn"),
						 TEXT("Score"), TEXT("Favourite")}));
	// The list filled by the object and the list derived from the class must have the same length,
	// here 8.
	EXPECT_EQ(Lifetime.Num(), Names.Num());
}
