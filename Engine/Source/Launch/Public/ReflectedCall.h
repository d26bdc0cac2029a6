#pragma once

#include "CoreUObject.h"
#include "PropertyJson.h"
#include "UObject/StructOnScope.h"

#include <nlohmann/json.hpp>

// A Blueprint-style call of a reflected function with named arguments: the parameter frame is laid
// out by the function's parameter properties, filled from JSON and run through ProcessEvent, so the
// function's exec thunk does the work exactly as it does for a graph call.
class FReflectedCall
{
public:
	FReflectedCall(UObject* InTarget, UFunction* InFunction) : Target(InTarget), Function(InFunction), Parms(InFunction) {}

	// Sets the named arguments; parameters left out keep their zero or default values.
	bool SetArguments(const nlohmann::json& Args, const FPropertyJson& Importer, FString& OutError);
	void Invoke();
	// The return value (null for none) and the by-reference parameters after the call.
	nlohmann::ordered_json GetResult() const;
	nlohmann::ordered_json GetOutParameters() const;

private:
	UObject* Target;
	UFunction* Function;
	FStructOnScope Parms;
};
