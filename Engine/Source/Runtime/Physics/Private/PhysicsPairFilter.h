#pragma once

#include <btBulletCollisionCommon.h>

class FPhysicsBody;

// Decides which pairs of bodies the scene looks at, from their collision filters: pairs that push
// each other (Block, both with physics, at least one simulating) and pairs whose overlaps are
// reported (Overlap, both with queries and overlap notification). Everything else never becomes a
// broadphase pair, so thousands of bodies that ignore each other cost nothing beyond the broadphase.
class FPhysicsPairFilter : public btOverlapFilterCallback
{
public:
	bool needBroadphaseCollision(btBroadphaseProxy* Proxy0, btBroadphaseProxy* Proxy1) const override;

	static bool HasContactResponse(const FPhysicsBody& A, const FPhysicsBody& B);
	static bool TracksOverlap(const FPhysicsBody& A, const FPhysicsBody& B);
	static bool NeedsPair(const FPhysicsBody& A, const FPhysicsBody& B);
};

// The narrow phase of the scene: pairs run only when the filter wants them, and only blocking pairs
// reach the contact solver; overlap pairs keep their contact manifolds for overlap reporting.
class FPhysicsDispatcher : public btCollisionDispatcher
{
public:
	explicit FPhysicsDispatcher(btCollisionConfiguration* Configuration) : btCollisionDispatcher(Configuration) {}

	bool needsCollision(const btCollisionObject* Body0, const btCollisionObject* Body1) override;
	bool needsResponse(const btCollisionObject* Body0, const btCollisionObject* Body1) override;
};
