#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "GameFramework/Actor.h"

#include "PlayerCameraManager.generated.h"

class APlayerController;

// The camera of a player controller. Every frame (TG_PostPhysics) it takes its point of view from
// its view target's eyes; with no view target it keeps the point of view it was last given.
UCLASS(notplaceable, transient, BlueprintType, Blueprintable)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY()
	APlayerController* PCOwner;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	float DefaultFOV;

	// The point of view as last computed.
	UPROPERTY(BlueprintReadOnly, Category = Camera)
	FMinimalViewInfo CameraCache;

	UPROPERTY()
	AActor* ViewTarget;

	void InitializeFor(APlayerController* PC);
	void SetViewTarget(AActor* NewViewTarget) { ViewTarget = NewViewTarget; }
	AActor* GetViewTarget() const { return ViewTarget; }

	// The camera's location and rotation as last computed.
	void GetCameraViewPoint(FVector& OutCamLoc, FRotator& OutCamRot) const;

	UFUNCTION(BlueprintPure, Category = "Camera")
	FVector GetCameraLocation() const;

	UFUNCTION(BlueprintPure, Category = "Camera")
	FRotator GetCameraRotation() const;

	UFUNCTION(BlueprintPure, Category = "Camera")
	float GetFOVAngle() const;

	// Puts the camera at a fixed point of view: the view target is cleared so that the camera stays.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void SetCameraViewPoint(FVector NewLocation, FRotator NewRotation);

	// Recomputes the point of view from the view target.
	virtual void UpdateCamera(float DeltaTime);
	void Tick(float DeltaSeconds) override;
};
