/*
 * Joins two primitive components, or one component and the world, at this component's own position
 * and rotation. BeginPlay resolves the configured actors and component names, and
 * SetConstrainedComponents turns the resulting components into bodies and joint frames for
 * ConstraintInstance. The limit and drive setters only forward to that instance, which stores
 * values even without a joint, so they work before binding too. Breaking the constraint,
 * unregistering and destroying the component all release the joint.
 */
#include "PhysicsEngine/PhysicsConstraintComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/BodyInstance.h"

UPhysicsConstraintComponent::UPhysicsConstraintComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer), ConstraintActor1(nullptr), ConstraintActor2(nullptr)
{
}

namespace
{
// An unset name means the actor's root component. The search stops at the first component with the
// name, so null comes back if that one is not a primitive component, as it does for an invalid
// actor or an unknown name.
UPrimitiveComponent* FindConstrainedComponent(AActor* Actor, const FConstrainComponentPropName& Name)
{
	if (!IsValid(Actor))
	{
		return nullptr;
	}
	if (Name.ComponentName.IsNone())
	{
		return Cast<UPrimitiveComponent>(Actor->GetRootComponent());
	}
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (Component && Component->GetFName() == Name.ComponentName)
		{
			return Cast<UPrimitiveComponent>(Component);
		}
	}
	return nullptr;
}
}

void UPhysicsConstraintComponent::BeginPlay()
{
	Super::BeginPlay();
	// An existing binding is left alone, so components bound earlier by code are not replaced by
	// the configured actors. Only the first actor is required; a missing second one gives a null
	// component and ties the joint to the world.
	if (ConstraintActor1 && !IsBound())
	{
		SetConstrainedComponents(FindConstrainedComponent(ConstraintActor1, ComponentName1), NAME_None,
			FindConstrainedComponent(ConstraintActor2, ComponentName2), NAME_None);
	}
}

void UPhysicsConstraintComponent::SetConstrainedComponents(UPrimitiveComponent* Component1, FName BoneName1, UPrimitiveComponent* Component2,
	FName BoneName2)
{
	// Both components are recorded even when no joint can be made below.
	ConstrainedComponent1 = Component1;
	ConstrainedComponent2 = Component2;
	FBodyInstance* Body1 = Component1 ? Component1->GetBodyInstance(BoneName1) : nullptr;
	FBodyInstance* Body2 = Component2 ? Component2->GetBodyInstance(BoneName2) : nullptr;
	if (!Body1 || !Body1->IsValidBodyInstance())
	{
		// The joint to the previously bound components must not survive a rebind that has no valid
		// first body.
		ConstraintInstance.TermConstraint();
		return;
	}
	// Both frames sit where this component is: in body 1's space, and in body 2's (or the world's).
	FTransform JointTransform = GetComponentTransform();
	// A joint frame needs only position and rotation, so this component's scale is removed before
	// the relative transforms are taken.
	JointTransform.SetScale3D(FVector(1.f));
	// With this component at X 100 and an unrotated, unscaled body 1 at X 70, Frame1 has X 30;
	// without a body 2, Frame2 keeps X 100.
	const FTransform Frame1 = JointTransform.GetRelativeTransform(Body1->GetUnrealWorldTransform());
	const FTransform Frame2 = Body2 ? JointTransform.GetRelativeTransform(Body2->GetUnrealWorldTransform()) : JointTransform;
	ConstraintInstance.InitConstraint(Body1, Body2, Frame1, Frame2);
}

void UPhysicsConstraintComponent::BreakConstraint()
{
	// The settings stay in the instance, so a later SetConstrainedComponents builds a joint with
	// the same limits and drives.
	ConstraintInstance.TermConstraint();
}

void UPhysicsConstraintComponent::SetLinearXLimit(ELinearConstraintMotion Motion, float LinearLimit)
{
	ConstraintInstance.SetLinearXLimit(Motion, LinearLimit);
}

void UPhysicsConstraintComponent::SetLinearYLimit(ELinearConstraintMotion Motion, float LinearLimit)
{
	ConstraintInstance.SetLinearYLimit(Motion, LinearLimit);
}

void UPhysicsConstraintComponent::SetLinearZLimit(ELinearConstraintMotion Motion, float LinearLimit)
{
	ConstraintInstance.SetLinearZLimit(Motion, LinearLimit);
}

void UPhysicsConstraintComponent::SetAngularSwing1Limit(EAngularConstraintMotion Motion, float Swing1LimitAngle)
{
	ConstraintInstance.SetAngularSwing1Limit(Motion, Swing1LimitAngle);
}

void UPhysicsConstraintComponent::SetAngularSwing2Limit(EAngularConstraintMotion Motion, float Swing2LimitAngle)
{
	ConstraintInstance.SetAngularSwing2Limit(Motion, Swing2LimitAngle);
}

void UPhysicsConstraintComponent::SetAngularTwistLimit(EAngularConstraintMotion Motion, float TwistLimitAngle)
{
	ConstraintInstance.SetAngularTwistLimit(Motion, TwistLimitAngle);
}

void UPhysicsConstraintComponent::SetAngularDriveMode(EAngularDriveMode::Type DriveMode)
{
	ConstraintInstance.SetAngularDriveMode(DriveMode);
}

void UPhysicsConstraintComponent::SetOrientationDriveTwistAndSwing(bool bEnableTwistDrive, bool bEnableSwingDrive)
{
	ConstraintInstance.SetOrientationDriveTwistAndSwing(bEnableTwistDrive, bEnableSwingDrive);
}

void UPhysicsConstraintComponent::SetOrientationDriveSLERP(bool bEnableSLERP)
{
	ConstraintInstance.SetOrientationDriveSLERP(bEnableSLERP);
}

void UPhysicsConstraintComponent::SetAngularDriveParams(float PositionStrength, float VelocityStrength, float InForceLimit)
{
	ConstraintInstance.SetAngularDriveParams(PositionStrength, VelocityStrength, InForceLimit);
}

void UPhysicsConstraintComponent::SetAngularOrientationTarget(const FRotator& InTarget)
{
	ConstraintInstance.SetAngularOrientationTarget(InTarget.Quaternion());
}

void UPhysicsConstraintComponent::OnUnregister()
{
	// OnComponentDestroyed releases the joint as well; whichever runs second finds none and does
	// nothing.
	ConstraintInstance.TermConstraint();
	USceneComponent::OnUnregister();
}

void UPhysicsConstraintComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	ConstraintInstance.TermConstraint();
	USceneComponent::OnComponentDestroyed(bDestroyingHierarchy);
}
