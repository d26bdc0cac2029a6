/*
 * Implements a string over a character array that is either empty or ends in a zero. The
 * constructors build their text through Append, which keeps that rule, and the cutting functions
 * return new strings and leave the original alone. Comparing and searching share RangeEquals and
 * FoldCase, so case is handled one byte at a time in each of them.
 */
#include "Containers/UnrealString.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>

namespace
{
TCHAR FoldCase(TCHAR Char, ESearchCase::Type SearchCase)
{
	// tolower is undefined for negative values, so a plain char above 127 must be made unsigned
	// first.
	return SearchCase == ESearchCase::IgnoreCase ? TCHAR(std::tolower(static_cast<unsigned char>(Char))) : Char;
}

// Does no bounds checking: both pointers must have Count readable characters, which callers ensure
// by comparing lengths first.
bool RangeEquals(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
{
	for (int32 i = 0; i < Count; ++i)
	{
		if (FoldCase(A[i], SearchCase) != FoldCase(B[i], SearchCase))
		{
			return false;
		}
	}
	return true;
}
}

FString::FString(const TCHAR* Str)
{
	// A null pointer gives an empty string.
	if (Str)
	{
		Append(Str, int32(std::strlen(Str)));
	}
}

FString::FString(const TCHAR* Str, int32 Count)
{
	Append(Str, Count);
}

FString::FString(std::string_view Str)
{
	Append(Str.data(), int32(Str.size()));
}

// The old terminator is removed before the new text goes in, and a new one is added after it: "ab"
// plus "cd" goes from ab0 through ab and abcd to abcd0. A count of zero or less changes nothing,
// so an empty string may have no storage at all.
FString& FString::Append(const TCHAR* Str, int32 Count)
{
	if (Count <= 0)
	{
		return *this;
	}
	if (Data.Num() == 0)
	{
		Data.Add(TCHAR(0));
	}
	Data.Reserve(Data.Num() + Count);
	Data.Pop();
	Data.Append(Str, Count);
	Data.Add(TCHAR(0));
	return *this;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Len() == Other.Len() && RangeEquals(**this, *Other, Len(), SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	const int32 Common = Len() < Other.Len() ? Len() : Other.Len();
	for (int32 i = 0; i < Common; ++i)
	{
		const TCHAR A = FoldCase((*this)[i], SearchCase);
		const TCHAR B = FoldCase(Other[i], SearchCase);
		if (A != B)
		{
			return A < B ? -1 : 1;
		}
	}
	// When the shared part is equal the shorter string sorts first, so "ab" comes before "abc".
	return Len() == Other.Len() ? 0 : (Len() < Other.Len() ? -1 : 1);
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	// The last index at which SubStr still fits. It is negative when SubStr is longer than the
	// text, and then neither loop runs.
	const int32 Last = Len() - SubStr.Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		for (int32 i = StartPosition == INDEX_NONE ? 0 : StartPosition; i <= Last; ++i)
		{
			if (RangeEquals(**this + i, *SubStr, SubStr.Len(), SearchCase))
			{
				return i;
			}
		}
		return INDEX_NONE;
	}
	// Searching backwards, StartPosition is the highest index at which a match may begin. In
	// "A.B.C" a search for "." from the end gives 3.
	for (int32 i = StartPosition == INDEX_NONE ? Last : std::min(StartPosition, Last); i >= 0; --i)
	{
		if (RangeEquals(**this + i, *SubStr, SubStr.Len(), SearchCase))
		{
			return i;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR Char, int32& Index) const
{
	Index = View().find(Char) == std::string_view::npos ? INDEX_NONE : int32(View().find(Char));
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Char, int32& Index) const
{
	Index = View().rfind(Char) == std::string_view::npos ? INDEX_NONE : int32(View().rfind(Char));
	return Index != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return Prefix.Len() <= Len() && RangeEquals(**this, *Prefix, Prefix.Len(), SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return Suffix.Len() <= Len() && RangeEquals(**this + Len() - Suffix.Len(), *Suffix, Suffix.Len(), SearchCase);
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Start < 0)
	{
		// The part before the start of the text is taken off the count: Mid(-2, 5) of "abcdef"
		// becomes Mid(0, 3), "abc".
		Count += Start;
		Start = 0;
	}
	if (Start > Len() || Count <= 0)
	{
		return FString();
	}
	// Comparing Count with what is left avoids adding Start and Count, which could overflow for a
	// very large count.
	const int32 Available = Len() - Start;
	return FString(**this + Start, Count < Available ? Count : Available);
}

// Both outputs are optional and stay untouched when the separator is not found. LeftS is written
// before the right part is read, so it must not point to this string.
bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Index = Find(InS, SearchCase, SearchDir);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	if (LeftS)
	{
		*LeftS = Left(Index);
	}
	if (RightS)
	{
		*RightS = Mid(Index + InS.Len());
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::string_view Delim(Delimiter);
	std::string_view Rest = View();
	while (true)
	{
		// An empty delimiter counts as not found, which gives the whole text as one piece. "a,,b"
		// split at "," gives three pieces, or two when empty ones are culled.
		const SIZE_T Pos = Delim.empty() ? std::string_view::npos : Rest.find(Delim);
		const std::string_view Piece = Rest.substr(0, Pos);
		if (!bCullEmpty || !Piece.empty())
		{
			OutArray.Add(FString(Piece));
		}
		if (Pos == std::string_view::npos)
		{
			break;
		}
		Rest.remove_prefix(Pos + Delim.size());
	}
	return OutArray.Num();
}

FString FString::ToUpper() const
{
	FString Result(*this);
	for (int32 i = 0; i < Result.Len(); ++i)
	{
		Result[i] = TCHAR(std::toupper(static_cast<unsigned char>(Result[i])));
	}
	return Result;
}

FString FString::ToLower() const
{
	FString Result(*this);
	for (int32 i = 0; i < Result.Len(); ++i)
	{
		Result[i] = TCHAR(std::tolower(static_cast<unsigned char>(Result[i])));
	}
	return Result;
}

FString FString::TrimStartAndEnd() const
{
	std::string_view Text = View();
	while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
	{
		Text.remove_prefix(1);
	}
	while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.back())))
	{
		Text.remove_suffix(1);
	}
	return FString(Text);
}

// Accepts whatever strtod reads to the end, so "1e3", " 5" and "inf" count as numeric, while "5 "
// does not.
bool FString::IsNumeric() const
{
	if (IsEmpty())
	{
		return false;
	}
	char* End = nullptr;
	std::strtod(**this, &End);
	return End && *End == 0;
}

FString FString::FromInt(int32 Num)
{
	return FString(std::to_string(Num));
}

FString FString::SanitizeFloat(double Value)
{
	TCHAR Buffer[64];
	std::snprintf(Buffer, sizeof(Buffer), "%.6g", Value);
	FString Result(Buffer);
	// Adds ".0" only to plain whole numbers: 2 becomes "2.0", while 0.5, 1e+20, inf and nan
	// already contain one of these characters.
	if (Result.View().find_first_of(".eEn") == std::string_view::npos)
	{
		Result += TEXT(".0");
	}
	return Result;
}

FString FString::Printf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	va_list Copy;
	// The measuring pass uses up its argument list, so it works on a copy and the original is kept
	// for the writing pass.
	va_copy(Copy, Args);
	const int Needed = std::vsnprintf(nullptr, 0, Format, Copy);
	va_end(Copy);
	// The extra character holds the terminator that vsnprintf writes; the resize below drops it
	// again. A formatting error gives a negative length and so an empty string.
	std::string Buffer(SIZE_T(Needed > 0 ? Needed : 0) + 1, '\0');
	std::vsnprintf(Buffer.data(), Buffer.size(), Format, Args);
	va_end(Args);
	Buffer.resize(SIZE_T(Needed > 0 ? Needed : 0));
	return FString(Buffer);
}

SIZE_T FStringHash::operator()(const FString& Str) const
{
	// Hashing the lower-case form gives "Abc" and "abc" the same hash, which keys compared without
	// regard to case require.
	return std::hash<std::string>()(Str.ToLower().ToStdString());
}
