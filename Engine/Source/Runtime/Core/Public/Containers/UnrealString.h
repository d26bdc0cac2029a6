/*
 * Stores narrow text with its terminator in an array and builds the rest on a few primitives:
 * slices go through Mid, and appends through the pointer-and-count Append. Case handling depends
 * on the entry point: Equals and Compare respect case by default, while the comparison operators
 * and the searches ignore it. An empty string may hold no characters or just a terminator, and Len
 * and operator* cover both.
 */
#pragma once

#include "Containers/Array.h"
#include "HAL/Platform.h"

#include <string>
#include <string_view>

namespace ESearchCase
{
enum Type
{
	CaseSensitive,
	IgnoreCase
};
}

namespace ESearchDir
{
enum Type
{
	FromStart,
	FromEnd
};
}

// A string of TCHARs kept null-terminated in a TArray, so it relocates bitwise like every other
// reflected value. Comparison with == ignores case, as the engine's does.
class FString
{
public:
	FString() = default;
	FString(const TCHAR* Str);
	FString(const TCHAR* Str, int32 Count);
	FString(std::string_view Str);
	FString(const std::string& Str) : FString(std::string_view(Str)) {}

	// The stored count includes the terminator, so "abc" holds 4 characters and has length 3. The
	// test for zero keeps a string without storage from reporting -1.
	int32 Len() const { return Data.Num() ? Data.Num() - 1 : 0; }
	bool IsEmpty() const { return Len() == 0; }
	void Empty() { Data.Empty(); }
	void Reset() { Data.Reset(); }
	// With no storage there is no terminator to point at, so a literal stands in and the result is
	// never null.
	const TCHAR* operator*() const { return Data.Num() ? Data.GetData() : TEXT(""); }
	TCHAR& operator[](int32 Index) { return Data[Index]; }
	const TCHAR& operator[](int32 Index) const { return Data[Index]; }
	TArray<TCHAR>& GetCharArray() { return Data; }
	const TArray<TCHAR>& GetCharArray() const { return Data; }
	// Borrows this string's storage, so the view is good only until the string is changed or
	// destroyed.
	std::string_view View() const { return std::string_view(**this, SIZE_T(Len())); }
	std::string ToStdString() const { return std::string(View()); }

	FString& Append(const TCHAR* Str, int32 Count);
	FString& Append(const FString& Str) { return Append(*Str, Str.Len()); }
	// The address is that of the by-value parameter, so appending one of the string's own
	// characters still works if the storage moves.
	FString& AppendChar(TCHAR Char) { return Append(&Char, 1); }
	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(const TCHAR* Str) { return Append(FString(Str)); }
	FString& operator+=(TCHAR Char) { return AppendChar(Char); }
	friend FString operator+(const FString& A, const FString& B)
	{
		FString Result(A);
		Result += B;
		return Result;
	}
	friend FString operator+(const FString& A, const TCHAR* B) { return A + FString(B); }
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A) + B; }

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }

	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return Find(SubStr, SearchCase) != INDEX_NONE;
	}
	bool FindChar(TCHAR Char, int32& Index) const;
	bool FindLastChar(TCHAR Char, int32& Index) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	FString Left(int32 Count) const { return Mid(0, Count); }
	// A count longer than the string starts at 0 instead of a negative index: Right(2) on "abcdef"
	// is Mid(4, 2), and Right(5) on "abc" is Mid(0, 5).
	FString Right(int32 Count) const { return Mid(Len() - Count < 0 ? 0 : Len() - Count, Count); }
	FString LeftChop(int32 Count) const { return Mid(0, Len() - Count); }
	// Drops characters from the front: RightChop(2) on "abcdef" is Mid(2, 4), which is "cdef".
	FString RightChop(int32 Count) const { return Mid(Count, Len() - Count); }
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	FString ToUpper() const;
	FString ToLower() const;
	FString TrimStartAndEnd() const;
	bool IsNumeric() const;

	static FString FromInt(int32 Num);
	static FString SanitizeFloat(double Value);
	// The attribute has the compiler check the arguments against the format. An FString argument
	// must be passed as *Str to match %s.
	static FString Printf(const TCHAR* Format, ...) __attribute__((format(printf, 1, 2)));

private:
	TArray<TCHAR> Data;
};

// Strings differing only in case are equal under ==, so a hashed container that compares with ==
// needs them to hash alike.
struct FStringHash
{
	SIZE_T operator()(const FString& Str) const;
};
