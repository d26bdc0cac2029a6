#pragma once

#include "Physics/PhysicsConstraintSettings.h"

#include <memory>

class btGeneric6DofSpring2Constraint;
class FPhysicsBody;
class FPhysScene;

// A six-degree-of-freedom joint in a physics scene. The limits and locks are the solver's; the
// orientation drives are springs and dampers applied as torques on every substep, so stiffness and
// damping keep the meaning they have in the engine whatever the solver does with its own motors.
class PHYSICS_API FPhysicsConstraint
{
public:
	FPhysicsConstraint();
	~FPhysicsConstraint();
	FPhysicsConstraint(const FPhysicsConstraint&) = delete;
	FPhysicsConstraint& operator=(const FPhysicsConstraint&) = delete;

	// Binds Body1 to Body2, or to the world when Body2 is null. Both bodies must be valid and in the
	// same scene; a joint already bound is released first.
	bool Init(FPhysicsBody& Body1, FPhysicsBody* Body2, const FPhysicsConstraintSettings& InSettings);
	void Term();
	bool IsValid() const { return Joint != nullptr; }

	// Applies new limits, drives and frames to a bound joint (or just stores them).
	void SetSettings(const FPhysicsConstraintSettings& InSettings);
	const FPhysicsConstraintSettings& GetSettings() const { return Settings; }
	FPhysicsBody* GetBody1() const { return Body1; }
	FPhysicsBody* GetBody2() const { return Body2; }

	// Orientation of frame 1 relative to frame 2 now.
	FQuat GetRelativeRotation() const;

	// For the scene: the drive torques of one substep.
	void ApplyDrives(float DeltaSeconds);
	// For the bodies: one of them is going away.
	void OnBodyTerminated();

private:
	void ApplyLimits();
	void ApplyFrames();

	FPhysicsConstraintSettings Settings;
	FPhysicsBody* Body1 = nullptr;
	FPhysicsBody* Body2 = nullptr;
	FPhysScene* Scene = nullptr;
	std::unique_ptr<btGeneric6DofSpring2Constraint> Joint;
};
