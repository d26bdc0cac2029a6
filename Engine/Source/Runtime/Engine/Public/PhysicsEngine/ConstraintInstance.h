#pragma once

#include "CoreMinimal.h"
#include "PhysicsEngine/ConstraintDrives.h"
#include "PhysicsEngine/ConstraintTypes.h"
#include "UObject/ObjectMacros.h"

#include <memory>

#include "ConstraintInstance.generated.h"

class FPhysicsConstraint;
struct FBodyInstance;

// A six-degree-of-freedom joint between two bodies, or between a body and the world: linear
// motions along X, Y and Z, the angular motions swing 1 (Z), swing 2 (Y) and twist (X), each free,
// limited or locked, and orientation drives towards a target.
//
// The frames are placed by whoever binds the joint (the constraint component); AngularRotationOffset
// turns the second (reference) frame, so a joint bound where both frames meet holds the first body
// at that rotation on its locked axes. Copying copies the settings, not the joint.
USTRUCT(BlueprintType)
struct ENGINE_API FConstraintInstance
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = Linear)
	TEnumAsByte<ELinearConstraintMotion> XMotion;

	UPROPERTY(EditAnywhere, Category = Linear)
	TEnumAsByte<ELinearConstraintMotion> YMotion;

	UPROPERTY(EditAnywhere, Category = Linear)
	TEnumAsByte<ELinearConstraintMotion> ZMotion;

	// Half the range of limited linear motions, in centimetres.
	UPROPERTY(EditAnywhere, Category = Linear)
	float LinearLimitSize;

	UPROPERTY(EditAnywhere, Category = Angular)
	TEnumAsByte<EAngularConstraintMotion> Swing1Motion;

	UPROPERTY(EditAnywhere, Category = Angular)
	TEnumAsByte<EAngularConstraintMotion> Swing2Motion;

	UPROPERTY(EditAnywhere, Category = Angular)
	TEnumAsByte<EAngularConstraintMotion> TwistMotion;

	UPROPERTY(EditAnywhere, Category = Angular)
	float Swing1LimitDegrees;

	UPROPERTY(EditAnywhere, Category = Angular)
	float Swing2LimitDegrees;

	UPROPERTY(EditAnywhere, Category = Angular)
	float TwistLimitDegrees;

	UPROPERTY(EditAnywhere, Category = Angular)
	FRotator AngularRotationOffset;

	UPROPERTY(EditAnywhere, Category = Angular)
	FConstraintDrive TwistDrive;

	UPROPERTY(EditAnywhere, Category = Angular)
	FConstraintDrive SwingDrive;

	UPROPERTY(EditAnywhere, Category = Angular)
	FConstraintDrive SlerpDrive;

	UPROPERTY(EditAnywhere, Category = Angular)
	FRotator AngularOrientationTarget;

	// Revolutions per second, in the reference frame.
	UPROPERTY(EditAnywhere, Category = Angular)
	FVector AngularVelocityTarget;

	UPROPERTY(EditAnywhere, Category = Constraint)
	uint8 bDisableCollision : 1;

	EAngularDriveMode::Type AngularDriveMode;

	FConstraintInstance();
	FConstraintInstance(const FConstraintInstance& Other);
	FConstraintInstance& operator=(const FConstraintInstance& Other);
	~FConstraintInstance();

	// Motions and limits.
	void SetLinearXLimit(ELinearConstraintMotion Motion, float InLinearLimitSize);
	void SetLinearYLimit(ELinearConstraintMotion Motion, float InLinearLimitSize);
	void SetLinearZLimit(ELinearConstraintMotion Motion, float InLinearLimitSize);
	void SetAngularSwing1Limit(EAngularConstraintMotion Motion, float InSwing1LimitAngle);
	void SetAngularSwing2Limit(EAngularConstraintMotion Motion, float InSwing2LimitAngle);
	void SetAngularTwistLimit(EAngularConstraintMotion Motion, float InTwistLimitAngle);
	ELinearConstraintMotion GetLinearXMotion() const { return XMotion; }
	EAngularConstraintMotion GetAngularSwing1Motion() const { return Swing1Motion; }
	EAngularConstraintMotion GetAngularSwing2Motion() const { return Swing2Motion; }
	EAngularConstraintMotion GetAngularTwistMotion() const { return TwistMotion; }

	// Drives.
	void SetAngularDriveMode(EAngularDriveMode::Type DriveMode);
	EAngularDriveMode::Type GetAngularDriveMode() const { return AngularDriveMode; }
	// Switches the twist and swing position drives and selects the twist-and-swing mode.
	void SetOrientationDriveTwistAndSwing(bool bEnableTwistDrive, bool bEnableSwingDrive);
	void SetOrientationDriveSLERP(bool bEnableSLERP);
	void SetAngularVelocityDriveTwistAndSwing(bool bEnableTwistDrive, bool bEnableSwingDrive);
	void SetAngularVelocityDriveSLERP(bool bEnableSLERP);
	// Stiffness, damping and force limit of all three angular drives.
	void SetAngularDriveParams(float PositionStrength, float VelocityStrength, float InForceLimit);
	void SetAngularOrientationTarget(const FQuat& InTarget);
	void SetAngularVelocityTarget(const FVector& InVelTarget);

	// Binds Body1 to Body2 (the world when null) with frame 1 in body 1's space and frame 2 in body
	// 2's (in world space without body 2). False, and no joint, when body 1 has no physics state.
	bool InitConstraint(FBodyInstance* Body1, FBodyInstance* Body2, const FTransform& Frame1, const FTransform& Frame2);
	void TermConstraint();
	bool IsValidConstraintInstance() const;
	FPhysicsConstraint* GetPhysicsConstraint() const { return Joint.get(); }

private:
	void CopySettings(const FConstraintInstance& Other);
	// Hands changed settings to a bound joint.
	void UpdateJoint();

	FTransform BoundFrame1;
	FTransform BoundFrame2;
	std::unique_ptr<FPhysicsConstraint> Joint;
};
