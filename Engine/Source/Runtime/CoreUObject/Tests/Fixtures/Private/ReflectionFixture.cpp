/*
 * Bodies of the test object's functions, with results that follow simply from their arguments.
 */
#include "ReflectionFixture.h"

UTestThunkObject::UTestThunkObject(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer), bFlagA(false), Count(7), bFlagB(true), Mood(Choppy), Friend(nullptr), Title(TEXT("fixture"))
{
}

FVector UTestThunkObject::Offset(const FVector& Location, float Scale)
{
	// Lets a caller compare addresses to learn whether Location was its own variable or a
	// temporary copy.
	LastLocationAddress = &Location;
	return FVector(Location.X * Scale, Location.Y * Scale, Location.Z * Scale);
}

bool UTestThunkObject::Echo(bool bValue) const
{
	return bValue;
}

TArray<int32> UTestThunkObject::MakeRange(int32 Num)
{
	TArray<int32> Result;
	// Num = 3 gives 0, 1, 2; zero or less gives an empty array.
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Result.Add(Index);
	}
	return Result;
}

int32 UTestThunkObject::WhoAmI()
{
	return 1;
}

void UTestThunkObject::SetCount(int32 NewCount)
{
	Count = NewCount;
}
