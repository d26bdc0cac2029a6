/*
 * Checks the reflection data of a few fixture types and the calls made through that data. The
 * ReflectionTest cases look up classes, properties, enumerators and struct operations and compare
 * them with the C++ types they describe. The ThunkTest cases call the fixture's methods through
 * UFunction objects, fed by a parameter buffer, a hand-built bytecode stream or a console command
 * line, and then look at the result slot or at the object. Tests that need an instance make their
 * own with NewObject, while the UClass objects are shared between them.
 */
#include "CoreUObject.h"
#include "ReflectionFixture.h"

#include <gtest/gtest.h>

TEST(ReflectionTest, ClassLookupIsStableAndFindable)
{
	UClass* Class = UTestThunkObject::StaticClass();
	EXPECT_EQ(Class, UTestThunkObject::StaticClass());
	EXPECT_EQ(Class->GetName(), FString(TEXT("TestThunkObject")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/CoreUObjectFixtures")));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	// The short name needs ANY_PACKAGE to be searched for across packages. With a null outer, the
	// path itself has to name the package before the dot.
	EXPECT_EQ(FindObject<UClass>(ANY_PACKAGE, TEXT("TestThunkObject")), Class);
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectFixtures.TestThunkObject")), Class);
	EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
	// UClass is described by itself, so a walk up the GetClass chain ends in a loop here and not
	// in null.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_Constructed));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));
}

TEST(ReflectionTest, PropertiesKeepDeclarationOrderAndBoolsFindTheirByte)
{
	UClass* Class = UTestThunkObject::StaticClass();
	TArray<FString> Names;
	// ChildProperties is a linked list through Next, so the order of this walk is the order under
	// test.
	for (FProperty* Property = Class->ChildProperties; Property; Property = Property->Next)
	{
		Names.Add(Property->GetName());
	}
	EXPECT_EQ(Names, (TArray<FString>{TEXT("bFlagA"), TEXT("Count"), TEXT("bFlagB"), TEXT("Mood"), TEXT("Points"), TEXT("Friend"), TEXT("Title")}));

	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	FBoolProperty* FlagA = CastField<FBoolProperty>(Class->FindPropertyByName(FName(TEXT("bFlagA"))));
	FBoolProperty* FlagB = CastField<FBoolProperty>(Class->FindPropertyByName(FName(TEXT("bFlagB"))));
	ASSERT_TRUE(FlagA && FlagB);
	EXPECT_TRUE(FlagA->IsNativeBool());
	// Comparing addresses and not values proves the offset right even when both flags hold the
	// same value.
	EXPECT_EQ(FlagA->ContainerPtrToValuePtr<bool>(Object), &Object->bFlagA);
	EXPECT_EQ(FlagB->ContainerPtrToValuePtr<bool>(Object), &Object->bFlagB);
	FlagA->SetPropertyValue(FlagA->ContainerPtrToValuePtr(Object), true);
	EXPECT_TRUE(Object->bFlagA);
	// Nothing in this test writes bFlagB, so it must be true from construction, and the write to
	// bFlagA must not have spilled into it.
	EXPECT_TRUE(FlagB->GetPropertyValue(FlagB->ContainerPtrToValuePtr(Object)));

	FByteProperty* Mood = CastField<FByteProperty>(Class->FindPropertyByName(FName(TEXT("Mood"))));
	// A byte property stands for an enum only when Enum is set, and the type name checked next
	// depends on that.
	ASSERT_TRUE(Mood && Mood->Enum);
	EXPECT_EQ(Mood->GetCPPType(), FString(TEXT("TEnumAsByte<ETestMood>")));
	EXPECT_EQ(Class->FindPropertyByName(FName(TEXT("Points")))->GetCPPType(), FString(TEXT("TArray<FTestPoint>")));
	EXPECT_EQ(Class->FindPropertyByName(FName(TEXT("Friend")))->GetCPPType(), FString(TEXT("UTestThunkObject*")));
	EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("Count")))->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly));
	EXPECT_TRUE(Class->FindPropertyByName(FName(TEXT("Title")))->HasAllPropertyFlags(CPF_Edit | CPF_EditConst));
}

TEST(ReflectionTest, EnumeratorsKeepNamesAndValues)
{
	UEnum* Enum = StaticEnum<ETestMood>();
	// The count must be exactly 3, so no closing entry such as a _MAX value may be added to the
	// enum's list.
	ASSERT_EQ(Enum->NumEnums(), 3);
	const TCHAR* Expected[] = {TEXT("Calm"), TEXT("Choppy"), TEXT("Stormy")};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_EQ(Enum->GetNameStringByIndex(Index), FString(Expected[Index]));
		EXPECT_EQ(Enum->GetValueByIndex(Index), Index);
	}
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Stormy"))), 2);
	// An unknown name gives INDEX_NONE, which is -1 and so can't be taken for one of the values 0
	// to 2.
	EXPECT_EQ(Enum->GetValueByName(FName(TEXT("Gale"))), INDEX_NONE);
}

TEST(ReflectionTest, StructOperationsConstructAndCopyElementByElement)
{
	UScriptStruct* Struct = FTestPoint::StaticStruct();
	ASSERT_TRUE(Struct->GetCppStructOps());
	// Zeroed memory is not a valid default here, because Weight starts at 2.5; each element has to
	// be constructed.
	EXPECT_FALSE(Struct->GetCppStructOps()->HasZeroConstructor());
	EXPECT_TRUE(Struct->GetCppStructOps()->HasCopy());
	EXPECT_TRUE(Struct->GetCppStructOps()->HasDestructor());

	alignas(FTestPoint) uint8 Storage[3][sizeof(FTestPoint)];
	// The storage is raw bytes in which no constructor has run. The fill pattern keeps an element
	// that InitializeStruct skipped from passing by chance, and checking the last index shows that
	// the whole count was handled.
	std::memset(Storage, 0xCD, sizeof(Storage));
	Struct->InitializeStruct(Storage, 3);
	FTestPoint* Points = reinterpret_cast<FTestPoint*>(Storage);
	EXPECT_EQ(Points[2].Weight, 2.5f);

	FTestPoint Source[3];
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Source[Index].Weight = float(Index);
		Source[Index].Samples = {Index, Index * 10};
	}
	Struct->CopyScriptStruct(Points, Source, 3);
	EXPECT_EQ(Points[2].Weight, 2.0f);
	EXPECT_EQ(Points[2].Samples, (TArray<int32>{2, 20}));
	// Different buffers show that Samples was copied as an array. A bytewise copy would share one
	// heap block, which both owners would then free.
	EXPECT_NE(Points[2].Samples.GetData(), Source[2].Samples.GetData());
	// Storage is only bytes to the compiler, so the elements' destructors run here or not at all.
	// Source is a normal array and cleans up after itself.
	Struct->DestroyStruct(Points, 3);
}

TEST(ReflectionTest, ArrayPropertyGrowsAndCopiesThroughItsElementProperty)
{
	UTestThunkObject* A = NewObject<UTestThunkObject>();
	UTestThunkObject* B = NewObject<UTestThunkObject>();
	FArrayProperty* Points = CastField<FArrayProperty>(UTestThunkObject::StaticClass()->FindPropertyByName(FName(TEXT("Points"))));
	ASSERT_TRUE(Points);
	// The helper works on the raw address of the array inside A, so what it adds must show up in
	// A->Points directly.
	FScriptArrayHelper Helper(Points, Points->ContainerPtrToValuePtr(A));
	Helper.AddValues(2);
	ASSERT_EQ(A->Points.Num(), 2);
	// The value 2.5 proves that AddValues constructed the new elements and did not just zero them.
	EXPECT_EQ(A->Points[1].Weight, 2.5f);
	A->Points[1].Samples.Add(9);
	// The destination comes first and the source second. The nested Samples array has to arrive
	// with its content, here the single 9.
	Points->CopyCompleteValue_InContainer(B, A);
	ASSERT_EQ(B->Points.Num(), 2);
	EXPECT_EQ(B->Points[1].Samples, (TArray<int32>{9}));
}

TEST(ThunkTest, NativeCallReadsTheParameterChain)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	UFunction* Function = Object->FindFunction(FName(TEXT("Offset")));
	ASSERT_TRUE(Function);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Public | FUNC_BlueprintCallable | FUNC_HasOutParms | FUNC_HasDefaults));
	// The buffer is laid out like the function's parameters and holds the return value too. It is
	// released, with the values in it, at the end of the scope.
	FStructOnScope Parms(Function);
	Parms.Get<FVector>(TEXT("Location")) = FVector(1, 2, 3);
	Parms.Get<float>(TEXT("Scale")) = 2.0f;
	Object->ProcessEvent(Function, Parms.GetStructMemory());
	// Offset scales the location: (1, 2, 3) times 2 gives (2, 4, 6).
	EXPECT_EQ(Parms.Get<FVector>(TEXT("ReturnValue")), FVector(2, 4, 6));
	// By reference from native code: the method sees the caller's buffer, not a copy.
	EXPECT_EQ(Object->LastLocationAddress, &Parms.Get<FVector>(TEXT("Location")));

	// The same call without ProcessEvent. No bytecode is set on this frame, so the arguments come
	// from the property chain passed last, and Code must still be null afterwards.
	FFrame Stack(Object, Function, Parms.GetStructMemory(), nullptr, Function->ChildProperties);
	FVector Result;
	Function->Invoke(Object, Stack, &Result);
	EXPECT_EQ(Stack.Code, nullptr);
}

TEST(ThunkTest, ScriptCallReadsVariablesInPlaceAndCopiesLiterals)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	UFunction* Function = Object->FindFunction(FName(TEXT("Offset")));
	// The caller's locals: one FVector variable, described by a property of the callee's frame.
	FProperty* LocationProperty = Function->FindPropertyByName(FName(TEXT("Location")));
	FStructOnScope CallerLocals(Function);
	CallerLocals.Get<FVector>(TEXT("Location")) = FVector(1, 1, 1);

	FScriptBuilder ByVariable;
	// The expressions must stand in parameter order and be closed by the end marker. Here (1, 1,
	// 1) times 3 gives (3, 3, 3).
	ByVariable.LocalVariable(LocationProperty).FloatConst(3.0f).EndFunctionParms();
	FFrame Stack(Object, Function, CallerLocals.GetStructMemory());
	// The frame holds only a pointer into the builder's buffer, so the builder must outlive the
	// call.
	Stack.Code = ByVariable.GetData();
	FVector Result;
	Function->Invoke(Object, Stack, &Result);
	EXPECT_EQ(Result, FVector(3, 3, 3));
	EXPECT_EQ(Object->LastLocationAddress, &CallerLocals.Get<FVector>(TEXT("Location")));
	// The thunk must consume the stream up to and including the end marker; stopping elsewhere
	// would make a caller resume at the wrong byte.
	EXPECT_EQ(Stack.Code, ByVariable.GetData() + ByVariable.GetCode().Num());

	FScriptBuilder ByLiteral;
	ByLiteral.VectorConst(1, 2, 3).FloatConst(1.0f).EndFunctionParms();
	FFrame LiteralStack(Object, Function, CallerLocals.GetStructMemory());
	LiteralStack.Code = ByLiteral.GetData();
	Function->Invoke(Object, LiteralStack, &Result);
	EXPECT_EQ(Result, FVector(1, 2, 3));
	// A literal has no variable behind it, so the method must have been given some other address
	// than the caller's local.
	EXPECT_NE(Object->LastLocationAddress, &CallerLocals.Get<FVector>(TEXT("Location")));
}

TEST(ThunkTest, AnyNonZeroBoolByteArrivesAsTrue)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	UFunction* Function = Object->FindFunction(FName(TEXT("Echo")));
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintPure | FUNC_Const));
	// 2 and 0x80 have their lowest bit clear, so a thunk that looked at that bit alone would fail
	// on them.
	for (uint8 Stored : {uint8(0), uint8(1), uint8(2), uint8(0x80), uint8(0xFF)})
	{
		FStructOnScope Parms(Function);
		*Function->FindPropertyByName(FName(TEXT("bValue")))->ContainerPtrToValuePtr<uint8>(Parms.GetStructMemory()) = Stored;
		Object->ProcessEvent(Function, Parms.GetStructMemory());
		// The cast makes a failure print the number and not a character.
		EXPECT_EQ(Parms.Get<bool>(TEXT("ReturnValue")), Stored != 0) << int(Stored);
	}
}

TEST(ThunkTest, VirtualFunctionsRunTheOverride)
{
	UTestThunkObject* Base = NewObject<UTestThunkObject>();
	UTestThunkObject* Derived = NewObject<UTestThunkDerived>();
	UFunction* Function = Base->FindFunction(FName(TEXT("WhoAmI")));
	EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Final));
	// The derived class has no UFunction of its own, so one function object serves both targets
	// and the choice between 1 and 2 falls to C++ virtual dispatch.
	EXPECT_EQ(Derived->FindFunction(FName(TEXT("WhoAmI"))), Function);
	int32 Results[2] = {0, 0};
	UTestThunkObject* Targets[2] = {Base, Derived};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		FStructOnScope Parms(Function);
		Targets[Index]->ProcessEvent(Function, Parms.GetStructMemory());
		Results[Index] = Parms.Get<int32>(TEXT("ReturnValue"));
	}
	EXPECT_EQ(Results[0], 1);
	EXPECT_EQ(Results[1], 2);
}

TEST(ThunkTest, ArrayResultReplacesWhatTheSlotHeld)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	UFunction* Function = Object->FindFunction(FName(TEXT("MakeRange")));
	FStructOnScope Parms(Function);
	// Six old elements make an append or a partial overwrite visible: the slot must end up with
	// just the three new ones.
	Parms.Get<TArray<int32>>(TEXT("ReturnValue")) = {7, 7, 7, 7, 7, 7};
	Parms.Get<int32>(TEXT("Num")) = 3;
	Object->ProcessEvent(Function, Parms.GetStructMemory());
	EXPECT_EQ(Parms.Get<TArray<int32>>(TEXT("ReturnValue")), (TArray<int32>{0, 1, 2}));
}

TEST(ThunkTest, NativeTableIsSortedByName)
{
	const TArray<FNativeFunctionLookup>& Table = UTestThunkObject::StaticClass()->NativeFunctionLookupTable;
	TArray<FString> Names;
	for (const FNativeFunctionLookup& Entry : Table)
	{
		Names.Add(Entry.Name.ToString());
	}
	// The expected list is alphabetical, so a table in another order fails even if it holds the
	// same five names.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("Echo"), TEXT("MakeRange"), TEXT("Offset"), TEXT("SetCount"), TEXT("WhoAmI")}));
}

TEST(ThunkTest, ConsoleCommandsRunExecFunctionsOnly)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	FString Error;
	EXPECT_TRUE(Object->CallFunctionByNameWithArguments(TEXT("SetCount 42"), Error, nullptr));
	EXPECT_EQ(Object->Count, 42);
	// Text that is not a number must fail and name the parameter. The last check on Count shows
	// that neither failed command changed it.
	EXPECT_FALSE(Object->CallFunctionByNameWithArguments(TEXT("SetCount lots"), Error, nullptr));
	EXPECT_TRUE(Error.Contains(TEXT("NewCount")));
	// MakeRange is a reflected function, but not one for the console, so it is reported like a
	// name that doesn't exist.
	EXPECT_FALSE(Object->CallFunctionByNameWithArguments(TEXT("MakeRange 3"), Error, nullptr));
	EXPECT_TRUE(Error.Contains(TEXT("unknown command")));
	EXPECT_EQ(Object->Count, 42);
}
