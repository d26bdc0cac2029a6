/*
 * Calls a reflected function with arguments given as JSON and returns its results as JSON, all
 * through one shared parameter block. SetArguments fills the block, Invoke runs the function on
 * it, and GetResult and GetOutParameters read the same memory, so they give the function's output
 * only after Invoke.
 */
#include "ReflectedCall.h"

bool FReflectedCall::SetArguments(const nlohmann::json& Args, const FPropertyJson& Importer, FString& OutError)
{
	// Null means no arguments. Parameters that are not named keep what the block already holds.
	if (Args.is_null())
	{
		return true;
	}
	if (!Args.is_object())
	{
		OutError = FString(TEXT("args: expected an object of named arguments"));
		return false;
	}
	for (auto It = Args.begin(); It != Args.end(); ++It)
	{
		FProperty* Param = Function->FindPropertyByName(FName(It.key().c_str(), FNAME_Find));
		// The return slot sits in the same property list as the parameters, so it has to be
		// refused as an argument explicitly.
		if (!Param || Param->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			FString Known;
			for (FProperty* Each = Function->ChildProperties; Each; Each = Each->Next)
			{
				if (!Each->HasAnyPropertyFlags(CPF_ReturnParm))
				{
					Known += (Known.IsEmpty() ? TEXT("") : TEXT(", ")) + Each->GetName();
				}
			}
			OutError = FString::Printf("args.%s: %s has no parameter of that name (parameters: %s)", It.key().c_str(),
				*Function->GetName(), Known.IsEmpty() ? "none" : *Known);
			return false;
		}
		if (!Importer.Import(Param, Param->ContainerPtrToValuePtr(Parms.GetStructMemory()), It.value(), FString(TEXT("args.")) + FString(It.key()), OutError))
		{
			return false;
		}
	}
	return true;
}

void FReflectedCall::Invoke()
{
	Target->ProcessEvent(Function, Parms.GetStructMemory());
}

nlohmann::ordered_json FReflectedCall::GetResult() const
{
	const FProperty* Return = Function->GetReturnProperty();
	return Return ? FPropertyJson::Export(Return, Return->ContainerPtrToValuePtr(Parms.GetStructMemory())) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json FReflectedCall::GetOutParameters() const
{
	nlohmann::ordered_json Out = nlohmann::ordered_json::object();
	for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
	{
		// Const reference parameters carry the out flag as well, and the return value belongs to
		// GetResult, so both are filtered out.
		if (Param->HasAnyPropertyFlags(CPF_OutParm) && !Param->HasAnyPropertyFlags(CPF_ReturnParm | CPF_ConstParm))
		{
			Out[Param->GetName().ToStdString()] = FPropertyJson::Export(Param, Param->ContainerPtrToValuePtr(Parms.GetStructMemory()));
		}
	}
	return Out;
}
