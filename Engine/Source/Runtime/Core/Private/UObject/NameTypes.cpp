/*
 * Interns names in one process-wide table, so that an FName holds only two indices and a number.
 * ComparisonIndex identifies the name regardless of case, and DisplayIndex identifies the exact
 * spelling used for printing. A numeric suffix is split off before the lookup, so numbered
 * variants share a single table entry. The table locks on each lookup and its entries are not
 * removed.
 */
#include "UObject/NameTypes.h"

#include <cctype>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// The name table: display strings by index, and the case-folded key of each for lookups.
struct FNameTable
{
	std::mutex Lock;
	// Index 0 is "None" here and in both maps, and the fallbacks for failed lookups rely on that.
	std::vector<std::string> Entries{"None"};
	std::unordered_map<std::string, int32> ComparisonByKey{{"none", 0}};
	std::unordered_map<std::string, int32> DisplayByText{{"None", 0}};

	static FNameTable& Get()
	{
		static FNameTable Table;
		return Table;
	}

	static std::string Fold(std::string_view Text)
	{
		std::string Key(Text);
		for (char& Char : Key)
		{
			Char = char(std::tolower(static_cast<unsigned char>(Char)));
		}
		return Key;
	}

	// Returns false when the name is not in the table and Add was not asked for.
	bool FindOrAdd(std::string_view Text, EFindName FindType, int32& OutComparison, int32& OutDisplay)
	{
		std::lock_guard<std::mutex> Guard(Lock);
		const std::string Key = Fold(Text);
		auto Found = ComparisonByKey.find(Key);
		if (Found == ComparisonByKey.end())
		{
			if (FindType == FNAME_Find)
			{
				return false;
			}
			const int32 Index = int32(Entries.size());
			Entries.emplace_back(Text);
			Found = ComparisonByKey.emplace(Key, Index).first;
			DisplayByText.emplace(std::string(Text), Index);
		}
		// The first spelling seen supplies the comparison index. After "Foo" at 1, "FOO" gets
		// display index 2 but still compares as 1.
		OutComparison = Found->second;
		auto Display = DisplayByText.find(std::string(Text));
		if (Display == DisplayByText.end())
		{
			const int32 Index = int32(Entries.size());
			Entries.emplace_back(Text);
			Display = DisplayByText.emplace(std::string(Text), Index).first;
		}
		OutDisplay = Display->second;
		return true;
	}

	std::string Text(int32 Index)
	{
		// Returns a copy made under the lock, because another thread adding a name may reallocate
		// Entries.
		std::lock_guard<std::mutex> Guard(Lock);
		return Index >= 0 && SIZE_T(Index) < Entries.size() ? Entries[SIZE_T(Index)] : std::string("None");
	}
};

// Splits a trailing "_N" (N without a leading zero) into the number N + 1.
void SplitNumber(std::string_view& Text, int32& OutNumber)
{
	OutNumber = NAME_NO_NUMBER_INTERNAL;
	const SIZE_T Underscore = Text.rfind('_');
	if (Underscore == std::string_view::npos || Underscore + 1 >= Text.size())
	{
		return;
	}
	// Nine digits keep N + 1 within int32. Rejecting leading zeros lets the text be rebuilt
	// exactly: "Foo_12" splits into "Foo" and 13, while "Foo_007" stays whole.
	const std::string_view Digits = Text.substr(Underscore + 1);
	if (Digits.size() > 9 || (Digits.size() > 1 && Digits[0] == '0'))
	{
		return;
	}
	int32 Value = 0;
	for (char Digit : Digits)
	{
		if (!std::isdigit(static_cast<unsigned char>(Digit)))
		{
			return;
		}
		Value = Value * 10 + (Digit - '0');
	}
	OutNumber = Value + 1;
	Text = Text.substr(0, Underscore);
}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	std::string_view Text(Name ? Name : "");
	if (Text.empty())
	{
		return;
	}
	int32 SplitNumberValue = 0;
	SplitNumber(Text, SplitNumberValue);
	if (FNameTable::Get().FindOrAdd(Text, FindType, ComparisonIndex, DisplayIndex))
	{
		Number = SplitNumberValue;
	}
	else
	{
		// A name that was not found becomes index 0, "None".
		ComparisonIndex = DisplayIndex = 0;
	}
}

// Takes the number separately and does not split the text, so a suffix in Name stays part of it.
// InNumber is in the stored form, one above the number that is printed.
FName::FName(const TCHAR* Name, int32 InNumber)
{
	std::string_view Text(Name ? Name : "");
	if (!Text.empty())
	{
		FNameTable::Get().FindOrAdd(Text, FNAME_Add, ComparisonIndex, DisplayIndex);
	}
	Number = InNumber;
}

FString FName::GetPlainNameString() const
{
	return FString(FNameTable::Get().Text(DisplayIndex));
}

FString FName::ToString() const
{
	FString Result = GetPlainNameString();
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Result += TEXT("_");
		// Undoes the N + 1 of SplitNumber, so a stored 13 prints as "_12".
		Result += FString::FromInt(Number - 1);
	}
	return Result;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex == Other.ComparisonIndex)
	{
		// Variants of one name sort by number, not by text: "Foo_2" comes before "foo_10", as 3 -
		// 11 is negative.
		return Number - Other.Number;
	}
	return GetPlainNameString().Compare(Other.GetPlainNameString(), ESearchCase::IgnoreCase);
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}
