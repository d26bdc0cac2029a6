#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/CoreNet.h"
#include "UObject/Property.h"

// A replicated property's index among its class's replicated properties: the base class's come
// first, each class's in declaration order. INDEX_NONE for a property that is not replicated.
ENGINE_API int32 GetReplicatedPropertyRepIndex(const UClass* Class, FName PropertyName);

// Registers every element of Class::PropertyName once with Condition. A missing or unreplicated
// property is reported and left out.
ENGINE_API void RegisterReplicatedLifetimeProperty(const UClass* Class, FName PropertyName, TArray<FLifetimeProperty>& OutLifetimeProps,
	ELifetimeCondition Condition = COND_None);

// The lifetime-replicated properties of a class, as its default object registers them.
ENGINE_API TArray<FProperty*> GetLifetimeReplicatedProperties(UClass* Class);

#define DOREPLIFETIME(c, v) \
	static_assert(sizeof(decltype(c::v)) > 0, "DOREPLIFETIME names a member"); \
	RegisterReplicatedLifetimeProperty(c::StaticClass(), FName(TEXT(#v)), OutLifetimeProps, COND_None)
#define DOREPLIFETIME_CONDITION(c, v, cond) \
	static_assert(sizeof(decltype(c::v)) > 0, "DOREPLIFETIME names a member"); \
	RegisterReplicatedLifetimeProperty(c::StaticClass(), FName(TEXT(#v)), OutLifetimeProps, cond)
