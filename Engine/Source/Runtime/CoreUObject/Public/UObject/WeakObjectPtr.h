#pragma once

#include "HAL/Platform.h"

class UObject;

// A reference that does not keep its object: it reads null once the object is destroyed or
// pending kill, even when a new object has taken the object's slot.
struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(const UObject* Object) { *this = Object; }
	FWeakObjectPtr& operator=(const UObject* Object);

	UObject* Get() const;
	bool IsValid() const { return Get() != nullptr; }
	// True when it once pointed at an object that is gone now.
	bool IsStale() const;
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}
	bool operator==(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};

template <class T>
struct TWeakObjectPtr : private FWeakObjectPtr
{
	TWeakObjectPtr() = default;
	TWeakObjectPtr(const T* Object) : FWeakObjectPtr(reinterpret_cast<const UObject*>(Object)) {}
	TWeakObjectPtr& operator=(const T* Object)
	{
		FWeakObjectPtr::operator=(reinterpret_cast<const UObject*>(Object));
		return *this;
	}
	T* Get() const { return reinterpret_cast<T*>(FWeakObjectPtr::Get()); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	using FWeakObjectPtr::IsStale;
	using FWeakObjectPtr::IsValid;
	using FWeakObjectPtr::Reset;
	bool operator==(const TWeakObjectPtr& Other) const { return FWeakObjectPtr::operator==(Other); }
	bool operator==(const T* Other) const { return Get() == Other; }
};
