#pragma once

#include "UObject/ObjectProperty.h"

// A class reference (TSubclassOf<MetaClass> or UClass*); PropertyClass is UClass itself.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	FClassProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UClass* InMetaClass,
		bool bInSubclassOf);
	FString GetCPPType() const override;
	const TCHAR* GetClassName() const override { return TEXT("ClassProperty"); }
	void LinkInternal() override {}
	UClass* MetaClass;
	bool bSubclassOf;
};
