/*
 * Wraps a Bullet world with the engine's substepping, overlap events and queries. Step divides a
 * frame into equal substeps, and Bullet calls back before each one so that bodies apply damping
 * and forces and constraints apply their drives. After the last substep the touching pairs are
 * collected, sorted and merged against those of the step before to yield begin and end events.
 * Bodies and constraints register themselves and are held by plain pointers, so they have to
 * unregister before they die.
 */
#include "Physics/PhysScene.h"

#include "BulletConversions.h"
#include "Physics/PhysicsBody.h"
#include "Physics/PhysicsConstraint.h"
#include "PhysicsPairFilter.h"

#include <utility>

namespace
{
	// Bullet takes a plain function, so the scene travels as the world's user info, set together
	// with this callback in the constructor.
	void PreSubstepCallback(btDynamicsWorld* World, btScalar SubstepDeltaTime)
	{
		static_cast<FPhysScene*>(World->getWorldUserInfo())->OnPreSubstep(SubstepDeltaTime);
	}

	// The first id fills the high half: ids 2 and 5 give 2 * 2^32 + 5. The order matters, so
	// callers pass the lower id first.
	uint64 MakePairKey(uint32 IdA, uint32 IdB)
	{
		return (uint64(IdA) << 32) | uint64(IdB);
	}

	// Closest hit of a ray among the bodies that block the query.
	struct FClosestBlockingRay : public btCollisionWorld::ClosestRayResultCallback
	{
		const FPhysicsQueryParams& Params;

		FClosestBlockingRay(const btVector3& From, const btVector3& To, const FPhysicsQueryParams& InParams)
			: ClosestRayResultCallback(From, To), Params(InParams)
		{
		}

		bool needsCollision(btBroadphaseProxy* Proxy) const override
		{
			// This replaces Bullet's group and mask test. Objects without a body behind them are
			// skipped.
			const FPhysicsBody* Body = FPhysicsBody::FromBulletObject(Proxy->m_clientObject);
			return Body && Params.GetResponse(*Body) == EPhysicsResponse::Block;
		}
	};

	// Bodies that touch a query shape and answer the query at all.
	struct FOverlapCollector : public btCollisionWorld::ContactResultCallback
	{
		const FPhysicsQueryParams& Params;
		const btCollisionObject* QueryObject;
		TArray<FPhysicsBody*>& Bodies;

		FOverlapCollector(const FPhysicsQueryParams& InParams, const btCollisionObject* InQueryObject, TArray<FPhysicsBody*>& OutBodies)
			: Params(InParams), QueryObject(InQueryObject), Bodies(OutBodies)
		{
		}

		bool needsCollision(btBroadphaseProxy* Proxy) const override
		{
			const FPhysicsBody* Body = FPhysicsBody::FromBulletObject(Proxy->m_clientObject);
			return Body && Params.GetResponse(*Body) != EPhysicsResponse::Ignore;
		}

		btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* Wrap0, int, int, const btCollisionObjectWrapper* Wrap1, int, int) override
		{
			// Bullet also reports points that are near but still apart; a positive distance is
			// such a gap.
			if (Point.getDistance() > 0.f)
			{
				return 0.f;
			}
			// Bullet may hand over the query shape on either side, so the other object is picked
			// by comparison.
			const btCollisionObject* Other = Wrap0->getCollisionObject() == QueryObject ? Wrap1->getCollisionObject() : Wrap0->getCollisionObject();
			if (FPhysicsBody* Body = FPhysicsBody::FromBulletObject(Other))
			{
				// One body can yield several contact points but is listed once.
				Bodies.AddUnique(Body);
			}
			return 0.f;
		}
	};
}

FPhysScene::FPhysScene()
{
	// The world keeps raw pointers to these parts, so they are created before it, and the pair
	// filter is in place before a body can enter.
	CollisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
	Dispatcher = std::make_unique<FPhysicsDispatcher>(CollisionConfiguration.get());
	Broadphase = std::make_unique<btDbvtBroadphase>();
	PairFilter = std::make_unique<FPhysicsPairFilter>();
	Broadphase->getOverlappingPairCache()->setOverlapFilterCallback(PairFilter.get());
	Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
	World = std::make_unique<btDiscreteDynamicsWorld>(Dispatcher.get(), Broadphase.get(), Solver.get(), CollisionConfiguration.get());
	World->setGravity(btVector3(0.f, 0.f, GravityZ));
	// The final true makes the callback run before each internal step, in time for its forces to
	// count in that step.
	World->setInternalTickCallback(&PreSubstepCallback, this, true);

	// The solver's defaults are tuned for metres; these are its length and speed tolerances in
	// centimetres.
	btContactSolverInfo& Info = World->getSolverInfo();
	Info.m_splitImpulsePenetrationThreshold = -4.f;
	Info.m_restitutionVelocityThreshold = 20.f;
	Info.m_numIterations = 10;
}

FPhysScene::~FPhysScene()
{
	// Joints and bodies outliving their scene are detached, not left pointing into freed memory.
	while (Constraints.Num() > 0)
	{
		// The loop relies on Term taking the entry out of the list, as FPhysicsBody::Term does
		// through UnregisterBody.
		Constraints.Last()->Term();
	}
	while (Bodies.Num() > 0)
	{
		Bodies.Last()->Term();
	}
	// Destroyed first and explicitly, while the dispatcher, broadphase and solver it points to
	// still exist.
	World.reset();
}

void FPhysScene::SetGravityZ(float InGravityZ)
{
	GravityZ = InGravityZ;
	World->setGravity(btVector3(0.f, 0.f, GravityZ));
}

void FPhysScene::SetSolverIterations(int32 Iterations)
{
	World->getSolverInfo().m_numIterations = FMath::Max(1, Iterations);
}

void FPhysScene::SetMaxSubsteps(int32 InMaxSubsteps)
{
	// At least 1, which keeps the clamp in GetSubstepCount a valid range.
	MaxSubsteps = FMath::Max(1, InMaxSubsteps);
}

int32 FPhysScene::GetSubstepCount(float DeltaSeconds) const
{
	// Written as a negation so that NaN gives no substeps, like zero and negative times.
	if (!(DeltaSeconds > 0.f))
	{
		return 0;
	}
	// A frame a rounding error longer than 1/60 s is still one substep.
	const float Substeps = DeltaSeconds / PhysicsConstants::MaxSubstepDeltaTime;
	// A frame of 0.04 s is 2.4 substeps and becomes 3. At the cap the count stops growing and the
	// substeps get longer instead.
	const int32 Count = FMath::CeilToInt(Substeps - 1.e-4f);
	return FMath::Clamp(Count, 1, MaxSubsteps);
}

// Returns the number of substeps run. The event lists describe this call alone and are emptied by
// the next one.
int32 FPhysScene::Step(float DeltaSeconds)
{
	BeginOverlaps.Reset();
	EndOverlaps.Reset();
	const int32 Count = GetSubstepCount(DeltaSeconds);
	LastSubstepCount = Count;
	LastSubstepDeltaTime = Count > 0 ? DeltaSeconds / float(Count) : 0.f;
	// One solver step per call: the solver clears applied forces after each call, and the bodies
	// apply the frame's forces again on every substep from the pre-substep callback.
	for (int32 Substep = 0; Substep < Count; ++Substep)
	{
		// Zero as the maximum turns off Bullet's own subdivision, so it takes exactly one step of
		// the given length.
		World->stepSimulation(LastSubstepDeltaTime, 0, LastSubstepDeltaTime);
	}
	for (FPhysicsBody* Body : Bodies)
	{
		// This runs even when no substep did, so forces queued for an empty frame do not spill
		// into the next.
		Body->ClearPendingForces();
	}
	// Without a substep the contacts are unchanged, so no events arise and the known pairs are
	// kept.
	if (Count > 0)
	{
		UpdateOverlaps();
	}
	return Count;
}

void FPhysScene::OnPreSubstep(float SubstepDeltaTime)
{
	for (FPhysicsBody* Body : Bodies)
	{
		Body->ApplySubstep(SubstepDeltaTime, bStabilization);
	}
	for (FPhysicsConstraint* Constraint : Constraints)
	{
		Constraint->ApplyDrives(SubstepDeltaTime);
	}
}

// Reads the contacts left by the last substep, so a pair that touched and parted within one frame
// goes unnoticed.
void FPhysScene::CollectCurrentOverlaps()
{
	CurrentOverlaps.Reset();
	const int32 NumManifolds = Dispatcher->getNumManifolds();
	for (int32 M = 0; M < NumManifolds; ++M)
	{
		const btPersistentManifold* Manifold = Dispatcher->getManifoldByIndexInternal(M);
		FPhysicsBody* A = FPhysicsBody::FromBulletObject(Manifold->getBody0());
		FPhysicsBody* B = FPhysicsBody::FromBulletObject(Manifold->getBody1());
		if (!A || !B || !FPhysicsPairFilter::TracksOverlap(*A, *B))
		{
			continue;
		}
		bool bTouching = false;
		// One touching point is enough. A manifold can exist while its points are still apart,
		// which does not count as an overlap.
		for (int32 P = 0; P < Manifold->getNumContacts() && !bTouching; ++P)
		{
			bTouching = Manifold->getContactPoint(P).getDistance() <= 0.f;
		}
		if (!bTouching)
		{
			continue;
		}
		// The lower id goes first, so the same two bodies produce one key whichever way Bullet
		// orders them.
		if (A->GetId() > B->GetId())
		{
			std::swap(A, B);
		}
		FPhysicsOverlapPair& Pair = CurrentOverlaps.Emplace_GetRef();
		Pair.Key = MakePairKey(A->GetId(), B->GetId());
		Pair.A = A;
		Pair.B = B;
	}
	CurrentOverlaps.Sort();
	// A compound body can touch another through several manifolds.
	int32 Kept = 0;
	// Compacts in place and needs the sorted order, which puts equal keys side by side: keys 3, 3,
	// 7 become 3, 7.
	for (int32 I = 0; I < CurrentOverlaps.Num(); ++I)
	{
		if (Kept == 0 || CurrentOverlaps[Kept - 1].Key != CurrentOverlaps[I].Key)
		{
			CurrentOverlaps[Kept++] = CurrentOverlaps[I];
		}
	}
	CurrentOverlaps.SetNum(Kept);
}

void FPhysScene::UpdateOverlaps()
{
	CollectCurrentOverlaps();
	// Both lists are sorted by key: one merge finds the pairs that are new and those that are gone.
	int32 I = 0;
	int32 J = 0;
	// With previous keys 1, 4 and current keys 4, 9 the walk ends 1, passes over 4 and begins 9. A
	// list that has run out lets the other one drain.
	while (I < CurrentOverlaps.Num() || J < PreviousOverlaps.Num())
	{
		if (J >= PreviousOverlaps.Num() || (I < CurrentOverlaps.Num() && CurrentOverlaps[I].Key < PreviousOverlaps[J].Key))
		{
			BeginOverlaps.Add(CurrentOverlaps[I++]);
		}
		else if (I >= CurrentOverlaps.Num() || PreviousOverlaps[J].Key < CurrentOverlaps[I].Key)
		{
			EndOverlaps.Add(PreviousOverlaps[J++]);
		}
		else
		{
			++I;
			++J;
		}
	}
	// From here PreviousOverlaps holds the latest pairs, while the other list is merely storage to
	// be reset by the next collection.
	std::swap(CurrentOverlaps, PreviousOverlaps);
}

// Answers from the pairs of the last step, so bodies moved or added since then are not reflected.
void FPhysScene::GetOverlappingBodies(const FPhysicsBody& Body, TArray<FPhysicsBody*>& OutBodies) const
{
	OutBodies.Reset();
	for (const FPhysicsOverlapPair& Pair : PreviousOverlaps)
	{
		if (Pair.A == &Body)
		{
			OutBodies.Add(Pair.B);
		}
		else if (Pair.B == &Body)
		{
			OutBodies.Add(Pair.A);
		}
	}
}

bool FPhysScene::LineTraceSingle(FPhysicsHit& OutHit, const FVector& Start, const FVector& End, const FPhysicsQueryParams& Params) const
{
	// Clears results from an earlier trace; on a miss the caller finds just the start and end
	// filled in.
	OutHit = FPhysicsHit();
	OutHit.TraceStart = Start;
	OutHit.TraceEnd = End;
	// A ray without length has no direction, so it counts as a miss.
	if ((End - Start).IsNearlyZero(1.e-6f))
	{
		return false;
	}
	const btVector3 From = ToBt(Start);
	const btVector3 To = ToBt(End);
	FClosestBlockingRay Callback(From, To, Params);
	World->rayTest(From, To, Callback);
	FPhysicsBody* Body = Callback.hasHit() ? FPhysicsBody::FromBulletObject(Callback.m_collisionObject) : nullptr;
	if (!Body)
	{
		return false;
	}
	OutHit.bBlockingHit = true;
	// The fraction runs from 0 at the start to 1 at the end of the ray.
	OutHit.Time = Callback.m_closestHitFraction;
	OutHit.ImpactPoint = ToFVector(Callback.m_hitPointWorld);
	OutHit.Location = OutHit.ImpactPoint;
	OutHit.ImpactNormal = ToFVector(Callback.m_hitNormalWorld).GetSafeNormal();
	OutHit.Normal = OutHit.ImpactNormal;
	OutHit.Distance = (OutHit.ImpactPoint - Start).Size();
	OutHit.Body = Body;
	OutHit.UserData = Body->GetUserData();
	OutHit.UserIndex = Body->GetUserIndex();
	return true;
}

// Returns whether something was found. The list is emptied even when the radius is zero, negative
// or NaN and the query is skipped.
bool FPhysScene::OverlapSphere(TArray<FPhysicsBody*>& OutBodies, const FVector& Center, float Radius, const FPhysicsQueryParams& Params) const
{
	OutBodies.Reset();
	if (!(Radius > 0.f))
	{
		return false;
	}
	btSphereShape Shape(Radius);
	// A temporary object that never joins the world. It has no user pointer, so it cannot be
	// reported as a body.
	btCollisionObject Query;
	Query.setCollisionShape(&Shape);
	Query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(Center)));
	FOverlapCollector Collector(Params, &Query, OutBodies);
	World->contactTest(&Query, Collector);
	return OutBodies.Num() > 0;
}

bool FPhysScene::OverlapBox(TArray<FPhysicsBody*>& OutBodies, const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation, const FPhysicsQueryParams& Params) const
{
	OutBodies.Reset();
	// Negative extents count by their size, but a box that is flat along one axis is rejected.
	const FVector Half = HalfExtent.GetAbs();
	if (!(Half.GetMin() > 0.f))
	{
		return false;
	}
	btBoxShape Shape(ToBt(Half));
	// The margin stays within a tenth of the smallest half extent: a box with half extent 2 gets
	// at most 0.2.
	Shape.setMargin(FMath::Min(PhysicsConstants::ConvexMargin, 0.1f * Half.GetMin()));
	btCollisionObject Query;
	Query.setCollisionShape(&Shape);
	Query.setWorldTransform(btTransform(ToBt(Rotation.GetNormalized()), ToBt(Center)));
	FOverlapCollector Collector(Params, &Query, OutBodies);
	World->contactTest(&Query, Collector);
	return OutBodies.Num() > 0;
}

void FPhysScene::RegisterBody(FPhysicsBody& Body)
{
	// The body remembers its slot, so unregistering needs no search.
	Body.SetSceneIndex(Bodies.Add(&Body));
	// Ids only grow, so a pair key never names a body that left and one that took its memory.
	Body.SetId(NextBodyId++);
}

void FPhysScene::UnregisterBody(FPhysicsBody& Body)
{
	const int32 Index = Body.GetSceneIndex();
	// The slot must really hold this body; a stale index would otherwise remove another one.
	if (Index >= 0 && Index < Bodies.Num() && Bodies[Index] == &Body)
	{
		// The last body fills the gap. Removing slot 1 of five moves the body from slot 4 to 1,
		// and its stored index has to follow. If the last slot was removed, nothing moved.
		Bodies.RemoveAtSwap(Index);
		if (Index < Bodies.Num())
		{
			Bodies[Index]->SetSceneIndex(Index);
		}
	}
	Body.SetSceneIndex(INDEX_NONE);
	// A body that leaves takes its overlaps with it; nobody is told of pairs with a body gone.
	auto InvolvesBody = [&Body](const FPhysicsOverlapPair& Pair) { return Pair.Involves(&Body); };
	// CurrentOverlaps is left alone, as it is reset before it is next read.
	PreviousOverlaps.RemoveAll(InvolvesBody);
	BeginOverlaps.RemoveAll(InvolvesBody);
	EndOverlaps.RemoveAll(InvolvesBody);
}

void FPhysScene::RegisterConstraint(FPhysicsConstraint& Constraint)
{
	Constraints.AddUnique(&Constraint);
}

void FPhysScene::UnregisterConstraint(FPhysicsConstraint& Constraint)
{
	Constraints.Remove(&Constraint);
}
