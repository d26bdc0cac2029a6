/*
 * Pairs a property's replication index with the condition under which it replicates, as one entry
 * of a lifetime list.
 */
#pragma once

#include "Containers/Array.h"
#include "HAL/Platform.h"

enum ELifetimeCondition : uint8
{
	COND_None = 0,
	COND_InitialOnly,
	COND_OwnerOnly,
	COND_SkipOwner,
	COND_SimulatedOnly,
	COND_AutonomousOnly,
	COND_SimulatedOrPhysics,
	COND_InitialOrOwner,
	COND_Custom,
};

// One replicated property of a class, as its lifetime registration lists it.
class FLifetimeProperty
{
public:
	FLifetimeProperty() = default;
	FLifetimeProperty(uint16 InRepIndex, ELifetimeCondition InCondition = COND_None) : RepIndex(InRepIndex), Condition(InCondition) {}
	uint16 RepIndex = 0;
	ELifetimeCondition Condition = COND_None;
	// Condition is ignored: (5, COND_None) equals (5, COND_OwnerOnly), so a search by equality
	// matches on RepIndex alone.
	bool operator==(const FLifetimeProperty& Other) const { return RepIndex == Other.RepIndex; }
};
