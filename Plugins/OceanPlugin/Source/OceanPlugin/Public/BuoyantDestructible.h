#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "BuoyantDestructible.generated.h"

class UBuoyantDestructibleComponent;

// A ready-made floating wreck: an actor whose root is a buoyant destructible component.
UCLASS()
class OCEANPLUGIN_API ABuoyantDestructible : public AActor
{
	GENERATED_BODY()

public:
	ABuoyantDestructible(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Destructible")
	UBuoyantDestructibleComponent* BuoyantDestructibleComponent;
};
