/*
 * Keeps the attached parent component near the local player in a running game, so that a surface
 * of limited size can stay in view as the player moves. A tick reads the camera, stretches the
 * parent in X and Y by the camera's vertical distance, then moves it to the point the follow
 * method picks. The parent's height is left alone throughout.
 */
#include "InfiniteSystemComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

UInfiniteSystemComponent::UInfiniteSystemComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, UpdateInEditor(true)
	, FollowMethod(LookAtLocation)
	, GridSnapSize(0.0f)
	, MaxLookAtDistance(20000.0f)
	, ScaleByDistance(true)
	, ScaleDistanceFactor(1000.0f)
	, ScaleStartDistance(1.0f)
	, ScaleMin(1.0f)
	, ScaleMax(100.0f)
	, CachedWorld(nullptr)
{
	PrimaryComponentTick.bCanEverTick = true;
	bTickInEditor = true;
	bAutoActivate = true;
	CachedWorld = GetWorld();
}

void UInfiniteSystemComponent::BeginPlay()
{
	UActorComponent::BeginPlay();
	CachedWorld = GetWorld();
}

void UInfiniteSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);

	USceneComponent* Parent = GetAttachParent();
	if (!IsActive() || !Parent || !CachedWorld)
	{
		return;
	}
	// Only a running game has a player camera to follow; in an editor viewport the parent stays put.
	if (CachedWorld->WorldType != EWorldType::Game && CachedWorld->WorldType != EWorldType::PIE)
	{
		return;
	}
	if (!GEngine)
	{
		return;
	}
	APlayerController* Controller = GEngine->GetFirstLocalPlayerController(CachedWorld);
	if (!Controller || !Controller->PlayerCameraManager)
	{
		return;
	}
	FVector CameraLocation;
	FRotator CameraRotation;
	Controller->PlayerCameraManager->GetCameraViewPoint(CameraLocation, CameraRotation);

	const FVector ParentLocation = Parent->GetComponentLocation();
	const APawn* Pawn = Controller->GetPawn();
	// Without a pawn the parent's own position stands in, so following the pawn adds no movement
	// beyond grid snapping.
	const FVector PawnLocation = Pawn ? Pawn->GetActorLocation() : ParentLocation;

	const float Scale = GetScaleForDistance(FMath::Abs(CameraLocation.Z - ParentLocation.Z));
	// Set before the Stationary check, so a parent that does not follow still grows with distance.
	Parent->SetRelativeScale3D(FVector(Scale, Scale, 1.0f));

	if (FollowMethod == Stationary)
	{
		return;
	}

	FVector Target = GetTargetLocation(CameraLocation, CameraRotation, PawnLocation, ParentLocation.Z);
	// A grid size of 0 leaves the coordinate unsnapped.
	Target.X = FMath::GridSnap(Target.X, GridSnapSize);
	Target.Y = FMath::GridSnap(Target.Y, GridSnapSize);
	Target.Z = ParentLocation.Z;
	Parent->SetWorldLocation(Target, false, nullptr, ETeleportType::None);
}

float UInfiniteSystemComponent::GetScaleForDistance(float VerticalDistance) const
{
	if (!ScaleByDistance)
	{
		return 1.0f;
	}
	if (VerticalDistance <= ScaleStartDistance)
	{
		return ScaleMin;
	}
	// The clamp holds ScaleMin until the quotient exceeds it. With the constructor's values, a
	// camera 501 units away gives 0.5, raised to 1, and one 50001 units away gives 50.
	return FMath::Clamp((VerticalDistance - ScaleStartDistance) / ScaleDistanceFactor, ScaleMin, ScaleMax);
}

FVector UInfiniteSystemComponent::GetTargetLocation(const FVector& CameraLocation, const FRotator& CameraRotation, const FVector& PawnLocation, float ParentZ) const
{
	switch (FollowMethod)
	{
	case FollowCamera:
		return CameraLocation;
	case FollowPawn:
		return PawnLocation;
	case LookAtLocation:
	default:
	{
		const FVector SightEnd = CameraLocation + CameraRotation.Vector() * MaxLookAtDistance;
		const FPlane ParentPlane(FVector(0.0f, 0.0f, 1.0f), ParentZ);
		FVector Hit;
		// A view level with the plane, or pointing away from it, has no crossing; the far end of
		// the sight line is used, and the caller replaces its height.
		return FMath::SegmentPlaneIntersection(CameraLocation, SightEnd, ParentPlane, Hit) ? Hit : SightEnd;
	}
	}
}
