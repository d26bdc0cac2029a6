#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Math/BoxSphereBounds.h"

#include "SceneComponent.generated.h"

class APhysicsVolume;

namespace EComponentMobility
{
enum Type
{
	Static,
	Stationary,
	Movable
};
}

enum class EUpdateTransformFlags : int32
{
	None = 0x0,
	// The physics body is not moved along (the physics step moved the component).
	SkipPhysicsUpdate = 0x1,
	// The update comes from the attach parent's move.
	PropagateFromParent = 0x2,
};
inline EUpdateTransformFlags operator|(EUpdateTransformFlags A, EUpdateTransformFlags B) { return EUpdateTransformFlags(int32(A) | int32(B)); }
inline bool operator&(EUpdateTransformFlags A, EUpdateTransformFlags B) { return (int32(A) & int32(B)) != 0; }

enum EMoveComponentFlags
{
	MOVECOMP_NoFlags = 0x0000,
	MOVECOMP_IgnoreBases = 0x0001,
	MOVECOMP_SkipPhysicsMove = 0x0002,
	MOVECOMP_NeverIgnoreBlockingOverlaps = 0x0004,
	MOVECOMP_DisableBlockingOverlapDispatch = 0x0008,
};

enum ERelativeTransformSpace
{
	RTS_World,
	RTS_Actor,
	RTS_Component,
	RTS_ParentBoneSpace,
};

// A component with a place in the world. Its world transform is its relative transform composed
// with its attach parent's world transform (scale, then rotation, then translation); the children
// follow whenever it moves.
UCLASS(ClassGroup = Utility, BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Transform)
	FVector RelativeLocation;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Transform)
	FRotator RelativeRotation;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Transform)
	FVector RelativeScale3D;

	UPROPERTY()
	USceneComponent* AttachParent;

	UPROPERTY()
	FName AttachSocketName;

	UPROPERTY()
	TArray<USceneComponent*> AttachChildren;

	// Each of these makes that part of the relative transform a world value.
	UPROPERTY(EditAnywhere, Category = Transform)
	uint8 bAbsoluteLocation : 1;

	UPROPERTY(EditAnywhere, Category = Transform)
	uint8 bAbsoluteRotation : 1;

	UPROPERTY(EditAnywhere, Category = Transform)
	uint8 bAbsoluteScale : 1;

	UPROPERTY(EditAnywhere, Category = Rendering)
	uint8 bVisible : 1;

	UPROPERTY(EditAnywhere, Category = Rendering)
	uint8 bHiddenInGame : 1;

	EComponentMobility::Type Mobility;

	// World-space bounds, kept up to date with the transform.
	FBoxSphereBounds Bounds;

	// Attachment.
	USceneComponent* GetAttachParent() const { return AttachParent; }
	FName GetAttachSocketName() const { return AttachSocketName; }
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;
	USceneComponent* GetChildComponent(int32 ChildIndex) const;
	int32 GetNumChildrenComponents() const { return AttachChildren.Num(); }
	// Sets the parent before registration, as a constructor does; keeps the relative transform.
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	// False (and no change) for a missing parent, this component itself or one of its descendants.
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules, FName SocketName = NAME_None);
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	bool IsAttachedTo(const USceneComponent* TestComp) const;

	// World transform.
	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	const FTransform& GetComponentToWorld() const { return ComponentToWorld; }
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	FVector GetComponentVelocity() const { return ComponentVelocity; }
	FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(EAxis::X); }
	FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Y); }
	FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Z); }
	FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }
	virtual FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace = RTS_World) const;
	FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }
	virtual bool DoesSocketExist(FName InSocketName) const;

	// Moves. The sweep flag and hit result belong to the collision system: a move that sweeps
	// nothing reports no blocking hit (Time 1).
	void SetWorldLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetWorldScale3D(const FVector& NewScale);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddWorldOffset(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddWorldRotation(const FRotator& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FRotator& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation, bool bSweep = false,
		FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	void AddRelativeLocation(const FVector& DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
		ETeleportType Teleport = ETeleportType::None);

	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation")
	void SetRelativeScale3D(FVector NewScale3D);

	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation", meta = (DisplayName = "SetWorldLocation"))
	void K2_SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);

	UFUNCTION(BlueprintCallable, Category = "Utilities|Transformation", meta = (DisplayName = "SetRelativeLocation"))
	void K2_SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);

	UFUNCTION(BlueprintPure, Category = "Utilities|Transformation", meta = (DisplayName = "GetWorldLocation"))
	FVector K2_GetComponentLocation() const;

	UFUNCTION(BlueprintPure, Category = "Utilities|Transformation", meta = (DisplayName = "GetWorldRotation"))
	FRotator K2_GetComponentRotation() const;

	UFUNCTION(BlueprintPure, Category = "Utilities|Transformation", meta = (DisplayName = "GetWorldScale"))
	FVector K2_GetComponentScale() const;

	// Recomputes the world transform from the relative one and the parent's, then the children's.
	virtual void UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags = EUpdateTransformFlags::None,
		ETeleportType Teleport = ETeleportType::None);
	// The move every Set*/Add* ends in: a new world location (as a delta) and rotation. Returns
	// whether the component moved; a primitive component with collision may override this to sweep.
	virtual bool MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit,
		EMoveComponentFlags MoveFlags, ETeleportType Teleport);
	bool MoveComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
		EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None)
	{
		return MoveComponentImpl(Delta, NewRotation, bSweep, OutHit, MoveFlags, Teleport);
	}
	bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
		EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags, ETeleportType Teleport = ETeleportType::None)
	{
		return MoveComponentImpl(Delta, NewRotation.Quaternion(), bSweep, OutHit, MoveFlags, Teleport);
	}

	// Bounds.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const;
	virtual void UpdateBounds();

	// Physics and volumes. The physics module answers IsSimulatingPhysics for bodies it simulates.
	virtual bool IsSimulatingPhysics(FName BoneName = NAME_None) const { (void)BoneName; return false; }
	bool IsAnySimulatingPhysics() const { return IsSimulatingPhysics(); }
	APhysicsVolume* GetPhysicsVolume() const;
	float GetGravityZ() const;

	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	bool IsVisible() const { return bVisible; }
	void SetHiddenInGame(bool bNewHidden) { bHiddenInGame = bNewHidden; }
	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }

	void OnRegister() override;
	void OnUnregister() override;
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;

protected:
	// Raised after the world transform changed; the physics integration moves bodies here.
	virtual void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport);
	// Raised after the attach parent changed.
	virtual void OnAttachmentChanged() {}
	// Sets the world location and rotation without sweeping, through the relative transform.
	bool InternalSetWorldLocationAndRotation(const FVector& NewLocation, const FQuat& NewRotationQuat, bool bNoPhysics = false,
		ETeleportType Teleport = ETeleportType::None);
	void PropagateTransformUpdate(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport);
	FTransform CalcNewComponentToWorld(const FTransform& NewRelativeTransform) const;

public:
	// The velocity that movement reported for this component.
	FVector ComponentVelocity;

private:
	FTransform ComponentToWorld;
};
