/*
 * Gives every object its identity, lifetime flags and ways to be called by function or by text.
 * Names and outermost packages come from walking the outer chain, while pending-kill and root
 * state live in the object's slot in GUObjectArray rather than in the object. A console command is
 * split into words, matched to a function of the object's class, converted into a parameter block
 * and passed to ProcessEvent, which builds the stack frame and invokes the native function.
 */
#include "UObject/Object.h"

#include "UObject/CoreNet.h"
#include "UObject/Stack.h"
#include "UObject/UObjectArray.h"
#include "UObject/UnrealType.h"

#include <cstdlib>

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
	(void)ObjectInitializer;
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	// Reaching StopOuter itself gives "None". Otherwise the outer's path is built first by
	// recursion, leaving out StopOuter and everything above it.
	if (this == StopOuter)
	{
		return FString(TEXT("None"));
	}
	FString Result;
	if (GetOuter() && GetOuter() != StopOuter)
	{
		Result = GetOuter()->GetPathName(StopOuter);
		// Objects directly inside a package are separated by '.', deeper ones by ':'.
		const bool bOuterIsPackage = GetOuter()->GetClass() == UPackage::StaticClass();
		// For package P holding A, which holds B, which holds C, the result is P.A:B.C. The ':'
		// appears just once, below the object that sits directly in the package.
		const bool bOuterOuterIsPackage = GetOuter()->GetOuter() && GetOuter()->GetOuter()->GetClass() == UPackage::StaticClass();
		Result += (bOuterIsPackage || !bOuterOuterIsPackage) ? TEXT(".") : TEXT(":");
	}
	Result += GetName();
	return Result;
}

FString UObject::GetFullName() const
{
	return (GetClass() ? GetClass()->GetName() : FString(TEXT("None"))) + TEXT(" ") + GetPathName();
}

UPackage* UObject::GetOutermost() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	// The cast is unchecked, so the result is a real package only if the outer chain ends in one.
	return static_cast<UPackage*>(const_cast<UObject*>(Top));
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && GetClass() && GetClass()->IsChildOf(SomeBase);
}

bool UObject::IsPendingKill() const
{
	const FUObjectItem* Item = GUObjectArray.IndexToObject(GetUniqueID());
	// The slot is found by index, so the comparison with this makes sure it still belongs to this
	// object before its flag is believed.
	return Item && Item->Object == this && Item->IsPendingKill();
}

void UObject::MarkPendingKill()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->SetPendingKill();
	}
}

void UObject::ClearPendingKill()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->ClearPendingKill();
	}
}

bool UObject::IsRooted() const
{
	const FUObjectItem* Item = GUObjectArray.IndexToObject(GetUniqueID());
	return Item && Item->IsRootSet();
}

void UObject::AddToRoot()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->Flags |= uint32(EInternalObjectFlags::RootSet);
	}
}

void UObject::RemoveFromRoot()
{
	if (FUObjectItem* Item = GUObjectArray.ObjectToObjectItem(this))
	{
		Item->Flags &= ~uint32(EInternalObjectFlags::RootSet);
	}
}

UWorld* UObject::GetWorld() const
{
	// The question is passed up the outer chain and ends in null at an object without an outer.
	// Class default objects belong to no world and stop it at once.
	return GetOuter() && !HasAnyFlags(RF_ClassDefaultObject) ? GetOuter()->GetWorld() : nullptr;
}

void UObject::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	(void)OutLifetimeProps;
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass() ? GetClass()->FindFunctionByName(InName) : nullptr;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	// Parms must be laid out as the function's linked properties describe, because their offsets
	// are applied to it directly.
	if (!Function || !Function->Func)
	{
		return;
	}
	FFrame Stack(this, Function, Parms, nullptr, Function->ChildProperties);
	// The return value is written into the caller's parameter block: with ReturnValueOffset 8 it
	// lands at Parms + 8. Without a return value the address is null.
	uint8* ReturnValueAddress = Function->ReturnValueOffset != 0xFFFF ? static_cast<uint8*>(Parms) + Function->ReturnValueOffset : nullptr;
	Function->Invoke(this, Stack, ReturnValueAddress);
}

void UObject::CallFunction(FFrame& Stack, RESULT_DECL, UFunction* Function)
{
	Function->Invoke(this, Stack, RESULT_PARAM);
}

namespace
{
// Reads one console argument into a parameter; false when the text does not fit the type.
bool ImportConsoleArgument(const FProperty* Property, const FString& Text, void* Value, FString& OutError)
{
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		const bool bTrue = Text == TEXT("true") || Text == TEXT("1") || Text == TEXT("yes") || Text == TEXT("on");
		const bool bFalse = Text == TEXT("false") || Text == TEXT("0") || Text == TEXT("no") || Text == TEXT("off");
		if (!bTrue && !bFalse)
		{
			OutError = FString::Printf("parameter '%s' expects a bool, got '%s'", *Property->GetName(), *Text);
			return false;
		}
		Bool->SetPropertyValue(Value, bTrue);
		return true;
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		char* End = nullptr;
		const double Number = std::strtod(*Text, &End);
		// strtod stops at the first character it cannot use, so "12abc" leaves End at 'a' and is
		// refused. The range test refuses 300 for a type whose maximum is 255.
		if (Text.IsEmpty() || !End || *End != 0 || Number < Numeric->GetMinValue() || Number > Numeric->GetMaxValue())
		{
			OutError = FString::Printf("parameter '%s' expects a %s, got '%s'", *Property->GetName(), *Property->GetCPPType(), *Text);
			return false;
		}
		if (Numeric->IsFloatingPoint())
		{
			Numeric->SetFloatingPointPropertyValue(Value, Number);
		}
		else
		{
			// The conversion cuts off the fraction, so "2.7" given to an integer parameter becomes
			// 2.
			Numeric->SetIntPropertyValue(Value, int64(Number));
		}
		return true;
	}
	if (const FStrProperty* Str = CastField<FStrProperty>(Property))
	{
		// The command was split at spaces, so a string argument is a single word.
		Str->SetPropertyValue(Value, Text);
		return true;
	}
	if (const FNameProperty* Name = CastField<FNameProperty>(Property))
	{
		Name->SetPropertyValue(Value, FName(*Text));
		return true;
	}
	OutError = FString::Printf("parameter '%s' of type %s cannot be given on the console", *Property->GetName(), *Property->GetCPPType());
	return false;
}
}

bool UObject::CallFunctionByNameWithArguments(const TCHAR* Cmd, FString& OutError, UObject* Executor, bool bForceCallWithNonExec)
{
	(void)Executor;
	TArray<FString> Words;
	FString(Cmd).TrimStartAndEnd().ParseIntoArray(Words, TEXT(" "), true);
	if (Words.Num() == 0)
	{
		OutError = TEXT("empty command");
		return false;
	}
	// FNAME_Find looks the word up without adding it, so mistyped commands do not grow the name
	// table.
	UFunction* Function = FindFunction(FName(*Words[0], FNAME_Find));
	if (!Function || (!bForceCallWithNonExec && !Function->HasAnyFunctionFlags(FUNC_Exec)))
	{
		OutError = FString::Printf("unknown command '%s'", *Words[0]);
		return false;
	}
	TArray<uint8> Parms;
	Parms.AddZeroed(Function->ParmsSize);
	int32 ArgumentIndex = 1;
	bool bOk = true;
	for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
	{
		// Every parameter is initialised before any text is read, so the destroy loop at the end
		// is valid even when parsing stops halfway.
		Param->InitializeValue_InContainer(Parms.GetData());
	}
	for (FProperty* Param = Function->ChildProperties; Param && bOk; Param = Param->Next)
	{
		// The return value takes no word from the command.
		if (Param->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			continue;
		}
		if (ArgumentIndex >= Words.Num())
		{
			OutError = FString::Printf("command '%s' is missing parameter '%s'", *Words[0], *Param->GetName());
			bOk = false;
			break;
		}
		bOk = ImportConsoleArgument(Param, Words[ArgumentIndex++], Param->ContainerPtrToValuePtr(Parms.GetData()), OutError);
	}
	// Surplus words are an error too. With two parameters and "Foo 1 2 3", ArgumentIndex ends at 3
	// of 4 words, and the message says 2 expected, 3 given.
	if (bOk && ArgumentIndex < Words.Num())
	{
		OutError = FString::Printf("command '%s' takes %d argument(s), got %d", *Words[0], ArgumentIndex - 1, Words.Num() - 1);
		bOk = false;
	}
	if (bOk)
	{
		ProcessEvent(Function, Parms.GetData());
	}
	for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
	{
		// Runs on failure as well as success, releasing what strings and arrays in the block hold.
		// The return value is destroyed here too, so the caller never sees it.
		Param->DestroyValue_InContainer(Parms.GetData());
	}
	return bOk;
}
