/*
 * Keeps a controller's end of the two-way link with a pawn and supplies the rotation and viewpoint
 * that go with it. Possess releases earlier links on both sides before joining the new pair, and
 * UnPossess clears both ends; a pawn being torn down reaches UnPossess through PawnPendingDestroy.
 * The world's controller list is joined in PostInitializeComponents and left in Destroyed.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Net/UnrealNetwork.h"

AController::AController(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer), Pawn(nullptr), ControlRotation(0.f, 0.f, 0.f)
{
	bHidden = true;
	bIsPlayerController = false;
}

void AController::Possess(APawn* InPawn)
{
	if (!HasAuthority() || !IsValid(InPawn) || InPawn->IsActorBeingDestroyed())
	{
		return;
	}
	if (Pawn && Pawn != InPawn)
	{
		UnPossess();
	}
	// The pawn's former controller must let go first, or it would keep pointing at a pawn it no
	// longer controls. Repossessing the same pawn passes through here too, releasing and then
	// rejoining it.
	if (InPawn->Controller)
	{
		InPawn->Controller->UnPossess();
	}
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	SetControlRotation(InPawn->GetActorRotation());
}

void AController::UnPossess()
{
	if (Pawn)
	{
		// A pawn already linked to another controller keeps that link; only this side is cleared.
		if (Pawn->Controller == this)
		{
			Pawn->UnPossessed();
		}
	}
	SetPawn(nullptr);
}

APawn* AController::K2_GetPawn() const
{
	return Pawn;
}

void AController::SetPawn(APawn* InPawn)
{
	Pawn = InPawn;
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
	// A notice about some other pawn leaves the current possession alone.
	if (InPawn && InPawn == Pawn)
	{
		UnPossess();
	}
}

bool AController::IsPlayerController() const
{
	return bIsPlayerController;
}

bool AController::IsLocalPlayerController() const
{
	return IsPlayerController() && IsLocalController();
}

bool AController::IsLocalController() const
{
	// Without a network every controller runs here.
	return true;
}

FRotator AController::GetControlRotation() const
{
	return ControlRotation;
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
	ControlRotation = NewRotation;
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	if (Pawn)
	{
		Pawn->GetActorEyesViewPoint(OutLocation, OutRotation);
		return;
	}
	OutLocation = GetActorLocation();
	OutRotation = GetControlRotation();
}

void AController::PostInitializeComponents()
{
	AActor::PostInitializeComponents();
	if (UWorld* World = GetWorld())
	{
		World->AddController(this);
	}
}

void AController::Destroyed()
{
	if (Pawn)
	{
		OnDestroyedWithPawn();
	}
	if (UWorld* World = GetWorld())
	{
		World->RemoveController(this);
	}
	AActor::Destroyed();
}

void AController::OnDestroyedWithPawn()
{
	UnPossess();
}

void AController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	AActor::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AController, Pawn);
}
