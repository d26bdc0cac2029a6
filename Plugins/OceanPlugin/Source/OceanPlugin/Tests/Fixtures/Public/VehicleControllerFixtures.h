#pragma once

#include "CoreMinimal.h"
#include "CustomVehicleController.h"
#include "GameFramework/Controller.h"

#include "VehicleControllerFixtures.generated.h"

// A vehicle controller whose overrides note every call that reaches them before passing it on, and
// whose driving answer can be forced, to show which calls dispatch through the virtual table.
UCLASS()
class AOverridingVehicleController : public ACustomVehicleController
{
	GENERATED_BODY()

public:
	AOverridingVehicleController(const FObjectInitializer& ObjectInitializer);

	// The overrides reached, in call order.
	TArray<FString> Calls;
	// 1 or 0 makes GetIsDriving answer true or false whatever the controller's state; -1 asks it.
	int32 ForcedIsDriving = -1;

	void EnterVehicle(APawn* Vehicle) override;
	void ExitVehicle() override;
	bool GetIsDriving() override;
	void DrawBuoyancyPoints() override;
	void EnableBuoyancy() override;
};

// A controller that is not a player's, standing for an AI.
UCLASS()
class AVehicleTestAIController : public AController
{
	GENERATED_BODY()

public:
	AVehicleTestAIController(const FObjectInitializer& ObjectInitializer);
};
