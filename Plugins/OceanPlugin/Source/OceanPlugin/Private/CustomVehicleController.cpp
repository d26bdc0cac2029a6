#include "CustomVehicleController.h"

#include "BuoyancyForceComponent.h"
#include "BuoyantDestructibleComponent.h"
#include "GameFramework/Pawn.h"
#include "Net/UnrealNetwork.h"
#include "UObject/UObjectIterator.h"

namespace
{
// The object table still holds this very object. A pending-kill object passes: possession itself
// turns those away.
bool IsLiveLowLevel(const UObject* Object)
{
	return Object && Object->IsValidLowLevel();
}

// Flipped one by one rather than set to a common value, so components that differed keep differing.
template <class TComponent>
void FlipDrawDebugPoints()
{
	for (TObjectIterator<TComponent> It; It; ++It)
	{
		It->DrawDebugPoints = !It->DrawDebugPoints;
	}
}
}

ACustomVehicleController::ACustomVehicleController(const FObjectInitializer& ObjectInitializer)
	: APlayerController(ObjectInitializer), PlayerPawn(nullptr)
{
}

void ACustomVehicleController::EnterVehicle(APawn* Vehicle)
{
	if (!IsLiveLowLevel(Vehicle) || !IsLiveLowLevel(GetPawn()) || Vehicle->IsControlled() || GetIsDriving())
	{
		return;
	}
	// Stored before possessing, so that the possession already sees the player as driving.
	PlayerPawn = GetPawn();
	Possess(Vehicle);
	// A refused possession (a vehicle being destroyed, a controller without authority) leaves the
	// player in the pawn they meant to leave: they are not driving, and nothing is to be given back.
	if (GetPawn() != Vehicle)
	{
		PlayerPawn = nullptr;
	}
}

void ACustomVehicleController::ExitVehicle()
{
	if (!GetIsDriving())
	{
		return;
	}
	Possess(PlayerPawn);
	PlayerPawn = nullptr;
}

bool ACustomVehicleController::GetIsDriving()
{
	return PlayerPawn != nullptr;
}

void ACustomVehicleController::DrawBuoyancyPoints()
{
	FlipDrawDebugPoints<UBuoyancyForceComponent>();
	FlipDrawDebugPoints<UBuoyantDestructibleComponent>();
}

void ACustomVehicleController::EnableBuoyancy()
{
	for (TObjectIterator<UBuoyancyForceComponent> It; It; ++It)
	{
		It->ToggleActive();
	}
}

void ACustomVehicleController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACustomVehicleController, PlayerPawn);
}

void ACustomVehicleController::PawnLeavingGame()
{
	if (!GetPawn())
	{
		return;
	}
	if (!GetIsDriving())
	{
		Super::PawnLeavingGame();
		return;
	}
	// The vehicle was only borrowed: it stays, uncontrolled, for the next driver.
	UnPossess();
	if (PlayerPawn)
	{
		PlayerPawn->Destroy();
	}
	PlayerPawn = nullptr;
}
