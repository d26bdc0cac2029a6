#pragma once

#include "Engine/World.h"

#include <gtest/gtest.h>

// A game world that has begun play, destroyed after each test.
class FEngineWorldTest : public testing::Test
{
protected:
	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->BeginPlay();
	}
	void TearDown() override
	{
		World->DestroyWorld();
		World = nullptr;
	}
	void TickFrame(float DeltaSeconds = 1.f / 60.f) { World->Tick(LEVELTICK_All, DeltaSeconds); }

	UWorld* World = nullptr;
};
