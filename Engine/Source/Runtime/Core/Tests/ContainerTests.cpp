/*
 * Exercises TArray, FString and FName through their public calls. The array tests use FString
 * elements where construction, moving and destruction matter, and plain integers where only counts
 * and capacity do. String and name tests centre on what ignores case and what does not. The arrays
 * and strings are local to their tests, but names go into a table that outlives them.
 */
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

TEST(ArrayTest, GrowsInsertsAndRemovesNonTrivialElements)
{
	TArray<FString> Words;
	for (int32 i = 0; i < 100; ++i)
	{
		Words.Add(FString::FromInt(i));
	}
	Words.Insert(FString(TEXT("first")), 0);
	// After the insert, number n sits at index n + 1. Removing ten from index 50 drops 49 to 58,
	// so 59 moves to index 50 and 101 elements become 91.
	Words.RemoveAt(50, 10);
	ASSERT_EQ(Words.Num(), 91);
	EXPECT_EQ(Words[0], FString(TEXT("first")));
	EXPECT_EQ(Words[49], FString(TEXT("48")));
	EXPECT_EQ(Words[50], FString(TEXT("59")));
	EXPECT_EQ(Words.Last(), FString(TEXT("99")));
	// Remove matches with the string's ==, which ignores case, and returns how many it removed.
	// The last element then moves from index 90 to 89.
	EXPECT_EQ(Words.Remove(FString(TEXT("FIRST"))), 1);
	EXPECT_EQ(Words.Find(FString(TEXT("99"))), 89);
}

TEST(ArrayTest, ResetKeepsCapacityAndEmptyReleasesIt)
{
	TArray<int32> Values;
	Values.Init(7, 32);
	const int32 Capacity = Values.Max();
	Values.Reset();
	EXPECT_EQ(Values.Num(), 0);
	EXPECT_EQ(Values.Max(), Capacity);
	Values.Empty();
	EXPECT_EQ(Values.Max(), 0);
}

TEST(ArrayTest, MoveLeavesSourceEmpty)
{
	TArray<int32> Source = {1, 2, 3};
	// The target starts with an element so that the move must also discard old contents.
	TArray<int32> Target = {9};
	Target = std::move(Source);
	EXPECT_EQ(Target, (TArray<int32>{1, 2, 3}));
	EXPECT_EQ(Source.Num(), 0);
}

// The reference returned must be into the buffer as it is after the add, which may have moved it.
TEST(ArrayTest, GetRefAddsReturnTheNewElementAcrossGrowth)
{
	TArray<FString> Words;
	for (int32 i = 0; i < 100; ++i)
	{
		FString& Added = (i % 2) ? Words.Emplace_GetRef(FString::FromInt(i)) : Words.Add_GetRef(FString::FromInt(i));
		EXPECT_EQ(&Added, &Words.Last());
		// Writing through the reference shows that it reaches the stored element, not a copy.
		Added += TEXT("!");
	}
	EXPECT_EQ(Words[99], FString(TEXT("99!")));
}

TEST(StringTest, ComparesIgnoringCaseAndSlices)
{
	const FString Text(TEXT("Ocean.Manager"));
	EXPECT_TRUE(Text == FString(TEXT("ocean.manager")));
	// Equals respects case by default, unlike ==.
	EXPECT_FALSE(Text.Equals(FString(TEXT("ocean.manager"))));
	FString Left, Right;
	ASSERT_TRUE(Text.Split(TEXT("."), &Left, &Right));
	EXPECT_EQ(Left, FString(TEXT("Ocean")));
	EXPECT_EQ(Right, FString(TEXT("Manager")));
	EXPECT_EQ(Text.Mid(6, 3), FString(TEXT("Man")));
	EXPECT_EQ(FString::Printf(TEXT("%d-%s"), 4, "x"), FString(TEXT("4-x")));
}

TEST(NameTest, ComparesIgnoringCaseAndSplitsNumbers)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_EQ(FName(TEXT("None")), FName(NAME_None));
	EXPECT_EQ(FName(TEXT("BoneA")), FName(TEXT("bonea")));
	EXPECT_NE(FName(TEXT("BoneA")), FName(TEXT("BoneB")));
	const FName Numbered(TEXT("Fish_3"));
	EXPECT_EQ(Numbered.GetNumber(), 4);
	EXPECT_EQ(Numbered.GetPlainNameString(), FString(TEXT("Fish")));
	EXPECT_EQ(Numbered.ToString(), FString(TEXT("Fish_3")));
	// A leading zero keeps the digits in the text: as number 3 the name would print as "Fish_3"
	// and lose the zero.
	EXPECT_EQ(FName(TEXT("Fish_03")).GetNumber(), 0);
	// FNAME_Find does not add the text, so an unknown name yields None. This holds only while
	// nothing else in the process adds this name.
	EXPECT_TRUE(FName(TEXT("NeverAddedBefore"), FNAME_Find).IsNone());
}
