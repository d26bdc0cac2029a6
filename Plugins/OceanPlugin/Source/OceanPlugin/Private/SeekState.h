#pragma once

#include "FishState.h"

// The normal behaviour: a leader (or a fish that lost its leader) wanders between random points,
// a follower keeps behind its leader and apart from its neighbours.
class FSeekState : public FFishState
{
public:
	using FFishState::FFishState;

	void Update(float DeltaSeconds) override;

	virtual void Wander(float DeltaSeconds);
	virtual void Follow(float DeltaSeconds);
};
