#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

#include "MovementComponent.generated.h"

class APhysicsVolume;
class UPrimitiveComponent;
class USceneComponent;

// A component that moves another one: the updated component, by default the owner's root,
// taken when the component is registered and again when it is initialised.
UCLASS(ClassGroup = Movement, abstract, BlueprintType)
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(BlueprintReadOnly, DuplicateTransient, Transient, Category = MovementComponent)
	USceneComponent* UpdatedComponent;

	// The updated component as a primitive, when it is one.
	UPROPERTY(BlueprintReadOnly, DuplicateTransient, Transient, Category = MovementComponent)
	UPrimitiveComponent* UpdatedPrimitive;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Velocity)
	FVector Velocity;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlanarMovement)
	uint8 bConstrainToPlane : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlanarMovement)
	uint8 bSnapToPlaneAtStart : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlanarMovement)
	FVector PlaneConstraintNormal;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = PlanarMovement)
	FVector PlaneConstraintOrigin;

	// Take the owner's root as the updated component when none is set.
	UPROPERTY(EditDefaultsOnly, AdvancedDisplay, Category = MovementComponent)
	uint8 bAutoRegisterUpdatedComponent : 1;

	UPROPERTY(EditDefaultsOnly, AdvancedDisplay, Category = MovementComponent)
	uint8 bUpdateOnlyIfRendered : 1;

	// Make the owner's tick wait for this component's.
	UPROPERTY(EditDefaultsOnly, AdvancedDisplay, Category = MovementComponent)
	uint8 bTickBeforeOwner : 1;

	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);

	// The gravity Z of the physics volume the updated component is in.
	UFUNCTION(BlueprintPure, Category = "Components|Movement")
	virtual float GetGravityZ() const;

	UFUNCTION(BlueprintPure, Category = "Components|Movement")
	virtual float GetMaxSpeed() const;

	APhysicsVolume* GetPhysicsVolume() const;

	// Moves the updated component; false without one.
	bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr,
		ETeleportType Teleport = ETeleportType::None);
	virtual void UpdateComponentVelocity();

	void SetPlaneConstraintNormal(FVector PlaneNormal);
	const FVector& GetPlaneConstraintNormal() const { return PlaneConstraintNormal; }
	void SetPlaneConstraintOrigin(FVector PlaneOrigin) { PlaneConstraintOrigin = PlaneOrigin; }
	FVector ConstrainDirectionToPlane(FVector Direction) const;
	FVector ConstrainLocationToPlane(FVector Location) const;

	void OnRegister() override;
	void InitializeComponent() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};
