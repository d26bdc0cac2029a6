/*
 * Maps replicated properties to numeric indices and back. Both directions rely on
 * CollectReplicatedProperties, whose list order defines the index, so registration and lookup must
 * keep using the same walk.
 */
#include "Net/UnrealNetwork.h"

#include "EngineLog.h"
#include "UObject/Object.h"

namespace
{
// The class's replicated properties, base class first.
void CollectReplicatedProperties(const UClass* Class, TArray<FProperty*>& Out)
{
	if (!Class)
	{
		return;
	}
	// Base properties come first so that they keep the same index in every derived class.
	CollectReplicatedProperties(Class->GetSuperClass(), Out);
	for (FProperty* Property : Class->GetOwnProperties())
	{
		if (Property->HasAnyPropertyFlags(CPF_Net))
		{
			// A fixed-size array takes one slot per element: after two single properties, an array
			// of 3 fills indices 2, 3 and 4.
			for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
			{
				Out.Add(Property);
			}
		}
	}
}
}

int32 GetReplicatedPropertyRepIndex(const UClass* Class, FName PropertyName)
{
	TArray<FProperty*> Replicated;
	CollectReplicatedProperties(Class, Replicated);
	for (int32 Index = 0; Index < Replicated.Num(); ++Index)
	{
		if (Replicated[Index]->GetFName() == PropertyName)
		{
			// For an array this is the index of its first element.
			return Index;
		}
	}
	return INDEX_NONE;
}

void RegisterReplicatedLifetimeProperty(const UClass* Class, FName PropertyName, TArray<FLifetimeProperty>& OutLifetimeProps, ELifetimeCondition Condition)
{
	const FProperty* Property = Class ? Class->FindPropertyByName(PropertyName) : nullptr;
	const int32 RepIndex = GetReplicatedPropertyRepIndex(Class, PropertyName);
	// Catches both an unknown name and a property that exists but lacks the replication flag.
	if (!Property || RepIndex == INDEX_NONE)
	{
		LogEngineWarning(FString::Printf("%s.%s is registered for replication but is not a replicated property",
			Class ? *Class->GetName() : "None", *PropertyName.ToString()));
		return;
	}
	for (int32 Element = 0; Element < Property->ArrayDim; ++Element)
	{
		const FLifetimeProperty Lifetime(uint16(RepIndex + Element), Condition);
		// Registering the same property and condition again adds nothing.
		if (!OutLifetimeProps.Contains(Lifetime))
		{
			OutLifetimeProps.Add(Lifetime);
		}
	}
}

TArray<FProperty*> GetLifetimeReplicatedProperties(UClass* Class)
{
	TArray<FProperty*> Result;
	UObject* Default = Class ? Class->GetDefaultObject() : nullptr;
	if (!Default)
	{
		return Result;
	}
	TArray<FLifetimeProperty> Lifetime;
	// The class default object is asked, so no live instance is needed.
	Default->GetLifetimeReplicatedProps(Lifetime);
	TArray<FProperty*> Replicated;
	CollectReplicatedProperties(Class, Replicated);
	for (const FLifetimeProperty& Entry : Lifetime)
	{
		if (Entry.RepIndex < Replicated.Num())
		{
			// Several indices of one array lead to the same property, which is listed once.
			Result.AddUnique(Replicated[Entry.RepIndex]);
		}
	}
	return Result;
}
