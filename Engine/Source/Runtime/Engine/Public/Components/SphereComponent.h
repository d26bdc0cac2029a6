#pragma once

#include "Components/ShapeComponent.h"
#include "CoreMinimal.h"

#include "SphereComponent.generated.h"

// A sphere for collision and overlaps.
UCLASS(ClassGroup = Shapes, editinlinenew, BlueprintType, Blueprintable)
class ENGINE_API USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	USphereComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// The radius before the component's scale.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, export, Category = Shape)
	float SphereRadius;

	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true);

	// The radius times the smallest absolute axis of the world scale.
	UFUNCTION(BlueprintPure, Category = "Components|Sphere")
	float GetScaledSphereRadius() const;

	UFUNCTION(BlueprintPure, Category = "Components|Sphere")
	float GetUnscaledSphereRadius() const;

	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	bool IsZeroExtent() const override { return SphereRadius == 0.f; }

protected:
	void FillBodySetup(UBodySetup& Setup) const override;
};
