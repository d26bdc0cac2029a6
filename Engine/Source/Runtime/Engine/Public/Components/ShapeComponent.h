#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

#include "ShapeComponent.generated.h"

class UBodySetup;

// A primitive of simple collision geometry.
UCLASS(abstract, ClassGroup = Shapes)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	FColor ShapeColor;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	uint8 bDrawOnlyIfSelected : 1;

	// The shape's scale: its smallest absolute world scale axis.
	float GetShapeScale() const { return GetComponentTransform().GetMinimumAxisScale(); }

	// The shape's own collision, kept in step with its size (physics integration).
	UBodySetup* GetBodySetup() override;

	// Transient: rebuilt from the shape's size whenever it changes.
	UPROPERTY(Transient)
	UBodySetup* ShapeBodySetup;

protected:
	// Raised when the shape's size changed: the collision is rebuilt and the body made again.
	virtual void UpdateBodySetup();
	// Fills ShapeBodySetup's shapes from the shape's size.
	virtual void FillBodySetup(UBodySetup& Setup) const { (void)Setup; }
};
