/*
 * Indexes objects by name in one process-wide multimap, because objects under different outers can
 * share a name. An object must be unhashed under the name it was hashed with, or its entry is not
 * found.
 */
#include "UObject/UObjectHash.h"

#include "UObject/UObjectBase.h"

#include <unordered_map>

namespace
{
std::unordered_multimap<FName, UObjectBase*, FNameHash>& NameHash()
{
	static std::unordered_multimap<FName, UObjectBase*, FNameHash> Hash;
	return Hash;
}
}

void HashObject(UObjectBase* Object)
{
	NameHash().emplace(Object->GetFName(), Object);
}

void UnhashObject(UObjectBase* Object)
{
	auto Range = NameHash().equal_range(Object->GetFName());
	for (auto It = Range.first; It != Range.second; ++It)
	{
		if (It->second == Object)
		{
			// Erasing invalidates It, so the loop must end here.
			NameHash().erase(It);
			return;
		}
	}
}

void FindObjectsWithName(FName Name, TArray<UObjectBase*>& OutObjects)
{
	OutObjects.Reset();
	auto Range = NameHash().equal_range(Name);
	for (auto It = Range.first; It != Range.second; ++It)
	{
		OutObjects.Add(It->second);
	}
}
