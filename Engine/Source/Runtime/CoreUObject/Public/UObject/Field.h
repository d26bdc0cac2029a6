#pragma once

#include "UObject/Object.h"

#include "Field.generated.h"

// The base of every reflection object that a struct or package holds: structs, functions, enums.
UCLASS()
class COREUOBJECT_API UField : public UObject
{
	GENERATED_BODY()

public:
	UField(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer) {}
};
