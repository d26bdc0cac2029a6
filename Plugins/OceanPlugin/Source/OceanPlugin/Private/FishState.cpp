/*
 * Steering steps that the fish states combine in their updates. They read speed, heading and
 * neighbours from the fish and write the results back to it as currentSpeed, moveOffset and
 * newRotation, without moving the actor here. EaseSpeed belongs before MoveAlongHeading, which
 * uses the speed just eased.
 */
#include "FishState.h"

#include "FlockFish.h"
#include "Math/RotationMatrix.h"

FVector NormalizeWhenLongEnough(const FVector& Vector)
{
	const float LengthSquared = Vector.SizeSquared();
	if (LengthSquared > 1e-8f)
	{
		return Vector / FMath::Sqrt(LengthSquared);
	}
	return Vector;
}

FVector FFishState::FishLocation() const
{
	return Fish->GetActorLocation();
}

void FFishState::EaseSpeed(float Goal, float Rate, float DeltaSeconds) const
{
	// Speed 100, goal 200, rate 2 and 0.1 seconds give 120; a Rate * DeltaSeconds above 1
	// overshoots the goal.
	Fish->currentSpeed = Fish->currentSpeed + Rate * DeltaSeconds * (Goal - Fish->currentSpeed);
}

void FFishState::MoveAlongHeading(float DeltaSeconds) const
{
	Fish->moveOffset = Fish->GetHeading() * (DeltaSeconds * Fish->currentSpeed);
}

void FFishState::TurnTowards(const FVector& Direction, float DeltaSeconds) const
{
	const FRotator Desired = FRotationMatrix::MakeFromX(Direction).Rotator();
	Fish->newRotation = FMath::RInterpTo(Fish->GetHeadingRotation(), Desired, DeltaSeconds, Fish->turnSpeed);
}

FVector FFishState::FollowSeparation() const
{
	// A follower walks the list up to and including the neighbour at index N, so a whole N of one
	// or more looks at N + 1 neighbours and any other N at all of them.
	const TArray<TWeakObjectPtr<AActor>>& Neighbors = Fish->nearbyNeighbors;
	int32 Count = 0;
	while (Count < Neighbors.Num())
	{
		const int32 Index = Count++;
		// Count is already one past Index here, so N = 3 stops at 4.
		if (static_cast<float>(Index) == Fish->NumNeighborsToEvaluate && Index != 0)
		{
			break;
		}
	}
	return SeparationFromFirst(Count);
}

FVector FFishState::ChaseSeparation() const
{
	const TArray<TWeakObjectPtr<AActor>>& Neighbors = Fish->nearbyNeighbors;
	int32 Count = 0;
	// N = 3 gives at most 3 neighbours, 2.5 also 3, and 0 none.
	while (Count < Neighbors.Num() && static_cast<float>(Count) < Fish->NumNeighborsToEvaluate)
	{
		++Count;
	}
	return SeparationFromFirst(Count);
}

FVector FFishState::SeparationFromFirst(int32 Count) const
{
	const FVector Location = FishLocation();
	FVector Sum = FVector::ZeroVector;
	int32 Evaluated = 0;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// A neighbour that is gone uses up a place in Count but stays out of the average.
		if (const AActor* Neighbor = Fish->nearbyNeighbors[Index].Get())
		{
			Sum += Neighbor->GetActorLocation() - Location;
			++Evaluated;
		}
	}
	if (Evaluated == 0)
	{
		return FVector::ZeroVector;
	}
	// Neighbours averaging (100, 0, 0) away push by separationDistance along -X; an average of
	// almost zero stays unnormalized, so the push nearly vanishes.
	return NormalizeWhenLongEnough(-(Sum / static_cast<float>(Evaluated))) * Fish->separationDistance;
}
