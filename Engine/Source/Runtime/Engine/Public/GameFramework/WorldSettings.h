#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "WorldSettings.generated.h"

// The settings of a world: gravity and the flow of game time.
UCLASS(config = Game, notplaceable)
class ENGINE_API AWorldSettings : public AActor
{
	GENERATED_BODY()

public:
	AWorldSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Gravity along Z in cm/s^2; negative pulls down.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Physics)
	float WorldGravityZ;

	UPROPERTY(EditAnywhere, Category = Physics)
	uint8 bGlobalGravitySet : 1;

	// Game time runs this many times as fast as real time.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Time)
	float TimeDilation;

	UPROPERTY(EditAnywhere, Category = Time)
	float MinGlobalTimeDilation;

	UPROPERTY(EditAnywhere, Category = Time)
	float MaxGlobalTimeDilation;

	UPROPERTY(EditAnywhere, Category = Time)
	float KillZ;

	virtual float GetGravityZ() const { return WorldGravityZ; }
	// TimeDilation held to [MinGlobalTimeDilation, MaxGlobalTimeDilation].
	float GetEffectiveTimeDilation() const;
	float FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds) const;
};
