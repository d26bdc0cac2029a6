#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UActorComponent;
class ULevel;
class UObject;
class UWorld;
struct FTickFunction;

// What kind of frame the world is running.
enum ELevelTick
{
	// Only time advances.
	LEVELTICK_TimeOnly = 0,
	// Only the viewports update (an editor world that is not simulating).
	LEVELTICK_ViewportsOnly = 1,
	// Everything ticks.
	LEVELTICK_All = 2,
	// The world is paused: only tick functions that tick when paused run.
	LEVELTICK_PauseTick = 3,
};

// A tick function that must have run, in the same frame, before the one that names it.
struct FTickPrerequisite
{
	TWeakObjectPtr<UObject> PrerequisiteObject;
	FTickFunction* PrerequisiteTickFunction = nullptr;

	FTickPrerequisite() = default;
	FTickPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
		: PrerequisiteObject(TargetObject), PrerequisiteTickFunction(&TargetTickFunction)
	{
	}
	// The tick function, while the object that holds it is still alive.
	FTickFunction* Get() const { return PrerequisiteObject.IsValid() ? PrerequisiteTickFunction : nullptr; }
	bool operator==(const FTickPrerequisite& Other) const
	{
		return PrerequisiteObject == Other.PrerequisiteObject && PrerequisiteTickFunction == Other.PrerequisiteTickFunction;
	}
};

// One piece of per-frame work. The world runs the registered, enabled tick functions group by
// group (ETickingGroup order). Within a group a tick function runs after its prerequisites and
// otherwise in registration order; a prerequisite in a later group pulls the dependent tick into
// that group.
struct ENGINE_API FTickFunction
{
	FTickFunction();
	virtual ~FTickFunction();
	FTickFunction(const FTickFunction&) = delete;
	FTickFunction& operator=(const FTickFunction&) = delete;

	TEnumAsByte<ETickingGroup> TickGroup;
	// Kept for the engine's layout; the world finishes a tick function in the group it started in.
	TEnumAsByte<ETickingGroup> EndTickGroup;
	// Set before registration: a tick function that can never tick is never registered.
	uint8 bCanEverTick : 1;
	// Whether the tick function starts enabled when it is registered.
	uint8 bStartWithTickEnabled : 1;
	uint8 bTickEvenWhenPaused : 1;
	uint8 bAllowTickOnDedicatedServer : 1;
	uint8 bHighPriority : 1;
	uint8 bRunOnAnyThread : 1;
	// Seconds between ticks; 0 ticks every frame. Accepted for the engine's interface, not used.
	float TickInterval;

	void RegisterTickFunction(ULevel* Level);
	void UnRegisterTickFunction();
	bool IsTickFunctionRegistered() const { return Registry != nullptr; }
	void SetTickFunctionEnable(bool bInEnabled);
	bool IsTickFunctionEnabled() const { return bTickEnabled; }
	void AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
	void RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
	const TArray<FTickPrerequisite>& GetPrerequisites() const { return Prerequisites; }
	void SetTickGroup(ETickingGroup InTickGroup) { TickGroup = InTickGroup; }

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) = 0;
	virtual FString DiagnosticMessage() { return FString(TEXT("FTickFunction")); }

private:
	friend class FTickTaskManager;
	TArray<FTickPrerequisite> Prerequisites;
	class FTickTaskManager* Registry = nullptr;
	bool bTickEnabled = false;
	// Scratch state of the world's scheduler for the current frame.
	uint32 VisitedFrame = 0;
	uint32 ScheduledFrame = 0;
	uint32 RegisteredFrame = 0;
	uint8 EffectiveGroup = 0;
	uint8 VisitState = 0;
};

// The primary tick of an actor: calls AActor::TickActor.
struct ENGINE_API FActorTickFunction : public FTickFunction
{
	AActor* Target = nullptr;

	void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	FString DiagnosticMessage() override;
};

// The primary tick of a component: calls UActorComponent::TickComponent while the component is
// registered and active.
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;

	void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	FString DiagnosticMessage() override;
};
