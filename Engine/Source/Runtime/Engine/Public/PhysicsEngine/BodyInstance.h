#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>

#include "BodyInstance.generated.h"

class FPhysScene;
class FPhysicsBody;
class UBodySetup;
class UPrimitiveComponent;
struct FPhysicsShapeElem;

// The physics body of a primitive (or of one bone of it): the settings a level or an editor sets,
// and the rigid body the physics scene simulates while the owner has physics state.
//
// Copying copies the settings only; the rigid body belongs to the instance it was made for.
USTRUCT(BlueprintType)
struct ENGINE_API FBodyInstance
{
	GENERATED_BODY()

	// Simulate the body (else it follows its component, moved by game code).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	uint8 bSimulatePhysics : 1;

	// Use MassInKgOverride instead of the mass from the shapes' volume.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	uint8 bOverrideMass : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	uint8 bEnableGravity : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float MassInKgOverride;

	// Each substep the velocity is divided by (1 + damping * dt).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float LinearDamping;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float AngularDamping;

	// kg/cm^3; the mass is the shapes' volume times this unless overridden.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Physics)
	float Density;

	// The bone this body belongs to (None for a primitive's own body).
	FName BoneName;
	TWeakObjectPtr<UPrimitiveComponent> OwnerComponent;

	FBodyInstance();
	FBodyInstance(const FBodyInstance& Other);
	FBodyInstance& operator=(const FBodyInstance& Other);
	~FBodyInstance();

	// Builds the rigid body in Scene from the body setup's simple shapes (its triangle meshes when it
	// has none), placed at Transform (whose scale reaches the shapes). A static body never moves.
	bool InitBody(UBodySetup* Setup, const FTransform& Transform, UPrimitiveComponent* Owner, FPhysScene* Scene, bool bStatic = false);
	bool InitBody(const TArray<FPhysicsShapeElem>& Shapes, const FTransform& Transform, UPrimitiveComponent* Owner, FPhysScene* Scene,
		bool bStatic = false);
	void TermBody();
	bool IsValidBodyInstance() const;
	// The rigid body while there is physics state; null otherwise.
	FPhysicsBody* GetPhysicsBody() const { return Body.get(); }
	static FBodyInstance* FromPhysicsBody(const FPhysicsBody* InBody);

	void SetInstanceSimulatePhysics(bool bSimulate);
	bool IsInstanceSimulatingPhysics() const;
	void SetEnableGravity(bool bGravityEnabled);
	void SetMassOverride(float MassInKg, bool bNewOverrideMass = true);
	float GetBodyMass() const;
	FVector GetCOMPosition() const;
	void SetLinearDamping(float InDamping);
	void SetAngularDamping(float InDamping);

	// Forces for the next physics step; substepping always applies them on every substep.
	void AddForce(const FVector& Force, bool bAllowSubstepping = true, bool bAccelChange = false);
	void AddForceAtPosition(const FVector& Force, const FVector& Position, bool bAllowSubstepping = true);
	void AddTorqueInRadians(const FVector& Torque, bool bAllowSubstepping = true, bool bAccelChange = false);
	void AddImpulse(const FVector& Impulse, bool bVelChange);

	// Zero without physics state.
	FVector GetUnrealWorldVelocity() const;
	FVector GetUnrealWorldAngularVelocityInRadians() const;
	FVector GetUnrealWorldVelocityAtPoint(const FVector& Point) const;
	void SetLinearVelocity(const FVector& NewVel, bool bAddToCurrent);
	void SetAngularVelocityInRadians(const FVector& NewAngVel, bool bAddToCurrent);

	FTransform GetUnrealWorldTransform() const;
	// Moves the rigid body (a jump: a simulating body keeps its velocity).
	void SetBodyTransform(const FTransform& NewTransform, ETeleportType Teleport);

	bool IsInstanceAwake() const;
	void WakeInstance();
	void PutInstanceToSleep();

	// Takes the owner's collision settings (enabled, channel, responses, overlap events).
	void UpdatePhysicsFilterData();
	// Gives another rigid body of the same owner (a destructible chunk, say) the owner's settings.
	void ApplyPhysicsFilterData(FPhysicsBody& Target) const;

private:
	void CopySettings(const FBodyInstance& Other);

	std::unique_ptr<FPhysicsBody> Body;
};
