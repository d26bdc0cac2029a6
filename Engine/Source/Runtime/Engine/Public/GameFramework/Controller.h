#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Controller.generated.h"

class APawn;

// An actor that possesses a pawn on behalf of a player or an AI. A controller possesses at most
// one pawn and a pawn is possessed by at most one controller.
UCLASS(abstract, notplaceable, BlueprintType, Blueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The pawn this controller possesses.
	UPROPERTY(Replicated)
	APawn* Pawn;

	UPROPERTY()
	FRotator ControlRotation;

	// Takes InPawn: lets go of the pawn possessed before, and takes InPawn from the controller that
	// possessed it. A missing or destroyed pawn is refused.
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void Possess(APawn* InPawn);

	// Lets go of the pawn, which stays in the world without a controller.
	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void UnPossess();

	UFUNCTION(BlueprintPure, Category = "Pawn", meta = (DisplayName = "GetControlledPawn"))
	APawn* K2_GetPawn() const;

	APawn* GetPawn() const { return Pawn; }
	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(Pawn);
	}
	// Sets the possessed pawn without the possession protocol.
	virtual void SetPawn(APawn* InPawn);
	// Called by a possessed pawn that is being destroyed.
	virtual void PawnPendingDestroy(APawn* InPawn);

	UFUNCTION(BlueprintPure, Category = "Pawn")
	bool IsPlayerController() const;

	UFUNCTION(BlueprintPure, Category = "Pawn")
	bool IsLocalPlayerController() const;

	virtual bool IsLocalController() const;
	bool IsLocalPlayerControllerInternal() const { return IsPlayerController() && IsLocalController(); }

	UFUNCTION(BlueprintPure, Category = "Pawn")
	virtual FRotator GetControlRotation() const;

	UFUNCTION(BlueprintCallable, Category = "Pawn")
	virtual void SetControlRotation(const FRotator& NewRotation);

	virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

	void PostInitializeComponents() override;
	void Destroyed() override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

protected:
	// Set by the player controller class; every other controller is an AI's.
	uint8 bIsPlayerController : 1;

	// What a controller does when it is destroyed while possessing a pawn: lets it go.
	virtual void OnDestroyedWithPawn();
};
