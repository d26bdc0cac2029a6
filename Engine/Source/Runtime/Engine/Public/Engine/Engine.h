#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include "Engine.generated.h"

class APlayerController;
class ULocalPlayer;
class UWorld;

// One on-screen debug message.
struct FScreenMessageString
{
	int32 Key = -1;
	FString ScreenMessage;
	FColor DisplayColor;
	float TimeToDisplay = 0.f;
	float CurrentTimeDisplayed = 0.f;
	FVector2D TextScale = FVector2D(1.f, 1.f);
};

// The engine: on-screen debug messages, the console, and lookups across worlds.
UCLASS(abstract, config = Engine, transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Whether messages are drawn. Off in the product's configuration: nothing is drawn, but the
	// messages are still kept for their display time, so tools and tests can read them.
	UPROPERTY(EditAnywhere, config, Category = DebugMessages)
	uint8 bEnableOnScreenDebugMessages : 1;

	// Messages with key -1, in display order (newest first when asked for).
	TArray<FScreenMessageString> PriorityScreenMessages;
	// Messages with their own key; a new message with a key replaces the old one.
	TArray<FScreenMessageString> ScreenMessages;

	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
		bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.f, 1.f));
	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
		bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D(1.f, 1.f));
	bool OnScreenDebugMessageExists(uint64 Key) const;
	void RemoveOnScreenDebugMessage(uint64 Key);
	void ClearOnScreenDebugMessages();
	// Ages the messages by DeltaSeconds and drops those shown for their whole time.
	void TickScreenMessages(float DeltaSeconds);

	// The first player controller of a local player in InWorld, or none.
	APlayerController* GetFirstLocalPlayerController(const UWorld* InWorld) const;
	ULocalPlayer* GetFirstGamePlayer(const UWorld* InWorld) const;

	// Runs a console command in InWorld through its first local player controller. False with the
	// reason in OutError when nothing could run it.
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FString& OutError);

	// Makes GEngine (of EngineClass, UGameEngine when none) unless it exists; ShutdownEngine frees it.
	static UEngine* StartEngine(UClass* EngineClass = nullptr);
	static void ShutdownEngine();
};

// The running engine, or none outside a running game.
extern ENGINE_API UEngine* GEngine;
