#pragma once

#include "Physics/PhysicsHit.h"
#include "Physics/PhysicsOverlapPair.h"
#include "Physics/PhysicsQueryParams.h"

#include <memory>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class FPhysicsBody;
class FPhysicsConstraint;
class FPhysicsDispatcher;
class FPhysicsPairFilter;

// The physics of one world, in engine units (centimetres, kilograms, seconds).
//
// Step(DeltaSeconds) advances it by one frame: a frame longer than 1/60 s is split into the fewest
// equal substeps no longer than 1/60 s (up to GetMaxSubsteps(); longer frames take longer substeps).
// On every substep the engine's damping law v <- v / (1 + c dt) acts on each awake simulating body,
// the frame's summed forces act again, and the constraint drives push. After the step the bodies'
// transforms are current and the overlaps that began or ended are listed.
class PHYSICS_API FPhysScene
{
public:
	FPhysScene();
	~FPhysScene();
	FPhysScene(const FPhysScene&) = delete;
	FPhysScene& operator=(const FPhysScene&) = delete;

	void SetGravityZ(float InGravityZ);
	float GetGravityZ() const { return GravityZ; }
	void SetSolverIterations(int32 Iterations);
	void SetMaxSubsteps(int32 InMaxSubsteps);
	int32 GetMaxSubsteps() const { return MaxSubsteps; }
	// Stabilisation slows bodies whose kinetic energy is below their stabilisation threshold.
	void SetEnableStabilization(bool bEnable) { bStabilization = bEnable; }
	bool IsStabilizationEnabled() const { return bStabilization; }

	// Advances the scene by DeltaSeconds and returns the number of substeps taken (0 for a frame
	// that is not positive, which still consumes the frame's forces).
	int32 Step(float DeltaSeconds);
	int32 GetLastSubstepCount() const { return LastSubstepCount; }
	float GetLastSubstepDeltaTime() const { return LastSubstepDeltaTime; }
	// Substeps a frame of DeltaSeconds is split into.
	int32 GetSubstepCount(float DeltaSeconds) const;

	// The closest body between Start and End that blocks the query. False, with OutHit cleared but
	// for the trace ends, when nothing blocks.
	bool LineTraceSingle(FPhysicsHit& OutHit, const FVector& Start, const FVector& End, const FPhysicsQueryParams& Params) const;
	// Bodies touching a sphere or a box that answer the query with Overlap or Block; each is listed
	// once. OutBodies is reset first.
	bool OverlapSphere(TArray<FPhysicsBody*>& OutBodies, const FVector& Center, float Radius, const FPhysicsQueryParams& Params) const;
	bool OverlapBox(TArray<FPhysicsBody*>& OutBodies, const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation, const FPhysicsQueryParams& Params) const;

	// Overlaps that began and ended during the last step, between bodies that both notify overlaps
	// and answer each other with Overlap. Valid until the next step or until a body listed leaves.
	const TArray<FPhysicsOverlapPair>& GetBeginOverlaps() const { return BeginOverlaps; }
	const TArray<FPhysicsOverlapPair>& GetEndOverlaps() const { return EndOverlaps; }
	// The bodies overlapping Body as of the last step.
	void GetOverlappingBodies(const FPhysicsBody& Body, TArray<FPhysicsBody*>& OutBodies) const;

	int32 GetNumBodies() const { return Bodies.Num(); }
	const TArray<FPhysicsBody*>& GetBodies() const { return Bodies; }

	// For the physics module's own classes.
	btDiscreteDynamicsWorld* GetBulletWorld() const { return World.get(); }
	void RegisterBody(FPhysicsBody& Body);
	void UnregisterBody(FPhysicsBody& Body);
	void RegisterConstraint(FPhysicsConstraint& Constraint);
	void UnregisterConstraint(FPhysicsConstraint& Constraint);
	void OnPreSubstep(float SubstepDeltaTime);

private:
	void UpdateOverlaps();
	void CollectCurrentOverlaps();

	std::unique_ptr<btDefaultCollisionConfiguration> CollisionConfiguration;
	std::unique_ptr<FPhysicsDispatcher> Dispatcher;
	std::unique_ptr<btBroadphaseInterface> Broadphase;
	std::unique_ptr<FPhysicsPairFilter> PairFilter;
	std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
	std::unique_ptr<btDiscreteDynamicsWorld> World;

	TArray<FPhysicsBody*> Bodies;
	TArray<FPhysicsConstraint*> Constraints;
	TArray<FPhysicsOverlapPair> CurrentOverlaps;
	TArray<FPhysicsOverlapPair> PreviousOverlaps;
	TArray<FPhysicsOverlapPair> BeginOverlaps;
	TArray<FPhysicsOverlapPair> EndOverlaps;

	float GravityZ = -980.f;
	int32 MaxSubsteps = 16;
	int32 LastSubstepCount = 0;
	float LastSubstepDeltaTime = 0.f;
	uint32 NextBodyId = 1;
	bool bStabilization = false;
};
