/*
 * Reads values in one of two ways: by decoding script bytecode at Code or, when there is none, by
 * walking a chain of properties laid out over Locals. Step decodes one expression per call and
 * moves Code past it. FScriptBuilder is the writing side: it appends the tokens and operands that
 * Step reads back. A change to an operand's type or order on one side must be matched on the
 * other.
 */
#include "UObject/Stack.h"

#include "UObject/UnrealType.h"

FFrame::FFrame(UObject* InObject, UFunction* InNode, void* InLocals, FFrame* InPreviousFrame, FProperty* InPropertyChainForCompiledIn)
	: Node(InNode), Object(InObject), Locals(static_cast<uint8*>(InLocals)), PreviousFrame(InPreviousFrame),
	  PropertyChainForCompiledIn(InPropertyChainForCompiledIn)
{
}

// Without bytecode, each call takes the next property of the chain. For a chain A then B, the
// first call reads A, the second reads B, and a third returns with Result untouched.
void FFrame::StepCompiledIn(void* Result)
{
	if (Code)
	{
		Step(Object, Result);
		return;
	}
	FProperty* Property = PropertyChainForCompiledIn;
	if (!Property)
	{
		return;
	}
	PropertyChainForCompiledIn = Property->Next;
	StepExplicitProperty(Result, Property);
}

void FFrame::StepExplicitProperty(void* Result, FProperty* Property)
{
	// The property and its address are recorded even when Result is null, so a caller can locate a
	// value without copying it.
	MostRecentProperty = Property;
	MostRecentPropertyAddress = Property->ContainerPtrToValuePtr<uint8>(Locals);
	if (Result)
	{
		Property->CopyCompleteValueToScriptVM(Result, MostRecentPropertyAddress);
	}
}

void FFrame::ReadVariable(uint8* Address, FProperty* Property, void* Result)
{
	MostRecentProperty = Property;
	MostRecentPropertyAddress = Address;
	if (Result)
	{
		Property->CopyCompleteValueToScriptVM(Result, Address);
	}
}

void FFrame::ReadStructConst(void* Result)
{
	// The struct type comes first, then one expression per property in ChildProperties order, each
	// written straight to its offset in Result. A nested struct literal recurses through Step.
	UScriptStruct* Struct = Read<UScriptStruct*>();
	uint8* Dest = static_cast<uint8*>(Result);
	for (FProperty* Property = Struct->ChildProperties; Property; Property = Property->Next)
	{
		Step(Object, Property->ContainerPtrToValuePtr(Dest));
	}
	if (*Code == EX_EndStructConst)
	{
		++Code;
	}
}

// Literal cases write straight through the result, so it must point at storage of the matching
// type; only the two variable cases accept null.
void FFrame::Step(UObject* Context, RESULT_DECL)
{
	const EExprToken Token = EExprToken(*Code++);
	switch (Token)
	{
	case EX_LocalVariable:
	{
		FProperty* Property = Read<FProperty*>();
		ReadVariable(Property->ContainerPtrToValuePtr<uint8>(Locals), Property, RESULT_PARAM);
		break;
	}
	case EX_InstanceVariable:
	{
		FProperty* Property = Read<FProperty*>();
		ReadVariable(Property->ContainerPtrToValuePtr<uint8>(Context), Property, RESULT_PARAM);
		break;
	}
	case EX_IntConst:
		*static_cast<int32*>(RESULT_PARAM) = Read<int32>();
		break;
	case EX_FloatConst:
		*static_cast<float*>(RESULT_PARAM) = Read<float>();
		break;
	case EX_ByteConst:
		*static_cast<uint8*>(RESULT_PARAM) = Read<uint8>();
		break;
	case EX_IntZero:
		*static_cast<int32*>(RESULT_PARAM) = 0;
		break;
	case EX_IntOne:
		*static_cast<int32*>(RESULT_PARAM) = 1;
		break;
	case EX_True:
		*static_cast<bool*>(RESULT_PARAM) = true;
		break;
	case EX_False:
		*static_cast<bool*>(RESULT_PARAM) = false;
		break;
	case EX_NoObject:
		*static_cast<UObject**>(RESULT_PARAM) = nullptr;
		break;
	case EX_ObjectConst:
		*static_cast<UObject**>(RESULT_PARAM) = Read<UObject*>();
		break;
	case EX_NameConst:
		*static_cast<FName*>(RESULT_PARAM) = Read<FName>();
		break;
	case EX_StringConst:
	{
		// The text sits inline in the bytecode. For "abc", strlen gives 3 and Code moves 4, past
		// the terminator to the next token.
		const TCHAR* Text = reinterpret_cast<const TCHAR*>(Code);
		*static_cast<FString*>(RESULT_PARAM) = FString(Text);
		Code += std::strlen(Text) + 1;
		break;
	}
	case EX_VectorConst:
	case EX_RotationConst:
	{
		float* Components = static_cast<float*>(RESULT_PARAM);
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Components[Index] = Read<float>();
		}
		break;
	}
	case EX_StructConst:
		ReadStructConst(RESULT_PARAM);
		break;
	case EX_Nothing:
	case EX_EndFunctionParms:
	default:
		break;
	}
}

// The property pointer itself goes into the bytecode, so the script is usable only in this process
// and while the property exists.
FScriptBuilder& FScriptBuilder::LocalVariable(FProperty* Property)
{
	Write(uint8(EX_LocalVariable));
	Write(Property);
	return *this;
}

FScriptBuilder& FScriptBuilder::InstanceVariable(FProperty* Property)
{
	Write(uint8(EX_InstanceVariable));
	Write(Property);
	return *this;
}

FScriptBuilder& FScriptBuilder::IntConst(int32 Value)
{
	Write(uint8(EX_IntConst));
	Write(Value);
	return *this;
}

FScriptBuilder& FScriptBuilder::FloatConst(float Value)
{
	Write(uint8(EX_FloatConst));
	Write(Value);
	return *this;
}

FScriptBuilder& FScriptBuilder::ByteConst(uint8 Value)
{
	Write(uint8(EX_ByteConst));
	Write(Value);
	return *this;
}

FScriptBuilder& FScriptBuilder::Bool(bool bValue)
{
	Write(uint8(bValue ? EX_True : EX_False));
	return *this;
}

FScriptBuilder& FScriptBuilder::NameConst(const FName& Value)
{
	Write(uint8(EX_NameConst));
	Write(Value);
	return *this;
}

FScriptBuilder& FScriptBuilder::StringConst(const TCHAR* Value)
{
	Write(uint8(EX_StringConst));
	const int32 Length = int32(std::strlen(Value)) + 1;
	// GetData is called after the array has grown, because growth can move the buffer.
	const int32 At = Code.AddUninitialized(Length);
	std::memcpy(Code.GetData() + At, Value, SIZE_T(Length));
	return *this;
}

FScriptBuilder& FScriptBuilder::ObjectConst(UObject* Value)
{
	// Null becomes a token with no operand, matching the EX_NoObject case in Step, which reads
	// none.
	Write(uint8(Value ? EX_ObjectConst : EX_NoObject));
	if (Value)
	{
		Write(Value);
	}
	return *this;
}

FScriptBuilder& FScriptBuilder::VectorConst(float X, float Y, float Z)
{
	Write(uint8(EX_VectorConst));
	Write(X);
	Write(Y);
	Write(Z);
	return *this;
}

FScriptBuilder& FScriptBuilder::RotationConst(float Pitch, float Yaw, float Roll)
{
	Write(uint8(EX_RotationConst));
	Write(Pitch);
	Write(Yaw);
	Write(Roll);
	return *this;
}

// The caller must follow with one expression per property of Struct and then EndStructConst: the
// reader counts properties, not tokens.
FScriptBuilder& FScriptBuilder::BeginStructConst(UScriptStruct* Struct)
{
	Write(uint8(EX_StructConst));
	Write(Struct);
	return *this;
}

FScriptBuilder& FScriptBuilder::EndStructConst()
{
	Write(uint8(EX_EndStructConst));
	return *this;
}

FScriptBuilder& FScriptBuilder::EndFunctionParms()
{
	Write(uint8(EX_EndFunctionParms));
	return *this;
}
