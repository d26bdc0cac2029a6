/*
 * Stores one response byte per channel in a fixed table of 32, filled with a single response on
 * construction and then changed channel by channel.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

// A response to each collision channel.
struct ENGINE_API FCollisionResponseContainer
{
	uint8 EnumArray[32];

	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse = ECR_Block) { SetAllChannels(DefaultResponse); }

	void SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
	{
		// Channels outside 0 to 31 are dropped here and read back as ECR_Ignore.
		if (Channel >= 0 && Channel < 32)
		{
			EnumArray[Channel] = uint8(NewResponse);
		}
	}
	void SetAllChannels(ECollisionResponse NewResponse)
	{
		for (uint8& Entry : EnumArray)
		{
			Entry = uint8(NewResponse);
		}
	}
	ECollisionResponse GetResponse(ECollisionChannel Channel) const
	{
		return Channel >= 0 && Channel < 32 ? ECollisionResponse(EnumArray[Channel]) : ECR_Ignore;
	}
};
