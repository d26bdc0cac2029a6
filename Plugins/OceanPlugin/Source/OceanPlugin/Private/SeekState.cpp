/*
 * Steers a fish that is neither fleeing nor chasing, picking on each update between its own wander
 * target and its leader. Both paths ease the speed, move, then turn towards a goal bent by
 * obstacle avoidance.
 */
#include "SeekState.h"

#include "FlockFish.h"

void FSeekState::Update(float DeltaSeconds)
{
	if (Fish->WandersAlone())
	{
		Wander(DeltaSeconds);
	}
	else
	{
		Follow(DeltaSeconds);
	}
}

void FSeekState::Wander(float DeltaSeconds)
{
	EaseSpeed(Fish->speed, Fish->SeekDecelerationMultiplier, DeltaSeconds);
	MoveAlongHeading(DeltaSeconds);
	const FVector Avoidance = Fish->AvoidObstacles();
	TurnTowards(Fish->wanderTarget - FishLocation() + Avoidance, DeltaSeconds);
}

void FSeekState::Follow(float DeltaSeconds)
{
	const AFlockFish* Leader = Fish->leader.Get();
	if (!Leader)
	{
		return;
	}
	// A straggler gets the higher goal: with the fish's default values, 3500 units behind gives
	// 2400, while 3000 or less gives 1200.
	const float Goal = Fish->GetDistanceTo(Leader) > Fish->distBehindSpeedUpRange ? Fish->maxSpeed : Fish->speed;
	EaseSpeed(Goal, 1.0f, DeltaSeconds);
	MoveAlongHeading(DeltaSeconds);

	// Aim at a point behind the leader along its own last step; a leader standing still gives none.
	const FVector Behind = NormalizeWhenLongEnough(-Leader->moveOffset) * Fish->followDist;
	const FVector Separation = FollowSeparation();
	const FVector Avoidance = Fish->AvoidObstacles();
	const FVector Aim = Leader->GetActorLocation() + Behind + Separation + Avoidance;
	TurnTowards(Aim - FishLocation(), DeltaSeconds);
}
