#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "PhysicsEngine/ConstraintInstance.h"
#include "UObject/WeakObjectPtr.h"

#include "PhysicsConstraintComponent.generated.h"

class AActor;
class UPrimitiveComponent;

// Names a component of the actor a constraint binds; None means the actor's root component.
USTRUCT(BlueprintType)
struct ENGINE_API FConstrainComponentPropName
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Constraint)
	FName ComponentName;
};

// Places a joint in the world: the joint's frames meet where this component is, and
// SetConstrainedComponents binds the bodies of two primitives (or one primitive and the world).
UCLASS(ClassGroup = Physics, BlueprintType)
class ENGINE_API UPhysicsConstraintComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPhysicsConstraintComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, Category = Constraint)
	FConstraintInstance ConstraintInstance;

	// The bodies a level binds at begin play: a component of each actor (its root when no name is
	// given). Without a second actor the first body is bound to the world.
	UPROPERTY(EditAnywhere, Category = Constraint)
	AActor* ConstraintActor1;

	UPROPERTY(EditAnywhere, Category = Constraint)
	FConstrainComponentPropName ComponentName1;

	UPROPERTY(EditAnywhere, Category = Constraint)
	AActor* ConstraintActor2;

	UPROPERTY(EditAnywhere, Category = Constraint)
	FConstrainComponentPropName ComponentName2;

	void BeginPlay() override;

	// Binds the bodies of the named bones of two primitives; a null second component binds the
	// first body to the world. The frames meet at this component's current world transform.
	void SetConstrainedComponents(UPrimitiveComponent* Component1, FName BoneName1, UPrimitiveComponent* Component2, FName BoneName2);
	void BreakConstraint();
	bool IsBound() const { return ConstraintInstance.IsValidConstraintInstance(); }

	// The instance's setters, applied to a bound joint at once.
	void SetLinearXLimit(ELinearConstraintMotion Motion, float LinearLimit);
	void SetLinearYLimit(ELinearConstraintMotion Motion, float LinearLimit);
	void SetLinearZLimit(ELinearConstraintMotion Motion, float LinearLimit);
	void SetAngularSwing1Limit(EAngularConstraintMotion Motion, float Swing1LimitAngle);
	void SetAngularSwing2Limit(EAngularConstraintMotion Motion, float Swing2LimitAngle);
	void SetAngularTwistLimit(EAngularConstraintMotion Motion, float TwistLimitAngle);
	void SetAngularDriveMode(EAngularDriveMode::Type DriveMode);
	void SetOrientationDriveTwistAndSwing(bool bEnableTwistDrive, bool bEnableSwingDrive);
	void SetOrientationDriveSLERP(bool bEnableSLERP);
	void SetAngularDriveParams(float PositionStrength, float VelocityStrength, float InForceLimit);
	void SetAngularOrientationTarget(const FRotator& InTarget);

	void OnUnregister() override;
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;

private:
	TWeakObjectPtr<UPrimitiveComponent> ConstrainedComponent1;
	TWeakObjectPtr<UPrimitiveComponent> ConstrainedComponent2;
};
