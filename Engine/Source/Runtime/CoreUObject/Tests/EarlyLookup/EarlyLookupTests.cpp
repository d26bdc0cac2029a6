#include "CoreUObject.h"
#include "ReflectionFixture.h"

#include <gtest/gtest.h>

namespace
{
UClass* GEarlyClass = nullptr;
bool GWasProcessedWhenLookedUp = true;
}

// This executable looks a class up before the engine processes the queued registrations: the lookup
// registers the class on the spot, and the later processing builds that same object.
TEST(EarlyLookupTest, LookupBeforeProcessingRegistersTheClassOnTheSpot)
{
	EXPECT_FALSE(GWasProcessedWhenLookedUp);
	ASSERT_NE(GEarlyClass, nullptr);
	EXPECT_EQ(GEarlyClass->GetName(), FString(TEXT("TestThunkObject")));
	EXPECT_EQ(GEarlyClass, UTestThunkObject::StaticClass());
	EXPECT_TRUE(GEarlyClass->HasAnyClassFlags(CLASS_Constructed));
	EXPECT_NE(GEarlyClass->FindFunctionByName(FName(TEXT("Offset"))), nullptr);
	EXPECT_NE(GEarlyClass->GetDefaultObjectIfExists(), nullptr);
}

int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	GWasProcessedWhenLookedUp = HasProcessedNewlyLoadedUObjects();
	GEarlyClass = UTestThunkObject::StaticClass();
	ProcessNewlyLoadedUObjects();
	return RUN_ALL_TESTS();
}
