#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

// A log of the registrations made during static initialisation (modules, and the reflection
// records generated code queues), in the order they ran. Link order decides that order, and the
// engine's start-up depends on it, so it is kept where it can be inspected.
struct FStaticRegistration
{
	enum EKind
	{
		Module,
		ClassInfo,
		StructOps,
		Enum,
		Struct,
		Class
	};
	EKind Kind;
	FString Name;
	FString Package;
};

CORE_API const TArray<FStaticRegistration>& GetStaticRegistrations();
CORE_API void RecordStaticRegistration(FStaticRegistration::EKind Kind, const TCHAR* Name, const TCHAR* Package = TEXT(""));
