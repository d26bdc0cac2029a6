#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Pawn.generated.h"

class AController;
class APlayerController;

// An actor a controller can possess. Pawns tick by default.
UCLASS(config = Game, BlueprintType, Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The controller that possesses this pawn, if any.
	UPROPERTY(Replicated)
	AController* Controller;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	float BaseEyeHeight;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	uint8 bUseControllerRotationYaw : 1;

	// Called by the controller that takes this pawn, and by the one that lets it go.
	virtual void PossessedBy(AController* NewController);
	virtual void UnPossessed();

	UFUNCTION(BlueprintPure, Category = "Pawn")
	AController* GetController() const;

	// True while any controller, a player's or an AI's, possesses this pawn.
	UFUNCTION(BlueprintPure, Category = "Pawn")
	virtual bool IsControlled() const;

	// True while a player controller possesses this pawn.
	UFUNCTION(BlueprintPure, Category = "Pawn")
	bool IsPlayerControlled() const;

	// True while a controller of this machine's player possesses this pawn.
	UFUNCTION(BlueprintPure, Category = "Pawn")
	bool IsLocallyControlled() const;

	APlayerController* GetPlayerController() const;
	FRotator GetControlRotation() const;
	FRotator GetBaseAimRotation() const;
	FVector GetPawnViewLocation() const;
	void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

	void Destroyed() override;
	void EndPlay(EEndPlayReason::Type EndPlayReason) override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
};
