/*
 * Connects tick functions to the world's tick task manager and carries out the ticks of actors and
 * components. Registration goes through a level to its world, and Registry then leads back for
 * removal. When run, the actor and component versions check that their target may still tick,
 * scale the time step and call the target.
 */
#include "Engine/EngineBaseTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TickTaskManager.h"

FTickFunction::FTickFunction()
	: TickGroup(TG_PrePhysics), EndTickGroup(TG_PrePhysics), bCanEverTick(false), bStartWithTickEnabled(true), bTickEvenWhenPaused(false),
	  bAllowTickOnDedicatedServer(true), bHighPriority(false), bRunOnAnyThread(false), TickInterval(0.f)
{
}

FTickFunction::~FTickFunction()
{
	// Removes the function from its registry, which would otherwise keep a pointer to a destroyed
	// object.
	UnRegisterTickFunction();
}

void FTickFunction::RegisterTickFunction(ULevel* Level)
{
	// A set Registry means the function is already registered, so a second call does nothing; a
	// level without a world is likewise ignored.
	if (Registry || !Level)
	{
		return;
	}
	if (UWorld* World = Level->GetWorld())
	{
		World->GetTickTaskManager().AddTickFunction(this);
	}
}

void FTickFunction::UnRegisterTickFunction()
{
	if (Registry)
	{
		Registry->RemoveTickFunction(this);
	}
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	bTickEnabled = bInEnabled;
}

void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
	// A function waiting on itself could never run, so that request is dropped.
	if (!TargetObject || &TargetTickFunction == this)
	{
		return;
	}
	const FTickPrerequisite Prerequisite(TargetObject, TargetTickFunction);
	if (!Prerequisites.Contains(Prerequisite))
	{
		Prerequisites.Add(Prerequisite);
	}
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
	Prerequisites.RemoveSingle(FTickPrerequisite(TargetObject, TargetTickFunction));
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target && !Target->IsPendingKill() && !Target->IsActorBeingDestroyed())
	{
		if (TickType != LEVELTICK_ViewportsOnly || Target->ShouldTickIfViewportsOnly())
		{
			// Time is scaled per actor: a dilation of 0.5 turns a step of 0.02 into 0.01.
			Target->TickActor(DeltaTime * Target->CustomTimeDilation, TickType, *this);
		}
	}
}

FString FActorTickFunction::DiagnosticMessage()
{
	return Target ? Target->GetFullName() + TEXT("[TickActor]") : FString(TEXT("[TickActor]"));
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (!Target || Target->IsPendingKill() || !Target->IsRegistered() || !Target->IsActive())
	{
		return;
	}
	// Viewport-only ticks reach just the components that opted in through bTickInEditor.
	if (TickType == LEVELTICK_ViewportsOnly && !Target->bTickInEditor)
	{
		return;
	}
	const AActor* Owner = Target->GetOwner();
	// Components follow their owner's dilation, or run at normal speed without an owner.
	const float Dilation = Owner ? Owner->CustomTimeDilation : 1.f;
	Target->TickComponent(DeltaTime * Dilation, TickType, this);
}

FString FActorComponentTickFunction::DiagnosticMessage()
{
	return Target ? Target->GetFullName() + TEXT("[TickComponent]") : FString(TEXT("[TickComponent]"));
}
