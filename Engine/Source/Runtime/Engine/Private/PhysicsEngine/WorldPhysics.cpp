/*
 * Connects a world to its physics scene: creates the scene on demand, steps it, returns the
 * results to components and runs line traces. A step sets gravity, simulates, writes the poses of
 * awake dynamic bodies to their components and then queues overlap changes, so overlaps are queued
 * after the components have moved. OwnerOf leads from a physics body back to its component and may
 * give null, which callers have to handle. Until something asks for a scene there is none, and
 * traces report no hit.
 */
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"
#include "PhysicsEngine/BodyInstance.h"

namespace
{
	UPrimitiveComponent* OwnerOf(const FPhysicsBody* Body)
	{
		const FBodyInstance* Instance = FBodyInstance::FromPhysicsBody(Body);
		return Instance ? Instance->OwnerComponent.Get() : nullptr;
	}

	// A component follows the body it owns as its own (a bone body other than the one the
	// component takes as its root stays a body of the bone).
	void WriteBackTransforms(FPhysScene& Scene)
	{
		const TArray<FPhysicsBody*>& Bodies = Scene.GetBodies();
		// Bodies refers to the scene's own array and Num is read on each pass, so the bound stays
		// current if syncing a component changes the list.
		for (int32 Index = 0; Index < Bodies.Num(); ++Index)
		{
			FPhysicsBody* Body = Bodies[Index];
			if (!Body->IsDynamic() || !Body->IsAwake())
			{
				continue;
			}
			UPrimitiveComponent* Component = OwnerOf(Body);
			if (Component && Component->GetBodyInstance(NAME_None, false) == FBodyInstance::FromPhysicsBody(Body))
			{
				Component->SyncComponentToRBPhysics();
			}
		}
	}

	void QueueOverlaps(UWorld& World, FPhysScene& Scene)
	{
		// Ends are queued before begins, so a pair found in both lists is ended and then begun.
		// Pairs without two owners, or between two bodies of one component, are dropped.
		for (const FPhysicsOverlapPair& Pair : Scene.GetEndOverlaps())
		{
			UPrimitiveComponent* A = OwnerOf(Pair.A);
			UPrimitiveComponent* B = OwnerOf(Pair.B);
			if (A && B && A != B)
			{
				World.QueueEndOverlap(A, B);
			}
		}
		for (const FPhysicsOverlapPair& Pair : Scene.GetBeginOverlaps())
		{
			UPrimitiveComponent* A = OwnerOf(Pair.A);
			UPrimitiveComponent* B = OwnerOf(Pair.B);
			if (A && B && A != B)
			{
				World.QueueBeginOverlap(A, B, false, FHitResult());
			}
		}
	}

	void StepWorldPhysics(UWorld& World, float DeltaSeconds)
	{
		FPhysScene* Scene = World.GetPhysicsScene();
		if (!Scene)
		{
			return;
		}
		// Gravity is passed on before every step, so a change in the world takes effect at the
		// next one.
		Scene->SetGravityZ(World.GetGravityZ());
		Scene->Step(DeltaSeconds);
		WriteBackTransforms(*Scene);
		QueueOverlaps(World, *Scene);
	}

	// Ignored actors and components of a query, as the physics scene's filter.
	class FIgnoredByQuery : public FPhysicsQueryFilter
	{
	public:
		explicit FIgnoredByQuery(const FCollisionQueryParams& InParams) : Params(InParams) {}

		bool IsIgnored(const FPhysicsBody& Body) const override
		{
			const UPrimitiveComponent* Component = OwnerOf(&Body);
			// A body without an owning component is ignored too, and the test comes first because
			// Params.IsIgnored dereferences its argument.
			return !Component || Params.IsIgnored(Component);
		}

	private:
		// Only a reference, so the filter may not outlive the parameters it was made from.
		const FCollisionQueryParams& Params;
	};
}

FPhysScene* UWorld::CreatePhysicsScene()
{
	if (!PhysicsScene)
	{
		PhysicsScene = std::make_shared<FPhysScene>();
		PhysicsScene->SetGravityZ(GetGravityZ());
		// A step handler that is already set is kept, and StepWorldPhysics is installed only when
		// there is none.
		if (!HasPhysicsStepHandler())
		{
			SetPhysicsStepHandler(&StepWorldPhysics);
		}
	}
	return PhysicsScene.get();
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const
{
	// Runs before the early returns, so OutHit describes this trace even when the result is false.
	OutHit.Init(Start, End);
	if (!PhysicsScene || Params.bIgnoreBlocks)
	{
		return false;
	}
	FPhysicsQueryParams Query{static_cast<uint8>(TraceChannel)};
	for (int32 Channel = 0; Channel < PhysicsConstants::NumChannels; ++Channel)
	{
		// The response is cast by value, so the engine's and the physics layer's response enums
		// must keep matching numbers.
		Query.ResponseToChannels[Channel] = EPhysicsResponse(ResponseParam.CollisionResponse.GetResponse(ECollisionChannel(Channel)));
	}
	const FIgnoredByQuery Ignored(Params);
	// Query holds just a pointer, so Ignored has to stay alive until LineTraceSingle returns.
	Query.Filter = &Ignored;
	FPhysicsHit Hit;
	if (!PhysicsScene->LineTraceSingle(Hit, Start, End, Query))
	{
		return false;
	}
	UPrimitiveComponent* Component = OwnerOf(Hit.Body);
	const FBodyInstance* Instance = FBodyInstance::FromPhysicsBody(Hit.Body);
	OutHit.bBlockingHit = true;
	OutHit.Time = Hit.Time;
	OutHit.Distance = Hit.Distance;
	OutHit.Location = Hit.Location;
	OutHit.ImpactPoint = Hit.ImpactPoint;
	OutHit.Normal = Hit.Normal;
	OutHit.ImpactNormal = Hit.ImpactNormal;
	OutHit.Component = Component;
	OutHit.Actor = Component ? Component->GetOwner() : nullptr;
	// For a skeletal mesh this tells which bone's body was hit, as the component is the same for
	// all of them.
	OutHit.BoneName = Instance ? Instance->BoneName : NAME_None;
	return true;
}
