#include "UObject/UObjectBase.h"

#include <gtest/gtest.h>

// Tests run against a started engine: every module's reflection registered and built.
int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);
	ProcessNewlyLoadedUObjects();
	return RUN_ALL_TESTS();
}
