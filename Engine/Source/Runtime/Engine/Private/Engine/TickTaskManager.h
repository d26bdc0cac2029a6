#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

// The scheduler of one world's tick functions. A frame takes the tick functions that were
// registered before it started and are enabled; each runs in its group, or in the latest group of
// its prerequisites when that is later, after its prerequisites and otherwise in registration
// order. A tick function disabled or unregistered during the frame does not run after that.
class FTickTaskManager
{
public:
	FTickTaskManager() = default;
	~FTickTaskManager();
	FTickTaskManager(const FTickTaskManager&) = delete;
	FTickTaskManager& operator=(const FTickTaskManager&) = delete;

	void AddTickFunction(FTickFunction* TickFunction);
	void RemoveTickFunction(FTickFunction* TickFunction);
	int32 GetNumRegistered() const { return Registered.Num(); }

	// Fixes this frame's schedule. When paused only tick functions that tick when paused run.
	void StartFrame(bool bPaused);
	void RunTickGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType);
	void EndFrame() { bInFrame = false; }

private:
	uint8 ResolveEffectiveGroup(FTickFunction* TickFunction);
	void Schedule(FTickFunction* TickFunction, TArray<FTickFunction*>& Out);
	bool IsInFrame(const FTickFunction* TickFunction) const;

	TArray<FTickFunction*> Registered;
	TArray<FTickFunction*> FrameCandidates;
	TArray<FTickFunction*> GroupOrder[TG_MAX];
	uint32 Frame = 1;
	bool bInFrame = false;
};
