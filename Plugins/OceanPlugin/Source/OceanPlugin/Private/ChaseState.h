#pragma once

#include "FishState.h"
#include "UObject/WeakObjectPtr.h"

// Swims at a prey and catches it when close: the prey is put back elsewhere in the hunter's box
// and the hunter is full for a while.
class FChaseState : public FFishState
{
public:
	// A prey closer than this is caught.
	static constexpr float CatchDistance = 1000.0f;

	using FFishState::FFishState;

	void SetTarget(AActor* InTarget) { Target = InTarget; }
	AActor* GetTarget() const { return Target.Get(); }

	void Update(float DeltaSeconds) override;

	virtual void Chase(float DeltaSeconds);
	virtual void CatchPrey();

private:
	TWeakObjectPtr<AActor> Target;
};
