#pragma once

#include "Containers/Array.h"
#include "UObject/Class.h"
#include "UObject/Property.h"

// An instance of a reflected layout (a struct, or a function's parameter frame) in memory of its
// own: initialised through its properties when made, destroyed through them when it goes.
class COREUOBJECT_API FStructOnScope
{
public:
	explicit FStructOnScope(const UStruct* InStruct);
	~FStructOnScope();
	FStructOnScope(const FStructOnScope&) = delete;
	FStructOnScope& operator=(const FStructOnScope&) = delete;

	uint8* GetStructMemory() { return Memory.GetData(); }
	const uint8* GetStructMemory() const { return Memory.GetData(); }
	const UStruct* GetStruct() const { return Struct; }

	// The value of the named property; the caller names the right C++ type.
	template <typename T>
	T& Get(FName PropertyName)
	{
		return *Struct->FindPropertyByName(PropertyName)->ContainerPtrToValuePtr<T>(Memory.GetData());
	}
	template <typename T>
	T& Get(const TCHAR* PropertyName)
	{
		return Get<T>(FName(PropertyName));
	}

private:
	const UStruct* Struct;
	TArray<uint8> Memory;
};
