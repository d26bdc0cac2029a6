#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "PhysicsVolume.generated.h"

// A region with its own physics settings. The world's default volume covers everything and takes
// its gravity from the world settings.
UCLASS(BlueprintType)
class ENGINE_API APhysicsVolume : public AActor
{
	GENERATED_BODY()

public:
	APhysicsVolume(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CharacterMovement)
	float TerminalVelocity;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CharacterMovement)
	int32 Priority;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CharacterMovement)
	float FluidFriction;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CharacterMovement)
	uint8 bWaterVolume : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CharacterMovement)
	uint8 bPhysicsOnContact : 1;

	// The world's gravity Z.
	virtual float GetGravityZ() const;
};
