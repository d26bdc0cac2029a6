#pragma once

#include "CoreUObject.h"

#include <nlohmann/json.hpp>

// What `Zirn --describe` and `--list-classes` print: the reflection data of a class, struct or
// enumeration, flags under the engine's names without their prefix.
namespace TypeDescription
{
nlohmann::ordered_json Describe(UField* Type);
// Every registered class, struct and enumeration as "kind path" lines, sorted.
TArray<FString> ListTypes();

nlohmann::ordered_json ClassFlagNames(EClassFlags Flags);
nlohmann::ordered_json StructFlagNames(EStructFlags Flags);
nlohmann::ordered_json PropertyFlagNames(EPropertyFlags Flags);
nlohmann::ordered_json FunctionFlagNames(EFunctionFlags Flags);
}
