/*
 * Applies the bodies' collision filters at three stages of Bullet's pipeline. The broadphase and
 * the narrow phase both admit pairs that block or report overlaps, while the response check admits
 * blocking pairs alone. All three turn Bullet objects back into bodies and reject a pair if either
 * has none.
 */
#include "PhysicsPairFilter.h"

#include "Physics/PhysicsBody.h"

bool FPhysicsPairFilter::HasContactResponse(const FPhysicsBody& A, const FPhysicsBody& B)
{
	const FPhysicsCollisionFilter& FA = A.GetCollisionFilter();
	const FPhysicsCollisionFilter& FB = B.GetCollisionFilter();
	return FA.bPhysicsEnabled && FB.bPhysicsEnabled && (A.IsDynamic() || B.IsDynamic()) &&
		FPhysicsCollisionFilter::GetPairResponse(FA, FB) == EPhysicsResponse::Block;
}

bool FPhysicsPairFilter::TracksOverlap(const FPhysicsBody& A, const FPhysicsBody& B)
{
	const FPhysicsCollisionFilter& FA = A.GetCollisionFilter();
	const FPhysicsCollisionFilter& FB = B.GetCollisionFilter();
	// Unlike contact response, this doesn't need a dynamic body: one that is not static is enough.
	return FA.bNotifyOverlaps && FB.bNotifyOverlaps && FA.bQueryEnabled && FB.bQueryEnabled && !(A.IsStatic() && B.IsStatic()) &&
		FPhysicsCollisionFilter::GetPairResponse(FA, FB) == EPhysicsResponse::Overlap;
}

bool FPhysicsPairFilter::NeedsPair(const FPhysicsBody& A, const FPhysicsBody& B)
{
	return HasContactResponse(A, B) || TracksOverlap(A, B);
}

bool FPhysicsPairFilter::needBroadphaseCollision(btBroadphaseProxy* Proxy0, btBroadphaseProxy* Proxy1) const
{
	const FPhysicsBody* A = FPhysicsBody::FromBulletObject(Proxy0->m_clientObject);
	const FPhysicsBody* B = FPhysicsBody::FromBulletObject(Proxy1->m_clientObject);
	// A body is never paired with itself.
	return A && B && A != B && NeedsPair(*A, *B);
}

bool FPhysicsDispatcher::needsCollision(const btCollisionObject* Body0, const btCollisionObject* Body1)
{
	const FPhysicsBody* A = FPhysicsBody::FromBulletObject(Body0);
	const FPhysicsBody* B = FPhysicsBody::FromBulletObject(Body1);
	// Bullet's own checks must pass as well; the filter can only narrow them.
	return A && B && btCollisionDispatcher::needsCollision(Body0, Body1) && FPhysicsPairFilter::NeedsPair(*A, *B);
}

bool FPhysicsDispatcher::needsResponse(const btCollisionObject* Body0, const btCollisionObject* Body1)
{
	const FPhysicsBody* A = FPhysicsBody::FromBulletObject(Body0);
	const FPhysicsBody* B = FPhysicsBody::FromBulletObject(Body1);
	// An overlap pair passes needsCollision but stops here, so it gets contact points without
	// being pushed apart.
	return A && B && btCollisionDispatcher::needsResponse(Body0, Body1) && FPhysicsPairFilter::HasContactResponse(*A, *B);
}
