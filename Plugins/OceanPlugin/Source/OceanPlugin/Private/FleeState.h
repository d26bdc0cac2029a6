#pragma once

#include "FishState.h"
#include "UObject/WeakObjectPtr.h"

// Swims straight away from an enemy, speeding up towards the fish's top speed.
class FFleeState : public FFishState
{
public:
	using FFishState::FFishState;

	void SetTarget(AActor* InTarget) { Target = InTarget; }
	AActor* GetTarget() const { return Target.Get(); }

	void Update(float DeltaSeconds) override;

	virtual void Flee(float DeltaSeconds);

private:
	TWeakObjectPtr<AActor> Target;
};
