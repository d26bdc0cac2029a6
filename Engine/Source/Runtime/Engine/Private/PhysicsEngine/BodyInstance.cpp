/*
 * Pairs saved physics settings with a physics body that exists only between InitBody and TermBody.
 * Setters for simulation, gravity, mass and damping store the value first and then pass it to a
 * live body, so settings made beforehand take effect when the body is created. Forces, velocities
 * and transforms are not stored: without a valid body those calls do nothing and the getters
 * return neutral values. Collision filtering is rebuilt from the owning component.
 */
#include "PhysicsEngine/BodyInstance.h"

#include "Components/PrimitiveComponent.h"
#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodySetup.h"

FBodyInstance::FBodyInstance()
	: bSimulatePhysics(false), bOverrideMass(false), bEnableGravity(true), MassInKgOverride(100.f), LinearDamping(0.01f), AngularDamping(0.f),
	  Density(PhysicsConstants::DefaultDensity)
{
}

// Starts from the defaults and takes over settings only. The copy has no body or owner until its
// own InitBody, so two instances never share a body.
FBodyInstance::FBodyInstance(const FBodyInstance& Other) : FBodyInstance()
{
	CopySettings(Other);
}

FBodyInstance& FBodyInstance::operator=(const FBodyInstance& Other)
{
	if (this != &Other)
	{
		CopySettings(Other);
	}
	return *this;
}

FBodyInstance::~FBodyInstance()
{
	TermBody();
}

// Body and OwnerComponent are left out on purpose of ownership: each body belongs to one instance.
// A new setting must be added here, or copies will silently lose it.
void FBodyInstance::CopySettings(const FBodyInstance& Other)
{
	bSimulatePhysics = Other.bSimulatePhysics;
	bOverrideMass = Other.bOverrideMass;
	bEnableGravity = Other.bEnableGravity;
	MassInKgOverride = Other.MassInKgOverride;
	LinearDamping = Other.LinearDamping;
	AngularDamping = Other.AngularDamping;
	Density = Other.Density;
	BoneName = Other.BoneName;
}

FBodyInstance* FBodyInstance::FromPhysicsBody(const FPhysicsBody* InBody)
{
	// Reverses the UserData pointer set in InitBody; the cast is valid only for bodies whose user
	// data is an FBodyInstance.
	return InBody ? static_cast<FBodyInstance*>(InBody->GetUserData()) : nullptr;
}

bool FBodyInstance::InitBody(UBodySetup* Setup, const FTransform& Transform, UPrimitiveComponent* Owner, FPhysScene* Scene, bool bStatic)
{
	TArray<FPhysicsShapeElem> Shapes;
	// A null setup leaves the list empty, and the overload below then returns false after dropping
	// any earlier body.
	if (Setup)
	{
		Setup->GetPhysicsShapes(Shapes);
	}
	return InitBody(Shapes, Transform, Owner, Scene, bStatic);
}

bool FBodyInstance::InitBody(const TArray<FPhysicsShapeElem>& Shapes, const FTransform& Transform, UPrimitiveComponent* Owner, FPhysScene* Scene,
	bool bStatic)
{
	// Any earlier body goes first, so even a failed call leaves the instance without its old one.
	TermBody();
	OwnerComponent = Owner;
	if (!Scene || Shapes.Num() == 0)
	{
		return false;
	}
	FPhysicsBodyDesc Desc;
	Desc.Shapes = Shapes;
	Desc.Transform = Transform;
	Desc.bStatic = bStatic;
	// A static body never starts out simulating, yet the saved bSimulatePhysics is kept for a
	// later non-static InitBody.
	Desc.bSimulatePhysics = bSimulatePhysics && !bStatic;
	Desc.bEnableGravity = bEnableGravity;
	Desc.Density = Density;
	Desc.bOverrideMass = bOverrideMass;
	Desc.MassInKgOverride = MassInKgOverride;
	Desc.LinearDamping = LinearDamping;
	Desc.AngularDamping = AngularDamping;
	// The body holds this address, so the instance must not move in memory while the body lives.
	Desc.UserData = this;
	Body = std::make_unique<FPhysicsBody>();
	if (!Body->Init(*Scene, Desc))
	{
		// A body that failed to initialize is discarded, so Body does not linger half set up.
		Body.reset();
		return false;
	}
	// Has to follow Init, since the filter is applied only to a valid body.
	UpdatePhysicsFilterData();
	return true;
}

void FBodyInstance::TermBody()
{
	Body.reset();
}

bool FBodyInstance::IsValidBodyInstance() const
{
	// Checks the body's own state as well as the pointer, because a body object can exist without
	// being valid.
	return Body && Body->IsValid();
}

void FBodyInstance::SetInstanceSimulatePhysics(bool bSimulate)
{
	bSimulatePhysics = bSimulate;
	if (IsValidBodyInstance())
	{
		Body->SetSimulatePhysics(bSimulate);
	}
}

bool FBodyInstance::IsInstanceSimulatingPhysics() const
{
	return IsValidBodyInstance() && Body->IsSimulatingPhysics();
}

void FBodyInstance::SetEnableGravity(bool bGravityEnabled)
{
	bEnableGravity = bGravityEnabled;
	if (IsValidBodyInstance())
	{
		Body->SetEnableGravity(bGravityEnabled);
	}
}

void FBodyInstance::SetMassOverride(float MassInKg, bool bNewOverrideMass)
{
	bOverrideMass = bNewOverrideMass;
	// The mass is saved even when the override is off, ready for when it is turned on.
	MassInKgOverride = MassInKg;
	if (IsValidBodyInstance())
	{
		Body->SetMassOverrideInKg(MassInKg, bNewOverrideMass);
	}
}

float FBodyInstance::GetBodyMass() const
{
	// Callers that divide by the mass must allow for 0, which is returned without a body.
	return IsValidBodyInstance() ? Body->GetMass() : 0.f;
}

FVector FBodyInstance::GetCOMPosition() const
{
	// The zero vector is also a possible real position; use IsValidBodyInstance to tell the two
	// apart.
	return IsValidBodyInstance() ? Body->GetCenterOfMass() : FVector::ZeroVector;
}

void FBodyInstance::SetLinearDamping(float InDamping)
{
	LinearDamping = InDamping;
	if (IsValidBodyInstance())
	{
		Body->SetLinearDamping(InDamping);
	}
}

void FBodyInstance::SetAngularDamping(float InDamping)
{
	AngularDamping = InDamping;
	if (IsValidBodyInstance())
	{
		Body->SetAngularDamping(InDamping);
	}
}

void FBodyInstance::AddForce(const FVector& Force, bool bAllowSubstepping, bool bAccelChange)
{
	(void)bAllowSubstepping;
	// The force goes to the body at once, whatever bAllowSubstepping says.
	if (IsValidBodyInstance())
	{
		Body->AddForce(Force, bAccelChange);
	}
}

void FBodyInstance::AddForceAtPosition(const FVector& Force, const FVector& Position, bool bAllowSubstepping)
{
	(void)bAllowSubstepping;
	if (IsValidBodyInstance())
	{
		Body->AddForceAtLocation(Force, Position);
	}
}

void FBodyInstance::AddTorqueInRadians(const FVector& Torque, bool bAllowSubstepping, bool bAccelChange)
{
	(void)bAllowSubstepping;
	if (IsValidBodyInstance())
	{
		Body->AddTorqueInRadians(Torque, bAccelChange);
	}
}

void FBodyInstance::AddImpulse(const FVector& Impulse, bool bVelChange)
{
	// An impulse given before the body exists is lost, not queued.
	if (IsValidBodyInstance())
	{
		Body->AddImpulse(Impulse, bVelChange);
	}
}

FVector FBodyInstance::GetUnrealWorldVelocity() const
{
	return IsValidBodyInstance() ? Body->GetLinearVelocity() : FVector::ZeroVector;
}

FVector FBodyInstance::GetUnrealWorldAngularVelocityInRadians() const
{
	return IsValidBodyInstance() ? Body->GetAngularVelocityInRadians() : FVector::ZeroVector;
}

FVector FBodyInstance::GetUnrealWorldVelocityAtPoint(const FVector& Point) const
{
	return IsValidBodyInstance() ? Body->GetLinearVelocityAtPoint(Point) : FVector::ZeroVector;
}

void FBodyInstance::SetLinearVelocity(const FVector& NewVel, bool bAddToCurrent)
{
	if (IsValidBodyInstance())
	{
		Body->SetLinearVelocity(NewVel, bAddToCurrent);
	}
}

void FBodyInstance::SetAngularVelocityInRadians(const FVector& NewAngVel, bool bAddToCurrent)
{
	if (IsValidBodyInstance())
	{
		Body->SetAngularVelocityInRadians(NewAngVel, bAddToCurrent);
	}
}

FTransform FBodyInstance::GetUnrealWorldTransform() const
{
	// A default transform stands in when there is no body.
	return IsValidBodyInstance() ? Body->GetWorldTransform() : FTransform();
}

void FBodyInstance::SetBodyTransform(const FTransform& NewTransform, ETeleportType Teleport)
{
	(void)Teleport;
	if (IsValidBodyInstance())
	{
		// The saved state holds no transform, so a position set without a body is dropped;
		// InitBody takes its own.
		Body->SetWorldTransform(NewTransform);
	}
}

bool FBodyInstance::IsInstanceAwake() const
{
	return IsValidBodyInstance() && Body->IsAwake();
}

void FBodyInstance::WakeInstance()
{
	if (IsValidBodyInstance())
	{
		Body->WakeUp();
	}
}

void FBodyInstance::PutInstanceToSleep()
{
	if (IsValidBodyInstance())
	{
		Body->PutToSleep();
	}
}

// Call this after the owner's collision settings change; the body holds a copy of them and does
// not follow the component by itself.
void FBodyInstance::UpdatePhysicsFilterData()
{
	if (IsValidBodyInstance())
	{
		ApplyPhysicsFilterData(*Body);
	}
}

// Takes the target as a parameter, so the owner's filter can be applied to a body other than the
// one held here.
void FBodyInstance::ApplyPhysicsFilterData(FPhysicsBody& Target) const
{
	const UPrimitiveComponent* Owner = OwnerComponent.Get();
	// With no owner, or one that has been destroyed, the target keeps the filter it had.
	if (!Owner)
	{
		return;
	}
	FPhysicsCollisionFilter Filter;
	Filter.ObjectChannel = uint8(Owner->GetCollisionObjectType());
	Filter.bQueryEnabled = Owner->IsQueryCollisionEnabled();
	Filter.bPhysicsEnabled = Owner->IsPhysicsCollisionEnabled();
	Filter.bNotifyOverlaps = Owner->GetGenerateOverlapEvents();
	// Every channel is filled in, so no response is left at its default.
	for (int32 Channel = 0; Channel < PhysicsConstants::NumChannels; ++Channel)
	{
		Filter.Responses[Channel] = EPhysicsResponse(Owner->GetCollisionResponseToChannel(ECollisionChannel(Channel)));
	}
	Target.SetCollisionFilter(Filter);
}
