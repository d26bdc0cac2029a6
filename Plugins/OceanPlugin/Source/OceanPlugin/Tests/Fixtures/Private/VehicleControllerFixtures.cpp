/*
 * Test controllers for the vehicle code: one logs the overrides it reaches in Calls and then hands
 * over to the base class, the other adds nothing to a plain controller.
 */
#include "VehicleControllerFixtures.h"

AOverridingVehicleController::AOverridingVehicleController(const FObjectInitializer& ObjectInitializer)
	: ACustomVehicleController(ObjectInitializer)
{
}

void AOverridingVehicleController::EnterVehicle(APawn* Vehicle)
{
	// Logged before the base call, so overrides reached from inside it come later in Calls.
	Calls.Add(TEXT("EnterVehicle"));
	ACustomVehicleController::EnterVehicle(Vehicle);
}

void AOverridingVehicleController::ExitVehicle()
{
	Calls.Add(TEXT("ExitVehicle"));
	ACustomVehicleController::ExitVehicle();
}

bool AOverridingVehicleController::GetIsDriving()
{
	Calls.Add(TEXT("GetIsDriving"));
	// Any negative value asks the base class; the qualified name avoids calling this override
	// again.
	return ForcedIsDriving < 0 ? ACustomVehicleController::GetIsDriving() : ForcedIsDriving != 0;
}

void AOverridingVehicleController::DrawBuoyancyPoints()
{
	Calls.Add(TEXT("DrawBuoyancyPoints"));
	ACustomVehicleController::DrawBuoyancyPoints();
}

void AOverridingVehicleController::EnableBuoyancy()
{
	Calls.Add(TEXT("EnableBuoyancy"));
	ACustomVehicleController::EnableBuoyancy();
}

AVehicleTestAIController::AVehicleTestAIController(const FObjectInitializer& ObjectInitializer) : AController(ObjectInitializer)
{
}
