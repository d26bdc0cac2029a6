#pragma once

#include "Physics/PhysicsBodyDesc.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btCompoundShape;
class FPhysScene;
class FPhysicsConstraint;

// A rigid body in a physics scene: the shapes, the mass properties, the simulation state and the
// frame's accumulated forces of one engine body. It knows nothing of its owner but the user pointer
// and index it is given.
//
// Transforms: the body's transform is that of its owner (the actor space the shapes are placed in);
// the centre of mass sits at GetCenterOfMassLocalPose() in that space. Velocities are those of the
// centre of mass, angular ones in radians per second, all in world space.
//
// Forces added between two steps act, summed, on every substep of the next step and are then
// cleared. Forces, torques and velocity changes only affect a simulating body.
class PHYSICS_API FPhysicsBody
{
public:
	FPhysicsBody();
	~FPhysicsBody();
	FPhysicsBody(const FPhysicsBody&) = delete;
	FPhysicsBody& operator=(const FPhysicsBody&) = delete;

	// Builds the body in Scene. Fails (and leaves the body without physics state) when the
	// description has no usable shape. A body with a triangle mesh never simulates.
	bool Init(FPhysScene& Scene, const FPhysicsBodyDesc& Desc);
	// Leaves the scene and frees the body; the constraints on it are terminated first.
	void Term();
	bool IsValid() const { return RigidBody != nullptr; }
	bool HasPhysicsState() const { return IsValid(); }
	FPhysScene* GetScene() const { return Scene; }

	// Owner data.
	void* GetUserData() const { return UserData; }
	void SetUserData(void* InUserData) { UserData = InUserData; }
	int32 GetUserIndex() const { return UserIndex; }
	void SetUserIndex(int32 InUserIndex) { UserIndex = InUserIndex; }
	// Unique within the scene; pairs of bodies are ordered by it.
	uint32 GetId() const { return Id; }

	// Simulation.
	bool IsStatic() const { return bStatic; }
	// Returns false when the body cannot simulate (static, or holding a triangle mesh).
	bool SetSimulatePhysics(bool bSimulate);
	bool IsSimulatingPhysics() const { return bSimulating; }
	void SetEnableGravity(bool bEnable);
	bool IsGravityEnabled() const { return bGravityEnabled; }

	// Mass properties.
	void SetMassOverrideInKg(float MassInKg, bool bOverrideMass = true);
	void SetDensity(float KgPerCubicCm);
	float GetMass() const;
	float GetVolume() const { return Volume; }
	// Principal moments of inertia (kg cm^2) about the centre of mass, along its local axes.
	FVector GetInertiaTensor() const;
	FVector GetCenterOfMass() const;
	const FTransform& GetCenterOfMassLocalPose() const { return CenterOfMassLocalPose; }

	// Forces for the coming step (world space).
	void AddForce(const FVector& Force, bool bAccelChange = false, bool bWake = true);
	void AddForceAtLocation(const FVector& Force, const FVector& Location);
	void AddTorqueInRadians(const FVector& Torque, bool bAccelChange = false);
	void AddImpulse(const FVector& Impulse, bool bVelChange = false);
	const FVector& GetPendingForce() const { return PendingForce; }
	const FVector& GetPendingTorque() const { return PendingTorque; }

	// Velocities (world space). Zero without physics state.
	FVector GetLinearVelocity() const;
	FVector GetAngularVelocityInRadians() const;
	FVector GetLinearVelocityAtPoint(const FVector& Point) const;
	void SetLinearVelocity(const FVector& Velocity, bool bAddToCurrent = false, bool bWake = true);
	void SetAngularVelocityInRadians(const FVector& AngularVelocity, bool bAddToCurrent = false, bool bWake = true);

	// Damping by the engine's law (any value >= 0; negative values are taken as 0).
	void SetLinearDamping(float Damping);
	float GetLinearDamping() const { return LinearDamping; }
	void SetAngularDamping(float Damping);
	float GetAngularDamping() const { return AngularDamping; }

	// Sleep. The thresholds are mass-normalised kinetic energies (cm^2/s^2): below the sleep
	// threshold a resting body may fall asleep; below the stabilisation threshold, and with the
	// scene's stabilisation on, it is slowed down (see FPhysScene::SetEnableStabilization).
	bool IsAwake() const;
	void WakeUp();
	void PutToSleep();
	void SetSleepThreshold(float MassNormalizedEnergy);
	float GetSleepThreshold() const { return SleepThreshold; }
	void SetStabilizationThreshold(float MassNormalizedEnergy) { StabilizationThreshold = FMath::Max(0.f, MassNormalizedEnergy); }
	float GetStabilizationThreshold() const { return StabilizationThreshold; }

	// Placement, without scale. Moving a body teleports it: its velocities are kept, and a
	// non-simulating body gains no velocity from the jump.
	FTransform GetWorldTransform() const;
	// The scale the shapes were built with (a new scale needs a new body).
	const FVector& GetBuildScale3D() const { return BuildScale3D; }
	void SetWorldTransform(const FTransform& NewTransform);
	void SetWorldLocation(const FVector& NewLocation);

	// Collision.
	const FPhysicsCollisionFilter& GetCollisionFilter() const { return Filter; }
	void SetCollisionFilter(const FPhysicsCollisionFilter& NewFilter);

	// For the physics module's own classes.
	btRigidBody* GetBulletBody() const { return RigidBody.get(); }
	static FPhysicsBody* FromBulletObject(const void* CollisionObject);
	bool IsDynamic() const { return RigidBody && bSimulating; }
	void ApplySubstep(float DeltaSeconds, bool bStabilize);
	void ClearPendingForces();
	void AddConstraint(FPhysicsConstraint* Constraint);
	void RemoveConstraint(FPhysicsConstraint* Constraint);
	void SetId(uint32 InId) { Id = InId; }
	void SetSceneIndex(int32 InIndex) { SceneIndex = InIndex; }
	int32 GetSceneIndex() const { return SceneIndex; }

private:
	bool BuildShapes(const FPhysicsBodyDesc& Desc);
	btCollisionShape* BuildElemShape(const FPhysicsShapeElem& Elem, const FVector& Scale3D, FVector& OutCentroid);
	void UpdateMassProperties();
	void RefreshInScene();
	void ApplyMotionFlags();
	void ApplySleepThresholds();

	FPhysScene* Scene = nullptr;
	std::unique_ptr<btRigidBody> RigidBody;
	// The shape the rigid body uses: one of ChildShapes, or the compound holding them all.
	btCollisionShape* RootShape = nullptr;
	std::unique_ptr<btCompoundShape> CompoundShape;
	std::vector<std::unique_ptr<btCollisionShape>> ChildShapes;
	std::vector<std::shared_ptr<const FCollisionTriangleMesh>> Meshes;
	TArray<FPhysicsConstraint*> Constraints;

	FTransform CenterOfMassLocalPose;
	FVector BuildScale3D = FVector(1.f);
	// Inertia per kilogram along the principal axes.
	FVector UnitInertia = FVector(0.f);
	float Volume = 0.f;
	float Density = PhysicsConstants::DefaultDensity;
	float MassOverride = 0.f;
	bool bOverrideMass = false;

	FVector PendingForce = FVector(0.f);
	FVector PendingTorque = FVector(0.f);
	float LinearDamping = 0.f;
	float AngularDamping = 0.f;
	float SleepThreshold = PhysicsConstants::DefaultSleepThreshold;
	float StabilizationThreshold = 0.f;

	FPhysicsCollisionFilter Filter;
	void* UserData = nullptr;
	int32 UserIndex = INDEX_NONE;
	uint32 Id = 0;
	int32 SceneIndex = INDEX_NONE;
	bool bStatic = false;
	bool bSimulating = false;
	bool bGravityEnabled = true;
	bool bHasTriangleMesh = false;
};
