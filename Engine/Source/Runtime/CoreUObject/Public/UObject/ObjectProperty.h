#pragma once

#include "UObject/Property.h"

class UClass;

// A pointer to an object of PropertyClass or a subclass.
class COREUOBJECT_API FObjectProperty : public FProperty
{
public:
	FObjectProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass);
	FString GetCPPType() const override;
	const TCHAR* GetClassName() const override { return TEXT("ObjectProperty"); }
	// References to components are instanced: the class's default-to-instanced flag says so.
	void LinkInternal() override;
	UObject* GetObjectPropertyValue(const void* Data) const { return *static_cast<UObject* const*>(Data); }
	void SetObjectPropertyValue(void* Data, UObject* Value) const { *static_cast<UObject**>(Data) = Value; }
	UClass* PropertyClass;
};
