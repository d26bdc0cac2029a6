#pragma once

#include "CoreMinimal.h"

class AActor;
class AFlockFish;

// The steering of a fish for one behaviour update. A state keeps no data of its own beyond its fish
// (and a target for flee and chase): speed, timers, offset and rotation live on the fish, so a state
// can be swapped on any tick without losing anything.
class FFishState
{
public:
	explicit FFishState(AFlockFish* InFish) : Fish(InFish) {}
	virtual ~FFishState() = default;

	FFishState(const FFishState&) = delete;
	FFishState& operator=(const FFishState&) = delete;

	virtual void Update(float DeltaSeconds) = 0;

protected:
	// Moves currentSpeed towards Goal at Rate per second, unclamped.
	void EaseSpeed(float Goal, float Rate, float DeltaSeconds) const;
	// One step along the heading the fish has before this update turns it.
	void MoveAlongHeading(float DeltaSeconds) const;
	void TurnTowards(const FVector& Direction, float DeltaSeconds) const;
	// Pushes away from the average offset of the evaluated neighbours; zero without neighbours.
	// The follower and the chaser bound their neighbour count differently.
	FVector FollowSeparation() const;
	FVector ChaseSeparation() const;

	FVector FishLocation() const;

	AFlockFish* Fish;

private:
	FVector SeparationFromFirst(int32 Count) const;
};

// Scales a vector to unit length unless it is too short to have a direction, when it is kept as is.
FVector NormalizeWhenLongEnough(const FVector& Vector);
