/*
 * Walks the global object table by index and stops at each object that passes the flag and class
 * tests. The constructor already moves to the first match, and a null Current ends the loop.
 */
#pragma once

#include "UObject/Class.h"
#include "UObject/UObjectArray.h"

// Iterates every live object of T's class and its subclasses. Class default objects are left out.
template <class T>
class TObjectIterator
{
public:
	// Passing RF_NoFlags excludes nothing, so class default objects are then visited too.
	explicit TObjectIterator(EObjectFlags ExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: Exclusion(ExclusionFlags), bDerived(bIncludeDerivedClasses)
	{
		Advance();
	}
	explicit operator bool() const { return Current != nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TObjectIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		UClass* Wanted = T::StaticClass();
		while (++Index < GUObjectArray.GetObjectArrayNum())
		{
			UObject* Object = static_cast<UObject*>(GUObjectArray.IndexToObject(Index)->Object);
			if (Object && !Object->HasAnyFlags(Exclusion) && Object->GetClass() &&
				(bDerived ? Object->IsA(Wanted) : Object->GetClass() == Wanted))
			{
				Current = static_cast<T*>(Object);
				return;
			}
		}
	}
	// Starts at -1 because Advance increments before it reads, so slot 0 is tested first.
	int32 Index = -1;
	T* Current = nullptr;
	EObjectFlags Exclusion;
	bool bDerived;
};
