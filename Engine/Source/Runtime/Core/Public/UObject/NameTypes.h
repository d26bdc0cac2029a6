#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

#include <functional>

enum EName
{
	NAME_None = 0
};

enum EFindName
{
	FNAME_Find,
	FNAME_Add
};

#define NAME_NO_NUMBER_INTERNAL 0

// An interned, case-insensitive name. "Foo_3" is stored as the entry "Foo" with number 4 (the number
// plus one; 0 means no number), so numbered instances share one table entry as the engine's names do.
class FName
{
public:
	FName() = default;
	FName(EName) {}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}
	FName(const TCHAR* Name, int32 InNumber);

	bool IsNone() const { return ComparisonIndex == 0 && Number == 0; }
	bool IsValid() const { return ComparisonIndex >= 0; }
	int32 GetComparisonIndex() const { return ComparisonIndex; }
	int32 GetDisplayIndex() const { return DisplayIndex; }
	int32 GetNumber() const { return Number; }
	void SetNumber(int32 InNumber) { Number = InNumber; }
	FName GetPlainFName() const
	{
		FName Plain(*this);
		Plain.Number = NAME_NO_NUMBER_INTERNAL;
		return Plain;
	}

	FString ToString() const;
	void AppendString(FString& Out) const { Out += ToString(); }
	FString GetPlainNameString() const;

	bool operator==(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	bool operator!=(const FName& Other) const { return !(*this == Other); }
	bool operator==(EName Other) const { return *this == FName(Other); }
	bool operator!=(EName Other) const { return !(*this == Other); }
	// Orders by text, ignoring case, like the engine's lexical comparison.
	bool LexicalLess(const FName& Other) const;
	int32 Compare(const FName& Other) const;

private:
	int32 ComparisonIndex = 0;
	int32 DisplayIndex = 0;
	int32 Number = NAME_NO_NUMBER_INTERNAL;
};

inline SIZE_T GetTypeHash(const FName& Name)
{
	return SIZE_T(Name.GetComparisonIndex()) * 1000003u + SIZE_T(Name.GetNumber());
}

struct FNameHash
{
	SIZE_T operator()(const FName& Name) const { return GetTypeHash(Name); }
};
