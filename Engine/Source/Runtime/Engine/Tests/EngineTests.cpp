/*
 * Tests the engine object's on-screen debug messages, its lookup of the first local player
 * controller and the rotation built from an X axis. The message tests run with both a world and a
 * started engine: ticking the world ages the messages that the engine holds. Nothing is drawn, so
 * the tests read the message arrays directly.
 */
#include "Engine/Engine.h"
#include "EngineFixtures.h"
#include "EngineTestWorld.h"
#include "Kismet/KismetMathLibrary.h"

namespace
{
class ScreenMessageTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		// The world comes up before the engine, and TearDown undoes the two in reverse order.
		FEngineWorldTest::SetUp();
		UEngine::StartEngine();
	}
	void TearDown() override
	{
		UEngine::ShutdownEngine();
		FEngineWorldTest::TearDown();
	}
};
}

TEST_F(ScreenMessageTest, MessagesAreRecordedWithTheirSettingsAndShownNowhere)
{
	ASSERT_NE(GEngine, nullptr);
	EXPECT_FALSE(GEngine->bEnableOnScreenDebugMessages);
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Red, TEXT("first"));
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Green, TEXT("second"));
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Blue, TEXT("bottom"), false, FVector2D(2.f, 3.f));
	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 3);
	// Key -1 puts each message in the priority list as a new entry. By default the newest goes to
	// the front, so "second" precedes "first"; passing false appends "bottom" at the end.
	EXPECT_EQ(GEngine->PriorityScreenMessages[0].ScreenMessage, FString(TEXT("second")));
	EXPECT_EQ(GEngine->PriorityScreenMessages[1].ScreenMessage, FString(TEXT("first")));
	EXPECT_EQ(GEngine->PriorityScreenMessages[1].DisplayColor, FColor::Red);
	EXPECT_FLOAT_EQ(GEngine->PriorityScreenMessages[1].TimeToDisplay, 2.f);
	EXPECT_EQ(GEngine->PriorityScreenMessages[2].TextScale, FVector2D(2.f, 3.f));

	// A key of its own replaces the message with that key.
	GEngine->AddOnScreenDebugMessage(7, 1.f, FColor::White, TEXT("old"));
	GEngine->AddOnScreenDebugMessage(7, 5.f, FColor::Yellow, TEXT("new"));
	ASSERT_EQ(GEngine->ScreenMessages.Num(), 1);
	EXPECT_EQ(GEngine->ScreenMessages[0].ScreenMessage, FString(TEXT("new")));
	EXPECT_TRUE(GEngine->OnScreenDebugMessageExists(7));

	// Messages go once shown for their time.
	TickFrame(1.5f);
	// 1.5 s of the 2 s have passed; the next tick makes it 2.5 s.
	EXPECT_EQ(GEngine->PriorityScreenMessages.Num(), 3);
	TickFrame(1.f);
	EXPECT_TRUE(GEngine->PriorityScreenMessages.IsEmpty());
	EXPECT_EQ(GEngine->ScreenMessages.Num(), 1);
	// Key 7 was given 5 s by its replacement, and this tick brings the total to 5.5 s.
	TickFrame(3.f);
	EXPECT_FALSE(GEngine->OnScreenDebugMessageExists(7));
}

TEST_F(ScreenMessageTest, TheFirstLocalPlayerControllerIsNoneWithoutAPlayer)
{
	EXPECT_EQ(GEngine->GetFirstLocalPlayerController(World), nullptr);
	FString Error;
	EXPECT_FALSE(GEngine->Exec(World, TEXT("SetScore 1"), Error));
	EXPECT_TRUE(Error.Contains(TEXT("no local player controller")));
	APlayerController* Controller = World->CreateLocalPlayer();
	EXPECT_EQ(GEngine->GetFirstLocalPlayerController(World), Controller);
	EXPECT_EQ(GEngine->GetFirstLocalPlayerController(nullptr), nullptr);
}

TEST(KismetMathTest, MakeRotFromXPointsTheXAxisAlongTheVector)
{
	const FRotator Rotation = UKismetMathLibrary::MakeRotFromX(FVector(0.f, 10.f, 0.f));
	// The input's length of 10 drops out: +Y becomes a yaw of 90 degrees, and Vector() gives back
	// the unit axis.
	EXPECT_TRUE(Rotation.Equals(FRotator(0.f, 90.f, 0.f), 1e-3f));
	EXPECT_TRUE(Rotation.Vector().Equals(FVector(0.f, 1.f, 0.f), 1e-4f));
}
