/*
 * Turns the registered tick functions into one ordered list per group when a frame starts, then
 * runs those lists on request. StartFrame stamps the candidates with the frame number,
 * ResolveEffectiveGroup settles their groups and Schedule orders them; RunTickGroup walks the
 * result. Removal during a frame blanks list entries instead of shrinking the lists, so a running
 * loop keeps its place.
 */
#include "TickTaskManager.h"

namespace
{
enum EVisit : uint8
{
	Unvisited = 0,
	Visiting = 1,
	Done = 2,
};
}

FTickTaskManager::~FTickTaskManager()
{
	for (FTickFunction* TickFunction : Registered)
	{
		// Tick functions may outlive the manager and must not keep a pointer to it.
		TickFunction->Registry = nullptr;
	}
}

void FTickTaskManager::AddTickFunction(FTickFunction* TickFunction)
{
	TickFunction->Registry = this;
	TickFunction->RegisteredFrame = Frame;
	Registered.Add(TickFunction);
}

void FTickTaskManager::RemoveTickFunction(FTickFunction* TickFunction)
{
	Registered.RemoveSingle(TickFunction);
	TickFunction->Registry = nullptr;
	TickFunction->ScheduledFrame = 0;
	if (bInFrame)
	{
		// The tick function's memory may go with it: no schedule of this frame may keep it.
		for (TArray<FTickFunction*>& Order : GroupOrder)
		{
			for (FTickFunction*& Scheduled : Order)
			{
				if (Scheduled == TickFunction)
				{
					Scheduled = nullptr;
				}
			}
		}
	}
}

bool FTickTaskManager::IsInFrame(const FTickFunction* TickFunction) const
{
	// A prerequisite that is disabled, held back by a pause or registered elsewhere fails this
	// test, so it neither raises a group nor takes part in the order.
	return TickFunction && TickFunction->Registry == this && TickFunction->ScheduledFrame == Frame;
}

void FTickTaskManager::StartFrame(bool bPaused)
{
	++Frame;
	bInFrame = true;
	FrameCandidates.Reset();
	for (FTickFunction* TickFunction : Registered)
	{
		// Registered during the last frame's ticks or before: a tick function registered inside a
		// frame starts with the next one.
		if (TickFunction->RegisteredFrame < Frame && TickFunction->IsTickFunctionEnabled() && (!bPaused || TickFunction->bTickEvenWhenPaused))
		{
			TickFunction->ScheduledFrame = Frame;
			TickFunction->VisitState = Unvisited;
			FrameCandidates.Add(TickFunction);
		}
	}
	for (TArray<FTickFunction*>& Order : GroupOrder)
	{
		Order.Reset();
	}
	for (FTickFunction* TickFunction : FrameCandidates)
	{
		ResolveEffectiveGroup(TickFunction);
	}
	// Resolving left the states at Done, which Schedule would take for already placed.
	for (FTickFunction* TickFunction : FrameCandidates)
	{
		TickFunction->VisitState = Unvisited;
	}
	for (FTickFunction* TickFunction : FrameCandidates)
	{
		Schedule(TickFunction, GroupOrder[TickFunction->EffectiveGroup]);
	}
}

// Takes the latest group found depth first through the prerequisites. A function in TG_PrePhysics
// with a prerequisite in TG_PostPhysics moves to TG_PostPhysics; the prerequisite stays where it
// is.
uint8 FTickTaskManager::ResolveEffectiveGroup(FTickFunction* TickFunction)
{
	if (TickFunction->VisitState == Done)
	{
		return TickFunction->EffectiveGroup;
	}
	uint8 Group = uint8(TickFunction->TickGroup.GetValue());
	// The result indexes GroupOrder, so it has to stay below TG_MAX.
	if (Group >= TG_MAX)
	{
		Group = TG_MAX - 1;
	}
	if (TickFunction->VisitState == Visiting)
	{
		// A cycle of prerequisites: the cycle is broken here.
		return Group;
	}
	TickFunction->VisitState = Visiting;
	for (const FTickPrerequisite& Prerequisite : TickFunction->Prerequisites)
	{
		FTickFunction* Before = Prerequisite.Get();
		if (IsInFrame(Before))
		{
			Group = FMath::Max(Group, ResolveEffectiveGroup(Before));
		}
	}
	TickFunction->EffectiveGroup = Group;
	TickFunction->VisitState = Done;
	return Group;
}

// Adds the prerequisites first, then the function itself. In a cycle the Visiting state stops the
// recursion, so the function entered first is added last.
void FTickTaskManager::Schedule(FTickFunction* TickFunction, TArray<FTickFunction*>& Out)
{
	if (TickFunction->VisitState != Unvisited)
	{
		return;
	}
	TickFunction->VisitState = Visiting;
	for (const FTickPrerequisite& Prerequisite : TickFunction->Prerequisites)
	{
		FTickFunction* Before = Prerequisite.Get();
		// A prerequisite in another group is placed in that group's own list.
		if (IsInFrame(Before) && Before->EffectiveGroup == TickFunction->EffectiveGroup)
		{
			Schedule(Before, Out);
		}
	}
	TickFunction->VisitState = Done;
	Out.Add(TickFunction);
}

void FTickTaskManager::RunTickGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType)
{
	if (!bInFrame || Group < 0 || Group >= TG_MAX)
	{
		return;
	}
	TArray<FTickFunction*>& Order = GroupOrder[Group];
	for (int32 Index = 0; Index < Order.Num(); ++Index)
	{
		FTickFunction* TickFunction = Order[Index];
		if (!TickFunction)
		{
			continue;
		}
		// Earlier ticks of this frame may have switched it off or unregistered it.
		if (IsInFrame(TickFunction) && TickFunction->IsTickFunctionEnabled())
		{
			TickFunction->ExecuteTick(DeltaSeconds, TickType);
		}
	}
}
