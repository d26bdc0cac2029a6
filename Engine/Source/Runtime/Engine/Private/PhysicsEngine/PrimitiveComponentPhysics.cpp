/*
 * Ties a component to its single physics body: creates the body on registration, moves it with the
 * component and copies its pose back after simulation. A body is made only for a registered
 * component with collision enabled, a world and a body setup. Poses flow both ways, from component
 * to body in OnUpdateTransform and from body to component in SyncComponentToRBPhysics. Methods
 * that take a bone name find their body through GetBodyInstance, for which skeletal meshes have
 * their own version, while the others use BodyInstance directly.
 */
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodySetup.h"

namespace
{
	// A body's shapes carry the scale they were built with; a real change of scale rebuilds them.
	bool ScaleChanged(const FVector& A, const FVector& B)
	{
		// The tolerance grows with the scale, so rounding on large scales does not force a
		// rebuild: it is 0.0001 per axis up to a scale of 1, and 0.005 at a scale of 50.
		return !A.Equals(B, 1.e-4f * FMath::Max(1.f, FMath::Max(A.GetAbsMax(), B.GetAbsMax())));
	}
}

void UPrimitiveComponent::OnRegister()
{
	USceneComponent::OnRegister();
	// The base class goes first because CreatePhysicsState returns early while IsRegistered is
	// false.
	CreatePhysicsState();
}

void UPrimitiveComponent::CreatePhysicsState()
{
	// A valid body is kept as it is, so repeated calls do nothing; new geometry or scale needs
	// RecreatePhysicsState.
	if (BodyInstance.IsValidBodyInstance() || !IsRegistered() || !IsCollisionEnabled())
	{
		return;
	}
	UWorld* World = GetWorld();
	UBodySetup* Setup = GetBodySetup();
	if (!World || !Setup)
	{
		return;
	}
	// The world's scene is created on first use and shared by later callers.
	BodyInstance.InitBody(Setup, GetComponentTransform(), this, World->CreatePhysicsScene(), Mobility == EComponentMobility::Static);
}

void UPrimitiveComponent::DestroyPhysicsState()
{
	BodyInstance.TermBody();
}

void UPrimitiveComponent::RecreatePhysicsState()
{
	DestroyPhysicsState();
	CreatePhysicsState();
}

// The one body serves every bone name, and the result is never null even before a physics body
// exists. The null tests in the callers matter for classes whose own lookup can fail. The
// const_cast lets const getters share this lookup with methods that change the body.
FBodyInstance* UPrimitiveComponent::GetBodyInstance(FName BoneName, bool bGetWelded) const
{
	(void)BoneName;
	(void)bGetWelded;
	return const_cast<FBodyInstance*>(&BodyInstance);
}

void UPrimitiveComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	USceneComponent::OnUpdateTransform(UpdateTransformFlags, Teleport);
	if ((UpdateTransformFlags & EUpdateTransformFlags::SkipPhysicsUpdate) || !BodyInstance.IsValidBodyInstance())
	{
		return;
	}
	// A simulating body goes where physics takes it, not where its parent's move would carry it.
	if ((UpdateTransformFlags & EUpdateTransformFlags::PropagateFromParent) && BodyInstance.IsInstanceSimulatingPhysics())
	{
		return;
	}
	if (ScaleChanged(BodyInstance.GetPhysicsBody()->GetBuildScale3D(), GetComponentScale()))
	{
		// The rebuild ends the old body, so both velocities are read first and then set on the new
		// one; otherwise a moving body would lose its motion when rescaled.
		const FVector Velocity = BodyInstance.GetUnrealWorldVelocity();
		const FVector AngularVelocity = BodyInstance.GetUnrealWorldAngularVelocityInRadians();
		RecreatePhysicsState();
		BodyInstance.SetLinearVelocity(Velocity, false);
		BodyInstance.SetAngularVelocityInRadians(AngularVelocity, false);
		// No SetBodyTransform is needed here, as the new body was built at the component's current
		// transform.
		return;
	}
	BodyInstance.SetBodyTransform(GetComponentTransform(), Teleport);
}

void UPrimitiveComponent::SyncComponentToRBPhysics()
{
	if (!BodyInstance.IsValidBodyInstance())
	{
		return;
	}
	const FTransform BodyTransform = BodyInstance.GetUnrealWorldTransform();
	// Set before the move, so code that runs because of the move already finds the new velocity.
	ComponentVelocity = BodyInstance.GetUnrealWorldVelocity();
	// The true argument asks for a move without a physics update, so the pose just read from the
	// body is not written back to it.
	InternalSetWorldLocationAndRotation(BodyTransform.GetLocation(), BodyTransform.GetRotation(), true, ETeleportType::None);
}

void UPrimitiveComponent::UpdatePhysicsFilter()
{
	BodyInstance.UpdatePhysicsFilterData();
}

void UPrimitiveComponent::SetSimulatePhysics(bool bSimulate)
{
	BodyInstance.SetInstanceSimulatePhysics(bSimulate);
}

bool UPrimitiveComponent::IsSimulatingPhysics(FName BoneName) const
{
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body && Body->IsInstanceSimulatingPhysics();
}

void UPrimitiveComponent::SetEnableGravity(bool bGravityEnabled)
{
	BodyInstance.SetEnableGravity(bGravityEnabled);
}

bool UPrimitiveComponent::IsGravityEnabled() const
{
	// This is the stored setting rather than a query to the physics body, so it has an answer even
	// when no body exists. The damping getters work the same way.
	return BodyInstance.bEnableGravity;
}

void UPrimitiveComponent::AddForceAtLocation(FVector Force, FVector Location, FName BoneName)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->AddForceAtPosition(Force, Location);
	}
}

void UPrimitiveComponent::AddForce(FVector Force, FName BoneName, bool bAccelChange)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->AddForce(Force, true, bAccelChange);
	}
}

void UPrimitiveComponent::AddTorqueInRadians(FVector Torque, FName BoneName, bool bAccelChange)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->AddTorqueInRadians(Torque, true, bAccelChange);
	}
}

void UPrimitiveComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->AddImpulse(Impulse, bVelChange);
	}
}

// A missing body gives zero, which a caller cannot tell from a body at rest.
FVector UPrimitiveComponent::GetPhysicsLinearVelocity(FName BoneName)
{
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body ? Body->GetUnrealWorldVelocity() : FVector::ZeroVector;
}

FVector UPrimitiveComponent::GetPhysicsLinearVelocityAtPoint(FVector Point, FName BoneName)
{
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body ? Body->GetUnrealWorldVelocityAtPoint(Point) : FVector::ZeroVector;
}

FVector UPrimitiveComponent::GetPhysicsAngularVelocityInRadians(FName BoneName) const
{
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body ? Body->GetUnrealWorldAngularVelocityInRadians() : FVector::ZeroVector;
}

// With bAddToCurrent the value is added to the present velocity: 100 on top of 50 along one axis
// gives 150 instead of 100.
void UPrimitiveComponent::SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent, FName BoneName)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->SetLinearVelocity(NewVel, bAddToCurrent);
	}
}

void UPrimitiveComponent::SetPhysicsAngularVelocityInRadians(FVector NewAngVel, bool bAddToCurrent, FName BoneName)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->SetAngularVelocityInRadians(NewAngVel, bAddToCurrent);
	}
}

void UPrimitiveComponent::SetLinearDamping(float InDamping)
{
	BodyInstance.SetLinearDamping(InDamping);
}

float UPrimitiveComponent::GetLinearDamping() const
{
	return BodyInstance.LinearDamping;
}

void UPrimitiveComponent::SetAngularDamping(float InDamping)
{
	BodyInstance.SetAngularDamping(InDamping);
}

float UPrimitiveComponent::GetAngularDamping() const
{
	return BodyInstance.AngularDamping;
}

// For this class BoneName makes no difference; the override is stored on whichever body
// GetBodyInstance returns.
void UPrimitiveComponent::SetMassOverrideInKg(FName BoneName, float MassInKg, bool bOverrideMass)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->SetMassOverride(MassInKg, bOverrideMass);
	}
}

float UPrimitiveComponent::GetMass() const
{
	return BodyInstance.GetBodyMass();
}

FVector UPrimitiveComponent::GetCenterOfMass(FName BoneName) const
{
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body ? Body->GetCOMPosition() : FVector::ZeroVector;
}

void UPrimitiveComponent::WakeRigidBody(FName BoneName)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->WakeInstance();
	}
}

void UPrimitiveComponent::PutRigidBodyToSleep(FName BoneName)
{
	if (FBodyInstance* Body = GetBodyInstance(BoneName))
	{
		Body->PutInstanceToSleep();
	}
}

// False means either that the body sleeps or that there is none.
bool UPrimitiveComponent::RigidBodyIsAwake(FName BoneName)
{
	const FBodyInstance* Body = GetBodyInstance(BoneName);
	return Body && Body->IsInstanceAwake();
}
