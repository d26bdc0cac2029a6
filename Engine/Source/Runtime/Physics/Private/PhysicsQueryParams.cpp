/*
 * Works out how a query responds to a body by combining both sides' channel responses.
 */
#include "Physics/PhysicsQueryParams.h"

#include "Physics/PhysicsBody.h"

EPhysicsResponse FPhysicsQueryParams::GetResponse(const FPhysicsBody& Body) const
{
	const FPhysicsCollisionFilter& BodyFilter = Body.GetCollisionFilter();
	if (!BodyFilter.bQueryEnabled || (Filter && Filter->IsIgnored(Body)))
	{
		return EPhysicsResponse::Ignore;
	}
	const EPhysicsResponse BodyToQuery = BodyFilter.GetResponse(TraceChannel);
	// An object channel outside the table counts as Ignore instead of reading past the array.
	const EPhysicsResponse QueryToBody =
		BodyFilter.ObjectChannel < PhysicsConstants::NumChannels ? ResponseToChannels[BodyFilter.ObjectChannel] : EPhysicsResponse::Ignore;
	// The lower enum value wins, so the result depends on the order of the enumerators.
	return BodyToQuery < QueryToBody ? BodyToQuery : QueryToBody;
}
