/*
 * Maintains a tree of attached components and works out where each one is in the world. The
 * relative location, rotation and scale are what is stored; ComponentToWorld is a cache that
 * UpdateComponentToWorld rebuilds from them, followed by the bounds and the children. Setters in
 * world space convert their target into relative values against the parent and end in that same
 * update. The three bAbsolute flags let location, rotation or scale ignore the parent, so
 * conversions treat each part separately. AttachParent and the parent's AttachChildren mirror each
 * other, and code that changes one must change the other.
 */
#include "Components/SceneComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PhysicsVolume.h"

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer), RelativeLocation(0.f, 0.f, 0.f), RelativeRotation(0.f, 0.f, 0.f), RelativeScale3D(1.f, 1.f, 1.f),
	  AttachParent(nullptr), Mobility(EComponentMobility::Movable), ComponentVelocity(0.f, 0.f, 0.f)
{
	bAbsoluteLocation = false;
	bAbsoluteRotation = false;
	bAbsoluteScale = false;
	bVisible = true;
	bHiddenInGame = false;
	bAutoActivate = false;
}

// ---- Attachment ----

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	// A cycle would keep IsAttachedTo and the transform update running forever. A null parent is
	// accepted and simply clears the attachment.
	if (InParent == this || (InParent && InParent->IsAttachedTo(this)))
	{
		return;
	}
	if (AttachParent)
	{
		AttachParent->AttachChildren.RemoveSingle(this);
	}
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	if (AttachParent)
	{
		AttachParent->AttachChildren.AddUnique(this);
	}
	// The relative values are kept, so the component lands in a new place: a relative (10, 0, 0)
	// under a plain parent at (100, 0, 0) gives a world location of (110, 0, 0).
	UpdateComponentToWorld();
}

bool USceneComponent::IsAttachedTo(const USceneComponent* TestComp) const
{
	// The walk starts at the parent, so a component doesn't count as attached to itself; callers
	// that rule out cycles test for that case separately.
	for (const USceneComponent* Parent = AttachParent; Parent; Parent = Parent->AttachParent)
	{
		if (Parent == TestComp)
		{
			return true;
		}
	}
	return false;
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (!Parent || Parent == this || Parent->IsAttachedTo(this))
	{
		return false;
	}
	// Only KeepRelative for all three parts makes this a no-op. The other rules can change the
	// relative values even under the same parent.
	if (Parent == AttachParent && SocketName == AttachSocketName && AttachmentRules.LocationRule == EAttachmentRule::KeepRelative &&
		AttachmentRules.RotationRule == EAttachmentRule::KeepRelative && AttachmentRules.ScaleRule == EAttachmentRule::KeepRelative)
	{
		return true;
	}
	// The world transform from before the relinking is what the KeepWorld rules preserve.
	const FTransform WorldBefore = ComponentToWorld;
	if (AttachParent)
	{
		AttachParent->AttachChildren.RemoveSingle(this);
	}
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.AddUnique(this);

	const FTransform ParentToWorld = Parent->GetSocketTransform(SocketName);
	// For example, a world location of (150, 0, 0) under an unrotated, unscaled parent at (100, 0,
	// 0) becomes a relative (50, 0, 0).
	const FTransform RelativeToParent = WorldBefore.GetRelativeTransform(ParentToWorld);
	switch (AttachmentRules.LocationRule)
	{
	case EAttachmentRule::KeepRelative:
		break;
	case EAttachmentRule::KeepWorld:
		// A part flagged absolute is stored in world terms, so the world value goes in
		// unconverted. Rotation and scale follow the same pattern below, each under its own rule.
		RelativeLocation = bAbsoluteLocation ? WorldBefore.GetTranslation() : RelativeToParent.GetTranslation();
		break;
	case EAttachmentRule::SnapToTarget:
		RelativeLocation = FVector::ZeroVector;
		break;
	}
	switch (AttachmentRules.RotationRule)
	{
	case EAttachmentRule::KeepRelative:
		break;
	case EAttachmentRule::KeepWorld:
		RelativeRotation = bAbsoluteRotation ? WorldBefore.Rotator() : RelativeToParent.Rotator();
		break;
	case EAttachmentRule::SnapToTarget:
		RelativeRotation = FRotator::ZeroRotator;
		break;
	}
	switch (AttachmentRules.ScaleRule)
	{
	case EAttachmentRule::KeepRelative:
		break;
	case EAttachmentRule::KeepWorld:
		RelativeScale3D = bAbsoluteScale ? WorldBefore.GetScale3D() : RelativeToParent.GetScale3D();
		break;
	case EAttachmentRule::SnapToTarget:
		RelativeScale3D = FVector(1.f, 1.f, 1.f);
		break;
	}
	// At this point the relative values are new, but ComponentToWorld still holds the old place.
	OnAttachmentChanged();
	UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
	return true;
}

// Parts detached with KeepWorld are copied from ComponentToWorld, which stays at the old place
// until the update at the end. Parts kept relative are reread as world values: a relative (50, 0,
// 0) under a parent at (100, 0, 0) ends up at (50, 0, 0) in the world.
void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (!AttachParent)
	{
		return;
	}
	AttachParent->AttachChildren.RemoveSingle(this);
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
	// Without a parent the relative transform is the world transform.
	if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
	{
		RelativeLocation = ComponentToWorld.GetTranslation();
	}
	if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
	{
		RelativeRotation = ComponentToWorld.Rotator();
	}
	if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
	{
		RelativeScale3D = ComponentToWorld.GetScale3D();
	}
	OnAttachmentChanged();
	UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
}

void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	Children.Reset();
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child)
		{
			Children.Add(Child);
		}
	}
	if (bIncludeAllDescendants)
	{
		// The array grows while it is being walked, so the loop uses an index and asks for Num
		// each time. The result is level by level: with children B and C, and D below B, it is B,
		// C, D.
		for (int32 Index = 0; Index < Children.Num(); ++Index)
		{
			for (USceneComponent* Grandchild : Children[Index]->AttachChildren)
			{
				if (Grandchild)
				{
					Children.Add(Grandchild);
				}
			}
		}
	}
}

USceneComponent* USceneComponent::GetChildComponent(int32 ChildIndex) const
{
	return AttachChildren.IsValidIndex(ChildIndex) ? AttachChildren[ChildIndex] : nullptr;
}

// There are no sockets at this level, so any name gives the component's own transform. The
// attachment code passes AttachSocketName through here, which lets a subclass with sockets decide
// where children hang.
FTransform USceneComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	(void)InSocketName;
	switch (TransformSpace)
	{
	case RTS_Actor:
		if (const AActor* Owner = GetOwner())
		{
			return ComponentToWorld.GetRelativeTransform(Owner->GetActorTransform());
		}
		// Without an owner there is no actor space, so the world transform is returned.
		return ComponentToWorld;
	case RTS_Component:
	case RTS_ParentBoneSpace:
		return FTransform::Identity;
	case RTS_World:
		break;
	}
	return ComponentToWorld;
}

bool USceneComponent::DoesSocketExist(FName InSocketName) const
{
	(void)InSocketName;
	return false;
}

// ---- Transforms ----

FTransform USceneComponent::CalcNewComponentToWorld(const FTransform& NewRelativeTransform) const
{
	// Without a parent the stored values are already world values, and the absolute flags make no
	// difference.
	if (!AttachParent)
	{
		return NewRelativeTransform;
	}
	const FTransform ParentToWorld = AttachParent->GetSocketTransform(AttachSocketName);
	// The relative transform applies first and the parent's second. With a parent at (100, 0, 0)
	// and scale 2, a relative (10, 0, 0) becomes 10 * 2 + 100, which is (120, 0, 0).
	FTransform NewWorld = NewRelativeTransform * ParentToWorld;
	// Parts flagged absolute are put back to the stored value after the multiplication, one by
	// one.
	if (bAbsoluteLocation)
	{
		NewWorld.SetTranslation(NewRelativeTransform.GetTranslation());
	}
	if (bAbsoluteRotation)
	{
		NewWorld.SetRotation(NewRelativeTransform.GetRotation());
	}
	if (bAbsoluteScale)
	{
		NewWorld.SetScale3D(NewRelativeTransform.GetScale3D());
	}
	return NewWorld;
}

void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	// The order matters: the bounds are computed from the new world transform, and the children
	// read it from this component when they update themselves.
	ComponentToWorld = CalcNewComponentToWorld(GetRelativeTransform());
	UpdateBounds();
	OnUpdateTransform(UpdateTransformFlags, Teleport);
	PropagateTransformUpdate(UpdateTransformFlags, Teleport);
}

void USceneComponent::PropagateTransformUpdate(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	// Children of a body the physics step moved still need their own bodies moved.
	const EUpdateTransformFlags ChildFlags = EUpdateTransformFlags(int32(UpdateTransformFlags) & ~int32(EUpdateTransformFlags::SkipPhysicsUpdate)) |
		EUpdateTransformFlags::PropagateFromParent;
	// Each child runs the full update and passes it on, so one call reaches the whole subtree. The
	// recursion ends only because attaching refuses cycles.
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child)
		{
			Child->UpdateComponentToWorld(ChildFlags, Teleport);
		}
	}
}

void USceneComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	(void)UpdateTransformFlags;
	(void)Teleport;
}

bool USceneComponent::InternalSetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotationQuat, bool bNoPhysics,
	ETeleportType Teleport)
{
	// Without a parent the world values are used as they are.
	FVector NewRelativeLocation = NewLocation;
	FQuat NewRelativeQuat = NewRotationQuat;
	if (AttachParent)
	{
		const FTransform ParentToWorld = AttachParent->GetSocketTransform(AttachSocketName);
		if (!bAbsoluteLocation)
		{
			// Undoes the parent's translation, rotation and scale: under a parent at (100, 0, 0)
			// with scale 2, the world location (120, 0, 0) becomes (10, 0, 0).
			NewRelativeLocation = ParentToWorld.InverseTransformPosition(NewLocation);
		}
		if (!bAbsoluteRotation)
		{
			// Taking out the parent's rotation leaves the relative one: a world yaw of 120 under a
			// parent yaw of 90 gives 30.
			NewRelativeQuat = ParentToWorld.GetRotation().Inverse() * NewRotationQuat;
		}
	}
	const FRotator NewRelativeRotation = NewRelativeQuat.Rotator();
	// The tolerance is 0, so the smallest difference counts as a move. Location is compared in
	// relative terms and rotation in world terms.
	const bool bDiffLocation = !NewRelativeLocation.Equals(RelativeLocation, 0.f);
	const bool bDiffRotation = !ComponentToWorld.GetRotation().Equals(NewRotationQuat, 0.f);
	if (!bDiffLocation && !bDiffRotation)
	{
		return false;
	}
	RelativeLocation = NewRelativeLocation;
	// A pure move leaves the stored rotator untouched. Written back from the quaternion, a yaw of
	// 370 would turn into 10.
	if (bDiffRotation)
	{
		RelativeRotation = NewRelativeRotation;
	}
	UpdateComponentToWorld(bNoPhysics ? EUpdateTransformFlags::SkipPhysicsUpdate : EUpdateTransformFlags::None, Teleport);
	return true;
}

// This level has no shape to sweep with, so bSweep is ignored and the move always goes the full
// distance. The return value tells whether the move was allowed, not whether anything changed.
bool USceneComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
	EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	(void)bSweep;
	// The hit is filled in before the pending-kill test, so the caller gets a defined result on
	// refusal too. A time of 1 means the whole path was free.
	if (OutHit)
	{
		*OutHit = FHitResult(1.f);
		OutHit->TraceStart = GetComponentLocation();
		OutHit->TraceEnd = GetComponentLocation() + Delta;
	}
	if (IsPendingKill())
	{
		return false;
	}
	InternalSetWorldLocationAndRotation(GetComponentLocation() + Delta, NewRotation, (MoveFlags & MOVECOMP_SkipPhysicsMove) != 0, Teleport);
	return true;
}

void USceneComponent::SetWorldLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// MoveComponent takes a distance, so the target is turned into an offset from the current
	// place: from x = 3 to x = 5 is a delta of 2.
	MoveComponent(NewLocation - GetComponentLocation(), GetComponentQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetWorldRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	MoveComponent(FVector::ZeroVector, NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
	FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep,
	FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	MoveComponent(NewLocation - GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetWorldScale3D(const FVector& NewScale)
{
	FVector NewRelativeScale = NewScale;
	if (AttachParent && !bAbsoluteScale)
	{
		const FTransform ParentToWorld = AttachParent->GetSocketTransform(AttachSocketName);
		// A wanted world scale of 3 under a parent scale of 2 is stored as 1.5. The safe
		// reciprocal gives 0 for a parent axis of zero scale, which avoids a division by zero.
		NewRelativeScale = NewScale * FTransform::GetSafeScaleReciprocal(ParentToWorld.GetScale3D());
	}
	SetRelativeScale3D(NewRelativeScale);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (AttachParent)
	{
		const FTransform ParentToWorld = AttachParent->GetSocketTransform(AttachSocketName);
		// The conversion assumes that each part follows the parent, so the parts flagged absolute
		// are then replaced with their world values.
		FTransform Relative = NewTransform.GetRelativeTransform(ParentToWorld);
		if (bAbsoluteLocation)
		{
			Relative.SetTranslation(NewTransform.GetTranslation());
		}
		if (bAbsoluteRotation)
		{
			Relative.SetRotation(NewTransform.GetRotation());
		}
		if (bAbsoluteScale)
		{
			Relative.SetScale3D(NewTransform.GetScale3D());
		}
		SetRelativeTransform(Relative, bSweep, OutSweepHitResult, Teleport);
	}
	else
	{
		SetRelativeTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	}
}

void USceneComponent::AddWorldOffset(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	MoveComponent(DeltaLocation, GetComponentQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::AddWorldRotation(const FRotator& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// With the delta on the left, the turn is about the world's axes; the other order would turn
	// about the component's own.
	MoveComponent(FVector::ZeroVector, DeltaRotation.Quaternion() * GetComponentQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

void USceneComponent::SetRelativeLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FRotator& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep,
	FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (bSweep)
	{
		// A sweep is a move through the world: it goes the way every other move goes.
		const FTransform DesiredWorld = CalcNewComponentToWorld(FTransform(NewRotation, NewLocation, RelativeScale3D));
		// The move starts from the current world place, so the relative target is first converted
		// to world space and then to an offset.
		MoveComponent(DesiredWorld.GetTranslation() - GetComponentLocation(), DesiredWorld.GetRotation(), true, OutSweepHitResult,
			MOVECOMP_NoFlags, Teleport);
		return;
	}
	// Without a sweep nothing can be hit, and the reset keeps an old hit out of a structure the
	// caller reuses.
	if (OutSweepHitResult)
	{
		*OutSweepHitResult = FHitResult(1.f);
	}
	// The rotator is kept as given; a round trip through the world quaternion could change its form.
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation;
	// There is no test for unchanged values here, so the whole subtree is updated even when the
	// same location and rotation are set again.
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The scale has to be stored first, because the call below reads RelativeScale3D when it works
	// out the world transform.
	RelativeScale3D = NewTransform.GetScale3D();
	SetRelativeLocationAndRotation(NewTransform.GetTranslation(), NewTransform.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::AddRelativeLocation(const FVector& DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocation(RelativeLocation + DeltaLocation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	if (NewScale3D != RelativeScale3D)
	{
		RelativeScale3D = NewScale3D;
		UpdateComponentToWorld();
	}
}

void USceneComponent::K2_SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	// The K2 variants only adapt the signature: a reference in place of a pointer for the hit, and
	// a bool in place of the teleport enum.
	SetWorldLocation(NewLocation, bSweep, &SweepHitResult, TeleportFlagToEnum(bTeleport));
}

void USceneComponent::K2_SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	SetRelativeLocation(NewLocation, bSweep, &SweepHitResult, TeleportFlagToEnum(bTeleport));
}

FVector USceneComponent::K2_GetComponentLocation() const
{
	return GetComponentLocation();
}

FRotator USceneComponent::K2_GetComponentRotation() const
{
	return GetComponentRotation();
}

FVector USceneComponent::K2_GetComponentScale() const
{
	return GetComponentScale();
}

// ---- Bounds, volumes, registration ----

FBoxSphereBounds USceneComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	// A plain scene component has no extent, so its bounds are a point at its location.
	// UpdateBounds stores whatever an override returns instead.
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector::ZeroVector, 0.f);
}

void USceneComponent::UpdateBounds()
{
	Bounds = CalcBounds(ComponentToWorld);
}

APhysicsVolume* USceneComponent::GetPhysicsVolume() const
{
	const UWorld* World = GetWorld();
	// The component's position plays no part: the world's default volume is the answer everywhere.
	return World ? World->GetDefaultPhysicsVolume() : nullptr;
}

float USceneComponent::GetGravityZ() const
{
	const APhysicsVolume* Volume = GetPhysicsVolume();
	// The volume's gravity has precedence over the world's, and without a world the result is 0.
	if (Volume)
	{
		return Volume->GetGravityZ();
	}
	const UWorld* World = GetWorld();
	return World ? World->GetGravityZ() : 0.f;
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				// Passing true on carries the change down the whole subtree. Without the flag,
				// children keep their own bVisible.
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

void USceneComponent::OnRegister()
{
	UActorComponent::OnRegister();
	if (AttachParent)
	{
		// AddUnique keeps a single entry when the attachment has already been made by
		// SetupAttachment.
		AttachParent->AttachChildren.AddUnique(this);
	}
	// Relative values may have been set directly before registration, so the world transform is
	// worked out here.
	UpdateComponentToWorld(EUpdateTransformFlags::None, ETeleportType::TeleportPhysics);
}

void USceneComponent::OnUnregister()
{
	UActorComponent::OnUnregister();
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	UActorComponent::OnComponentDestroyed(bDestroyingHierarchy);
	// The children stay where they are in the world, under this component's parent.
	TArray<USceneComponent*> Children;
	// The loop needs its own copy of the list, because attaching or detaching a child removes it
	// from AttachChildren.
	GetChildrenComponents(false, Children);
	for (USceneComponent* Child : Children)
	{
		if (AttachParent)
		{
			// For example, a child at world (150, 0, 0) handed to a plain parent at (20, 0, 0)
			// gets a relative (130, 0, 0).
			Child->AttachToComponent(AttachParent, FAttachmentTransformRules::KeepWorldTransform);
		}
		else
		{
			Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
		}
	}
	// This comes last because the loop above still needs AttachParent to hand the children over.
	DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
}
