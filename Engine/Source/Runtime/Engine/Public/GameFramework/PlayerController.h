#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"

#include "PlayerController.generated.h"

class APlayerCameraManager;
class UPlayer;

// The controller of a human player: the player, the camera and the console commands.
UCLASS(config = Game, BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The player this controller acts for; none once the player has left.
	UPROPERTY()
	UPlayer* Player;

	UPROPERTY(BlueprintReadOnly, Category = PlayerController)
	APlayerCameraManager* PlayerCameraManager;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlayerController)
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	// Point the camera at every newly possessed pawn.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlayerController)
	uint8 bAutoManageActiveCameraTarget : 1;

	// How look input turns into rotation, read from the game's config: what makes player
	// controllers config classes.
	UPROPERTY(config, BlueprintReadOnly, Category = PlayerController)
	float InputYawScale;

	UPROPERTY(config, BlueprintReadOnly, Category = PlayerController)
	float InputPitchScale;

	UPROPERTY(config, BlueprintReadOnly, Category = PlayerController)
	float InputRollScale;

	void SetPlayer(UPlayer* InPlayer);
	UPlayer* GetPlayer() const { return Player; }
	class ULocalPlayer* GetLocalPlayer() const;
	bool IsLocalController() const override;

	void Possess(APawn* InPawn) override;
	void UnPossess() override;
	void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;
	virtual void SpawnPlayerCameraManager();
	void SetViewTarget(AActor* NewViewTarget);
	AActor* GetViewTarget() const;

	// Runs a console command: an exec function of this controller, else of its pawn, else of its
	// camera manager, called by name through its thunk with the words after the name as its
	// arguments. Returns false with the reason in OutError, for example "unknown command 'Foo'".
	virtual bool ProcessConsoleExec(const TCHAR* Cmd, FString& OutError);
	// The engine's form: returns what the command printed, the error when it failed.
	UFUNCTION(BlueprintCallable, Category = "PlayerController")
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);

	// What happens to the pawn when the controller is destroyed after its player left: destroyed,
	// and the controller's pawn set to none.
	virtual void PawnLeavingGame();

	void PostInitializeComponents() override;
	void Destroyed() override;
	void EndPlay(EEndPlayReason::Type EndPlayReason) override;

protected:
	void OnDestroyedWithPawn() override;
};
