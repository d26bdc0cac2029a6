#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "FollowMethod.h"

#include "InfiniteSystemComponent.generated.h"

class UWorld;

// Keeps a part of the scene around the player: every frame it moves its attach parent under the
// camera, under the pawn or to the looked-at point on the parent's plane, and scales the parent with
// the camera's height above it. The component itself never moves.
UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
class OCEANPLUGIN_API UInfiniteSystemComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UInfiniteSystemComponent(const FObjectInitializer& ObjectInitializer);

	// Kept with levels and Blueprints; the editor has no player camera to follow.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Infinite")
	bool UpdateInEditor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Infinite")
	TEnumAsByte<EFollowMethod> FollowMethod;

	// Grid spacing (cm) for the parent's X and Y; 0 switches snapping off.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Infinite")
	float GridSnapSize;

	// Length (cm) of the line of sight that LookAtLocation follows.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Infinite")
	float MaxLookAtDistance;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Scale")
	bool ScaleByDistance;

	// Vertical distance (cm) per unit of scale.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Scale")
	float ScaleDistanceFactor;

	// Vertical distance (cm) up to which the scale stays at ScaleMin.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Scale")
	float ScaleStartDistance;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Scale")
	float ScaleMin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Scale")
	float ScaleMax;

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The scale (s, s, 1) the parent gets for a vertical distance of the camera from it.
	float GetScaleForDistance(float VerticalDistance) const;

private:
	UWorld* CachedWorld;

	// Where the parent goes, from the camera location and rotation and the pawn location.
	FVector GetTargetLocation(const FVector& CameraLocation, const FRotator& CameraRotation, const FVector& PawnLocation, float ParentZ) const;
};
