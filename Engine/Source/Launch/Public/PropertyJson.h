#pragma once

#include "CoreUObject.h"

#include <functional>
#include <nlohmann/json.hpp>

// Reads and writes reflected values as JSON, by each property's reflected type: the way level files
// bind to classes, and the way call results are printed.
class FPropertyJson
{
public:
	// Turns a reference written in a level ("Actor", "Actor.Component", an asset path) into an
	// object; returns null and sets the error when there is none.
	using FObjectResolver = std::function<UObject*(const FString& Reference, UClass* ExpectedClass, FString& OutError)>;

	explicit FPropertyJson(FObjectResolver InResolver = nullptr) : Resolver(std::move(InResolver)) {}

	// Writes Json into the value at ValuePtr. On failure returns false with OutError naming the
	// offending part below Path (for example "WaveClusters[2].Length: expected a number").
	bool Import(const FProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	// Sets each field named in Json on a struct or class instance.
	bool ImportFields(const UStruct* Struct, void* Container, const nlohmann::json& Json, const FString& Path, FString& OutError) const;

	static nlohmann::ordered_json Export(const FProperty* Property, const void* ValuePtr);
	static nlohmann::ordered_json ExportStruct(const UStruct* Struct, const void* Container);

private:
	bool ImportNumber(const FNumericProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	bool ImportEnumByte(const FByteProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	bool ImportStruct(const FStructProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	bool ImportArray(const FArrayProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	bool ImportObject(const FObjectProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	bool ImportWeakObject(const FWeakObjectProperty* Property, void* ValuePtr, const nlohmann::json& Json, const FString& Path, FString& OutError) const;
	UObject* ResolveObject(const FString& Reference, UClass* ExpectedClass, const FString& Path, FString& OutError) const;

	FObjectResolver Resolver;
};

// A class, struct or enumeration by its registered name ("OceanManager") or its full path
// ("/Script/OceanPlugin.OceanManager").
UClass* FindClassByName(const FString& Name);
UField* FindReflectedTypeByName(const FString& Name);
