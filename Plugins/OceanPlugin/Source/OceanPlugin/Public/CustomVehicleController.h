#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"

#include "CustomVehicleController.generated.h"

class APawn;

// A player controller that lets the player step out of their pawn into a vehicle nobody controls,
// and back. The pawn left behind stays in the world, uncontrolled, and is remembered in PlayerPawn,
// which is set exactly while the player drives. Also carries the console commands that switch the
// buoyancy components of the whole game.
UCLASS(config = Game)
class OCEANPLUGIN_API ACustomVehicleController : public APlayerController
{
	GENERATED_BODY()

public:
	ACustomVehicleController(const FObjectInitializer& ObjectInitializer);

	// Takes over Vehicle when it is live and uncontrolled and the player, on foot, has a pawn to
	// leave behind. Refused calls change nothing.
	UFUNCTION(BlueprintCallable, Category = "Vehicle")
	virtual void EnterVehicle(APawn* Vehicle);

	// Gives the player back the pawn they left; the vehicle stays where it is, uncontrolled.
	UFUNCTION(BlueprintCallable, Category = "Vehicle")
	virtual void ExitVehicle();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Vehicle")
	virtual bool GetIsDriving();

	// Flips the debug-point switch of every buoyancy force and buoyant destructible component.
	UFUNCTION(exec)
	virtual void DrawBuoyancyPoints();

	// Switches every buoyancy force component between active and inactive.
	UFUNCTION(exec)
	virtual void EnableBuoyancy();

	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// A player who leaves while driving takes the pawn they left behind with them, not the vehicle.
	void PawnLeavingGame() override;

private:
	UPROPERTY(Replicated)
	APawn* PlayerPawn;
};
