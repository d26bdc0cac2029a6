/*
 * Caches one camera view, which the getters return without recomputing it. Each tick refreshes
 * location and rotation from the view target's eyes; without a valid target the last values stay.
 */
#include "Camera/PlayerCameraManager.h"

#include "GameFramework/PlayerController.h"

APlayerCameraManager::APlayerCameraManager(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer), PCOwner(nullptr), DefaultFOV(90.f), ViewTarget(nullptr)
{
	PrimaryActorTick.bCanEverTick = true;
	// Ticking after physics lets the view follow where the target ended up in this frame.
	PrimaryActorTick.TickGroup = TG_PostPhysics;
	PrimaryActorTick.bTickEvenWhenPaused = true;
	bHidden = true;
	CameraCache.FOV = DefaultFOV;
}

void APlayerCameraManager::InitializeFor(APlayerController* PC)
{
	PCOwner = PC;
	SetOwner(PC);
	CameraCache.FOV = DefaultFOV;
	// Fills the cache at once if a target is already set, without waiting for the first tick.
	UpdateCamera(0.f);
}

void APlayerCameraManager::GetCameraViewPoint(FVector& OutCamLoc, FRotator& OutCamRot) const
{
	OutCamLoc = CameraCache.Location;
	OutCamRot = CameraCache.Rotation;
}

FVector APlayerCameraManager::GetCameraLocation() const
{
	return CameraCache.Location;
}

FRotator APlayerCameraManager::GetCameraRotation() const
{
	return CameraCache.Rotation;
}

float APlayerCameraManager::GetFOVAngle() const
{
	return CameraCache.FOV;
}

void APlayerCameraManager::SetCameraViewPoint(FVector NewLocation, FRotator NewRotation)
{
	// A target left in place would overwrite the given view on the next tick.
	ViewTarget = nullptr;
	CameraCache.Location = NewLocation;
	CameraCache.Rotation = NewRotation;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
	(void)DeltaTime;
	if (IsValid(ViewTarget))
	{
		ViewTarget->GetActorEyesViewPoint(CameraCache.Location, CameraCache.Rotation);
	}
}

void APlayerCameraManager::Tick(float DeltaSeconds)
{
	AActor::Tick(DeltaSeconds);
	UpdateCamera(DeltaSeconds);
}
