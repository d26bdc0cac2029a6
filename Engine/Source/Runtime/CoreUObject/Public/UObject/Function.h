#pragma once

#include "UObject/Struct.h"

#include "Function.generated.h"

// A reflected function: its parameters (a property chain in declaration order, the return value
// last) and the native thunk that runs it.
UCLASS()
class COREUOBJECT_API UFunction : public UStruct
{
	GENERATED_BODY()

public:
	UFunction(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UStruct(ObjectInitializer) {}

	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	uint16 ReturnValueOffset = 0xFFFF;
	uint16 RPCId = 0;
	uint16 RPCResponseId = 0;
	FNativeFuncPtr Func = nullptr;

	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (uint32(FunctionFlags) & uint32(Flags)) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (uint32(FunctionFlags) & uint32(Flags)) == uint32(Flags); }
	FProperty* GetReturnProperty() const;
	UClass* GetOwnerClass() const;
	// Finds the native thunk in the owning class's table.
	void Bind();
	void StaticLink(bool bRelinkExistingProperties = false) override;
	void Invoke(UObject* Obj, FFrame& Stack, RESULT_DECL);
};
