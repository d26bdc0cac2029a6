#pragma once

#include "Physics/PhysicsTypes.h"

class FPhysicsBody;

// Lets the owner reject bodies a query must not see (the ignored actors of a trace, say).
class PHYSICS_API FPhysicsQueryFilter
{
public:
	virtual ~FPhysicsQueryFilter() = default;
	virtual bool IsIgnored(const FPhysicsBody& Body) const = 0;
};

// A query's channel and responses. A body answers the query with the weaker of its own response to
// the query's channel and the query's response to the body's channel; a line trace stops at bodies
// that answer Block, an overlap test reports bodies that answer Overlap or Block.
struct PHYSICS_API FPhysicsQueryParams
{
	uint8 TraceChannel = 0;
	EPhysicsResponse ResponseToChannels[PhysicsConstants::NumChannels];
	const FPhysicsQueryFilter* Filter = nullptr;

	FPhysicsQueryParams()
	{
		for (EPhysicsResponse& Entry : ResponseToChannels)
		{
			Entry = EPhysicsResponse::Block;
		}
	}
	explicit FPhysicsQueryParams(uint8 InTraceChannel) : FPhysicsQueryParams() { TraceChannel = InTraceChannel; }

	EPhysicsResponse GetResponse(const FPhysicsBody& Body) const;
};
