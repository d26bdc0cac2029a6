/*
 * Extends possession with a player link, a camera manager and console commands. Possess and
 * UnPossess run the base logic first and then bring the camera's view target into line with the
 * result. The camera manager is spawned once components are initialized and, while it exists,
 * takes over the viewpoint. Destruction depends on order: the camera goes first, then the base
 * releases the pawn, and the player link is cut last.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer)
	: AController(ObjectInitializer), Player(nullptr), PlayerCameraManager(nullptr), InputYawScale(2.5f), InputPitchScale(-2.5f),
	  InputRollScale(1.0f)
{
	bIsPlayerController = true;
	bAutoManageActiveCameraTarget = true;
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	// The old player is detached only if it still points here, so a link it has since made to
	// another controller survives.
	if (Player && Player != InPlayer && Player->PlayerController == this)
	{
		Player->PlayerController = nullptr;
	}
	Player = InPlayer;
	if (Player)
	{
		Player->PlayerController = this;
	}
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

bool APlayerController::IsLocalController() const
{
	return true;
}

void APlayerController::Possess(APawn* InPawn)
{
	AController::Possess(InPawn);
	// The base may refuse the pawn, for instance without authority; comparing Pawn keeps the
	// camera from moving to a pawn that was not taken.
	if (bAutoManageActiveCameraTarget && Pawn == InPawn && InPawn)
	{
		SetViewTarget(InPawn);
	}
}

void APlayerController::UnPossess()
{
	// Remembered now because the base call clears Pawn.
	APawn* OldPawn = Pawn;
	AController::UnPossess();
	// The camera stays where it last was rather than following a pawn nobody controls.
	if (OldPawn && PlayerCameraManager && PlayerCameraManager->GetViewTarget() == OldPawn)
	{
		PlayerCameraManager->SetViewTarget(nullptr);
	}
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	if (PlayerCameraManager)
	{
		PlayerCameraManager->GetCameraViewPoint(OutLocation, OutRotation);
		return;
	}
	AController::GetPlayerViewPoint(OutLocation, OutRotation);
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* World = GetWorld();
	// An existing manager is kept, so repeated calls spawn no second one.
	if (!World || PlayerCameraManager)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.Owner = this;
	Parameters.Instigator = Instigator;
	UClass* CameraClass = PlayerCameraManagerClass.Get() ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
	PlayerCameraManager = Cast<APlayerCameraManager>(World->SpawnActor(CameraClass, nullptr, nullptr, Parameters));
	if (PlayerCameraManager)
	{
		PlayerCameraManager->InitializeFor(this);
		// A pawn possessed before the manager existed could not become the view target then, as
		// SetViewTarget does nothing without a manager.
		if (Pawn)
		{
			PlayerCameraManager->SetViewTarget(Pawn);
		}
	}
}

void APlayerController::SetViewTarget(AActor* NewViewTarget)
{
	if (PlayerCameraManager)
	{
		PlayerCameraManager->SetViewTarget(NewViewTarget);
	}
}

AActor* APlayerController::GetViewTarget() const
{
	return PlayerCameraManager ? PlayerCameraManager->GetViewTarget() : nullptr;
}

bool APlayerController::ProcessConsoleExec(const TCHAR* Cmd, FString& OutError)
{
	TArray<FString> Words;
	FString(Cmd).TrimStartAndEnd().ParseIntoArray(Words, TEXT(" "), true);
	if (Words.Num() == 0)
	{
		OutError = TEXT("empty command");
		return false;
	}
	// FNAME_Find looks a name up without adding it, so mistyped commands do not grow the name
	// table. A name not found is None, and every target is then skipped.
	const FName CommandName(*Words[0], FNAME_Find);
	// Search order matters: the controller wins over the pawn, and the pawn over the camera
	// manager, when several have the command.
	UObject* const Targets[] = {this, Pawn, PlayerCameraManager};
	for (UObject* Target : Targets)
	{
		if (!IsValid(Target) || CommandName.IsNone())
		{
			continue;
		}
		const UFunction* Function = Target->FindFunction(CommandName);
		// A function of that name without the exec flag does not end the search; the first one
		// with it does, even if the call then fails.
		if (Function && Function->HasAnyFunctionFlags(FUNC_Exec))
		{
			return Target->CallFunctionByNameWithArguments(Cmd, OutError, this);
		}
	}
	OutError = FString::Printf("unknown command '%s'", *Words[0]);
	return false;
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	(void)bWriteToLog;
	FString Error;
	// Success gives an empty string; only failures return text.
	return ProcessConsoleExec(*Command, Error) ? FString() : Error;
}

void APlayerController::PawnLeavingGame()
{
	if (Pawn)
	{
		// Destroying the pawn normally clears Pawn through PawnPendingDestroy; the next line makes
		// sure no pointer is left.
		Pawn->Destroy();
		SetPawn(nullptr);
	}
}

void APlayerController::OnDestroyedWithPawn()
{
	// Only a player that has left takes its pawn along; otherwise the pawn stays, uncontrolled.
	if (!Player && Role == ROLE_Authority)
	{
		PawnLeavingGame();
	}
	else
	{
		UnPossess();
	}
}

void APlayerController::PostInitializeComponents()
{
	AController::PostInitializeComponents();
	SpawnPlayerCameraManager();
}

void APlayerController::Destroyed()
{
	// With the manager gone first, the base's release of the pawn has no view target to reset.
	if (PlayerCameraManager)
	{
		PlayerCameraManager->Destroy();
		PlayerCameraManager = nullptr;
	}
	// Player must still be set during this call, because OnDestroyedWithPawn uses it to decide
	// whether the pawn is destroyed or merely released.
	AController::Destroyed();
	if (Player && Player->PlayerController == this)
	{
		Player->PlayerController = nullptr;
	}
}

void APlayerController::EndPlay(EEndPlayReason::Type EndPlayReason)
{
	AController::EndPlay(EndPlayReason);
}
