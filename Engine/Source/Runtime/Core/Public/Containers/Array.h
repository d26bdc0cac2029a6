/*
 * Implements the growable array used for engine containers. TArray adds typed construction,
 * destruction, searching and sorting on top of the untyped FScriptArray header, which owns one
 * malloc'd buffer. The first ArrayNum slots hold live elements and the rest, up to ArrayMax, is
 * raw memory. Additions go through AddUninitializedSlots, which may move the buffer and so
 * invalidate pointers, references and iterators. Removal destroys elements first and then closes
 * the gap, leaving the capacity as it was.
 */
#pragma once

#include "HAL/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

// Memory layout shared by every TArray: the reflection system grows and shrinks arrays of any element
// type through this, so it must stay {data, count, capacity}. Elements are relocated bitwise when the
// buffer grows, as engine types are; every reflected element type must tolerate that.
struct FScriptArray
{
	void* Data = nullptr;
	int32 ArrayNum = 0;
	int32 ArrayMax = 0;

	int32 Num() const { return ArrayNum; }
	void* GetData() { return Data; }
	const void* GetData() const { return Data; }

	void ReserveBytes(int32 NewMax, SIZE_T ElementSize)
	{
		if (NewMax <= ArrayMax)
		{
			return;
		}
		void* NewData = std::malloc(SIZE_T(NewMax) * ElementSize);
		if (!NewData)
		{
			// Thrown before the old buffer is touched, so a failed allocation leaves the array
			// intact.
			throw std::bad_alloc();
		}
		if (Data)
		{
			std::memcpy(NewData, Data, SIZE_T(ArrayNum) * ElementSize);
			std::free(Data);
		}
		Data = NewData;
		ArrayMax = NewMax;
	}

	// Adds Count uninitialised elements and returns the index of the first.
	int32 AddUninitialized(int32 Count, SIZE_T ElementSize)
	{
		const int32 OldNum = ArrayNum;
		if (OldNum + Count > ArrayMax)
		{
			// Growing by half plus 4 keeps repeated single adds cheap: the capacity goes 0, 4, 10,
			// 19.
			ReserveBytes(std::max(OldNum + Count, ArrayMax + ArrayMax / 2 + 4), ElementSize);
		}
		ArrayNum += Count;
		return OldNum;
	}

	// Drops Count elements at Index (already destroyed by the caller) and closes the gap.
	void RemoveBytes(int32 Index, int32 Count, SIZE_T ElementSize)
	{
		if (Count <= 0)
		{
			return;
		}
		uint8* Bytes = static_cast<uint8*>(Data);
		// Source and destination can overlap, hence memmove. Removing 2 of 5 elements at index 1
		// moves the last 5 - 1 - 2 = 2 down from index 3.
		std::memmove(Bytes + SIZE_T(Index) * ElementSize, Bytes + SIZE_T(Index + Count) * ElementSize,
			SIZE_T(ArrayNum - Index - Count) * ElementSize);
		ArrayNum -= Count;
	}

	// Runs no destructors, so live elements must be destroyed beforehand.
	void FreeBuffer()
	{
		std::free(Data);
		Data = nullptr;
		ArrayNum = 0;
		ArrayMax = 0;
	}
};

template <typename T>
class TArray
{
public:
	using ElementType = T;
	using SizeType = int32;

	TArray() = default;
	TArray(std::initializer_list<T> Init)
	{
		Reserve(int32(Init.size()));
		for (const T& Item : Init)
		{
			Add(Item);
		}
	}
	TArray(const T* Ptr, int32 Count) { Append(Ptr, Count); }
	TArray(const TArray& Other) { Append(Other.GetData(), Other.Num()); }
	// Takes over the buffer and blanks the source, leaving one owner; otherwise both destructors
	// would free it.
	TArray(TArray&& Other) noexcept : Storage(Other.Storage) { Other.Storage = FScriptArray(); }
	~TArray()
	{
		DestructRange(0, Num());
		Storage.FreeBuffer();
	}

	TArray& operator=(const TArray& Other)
	{
		// Reset would destroy the source elements before they were copied if an array were
		// assigned to itself.
		if (this != &Other)
		{
			Reset(Other.Num());
			Append(Other.GetData(), Other.Num());
		}
		return *this;
	}
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// The old elements and buffer must go before Storage is overwritten, or they would
			// leak.
			DestructRange(0, Num());
			Storage.FreeBuffer();
			Storage = Other.Storage;
			Other.Storage = FScriptArray();
		}
		return *this;
	}
	TArray& operator=(std::initializer_list<T> Init)
	{
		Reset(int32(Init.size()));
		for (const T& Item : Init)
		{
			Add(Item);
		}
		return *this;
	}

	int32 Num() const { return Storage.ArrayNum; }
	int32 Max() const { return Storage.ArrayMax; }
	bool IsEmpty() const { return Num() == 0; }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	static constexpr SIZE_T GetTypeSize() { return sizeof(T); }
	SIZE_T GetAllocatedSize() const { return SIZE_T(Max()) * sizeof(T); }

	T* GetData() { return static_cast<T*>(Storage.Data); }
	const T* GetData() const { return static_cast<const T*>(Storage.Data); }
	// Index is not checked; it must satisfy IsValidIndex.
	T& operator[](int32 Index) { return GetData()[Index]; }
	const T& operator[](int32 Index) const { return GetData()[Index]; }
	// IndexFromEnd counts back from the last element, which is 0, so the array must hold more than
	// IndexFromEnd elements.
	T& Last(int32 IndexFromEnd = 0) { return GetData()[Num() - IndexFromEnd - 1]; }
	const T& Last(int32 IndexFromEnd = 0) const { return GetData()[Num() - IndexFromEnd - 1]; }
	T& Top() { return Last(); }

	T* begin() { return GetData(); }
	T* end() { return GetData() + Num(); }
	const T* begin() const { return GetData(); }
	const T* end() const { return GetData() + Num(); }

	// Grows to exactly Number without slack, and never shrinks.
	void Reserve(int32 Number)
	{
		if (Number > Max())
		{
			Grow(Number);
		}
	}

	int32 Add(const T& Item) { return Emplace(Item); }
	int32 Add(T&& Item) { return Emplace(std::move(Item)); }
	// Scans the whole array in the worst case and returns the index of an equal element if there
	// is one.
	int32 AddUnique(const T& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		const int32 Index = AddUninitializedSlots(1);
		// The slot is raw memory, so the element is constructed in place and not assigned.
		new (GetData() + Index) T(std::forward<ArgsType>(Args)...);
		return Index;
	}
	template <typename... ArgsType>
	T& Emplace_GetRef(ArgsType&&... Args)
	{
		// The element is placed first: adding may move the buffer, so the data pointer is read after.
		const int32 Index = Emplace(std::forward<ArgsType>(Args)...);
		return GetData()[Index];
	}
	T& Add_GetRef(const T& Item)
	{
		const int32 Index = Add(Item);
		return GetData()[Index];
	}
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 Index = AddUninitializedSlots(Count);
		for (int32 i = 0; i < Count; ++i)
		{
			// T() value-initialises, so plain numbers and pointers start at zero.
			new (GetData() + Index + i) T();
		}
		return Index;
	}
	T& AddDefaulted_GetRef()
	{
		const int32 Index = AddDefaulted(1);
		return GetData()[Index];
	}
	// No constructor runs, so all-zero bytes must be a valid T.
	int32 AddZeroed(int32 Count = 1)
	{
		const int32 Index = AddUninitializedSlots(Count);
		if (Count > 0)
		{
			std::memset(static_cast<void*>(GetData() + Index), 0, SIZE_T(Count) * sizeof(T));
		}
		return Index;
	}
	// The slots already count as elements, so the caller must construct them before they are read,
	// moved or destroyed.
	int32 AddUninitialized(int32 Count = 1) { return AddUninitializedSlots(Count); }

	void Append(const T* Ptr, int32 Count)
	{
		// Reserving the final size up front means the loop reallocates at most once.
		Reserve(Num() + Count);
		for (int32 i = 0; i < Count; ++i)
		{
			Emplace(Ptr[i]);
		}
	}
	void Append(const TArray& Other) { Append(Other.GetData(), Other.Num()); }
	TArray& operator+=(const TArray& Other)
	{
		Append(Other);
		return *this;
	}

	void Insert(const T& Item, int32 Index)
	{
		// Copied first because Item may refer to an element of this array, which the next two
		// steps can move.
		T Copy(Item);
		AddUninitializedSlots(1);
		RelocateTail(Index, 1);
		// RelocateTail has left the slot at Index as raw memory, so it needs construction.
		new (GetData() + Index) T(std::move(Copy));
	}

	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		(void)bAllowShrinking;
		DestructRange(Index, Count);
		// The tail is moved bitwise for every T, even where Grow would use move constructors, so T
		// must not hold pointers into itself.
		Storage.RemoveBytes(Index, Count, sizeof(T));
	}
	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		(void)bAllowShrinking;
		for (int32 i = 0; i < Count; ++i)
		{
			const int32 LastIndex = Num() - 1;
			if (Index != LastIndex)
			{
				std::swap(GetData()[Index], GetData()[LastIndex]);
			}
			RemoveAt(LastIndex);
		}
	}
	int32 Remove(const T& Item)
	{
		return RemoveAll([&Item](const T& Element) { return Element == Item; });
	}
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	int32 RemoveSwap(const T& Item)
	{
		int32 Removed = 0;
		// Walks backward so that the element swapped in from the end has already been tested. The
		// order of the remaining elements may change.
		for (int32 Index = Num() - 1; Index >= 0; --Index)
		{
			if (GetData()[Index] == Item)
			{
				RemoveAtSwap(Index);
				++Removed;
			}
		}
		return Removed;
	}
	template <typename PredicateType>
	int32 RemoveAll(PredicateType Predicate)
	{
		// Kept elements are packed toward the front in one pass, in their original order. Removing
		// the even values from 1, 2, 3, 4 moves 3 into slot 1, leaves Write at 2 and returns 2.
		int32 Write = 0;
		const int32 OldNum = Num();
		for (int32 Read = 0; Read < OldNum; ++Read)
		{
			if (!Predicate(GetData()[Read]))
			{
				// Avoids moving an element onto itself, which could empty it.
				if (Write != Read)
				{
					GetData()[Write] = std::move(GetData()[Read]);
				}
				++Write;
			}
		}
		// Slots past Write hold removed or moved-from objects that still need their destructors.
		DestructRange(Write, OldNum - Write);
		Storage.ArrayNum = Write;
		return OldNum - Write;
	}

	T Pop(bool bAllowShrinking = true)
	{
		// The array must not be empty. RemoveAt then destroys the moved-from element.
		T Result = std::move(Last());
		RemoveAt(Num() - 1, 1, bAllowShrinking);
		return Result;
	}
	void Push(const T& Item) { Add(Item); }

	// Empties the array; keeps Slack elements of capacity (and frees the buffer when Slack is 0).
	void Empty(int32 Slack = 0)
	{
		DestructRange(0, Num());
		// Cleared before Grow, which would otherwise move elements that are already destroyed.
		Storage.ArrayNum = 0;
		if (Slack == 0)
		{
			Storage.FreeBuffer();
		}
		else if (Slack > Max())
		{
			Grow(Slack);
		}
	}
	// Empties the array and keeps its buffer, so refilling it allocates nothing.
	void Reset(int32 NewSize = 0)
	{
		DestructRange(0, Num());
		// Cleared before Reserve for the same reason: growing relocates the first Num() slots.
		Storage.ArrayNum = 0;
		Reserve(NewSize);
	}
	void SetNum(int32 NewNum, bool bAllowShrinking = true)
	{
		(void)bAllowShrinking;
		if (NewNum > Num())
		{
			AddDefaulted(NewNum - Num());
		}
		else if (NewNum < Num())
		{
			// Cutting from the end leaves no tail to move, so only destructors run.
			RemoveAt(NewNum, Num() - NewNum);
		}
	}
	void SetNumZeroed(int32 NewNum)
	{
		if (NewNum > Num())
		{
			AddZeroed(NewNum - Num());
		}
		else
		{
			// Shrinking is the same for each SetNum variant; only the way new slots are filled
			// differs.
			SetNum(NewNum);
		}
	}
	void SetNumUninitialized(int32 NewNum)
	{
		if (NewNum > Num())
		{
			AddUninitializedSlots(NewNum - Num());
		}
		else
		{
			SetNum(NewNum);
		}
	}
	void Init(const T& Element, int32 Number)
	{
		Reset(Number);
		for (int32 i = 0; i < Number; ++i)
		{
			Add(Element);
		}
	}
	void Shrink() {}

	// Linear search for the first match. KeyType may be any type that T compares with through ==,
	// so no temporary T is needed.
	template <typename KeyType>
	int32 Find(const KeyType& Item) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (GetData()[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	bool Find(const T& Item, int32& Index) const
	{
		// Index is written on a miss too, as INDEX_NONE.
		Index = Find(Item);
		return Index != INDEX_NONE;
	}
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		return Find(Key);
	}
	template <typename PredicateType>
	int32 IndexOfByPredicate(PredicateType Predicate) const
	{
		for (int32 Index = 0; Index < Num(); ++Index)
		{
			if (Predicate(GetData()[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	template <typename PredicateType>
	T* FindByPredicate(PredicateType Predicate)
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		// The pointer refers into the buffer and goes stale once the array grows or elements
		// shift.
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename PredicateType>
	const T* FindByPredicate(PredicateType Predicate) const
	{
		const int32 Index = IndexOfByPredicate(Predicate);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename KeyType>
	bool Contains(const KeyType& Item) const
	{
		return Find(Item) != INDEX_NONE;
	}
	template <typename PredicateType>
	bool ContainsByPredicate(PredicateType Predicate) const
	{
		return IndexOfByPredicate(Predicate) != INDEX_NONE;
	}
	template <typename PredicateType>
	TArray FilterByPredicate(PredicateType Predicate) const
	{
		TArray Result;
		for (const T& Item : *this)
		{
			if (Predicate(Item))
			{
				Result.Add(Item);
			}
		}
		return Result;
	}

	void Sort()
	{
		// std::sort may reorder equal elements; StableSort keeps them in their existing order.
		std::sort(begin(), end());
	}
	template <typename PredicateType>
	void Sort(PredicateType Predicate)
	{
		std::sort(begin(), end(), Predicate);
	}
	template <typename PredicateType>
	void StableSort(PredicateType Predicate)
	{
		std::stable_sort(begin(), end(), Predicate);
	}
	void Swap(int32 A, int32 B) { std::swap(GetData()[A], GetData()[B]); }

	bool operator==(const TArray& Other) const
	{
		// Counts are compared first, so std::equal cannot read past the end of Other.
		return Num() == Other.Num() && std::equal(begin(), end(), Other.begin());
	}
	bool operator!=(const TArray& Other) const { return !(*this == Other); }

private:
	FScriptArray Storage;

	// Typed counterpart of FScriptArray::AddUninitialized with the same growth rule, but growing
	// through Grow so that non-trivial elements are moved properly. Returns the index of the first
	// new slot.
	int32 AddUninitializedSlots(int32 Count)
	{
		if (Num() + Count > Max())
		{
			Grow(std::max(Num() + Count, Max() + Max() / 2 + 4));
		}
		const int32 Index = Num();
		Storage.ArrayNum += Count;
		return Index;
	}

	// NewMax must be at least Num(), since all live elements are carried over.
	void Grow(int32 NewMax)
	{
		if constexpr (std::is_trivially_copyable_v<T>)
		{
			Storage.ReserveBytes(NewMax, sizeof(T));
		}
		else
		{
			T* NewData = static_cast<T*>(std::malloc(SIZE_T(NewMax) * sizeof(T)));
			if (!NewData)
			{
				throw std::bad_alloc();
			}
			for (int32 i = 0; i < Num(); ++i)
			{
				// Each element is move-constructed into the new buffer and its source destroyed at
				// once, so the old buffer is raw memory when freed.
				new (NewData + i) T(std::move(GetData()[i]));
				GetData()[i].~T();
			}
			std::free(Storage.Data);
			Storage.Data = NewData;
			Storage.ArrayMax = NewMax;
		}
	}

	// Opens a gap of Count slots at Index; the slots at the end were already added.
	void RelocateTail(int32 Index, int32 Count)
	{
		// Goes from the end downward so that each target slot is already vacant. The slots from
		// Index to Index + Count - 1 end up raw if the tail is at least Count long.
		for (int32 i = Num() - 1; i >= Index + Count; --i)
		{
			new (GetData() + i) T(std::move(GetData()[i - Count]));
			GetData()[i - Count].~T();
		}
	}

	// Leaves ArrayNum alone, so each caller must update it or refill the slots; otherwise the
	// elements would be destroyed twice.
	void DestructRange(int32 Index, int32 Count)
	{
		if constexpr (!std::is_trivially_destructible_v<T>)
		{
			for (int32 i = 0; i < Count; ++i)
			{
				GetData()[Index + i].~T();
			}
		}
	}
};

template <typename T>
struct TIsTArray
{
	static constexpr bool Value = false;
};
// Matches only a plain TArray; a const or reference-qualified one falls to the primary template
// and gives false.
template <typename T>
struct TIsTArray<TArray<T>>
{
	static constexpr bool Value = true;
};
