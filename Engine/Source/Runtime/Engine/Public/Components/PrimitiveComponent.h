#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Delegates/DynamicDelegates.h"
#include "Engine/EngineTypes.h"
#include "PhysicsEngine/BodyInstance.h"

#include "PrimitiveComponent.generated.h"

class UBodySetup;
class UPrimitiveComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(FComponentBeginOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*,
	OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex, bool, bFromSweep, const FHitResult&, SweepResult);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FComponentEndOverlapSignature, UPrimitiveComponent*, OverlappedComponent, AActor*,
	OtherActor, UPrimitiveComponent*, OtherComp, int32, OtherBodyIndex);

// A scene component with geometry: collision settings, bounds and overlap events. The collision
// system (the physics module) decides which primitives overlap and reports it through
// BeginComponentOverlap / EndComponentOverlap, or through the world's overlap queue; this class
// keeps the overlap lists and raises the events.
UCLASS(abstract, ClassGroup = Rendering)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Raise overlap events with other primitives that also generate them.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	uint8 bGenerateOverlapEvents : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	uint8 bMultiBodyOverlap : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	uint8 bTraceComplexOnMove : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	uint8 bReturnMaterialOnMove : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 CastShadow : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	FName CollisionProfileName;

	FComponentBeginOverlapSignature OnComponentBeginOverlap;
	FComponentEndOverlapSignature OnComponentEndOverlap;

	// Physics (defined with the physics integration, PrimitiveComponentPhysics.cpp). The body is made
	// when the component registers in a world and has collision; without it every velocity reads
	// zero and every push is dropped.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Collision)
	FBodyInstance BodyInstance;

	// The body of a bone (None: the component's own body); null for a bone without one.
	virtual FBodyInstance* GetBodyInstance(FName BoneName = NAME_None, bool bGetWelded = true) const;
	// The collision the body is built from; none by default.
	virtual UBodySetup* GetBodySetup() { return nullptr; }
	virtual void CreatePhysicsState();
	virtual void DestroyPhysicsState();
	void RecreatePhysicsState();
	bool HasValidPhysicsState() const { return BodyInstance.IsValidBodyInstance(); }
	// Moves the component to where the physics step put its body.
	virtual void SyncComponentToRBPhysics();
	// Hands the collision settings to the bodies.
	virtual void UpdatePhysicsFilter();

	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetSimulatePhysics(bool bSimulate);
	bool IsSimulatingPhysics(FName BoneName = NAME_None) const override;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetEnableGravity(bool bGravityEnabled);
	UFUNCTION(BlueprintPure, Category = "Physics")
	virtual bool IsGravityEnabled() const;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void AddForceAtLocation(FVector Force, FVector Location, FName BoneName = NAME_None);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void AddForce(FVector Force, FName BoneName = NAME_None, bool bAccelChange = false);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void AddTorqueInRadians(FVector Torque, FName BoneName = NAME_None, bool bAccelChange = false);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void AddImpulse(FVector Impulse, FName BoneName = NAME_None, bool bVelChange = false);
	UFUNCTION(BlueprintPure, Category = "Physics")
	FVector GetPhysicsLinearVelocity(FName BoneName = NAME_None);
	UFUNCTION(BlueprintPure, Category = "Physics")
	FVector GetPhysicsLinearVelocityAtPoint(FVector Point, FName BoneName = NAME_None);
	UFUNCTION(BlueprintPure, Category = "Physics")
	FVector GetPhysicsAngularVelocityInRadians(FName BoneName = NAME_None) const;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetPhysicsAngularVelocityInRadians(FVector NewAngVel, bool bAddToCurrent = false, FName BoneName = NAME_None);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetLinearDamping(float InDamping);
	UFUNCTION(BlueprintPure, Category = "Physics")
	virtual float GetLinearDamping() const;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetAngularDamping(float InDamping);
	UFUNCTION(BlueprintPure, Category = "Physics")
	virtual float GetAngularDamping() const;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	virtual void SetMassOverrideInKg(FName BoneName = NAME_None, float MassInKg = 1.f, bool bOverrideMass = true);
	UFUNCTION(BlueprintPure, Category = "Physics")
	virtual float GetMass() const;
	UFUNCTION(BlueprintPure, Category = "Physics")
	FVector GetCenterOfMass(FName BoneName = NAME_None) const;
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void WakeRigidBody(FName BoneName = NAME_None);
	UFUNCTION(BlueprintCallable, Category = "Physics")
	void PutRigidBodyToSleep(FName BoneName = NAME_None);
	UFUNCTION(BlueprintPure, Category = "Physics")
	bool RigidBodyIsAwake(FName BoneName = NAME_None);

	// Collision settings.
	virtual void SetCollisionEnabled(ECollisionEnabled::Type NewType);
	virtual ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
	bool IsCollisionEnabled() const { return CollisionEnabled != ECollisionEnabled::NoCollision; }
	bool IsQueryCollisionEnabled() const { return CollisionEnabledHasQuery(CollisionEnabled); }
	bool IsPhysicsCollisionEnabled() const { return CollisionEnabledHasPhysics(CollisionEnabled); }
	virtual void SetCollisionObjectType(ECollisionChannel Channel)
	{
		ObjectType = Channel;
		UpdatePhysicsFilter();
	}
	ECollisionChannel GetCollisionObjectType() const { return ObjectType; }
	virtual void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	virtual void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
	virtual void SetCollisionProfileName(FName InCollisionProfileName) { CollisionProfileName = InCollisionProfileName; }
	FName GetCollisionProfileName() const { return CollisionProfileName; }

	UFUNCTION(BlueprintCallable, Category = "Collision")
	void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents);

	UFUNCTION(BlueprintPure, Category = "Collision")
	bool GetGenerateOverlapEvents() const;

	// Overlaps. Begin and end keep both components' lists and raise both components' events; they
	// do nothing unless both generate overlap events, and nothing for a pair already in that state.
	void BeginComponentOverlap(UPrimitiveComponent* OtherComp, bool bFromSweep, const FHitResult& SweepResult, bool bDoNotifies = true);
	void EndComponentOverlap(UPrimitiveComponent* OtherComp, bool bDoNotifies = true);
	// Ends every overlap of this component (on unregistration and destruction).
	void ClearComponentOverlaps(bool bDoNotifies = true);
	bool IsOverlappingComponent(const UPrimitiveComponent* OtherComp) const;

	UFUNCTION(BlueprintPure, Category = "Collision")
	bool IsOverlappingActor(const AActor* Other) const;

	void GetOverlappingActors(TArray<AActor*>& OverlappingActors, UClass* ClassFilter = nullptr) const;
	void GetOverlappingComponents(TArray<UPrimitiveComponent*>& OutOverlappingComponents) const;

	// The mesh of the collision system may look at this; the base has no geometry of its own.
	virtual bool IsZeroExtent() const { return false; }

	void OnRegister() override;
	void OnUnregister() override;
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;

protected:
	// Moves the body along with the component (physics integration).
	void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;

	ECollisionEnabled::Type CollisionEnabled;
	ECollisionChannel ObjectType;
	TEnumAsByte<ECollisionResponse> ResponseToChannels[ECC_MAX];

private:
	TArray<TWeakObjectPtr<UPrimitiveComponent>> OverlappingComponents;
};
