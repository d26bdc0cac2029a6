#include "ChaseState.h"

#include "FishMath.h"
#include "FlockFish.h"
#include "SeekState.h"

void FChaseState::Update(float DeltaSeconds)
{
	if (!Target.IsValid())
	{
		// The prey went away within this tick: carry on as if none had been seen.
		Fish->seekState->Update(DeltaSeconds);
		return;
	}
	// Catching first lets the hunter already steer at the prey's new place on the tick of the catch.
	CatchPrey();
	Chase(DeltaSeconds);
}

void FChaseState::Chase(float DeltaSeconds)
{
	const AActor* Prey = Target.Get();
	if (!Prey)
	{
		return;
	}
	EaseSpeed(Fish->maxSpeed, Fish->ChaseAccelerationMultiplier, DeltaSeconds);
	MoveAlongHeading(DeltaSeconds);
	const FVector Avoidance = Fish->AvoidObstacles();
	const FVector Aim = Prey->GetActorLocation() + ChaseSeparation();
	TurnTowards(Aim - FishLocation() + Avoidance, DeltaSeconds);
}

void FChaseState::CatchPrey()
{
	AActor* Prey = Target.Get();
	if (!Prey || Fish->GetDistanceTo(Prey) >= CatchDistance)
	{
		return;
	}
	// The prey is not removed but put back at a random place of the hunter's box, near its floor.
	const FVector& Min = Fish->seekMin;
	const FVector& Max = Fish->seekMax;
	const float Y = FishMath::RandomBetween(Min.Y, Max.Y);
	const float X = FishMath::RandomBetween(Min.X, Max.X);
	const float Z = FishMath::FromLowSide(Min.Z, Max.Z, FMath::Abs(static_cast<double>(Max.Z) * 0.25), 0.25);
	Prey->SetActorLocation(FVector(X, Y, Z));
	Fish->isFull = true;
}
