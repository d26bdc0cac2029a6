#pragma once

#include "Physics/PhysicsTypes.h"

// What a body collides with: the channel it belongs to, its response to each channel, and whether it
// takes part in queries (traces, overlap tests, overlap events) and in physical contacts at all.
// Two bodies interact with the weaker of their two responses to each other, as the engine's
// per-channel responses do.
// Every field is one byte wide, so two filters compare byte for byte.
struct PHYSICS_API FPhysicsCollisionFilter
{
	uint8 ObjectChannel = 0;
	bool bQueryEnabled = true;
	bool bPhysicsEnabled = true;
	// Report begin and end of overlaps with other bodies that do the same.
	bool bNotifyOverlaps = false;
	EPhysicsResponse Responses[PhysicsConstants::NumChannels];

	FPhysicsCollisionFilter() { SetAllResponses(EPhysicsResponse::Block); }

	void SetAllResponses(EPhysicsResponse Response)
	{
		for (EPhysicsResponse& Entry : Responses)
		{
			Entry = Response;
		}
	}
	void SetResponse(uint8 Channel, EPhysicsResponse Response)
	{
		if (Channel < PhysicsConstants::NumChannels)
		{
			Responses[Channel] = Response;
		}
	}
	EPhysicsResponse GetResponse(uint8 Channel) const
	{
		return Channel < PhysicsConstants::NumChannels ? Responses[Channel] : EPhysicsResponse::Ignore;
	}

	// The response two bodies have to each other: the weaker of A's to B's channel and B's to A's.
	static EPhysicsResponse GetPairResponse(const FPhysicsCollisionFilter& A, const FPhysicsCollisionFilter& B)
	{
		const EPhysicsResponse AToB = A.GetResponse(B.ObjectChannel);
		const EPhysicsResponse BToA = B.GetResponse(A.ObjectChannel);
		return AToB < BToA ? AToB : BToA;
	}
};
