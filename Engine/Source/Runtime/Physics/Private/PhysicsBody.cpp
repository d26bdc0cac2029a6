/*
 * Represents one rigid body and translates between the engine's actor pose and Bullet's
 * centre-of-mass frame. Init builds the shapes and their mass distribution, creates the Bullet
 * body and enters it in the scene; Term undoes this in reverse. Forces are not given to the solver
 * at once but gathered in PendingForce and PendingTorque, which ApplySubstep applies on each
 * substep until the scene clears them after the frame. A change of motion state goes through
 * ApplyMotionFlags, and RefreshInScene re-adds the body when its pairs must be rebuilt.
 */
#include "Physics/PhysicsBody.h"

#include "BulletConversions.h"
#include "ConvexHullMass.h"
#include "Physics/PhysScene.h"
#include "Physics/PhysicsConstraint.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cstring>

namespace
{
	// Engine bodies rest on their contacts with some grip and little bounce.
	constexpr float DefaultFriction = 0.7f;
	constexpr float DefaultRestitution = 0.f;

	// Scale is not compared, because BuildShapes places elements by their rotation and translation
	// alone.
	bool IsIdentity(const FTransform& T)
	{
		return T.GetTranslation().IsNearlyZero(1.e-4f) && T.GetRotation().GetNormalized().IsIdentity(1.e-6f);
	}
}

FPhysicsBody::FPhysicsBody() = default;

FPhysicsBody::~FPhysicsBody()
{
	// Leaves the world and scene before the members are destroyed, so neither keeps a pointer to
	// this body.
	Term();
}

// The pointer must be null or point to a Bullet collision object. Init stores the body as user
// data; an object without it gives null.
FPhysicsBody* FPhysicsBody::FromBulletObject(const void* CollisionObject)
{
	return CollisionObject ? static_cast<FPhysicsBody*>(static_cast<const btCollisionObject*>(CollisionObject)->getUserPointer()) : nullptr;
}

// Can be called again on a live body, which is taken down first. Returns false when no usable
// shape results, and the body then has no scene.
bool FPhysicsBody::Init(FPhysScene& InScene, const FPhysicsBodyDesc& Desc)
{
	Term();
	bStatic = Desc.bStatic;
	Density = FMath::Max(0.f, Desc.Density);
	bOverrideMass = Desc.bOverrideMass;
	MassOverride = FMath::Max(0.f, Desc.MassInKgOverride);
	LinearDamping = FMath::Max(0.f, Desc.LinearDamping);
	AngularDamping = FMath::Max(0.f, Desc.AngularDamping);
	SleepThreshold = FMath::Max(0.f, Desc.SleepThreshold);
	StabilizationThreshold = 0.f;
	bGravityEnabled = Desc.bEnableGravity;
	Filter = Desc.Filter;
	UserData = Desc.UserData;
	UserIndex = Desc.UserIndex;
	PendingForce = FVector(0.f);
	PendingTorque = FVector(0.f);
	// Kept apart because the Bullet transform carries no scale.
	BuildScale3D = Desc.Transform.GetScale3D();

	if (!BuildShapes(Desc))
	{
		CompoundShape.reset();
		ChildShapes.clear();
		Meshes.clear();
		RootShape = nullptr;
		return false;
	}

	// Starts with zero mass; ApplyMotionFlags supplies the real mass and inertia if the body
	// simulates.
	btRigidBody::btRigidBodyConstructionInfo Info(0.f, nullptr, RootShape, btVector3(0.f, 0.f, 0.f));
	// Bullet's frame sits at the centre of mass, so the local pose of that centre is appended to
	// the actor's transform.
	Info.m_startWorldTransform = ToBt(Desc.Transform) * ToBt(CenterOfMassLocalPose);
	Info.m_friction = DefaultFriction;
	Info.m_restitution = DefaultRestitution;
	// The engine's damping law runs on every substep in the scene; the solver's own stays off.
	Info.m_linearDamping = 0.f;
	Info.m_angularDamping = 0.f;
	RigidBody = std::make_unique<btRigidBody>(Info);
	// Set before the body joins the world, since queries find their way back through this pointer.
	RigidBody->setUserPointer(this);

	// The scene must be known before the motion flags are applied, as they read its gravity.
	Scene = &InScene;
	Scene->RegisterBody(*this);
	// A static body or one with a triangle mesh never simulates, even when the description asks
	// for it.
	bSimulating = Desc.bSimulatePhysics && !bStatic && !bHasTriangleMesh;
	// The motion flags decide which of the world's lists the body joins, so they come first.
	ApplyMotionFlags();
	Scene->GetBulletWorld()->addRigidBody(RigidBody.get());
	return true;
}

// Harmless on a body that was never initialised or is already taken down.
void FPhysicsBody::Term()
{
	while (Constraints.Num() > 0)
	{
		// Constraints go first, while the rigid body still exists. Each must drop out of the list
		// in this call or the loop would not end.
		Constraints.Last()->OnBodyTerminated();
	}
	if (Scene && RigidBody)
	{
		Scene->GetBulletWorld()->removeRigidBody(RigidBody.get());
		Scene->UnregisterBody(*this);
	}
	Scene = nullptr;
	// Users are freed before what they point to: the rigid body, then the compound, then its
	// children, then the meshes.
	RigidBody.reset();
	CompoundShape.reset();
	ChildShapes.clear();
	Meshes.clear();
	RootShape = nullptr;
	bSimulating = false;
	bHasTriangleMesh = false;
}

// Returns a new shape for the caller to own, or null if the scaled element has no size. The
// centroid is non-zero just for convex hulls, whose points are shifted by it. A triangle mesh also
// marks the body as unable to simulate.
btCollisionShape* FPhysicsBody::BuildElemShape(const FPhysicsShapeElem& Elem, const FVector& Scale3D, FVector& OutCentroid)
{
	OutCentroid = FVector(0.f);
	const FVector AbsScale = Scale3D.GetAbs();
	switch (Elem.Type)
	{
	case EPhysicsShapeType::Box:
	{
		const FVector Half = (Elem.HalfExtent * AbsScale).GetAbs();
		if (Half.GetMin() <= 0.f)
		{
			return nullptr;
		}
		btBoxShape* Box = new btBoxShape(ToBt(Half));
		// The box keeps its outer size; the margin only rounds its edges, so it must stay well
		// inside the smallest half extent.
		Box->setMargin(FMath::Min(PhysicsConstants::ConvexMargin, 0.1f * Half.GetMin()));
		return Box;
	}
	case EPhysicsShapeType::Sphere:
	{
		// A sphere cannot stretch, so the smallest axis scale applies: radius 10 at scale (2, 3,
		// 1) stays 10.
		const float R = FMath::Abs(Elem.Radius) * AbsScale.GetMin();
		return R > 0.f ? new btSphereShape(R) : nullptr;
	}
	case EPhysicsShapeType::Capsule:
	{
		// The radius follows the smaller of X and Y and the length follows Z: radius 10 and length
		// 50 at scale (2, 3, 4) become 20 and 200.
		const float R = FMath::Abs(Elem.Radius) * FMath::Min(AbsScale.X, AbsScale.Y);
		const float L = FMath::Max(0.f, Elem.Length) * AbsScale.Z;
		return R > 0.f ? new btCapsuleShapeZ(R, L) : nullptr;
	}
	case EPhysicsShapeType::Convex:
	{
		// Takes the signed scale, so a negative axis mirrors the hull; the points below are scaled
		// the same way.
		const FConvexHullMass Mass = FConvexHullMass::Compute(Elem.ConvexPoints, Scale3D);
		if (Mass.Volume <= 0.f)
		{
			return nullptr;
		}
		// The hull is stored about its own centroid so the compound's mass distribution (which
		// takes each child's origin as its centre of mass) comes out right.
		OutCentroid = Mass.Centroid;
		btConvexHullShape* Hull = new btConvexHullShape();
		for (const FVector& P : Elem.ConvexPoints)
		{
			// The false puts off the bounds update, which is done once after the last point.
			Hull->addPoint(ToBt(P * Scale3D - Mass.Centroid), false);
		}
		Hull->recalcLocalAabb();
		Hull->setMargin(PhysicsConstants::ConvexMargin);
		return Hull;
	}
	case EPhysicsShapeType::TriangleMesh:
	{
		btBvhTriangleMeshShape* Bvh = Elem.TriangleMesh ? Elem.TriangleMesh->GetBulletShape() : nullptr;
		if (!Bvh)
		{
			return nullptr;
		}
		// The shared structure belongs to the mesh, so the body keeps the mesh for as long as its
		// wrapper shape uses it.
		Meshes.push_back(Elem.TriangleMesh);
		bHasTriangleMesh = true;
		// The mesh's own structure is shared by every body; each body scales it on its own.
		return new btScaledBvhTriangleMeshShape(Bvh, ToBt(Scale3D));
	}
	}
	return nullptr;
}

// Fills the shapes, volume, centre-of-mass pose and inertia per kilogram. Unusable elements are
// skipped, and it fails only if none remain.
bool FPhysicsBody::BuildShapes(const FPhysicsBodyDesc& Desc)
{
	const FVector Scale3D = Desc.Transform.GetScale3D();
	TArray<btTransform> ChildTransforms;
	TArray<float> ChildVolumes;
	// A single element with no offset can serve as the root shape directly, without a compound
	// around it.
	bool bSingleCentred = Desc.Shapes.Num() == 1;
	Volume = 0.f;
	for (const FPhysicsShapeElem& Elem : Desc.Shapes)
	{
		FVector Centroid;
		btCollisionShape* Shape = BuildElemShape(Elem, Scale3D, Centroid);
		if (!Shape)
		{
			bSingleCentred = false;
			continue;
		}
		ChildShapes.emplace_back(Shape);
		// Offsets grow with the body's scale: 10 along X at scale 2 lands at 20. The rotation
		// stays as it is.
		const FVector Offset = Elem.LocalTransform.GetTranslation() * Scale3D;
		const btTransform Local(ToBt(Elem.LocalTransform.GetRotation().GetNormalized()), ToBt(Offset));
		// Moves the child's origin to its centroid, undoing the shift made when a hull was stored
		// about that point.
		ChildTransforms.Add(Local * btTransform(btQuaternion::getIdentity(), ToBt(Centroid)));
		const float ElemVolume = Elem.GetVolume(Scale3D);
		ChildVolumes.Add(ElemVolume);
		Volume += ElemVolume;
		bSingleCentred = bSingleCentred && IsIdentity(Elem.LocalTransform) && Centroid.IsNearlyZero(1.e-4f);
	}
	if (ChildShapes.empty())
	{
		return false;
	}

	CenterOfMassLocalPose = FTransform();
	UnitInertia = FVector(0.f);
	if (bSingleCentred)
	{
		RootShape = ChildShapes[0].get();
		if (!bStatic && !bHasTriangleMesh)
		{
			btVector3 Inertia;
			// Inertia is computed for 1 kg, so a later change of mass needs just a multiplication.
			RootShape->calculateLocalInertia(1.f, Inertia);
			UnitInertia = ToFVector(Inertia);
		}
		return true;
	}

	CompoundShape = std::make_unique<btCompoundShape>(true, int32(ChildShapes.size()));
	for (int32 I = 0; I < int32(ChildShapes.size()); ++I)
	{
		CompoundShape->addChildShape(ChildTransforms[I], ChildShapes[size_t(I)].get());
	}
	RootShape = CompoundShape.get();
	// Bodies that never simulate need no mass distribution (and meshes have none).
	if (bStatic || bHasTriangleMesh)
	{
		return true;
	}
	if (Volume > 0.f)
	{
		// Mass in proportion to volume: the principal frame is the centre of mass and axes of the
		// whole, and the children are moved into it so the rigid body's frame is that centre.
		btTransform Principal;
		btVector3 Inertia;
		// Volumes stand in for masses. With volumes 1000 and 3000 the centre lies three quarters
		// of the way from the first child to the second.
		CompoundShape->calculatePrincipalAxisTransform(ChildVolumes.GetData(), Principal, Inertia);
		const btTransform ToPrincipal = Principal.inverse();
		for (int32 I = 0; I < CompoundShape->getNumChildShapes(); ++I)
		{
			// The pose is recomputed from the original transforms; bounds are refreshed once after
			// the loop.
			CompoundShape->updateChildTransform(I, ToPrincipal * ChildTransforms[I], false);
		}
		CompoundShape->recalculateLocalAabb();
		CenterOfMassLocalPose = ToFTransform(Principal);
		// The inertia came out for a total mass equal to the volume, so dividing by it gives the
		// value per kilogram.
		UnitInertia = ToFVector(Inertia) / Volume;
	}
	else
	{
		// Without a volume to weight the children, the compound's own estimate is used and the
		// frame stays at the body's origin.
		btVector3 Inertia;
		CompoundShape->calculateLocalInertia(1.f, Inertia);
		UnitInertia = ToFVector(Inertia);
	}
	return true;
}

// A box of 80 by 40 by 20 has volume 64000, so density 0.001 gives 64. A body that is not
// simulating still reports its mass, although the solver sees zero.
float FPhysicsBody::GetMass() const
{
	if (!RigidBody || bStatic)
	{
		return 0.f;
	}
	return bOverrideMass ? MassOverride : Volume * Density;
}

FVector FPhysicsBody::GetInertiaTensor() const
{
	// Uses the same minimum mass as the solver, so the tensor matches what the solver works with.
	return UnitInertia * FMath::Max(GetMass(), PhysicsConstants::MinSimulatedMass);
}

void FPhysicsBody::UpdateMassProperties()
{
	// A body that is not simulating must keep zero mass in the solver. The new values are stored
	// anyway and used once it simulates.
	if (!RigidBody || !bSimulating)
	{
		return;
	}
	const float Mass = FMath::Max(GetMass(), PhysicsConstants::MinSimulatedMass);
	RigidBody->setMassProps(Mass, ToBt(UnitInertia * Mass));
	RigidBody->updateInertiaTensor();
	ApplySleepThresholds();
}

void FPhysicsBody::SetMassOverrideInKg(float MassInKg, bool bInOverrideMass)
{
	bOverrideMass = bInOverrideMass;
	MassOverride = FMath::Max(0.f, MassInKg);
	UpdateMassProperties();
}

void FPhysicsBody::SetDensity(float KgPerCubicCm)
{
	Density = FMath::Max(0.f, KgPerCubicCm);
	UpdateMassProperties();
}

void FPhysicsBody::ApplySleepThresholds()
{
	if (!RigidBody)
	{
		return;
	}
	// The solver compares speeds, not energies: a body is below the energy E when both its linear
	// part 1/2 v^2 and its angular part 1/2 w^2 I/m are, which holds at these speeds.
	const float LinearSpeed = FMath::Sqrt(2.f * SleepThreshold);
	const float LargestUnitInertia = UnitInertia.GetMax();
	// Taking the largest inertia gives the strictest angular limit. Without inertia the linear
	// value is used, avoiding a division by zero.
	const float AngularSpeed = LargestUnitInertia > 0.f ? FMath::Sqrt(2.f * SleepThreshold / LargestUnitInertia) : LinearSpeed;
	RigidBody->setSleepingThresholds(LinearSpeed, AngularSpeed);
}

// Brings mass, collision flags, activation and gravity in line with bStatic and bSimulating. It
// starts by clearing both motion bits, so a body can change from one state to another.
void FPhysicsBody::ApplyMotionFlags()
{
	if (!RigidBody)
	{
		return;
	}
	const btVector3 Zero(0.f, 0.f, 0.f);
	int32 Flags = RigidBody->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
	if (bStatic)
	{
		RigidBody->setMassProps(0.f, Zero);
		Flags |= btCollisionObject::CF_STATIC_OBJECT;
		RigidBody->setCollisionFlags(Flags);
	}
	else if (!bSimulating)
	{
		// A moved, non-simulating body: the solver treats it as immovable, and it stays awake so
		// its moves reach the broadphase and its overlaps stay current.
		RigidBody->setMassProps(0.f, Zero);
		Flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
		// Written after setMassProps, which marks a body of zero mass as static; this leaves it
		// kinematic.
		RigidBody->setCollisionFlags(Flags);
		RigidBody->setLinearVelocity(Zero);
		RigidBody->setAngularVelocity(Zero);
		RigidBody->forceActivationState(DISABLE_DEACTIVATION);
	}
	else
	{
		RigidBody->setCollisionFlags(Flags);
		const float Mass = FMath::Max(GetMass(), PhysicsConstants::MinSimulatedMass);
		RigidBody->setMassProps(Mass, ToBt(UnitInertia * Mass));
		// Forced, because the ordinary setter does not leave the DISABLE_DEACTIVATION state the
		// body had while kinematic.
		RigidBody->forceActivationState(ACTIVE_TAG);
		RigidBody->setDeactivationTime(0.f);
	}
	RigidBody->updateInertiaTensor();

	if (bSimulating && bGravityEnabled)
	{
		RigidBody->setFlags(RigidBody->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
		// Comes after the mass is set, because Bullet turns the acceleration into a force with the
		// current mass.
		RigidBody->setGravity(btVector3(0.f, 0.f, Scene ? Scene->GetGravityZ() : 0.f));
	}
	else
	{
		// The flag also keeps the world from handing the body its own gravity when it is added.
		RigidBody->setFlags(RigidBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);
		RigidBody->setGravity(Zero);
	}
	ApplySleepThresholds();
}

// Touches just the Bullet world. The body stays registered in the scene, so its id and the overlap
// keys made from it survive.
void FPhysicsBody::RefreshInScene()
{
	if (!Scene || !RigidBody)
	{
		return;
	}
	// Pairs are filtered when the broadphase makes them; leaving and re-entering the world makes
	// them again under the body's new state.
	btDiscreteDynamicsWorld* World = Scene->GetBulletWorld();
	World->removeRigidBody(RigidBody.get());
	ApplyMotionFlags();
	World->addRigidBody(RigidBody.get());
}

// Returns whether the body is now in the requested state; static and triangle-mesh bodies refuse
// to simulate but accept being stopped.
bool FPhysicsBody::SetSimulatePhysics(bool bSimulate)
{
	if (!RigidBody)
	{
		return false;
	}
	if (bSimulate && (bStatic || bHasTriangleMesh))
	{
		return false;
	}
	if (bSimulate == bSimulating)
	{
		return true;
	}
	bSimulating = bSimulate;
	if (!bSimulating)
	{
		// Stopping keeps the body where it is without a velocity left over from the move.
		RigidBody->setInterpolationWorldTransform(RigidBody->getWorldTransform());
		// Forces queued before the stop must not act if simulation is turned on again before the
		// next step.
		PendingForce = FVector(0.f);
		PendingTorque = FVector(0.f);
	}
	RefreshInScene();
	return true;
}

void FPhysicsBody::SetEnableGravity(bool bEnable)
{
	bGravityEnabled = bEnable;
	if (RigidBody)
	{
		// Pairs do not depend on gravity, so the body need not be re-added. A simulating body is
		// also woken, so it reacts to the change.
		ApplyMotionFlags();
	}
}

FVector FPhysicsBody::GetCenterOfMass() const
{
	if (!RigidBody)
	{
		return FVector(0.f);
	}
	return ToFVector(RigidBody->getCenterOfMassPosition());
}

// Queues a force through the centre of mass for the whole frame. An acceleration is turned into a
// force first: 10 on a body of mass 64 becomes 640.
void FPhysicsBody::AddForce(const FVector& Force, bool bAccelChange, bool bWake)
{
	if (!IsDynamic())
	{
		return;
	}
	if (!RigidBody->isActive())
	{
		// A sleeping body that may not be woken loses the force; it is not kept for later.
		if (!bWake)
		{
			return;
		}
		RigidBody->activate(true);
	}
	PendingForce += bAccelChange ? Force * FMath::Max(GetMass(), PhysicsConstants::MinSimulatedMass) : Force;
}

void FPhysicsBody::AddForceAtLocation(const FVector& Force, const FVector& Location)
{
	if (!IsDynamic())
	{
		return;
	}
	RigidBody->activate(true);
	PendingForce += Force;
	// The lever arm crossed with the force gives the torque: (40, 0, 0) and (0, 0, 10) give (0,
	// -400, 0). The arm is measured now and not again on each substep.
	PendingTorque += (Location - GetCenterOfMass()) ^ Force;
}

void FPhysicsBody::AddTorqueInRadians(const FVector& Torque, bool bAccelChange)
{
	if (!IsDynamic())
	{
		return;
	}
	RigidBody->activate(true);
	if (bAccelChange)
	{
		// The torque that gives this angular acceleration: I_world * a, with I_world = R I R^T.
		const btMatrix3x3& Basis = RigidBody->getWorldTransform().getBasis();
		// In the body's principal axes the inertia is diagonal, so it can be multiplied component
		// by component before turning back.
		const btVector3 Local = Basis.transpose() * ToBt(Torque);
		const btVector3 Inertia = ToBt(GetInertiaTensor());
		PendingTorque += ToFVector(Basis * (Local * Inertia));
	}
	else
	{
		PendingTorque += Torque;
	}
}

// Changes the velocity at once instead of queuing: an impulse of 640 on a mass of 64 adds 10. With
// bVelChange the value is the velocity change itself.
void FPhysicsBody::AddImpulse(const FVector& Impulse, bool bVelChange)
{
	if (!IsDynamic())
	{
		return;
	}
	RigidBody->activate(true);
	const FVector DeltaV = bVelChange ? Impulse : Impulse / FMath::Max(GetMass(), PhysicsConstants::MinSimulatedMass);
	RigidBody->setLinearVelocity(RigidBody->getLinearVelocity() + ToBt(DeltaV));
}

FVector FPhysicsBody::GetLinearVelocity() const
{
	return RigidBody && !bStatic ? ToFVector(RigidBody->getLinearVelocity()) : FVector(0.f);
}

FVector FPhysicsBody::GetAngularVelocityInRadians() const
{
	return RigidBody && !bStatic ? ToFVector(RigidBody->getAngularVelocity()) : FVector(0.f);
}

FVector FPhysicsBody::GetLinearVelocityAtPoint(const FVector& Point) const
{
	if (!RigidBody || bStatic)
	{
		return FVector(0.f);
	}
	// The spin adds its cross product with the offset from the centre of mass, not from the
	// actor's origin.
	return GetLinearVelocity() + (GetAngularVelocityInRadians() ^ (Point - GetCenterOfMass()));
}

void FPhysicsBody::SetLinearVelocity(const FVector& Velocity, bool bAddToCurrent, bool bWake)
{
	if (!IsDynamic())
	{
		return;
	}
	if (bWake)
	{
		RigidBody->activate(true);
	}
	// Without bWake a sleeping body takes the value but stays asleep.
	RigidBody->setLinearVelocity(ToBt(bAddToCurrent ? GetLinearVelocity() + Velocity : Velocity));
}

void FPhysicsBody::SetAngularVelocityInRadians(const FVector& AngularVelocity, bool bAddToCurrent, bool bWake)
{
	if (!IsDynamic())
	{
		return;
	}
	if (bWake)
	{
		RigidBody->activate(true);
	}
	RigidBody->setAngularVelocity(ToBt(bAddToCurrent ? GetAngularVelocityInRadians() + AngularVelocity : AngularVelocity));
}

void FPhysicsBody::SetLinearDamping(float Damping)
{
	// Nothing is passed to the solver; ApplySubstep reads the value on the next substep.
	LinearDamping = FMath::Max(0.f, Damping);
}

void FPhysicsBody::SetAngularDamping(float Damping)
{
	AngularDamping = FMath::Max(0.f, Damping);
}

bool FPhysicsBody::IsAwake() const
{
	return IsDynamic() && RigidBody->isActive();
}

void FPhysicsBody::WakeUp()
{
	if (IsDynamic())
	{
		RigidBody->activate(true);
	}
}

void FPhysicsBody::PutToSleep()
{
	if (IsDynamic())
	{
		// Speeds are cleared first, so the body does not resume its old motion when woken.
		RigidBody->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
		RigidBody->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
		RigidBody->setActivationState(ISLAND_SLEEPING);
	}
}

void FPhysicsBody::SetSleepThreshold(float MassNormalizedEnergy)
{
	SleepThreshold = FMath::Max(0.f, MassNormalizedEnergy);
	ApplySleepThresholds();
}

FTransform FPhysicsBody::GetWorldTransform() const
{
	if (!RigidBody)
	{
		return FTransform();
	}
	// Reverses the composition made in Init to get back to the actor's pose. The result has unit
	// scale.
	return ToFTransform(RigidBody->getWorldTransform() * ToBt(CenterOfMassLocalPose).inverse());
}

// Teleports the body. The scale in the transform is ignored, as the shapes were built for the
// scale given to Init.
void FPhysicsBody::SetWorldTransform(const FTransform& NewTransform)
{
	if (!RigidBody)
	{
		return;
	}
	const btTransform CenterOfMassWorld = ToBt(NewTransform) * ToBt(CenterOfMassLocalPose);
	RigidBody->setWorldTransform(CenterOfMassWorld);
	// Bullet derives a kinematic body's velocity from the gap between the two poses, so writing
	// both makes this a jump without speed.
	RigidBody->setInterpolationWorldTransform(CenterOfMassWorld);
	// The world-space inertia depends on the orientation, which may have changed.
	RigidBody->updateInertiaTensor();
	if (bSimulating)
	{
		RigidBody->activate(true);
	}
	// Queries made before the next step must already find the body where it now is.
	if (Scene)
	{
		Scene->GetBulletWorld()->updateSingleAabb(RigidBody.get());
	}
}

void FPhysicsBody::SetWorldLocation(const FVector& NewLocation)
{
	FTransform Transform = GetWorldTransform();
	Transform.SetTranslation(NewLocation);
	SetWorldTransform(Transform);
}

void FPhysicsBody::SetCollisionFilter(const FPhysicsCollisionFilter& NewFilter)
{
	// Every field is a byte, so the filters compare as bytes; an unchanged filter keeps its pairs.
	if (std::memcmp(&Filter, &NewFilter, sizeof(Filter)) == 0)
	{
		return;
	}
	// Stored before the refresh, so the pairs are made again under the new filter.
	Filter = NewFilter;
	RefreshInScene();
}

// Runs before each solver step: damping first, then stabilization, then the queued forces, so
// these are not damped in the substep that adds them. Sleeping bodies are skipped.
void FPhysicsBody::ApplySubstep(float DeltaSeconds, bool bStabilize)
{
	if (!IsDynamic() || !RigidBody->isActive())
	{
		return;
	}
	// Dividing, unlike subtracting a share, cannot reverse the motion however large the damping.
	// Speed 100 with damping 0.5 over 1/60 s becomes about 99.2.
	btVector3 Linear = RigidBody->getLinearVelocity() / (1.f + LinearDamping * DeltaSeconds);
	btVector3 Angular = RigidBody->getAngularVelocity() / (1.f + AngularDamping * DeltaSeconds);
	if (bStabilize && StabilizationThreshold > 0.f)
	{
		// Kinetic energy per kilogram: 1/2 v^2 plus 1/2 w.I.w / m about the principal axes.
		const btVector3 LocalAngular = RigidBody->getWorldTransform().getBasis().transpose() * Angular;
		const float Energy = 0.5f * Linear.length2() +
			0.5f * (UnitInertia.X * LocalAngular.x() * LocalAngular.x() + UnitInertia.Y * LocalAngular.y() * LocalAngular.y() +
					   UnitInertia.Z * LocalAngular.z() * LocalAngular.z());
		if (Energy < StabilizationThreshold)
		{
			// The slower the body, the harder the brake: energy 2 under a threshold of 8 scales
			// both velocities by 0.25, while just below the threshold little changes.
			const float Scale = Energy / StabilizationThreshold;
			Linear *= Scale;
			Angular *= Scale;
		}
	}
	RigidBody->setLinearVelocity(Linear);
	RigidBody->setAngularVelocity(Angular);
	if (!PendingForce.IsZero())
	{
		RigidBody->applyCentralForce(ToBt(PendingForce));
	}
	if (!PendingTorque.IsZero())
	{
		RigidBody->applyTorque(ToBt(PendingTorque));
	}
}

// Called by the scene after the last substep, not between substeps, so a queued force acts over
// the whole frame.
void FPhysicsBody::ClearPendingForces()
{
	PendingForce = FVector(0.f);
	PendingTorque = FVector(0.f);
}

void FPhysicsBody::AddConstraint(FPhysicsConstraint* Constraint)
{
	// The list does not own the constraint; it lets Term tell each one that its body is going.
	Constraints.AddUnique(Constraint);
}

void FPhysicsBody::RemoveConstraint(FPhysicsConstraint* Constraint)
{
	Constraints.Remove(Constraint);
}
