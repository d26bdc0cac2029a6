/*
 * Keeps a growable array of owning pointers and hands out references to what they point at, so
 * callers never see the pointers. Growth moves the pointers alone, while removing or emptying
 * destroys the elements too. Add needs a non-null pointer from new, because the accessors
 * dereference their slot unchecked and the slot later deletes it.
 */
#pragma once

#include "Containers/Array.h"

#include <memory>
#include <utility>

// An array of separately allocated elements: growing it never moves an element, so pointers to
// elements stay good for as long as the element is in the array.
template <typename T>
class TIndirectArray
{
public:
	int32 Num() const { return Elements.Num(); }
	bool IsValidIndex(int32 Index) const { return Elements.IsValidIndex(Index); }

	T& operator[](int32 Index) { return *Elements[Index]; }
	const T& operator[](int32 Index) const { return *Elements[Index]; }
	T& Last(int32 IndexFromEnd = 0) { return *Elements.Last(IndexFromEnd); }
	const T& Last(int32 IndexFromEnd = 0) const { return *Elements.Last(IndexFromEnd); }

	// Takes ownership of Element; returns its index.
	int32 Add(T* Element) { return Elements.Emplace(Element); }
	template <typename... ArgsType>
	T& Emplace_GetRef(ArgsType&&... Args)
	{
		return *Elements.Emplace_GetRef(std::make_unique<T>(std::forward<ArgsType>(Args)...));
	}
	// Destroys the element with its slot; references to the other elements stay good.
	void RemoveAt(int32 Index) { Elements.RemoveAt(Index); }
	void Empty() { Elements.Empty(); }

	// Walks the pointer slots, not the elements, so an iterator held across an Add can dangle once
	// the array reallocates.
	class FIterator
	{
	public:
		explicit FIterator(std::unique_ptr<T>* InSlot) : Slot(InSlot) {}
		T& operator*() const { return **Slot; }
		FIterator& operator++()
		{
			++Slot;
			return *this;
		}
		bool operator!=(const FIterator& Other) const { return Slot != Other.Slot; }

	private:
		std::unique_ptr<T>* Slot;
	};
	// A const unique_ptr still gives a mutable element, so the const reference returned here is
	// what keeps a const array read-only.
	class FConstIterator
	{
	public:
		explicit FConstIterator(const std::unique_ptr<T>* InSlot) : Slot(InSlot) {}
		const T& operator*() const { return **Slot; }
		FConstIterator& operator++()
		{
			++Slot;
			return *this;
		}
		bool operator!=(const FConstIterator& Other) const { return Slot != Other.Slot; }

	private:
		const std::unique_ptr<T>* Slot;
	};
	FIterator begin() { return FIterator(Elements.begin()); }
	FIterator end() { return FIterator(Elements.end()); }
	FConstIterator begin() const { return FConstIterator(Elements.begin()); }
	FConstIterator end() const { return FConstIterator(Elements.end()); }

private:
	TArray<std::unique_ptr<T>> Elements;
};
