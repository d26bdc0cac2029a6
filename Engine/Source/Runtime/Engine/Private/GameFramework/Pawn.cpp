/*
 * Keeps the pawn's end of the link with its controller and answers control, aim and eye-position
 * questions through it. The controller drives possession by calling PossessedBy and UnPossessed,
 * which change this side only. Teardown runs the other way: the pawn asks its controller to let
 * go, and the controller then clears both sides.
 */
#include "GameFramework/Pawn.h"

#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"

APawn::APawn(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer), Controller(nullptr), BaseEyeHeight(64.f)
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	bUseControllerRotationYaw = true;
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
}

AController* APawn::GetController() const
{
	return Controller;
}

bool APawn::IsControlled() const
{
	return Controller != nullptr;
}

bool APawn::IsPlayerControlled() const
{
	return Controller && Controller->IsPlayerController();
}

bool APawn::IsLocallyControlled() const
{
	return Controller && Controller->IsLocalController();
}

APlayerController* APawn::GetPlayerController() const
{
	return Cast<APlayerController>(Controller);
}

FRotator APawn::GetControlRotation() const
{
	return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetBaseAimRotation() const
{
	// Falls back to the actor's own facing, unlike GetControlRotation, which gives zero without a
	// controller.
	return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

FVector APawn::GetPawnViewLocation() const
{
	// Eye height is added along world Z whatever the pawn's tilt: at Z 100 with the default 64,
	// the view is at Z 164.
	return GetActorLocation() + FVector(0.f, 0.f, BaseEyeHeight);
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetPawnViewLocation();
	OutRotation = GetBaseAimRotation();
}

void APawn::Destroyed()
{
	// A controller never keeps a destroyed pawn.
	if (Controller)
	{
		Controller->PawnPendingDestroy(this);
	}
	AActor::Destroyed();
}

void APawn::EndPlay(EEndPlayReason::Type EndPlayReason)
{
	// Destruction is left to Destroyed, which makes the same call.
	if (Controller && EndPlayReason != EEndPlayReason::Destroyed)
	{
		Controller->PawnPendingDestroy(this);
	}
	AActor::EndPlay(EndPlayReason);
}

void APawn::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	AActor::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APawn, Controller);
}
