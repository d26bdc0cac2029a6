#pragma once

#include "Components/MeshComponent.h"
#include "CoreMinimal.h"

#include <memory>

#include "DestructibleComponent.generated.h"

class FPhysicsDestructible;
class UDestructibleMesh;

// A primitive that breaks. With its physics state it holds a destructible actor: one rigid body per
// current chunk (the whole mesh, then its fragments once it fractured), reached through
// GetDestructibleActor. The component does not tick unless a subclass asks for it.
UCLASS(ClassGroup = Physics, editinlinenew, BlueprintType)
class DESTRUCTIBLE_API UDestructibleComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	UDestructibleComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	~UDestructibleComponent() override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Destructible)
	UDestructibleMesh* DestructibleMesh;

	UFUNCTION(BlueprintCallable, Category = "Destructible")
	void SetDestructibleMesh(UDestructibleMesh* NewMesh);
	UDestructibleMesh* GetDestructibleMesh() const { return DestructibleMesh; }

	// The destructible actor while the component has physics state; null otherwise.
	FPhysicsDestructible* GetDestructibleActor() const { return DestructibleActor.get(); }

	// Damage of at least the mesh's threshold breaks it; the impulse then pushes every fragment.
	UFUNCTION(BlueprintCallable, Category = "Destructible")
	void ApplyDamage(float DamageAmount, FVector HitLocation, FVector ImpulseDir, float ImpulseStrength);
	// Breaks the whole mesh into its fragments; false when it cannot (broken already, no fragments).
	UFUNCTION(BlueprintCallable, Category = "Destructible")
	bool Fracture();

	bool IsSimulatingPhysics(FName BoneName = NAME_None) const override;
	void SetSimulatePhysics(bool bSimulate) override;
	float GetMass() const override;
	void CreatePhysicsState() override;
	void DestroyPhysicsState() override;
	void SyncComponentToRBPhysics() override;
	void UpdatePhysicsFilter() override;

protected:
	void OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport) override;

private:
	std::unique_ptr<FPhysicsDestructible> DestructibleActor;
};
