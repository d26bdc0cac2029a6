/*
 * Owns the life of the global engine object, keeps the on-screen debug messages, and routes
 * console commands to the first local player. Messages live in two lists: those with key -1 are
 * simply stacked, while other keys identify one replaceable entry. Both lists age together on each
 * tick.
 */
#include "Engine/Engine.h"

#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

UEngine* GEngine = nullptr;

UEngine::UEngine(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer)
{
	bEnableOnScreenDebugMessages = false;
}

UEngine* UEngine::StartEngine(UClass* EngineClass)
{
	// Repeated calls return the running engine and ignore the class asked for.
	if (GEngine)
	{
		return GEngine;
	}
	// A null, unrelated or abstract class cannot be instantiated as an engine, so the game engine
	// class takes its place.
	if (!EngineClass || !EngineClass->IsChildOf(UEngine::StaticClass()) || EngineClass->HasAnyClassFlags(CLASS_Abstract))
	{
		EngineClass = UGameEngine::StaticClass();
	}
	GEngine = NewObject<UEngine>(GetTransientPackage(), EngineClass);
	GEngine->AddToRoot();
	return GEngine;
}

void UEngine::ShutdownEngine()
{
	if (GEngine)
	{
		UEngine* Engine = GEngine;
		// The global is cleared before destruction so that code run meanwhile does not reach a
		// dying engine through it.
		GEngine = nullptr;
		Engine->RemoveFromRoot();
		DestroyObjectImmediately(Engine);
	}
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop,
	const FVector2D& TextScale)
{
	FScreenMessageString Message;
	Message.Key = Key;
	Message.ScreenMessage = DebugMessage;
	Message.DisplayColor = DisplayColor;
	Message.TimeToDisplay = TimeToDisplay;
	Message.CurrentTimeDisplayed = 0.f;
	Message.TextScale = TextScale;
	// Key -1 means no identity: such messages never replace one another, and bNewerOnTop matters
	// only for them.
	if (Key == -1)
	{
		if (bNewerOnTop)
		{
			PriorityScreenMessages.Insert(Message, 0);
		}
		else
		{
			PriorityScreenMessages.Add(Message);
		}
		return;
	}
	for (FScreenMessageString& Existing : ScreenMessages)
	{
		if (Existing.Key == Key)
		{
			// Overwriting the entry keeps its place in the list and restarts its display time.
			Existing = Message;
			return;
		}
	}
	ScreenMessages.Add(Message);
}

void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop,
	const FVector2D& TextScale)
{
	// Narrowing turns uint64(-1) into -1, so it still reaches the unkeyed list.
	AddOnScreenDebugMessage(int32(Key), TimeToDisplay, DisplayColor, DebugMessage, bNewerOnTop, TextScale);
}

bool UEngine::OnScreenDebugMessageExists(uint64 Key) const
{
	if (int32(Key) == -1)
	{
		return PriorityScreenMessages.Num() > 0;
	}
	return ScreenMessages.ContainsByPredicate([Key](const FScreenMessageString& Message) { return Message.Key == int32(Key); });
}

void UEngine::RemoveOnScreenDebugMessage(uint64 Key)
{
	ScreenMessages.RemoveAll([Key](const FScreenMessageString& Message) { return Message.Key == int32(Key); });
}

void UEngine::ClearOnScreenDebugMessages()
{
	PriorityScreenMessages.Reset();
	ScreenMessages.Reset();
}

void UEngine::TickScreenMessages(float DeltaSeconds)
{
	const auto Age = [DeltaSeconds](FScreenMessageString& Message)
	{
		// The predicate ages a message as it tests it, so it must run once per message per tick.
		// The comparison is strict: with a display time of 2 and steps of 0.5, the message
		// survives the fourth tick at exactly 2 and goes on the fifth.
		Message.CurrentTimeDisplayed += DeltaSeconds;
		return Message.CurrentTimeDisplayed > Message.TimeToDisplay;
	};
	PriorityScreenMessages.RemoveAll(Age);
	ScreenMessages.RemoveAll(Age);
}

APlayerController* UEngine::GetFirstLocalPlayerController(const UWorld* InWorld) const
{
	if (!InWorld)
	{
		return nullptr;
	}
	for (const TWeakObjectPtr<APlayerController>& Weak : InWorld->GetPlayerControllerIterator())
	{
		APlayerController* Controller = Weak.Get();
		// Skips stale weak pointers and controllers without a local player, such as those of
		// remote players.
		if (Controller && Controller->GetLocalPlayer())
		{
			return Controller;
		}
	}
	return nullptr;
}

ULocalPlayer* UEngine::GetFirstGamePlayer(const UWorld* InWorld) const
{
	const APlayerController* Controller = GetFirstLocalPlayerController(InWorld);
	return Controller ? Controller->GetLocalPlayer() : nullptr;
}

bool UEngine::Exec(UWorld* InWorld, const TCHAR* Cmd, FString& OutError)
{
	APlayerController* Controller = GetFirstLocalPlayerController(InWorld);
	if (!Controller)
	{
		OutError = FString::Printf("no local player controller to run '%s'", Cmd);
		return false;
	}
	return Controller->ProcessConsoleExec(Cmd, OutError);
}
