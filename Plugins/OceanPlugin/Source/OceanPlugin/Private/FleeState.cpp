#include "FleeState.h"

#include "FlockFish.h"
#include "SeekState.h"

void FFleeState::Update(float DeltaSeconds)
{
	if (!Target.IsValid())
	{
		// The enemy went away within this tick: carry on as if none had been seen.
		Fish->seekState->Update(DeltaSeconds);
		return;
	}
	Flee(DeltaSeconds);
}

void FFleeState::Flee(float DeltaSeconds)
{
	const AActor* Enemy = Target.Get();
	if (!Enemy)
	{
		return;
	}
	EaseSpeed(Fish->maxSpeed, Fish->FleeAccelerationMultiplier, DeltaSeconds);
	MoveAlongHeading(DeltaSeconds);
	const FVector Avoidance = Fish->AvoidObstacles();
	TurnTowards(FishLocation() - Enemy->GetActorLocation() + Avoidance, DeltaSeconds);
}
