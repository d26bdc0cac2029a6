#pragma once

#include "Containers/Array.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Script.h"

#include <cstring>

class FProperty;
class UFunction;
class UObject;

// The frame of one call to a reflected function. A call from script carries the caller's bytecode
// (Code) and locals; the thunk evaluates one argument expression per parameter. A call from native
// code (ProcessEvent) carries no code; the thunk then takes each argument from the parameter
// buffer (Locals) through the chain of parameter properties.
struct COREUOBJECT_API FFrame
{
	FFrame(UObject* InObject, UFunction* InNode, void* InLocals, FFrame* InPreviousFrame = nullptr, FProperty* InPropertyChainForCompiledIn = nullptr);

	UFunction* Node;
	UObject* Object;
	uint8* Code = nullptr;
	uint8* Locals;
	FProperty* MostRecentProperty = nullptr;
	uint8* MostRecentPropertyAddress = nullptr;
	FFrame* PreviousFrame;
	FProperty* PropertyChainForCompiledIn;

	// Evaluates the next expression of Code into Result.
	void Step(UObject* Context, RESULT_DECL);
	// Reads the next argument into Result, from Code or from the parameter chain.
	void StepCompiledIn(void* Result);
	// Like StepCompiledIn for a by-reference parameter: returns the caller's own variable when the
	// argument named one, else the local copy the step filled.
	template <typename TNativeType>
	TNativeType& StepCompiledInRef(void* TemporaryBuffer)
	{
		MostRecentPropertyAddress = nullptr;
		StepCompiledIn(TemporaryBuffer);
		return MostRecentPropertyAddress ? *reinterpret_cast<TNativeType*>(MostRecentPropertyAddress)
										 : *static_cast<TNativeType*>(TemporaryBuffer);
	}
	// Skips the end-of-arguments marker.
	void Finish()
	{
		if (Code)
		{
			++Code;
		}
	}

	template <typename T>
	T Read()
	{
		T Value;
		std::memcpy(&Value, Code, sizeof(T));
		Code += sizeof(T);
		return Value;
	}

private:
	void StepExplicitProperty(void* Result, FProperty* Property);
	void ReadVariable(uint8* Address, FProperty* Property, void* Result);
	void ReadStructConst(void* Result);
};

// Writes script bytecode for a graph-style call: one expression per argument, then the end marker.
class COREUOBJECT_API FScriptBuilder
{
public:
	FScriptBuilder& LocalVariable(FProperty* Property);
	FScriptBuilder& InstanceVariable(FProperty* Property);
	FScriptBuilder& IntConst(int32 Value);
	FScriptBuilder& FloatConst(float Value);
	FScriptBuilder& ByteConst(uint8 Value);
	FScriptBuilder& Bool(bool bValue);
	FScriptBuilder& NameConst(const class FName& Value);
	FScriptBuilder& StringConst(const TCHAR* Value);
	FScriptBuilder& ObjectConst(UObject* Value);
	FScriptBuilder& VectorConst(float X, float Y, float Z);
	FScriptBuilder& RotationConst(float Pitch, float Yaw, float Roll);
	FScriptBuilder& BeginStructConst(class UScriptStruct* Struct);
	FScriptBuilder& EndStructConst();
	FScriptBuilder& EndFunctionParms();
	uint8* GetData() { return Code.GetData(); }
	const TArray<uint8>& GetCode() const { return Code; }

private:
	template <typename T>
	void Write(const T& Value)
	{
		const int32 At = Code.AddUninitialized(int32(sizeof(T)));
		std::memcpy(Code.GetData() + At, &Value, sizeof(T));
	}
	TArray<uint8> Code;
};
