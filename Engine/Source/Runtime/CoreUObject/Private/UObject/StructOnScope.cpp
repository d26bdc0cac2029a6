#include "UObject/StructOnScope.h"

FStructOnScope::FStructOnScope(const UStruct* InStruct) : Struct(InStruct)
{
	// A function without parameters still gets a valid (one-byte) frame to point at.
	Memory.AddZeroed(Struct->GetPropertiesSize() > 0 ? Struct->GetPropertiesSize() : 1);
	if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(Struct))
	{
		ScriptStruct->InitializeStruct(Memory.GetData());
	}
	else
	{
		Struct->UStruct::InitializeStruct(Memory.GetData());
	}
}

FStructOnScope::~FStructOnScope()
{
	if (const UScriptStruct* ScriptStruct = Cast<UScriptStruct>(Struct))
	{
		ScriptStruct->DestroyStruct(Memory.GetData());
	}
	else
	{
		Struct->UStruct::DestroyStruct(Memory.GetData());
	}
}
