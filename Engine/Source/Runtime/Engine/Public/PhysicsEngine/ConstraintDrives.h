#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "ConstraintDrives.generated.h"

// One drive of a constraint: a spring of Stiffness towards the target orientation and a damper of
// Damping towards the target velocity, capped at MaxForce (0: no cap).
USTRUCT(BlueprintType)
struct ENGINE_API FConstraintDrive
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Constraint)
	float Stiffness;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Constraint)
	float Damping;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Constraint)
	float MaxForce;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Constraint)
	uint8 bEnablePositionDrive : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Constraint)
	uint8 bEnableVelocityDrive : 1;

	FConstraintDrive() : Stiffness(50.f), Damping(1.f), MaxForce(0.f), bEnablePositionDrive(false), bEnableVelocityDrive(false) {}

	void SetDriveParams(float InStiffness, float InDamping, float InForceLimit)
	{
		Stiffness = InStiffness;
		Damping = InDamping;
		MaxForce = InForceLimit;
	}
};
