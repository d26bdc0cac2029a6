#pragma once

#include "UObject/NumericProperty.h"

class UEnum;

// A byte, or an enumeration stored in a byte when Enum is set.
class COREUOBJECT_API FByteProperty : public TNumericProperty<uint8>
{
public:
	FByteProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UEnum* InEnum = nullptr)
		: TNumericProperty<uint8>(InOwner, InName, InFlags, InOffset), Enum(InEnum)
	{
	}
	FString GetCPPType() const override;
	const TCHAR* GetClassName() const override { return TEXT("ByteProperty"); }
	UEnum* Enum;
};
