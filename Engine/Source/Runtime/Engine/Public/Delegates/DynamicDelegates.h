#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <cstring>
#include <type_traits>

// A binding of a dynamic delegate: an object and the name of one of its reflected functions. The
// call goes through the function's record and its exec thunk, the way a graph's call would, so a
// binding survives anything but the object's destruction and needs no pointer to member.
struct FScriptDelegate
{
	TWeakObjectPtr<UObject> Object;
	FName FunctionName;

	bool IsBound() const { return Object.IsValid() && !FunctionName.IsNone(); }
	bool operator==(const FScriptDelegate& Other) const { return Object == Other.Object && FunctionName == Other.FunctionName; }
};

ENGINE_API void LogUnboundDynamicDelegate(const UObject* Object, FName FunctionName, const TCHAR* Reason);

// A dynamic multicast delegate with a fixed signature. Bind with AddDynamic(Object, &UClass::Function):
// the macro passes the function's name, which must be a reflected function of Object's class with
// the same parameters. Broadcast calls every live binding in the order they were added.
template <typename... ParamTypes>
class TDynamicMulticastDelegate
{
public:
	template <class UserClass>
	void __Internal_AddDynamic(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...), FName InFunctionName)
	{
		(void)InFunc;
		FScriptDelegate Binding{TWeakObjectPtr<UObject>(InUserObject), InFunctionName};
		if (InUserObject && !InvocationList.Contains(Binding))
		{
			InvocationList.Add(Binding);
		}
	}
	template <class UserClass>
	void __Internal_AddUniqueDynamic(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...), FName InFunctionName)
	{
		__Internal_AddDynamic(InUserObject, InFunc, InFunctionName);
	}
	template <class UserClass>
	void __Internal_RemoveDynamic(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...), FName InFunctionName)
	{
		(void)InFunc;
		const FScriptDelegate Binding{TWeakObjectPtr<UObject>(InUserObject), InFunctionName};
		const int32 Index = InvocationList.Find(Binding);
		if (Index != INDEX_NONE)
		{
			// Cleared rather than removed while a broadcast walks the list.
			InvocationList[Index] = FScriptDelegate();
			if (BroadcastDepth == 0)
			{
				Compact();
			}
		}
	}
	template <class UserClass>
	bool __Internal_IsAlreadyBound(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...), FName InFunctionName) const
	{
		(void)InFunc;
		return InvocationList.Contains(FScriptDelegate{TWeakObjectPtr<UObject>(InUserObject), InFunctionName});
	}

	// Binding by name alone, as a level or a graph does.
	void AddUnique(UObject* InObject, FName InFunctionName)
	{
		FScriptDelegate Binding{TWeakObjectPtr<UObject>(InObject), InFunctionName};
		if (InObject && !InvocationList.Contains(Binding))
		{
			InvocationList.Add(Binding);
		}
	}
	void RemoveAll(const UObject* InObject)
	{
		for (FScriptDelegate& Binding : InvocationList)
		{
			if (Binding.Object.Get() == InObject)
			{
				Binding = FScriptDelegate();
			}
		}
		if (BroadcastDepth == 0)
		{
			Compact();
		}
	}
	void Clear()
	{
		for (FScriptDelegate& Binding : InvocationList)
		{
			Binding = FScriptDelegate();
		}
		if (BroadcastDepth == 0)
		{
			Compact();
		}
	}
	bool IsBound() const
	{
		for (const FScriptDelegate& Binding : InvocationList)
		{
			if (Binding.IsBound())
			{
				return true;
			}
		}
		return false;
	}
	const TArray<FScriptDelegate>& GetAllBindings() const { return InvocationList; }

	void Broadcast(ParamTypes... Params) const
	{
		++BroadcastDepth;
		// Bindings added during the broadcast are called from the next one on.
		const int32 Count = InvocationList.Num();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const FScriptDelegate Binding = InvocationList[Index];
			if (UObject* Target = Binding.Object.Get())
			{
				Invoke(Target, Binding.FunctionName, Params...);
			}
		}
		if (--BroadcastDepth == 0)
		{
			Compact();
		}
	}

private:
	static constexpr int32 InlineParmsSize = 512;

	static void Invoke(UObject* Target, FName FunctionName, ParamTypes... Params)
	{
		UFunction* Function = Target->FindFunction(FunctionName);
		if (!Function)
		{
			LogUnboundDynamicDelegate(Target, FunctionName, TEXT("has no reflected function of that name"));
			return;
		}
		if (Function->ParmsSize > InlineParmsSize)
		{
			LogUnboundDynamicDelegate(Target, FunctionName, TEXT("takes more parameter space than a delegate call carries"));
			return;
		}
		alignas(16) uint8 Parms[InlineParmsSize];
		std::memset(Parms, 0, Function->ParmsSize);
		FProperty* Property = Function->ChildProperties;
		for (FProperty* Param = Property; Param; Param = Param->Next)
		{
			Param->InitializeValue_InContainer(Parms);
		}
		const bool bPacked = (PackParameter(Property, Parms, Params) && ...) && Property == nullptr;
		if (bPacked)
		{
			Target->ProcessEvent(Function, Parms);
		}
		else
		{
			LogUnboundDynamicDelegate(Target, FunctionName, TEXT("does not take the delegate's parameters"));
		}
		for (FProperty* Param = Function->ChildProperties; Param; Param = Param->Next)
		{
			Param->DestroyValue_InContainer(Parms);
		}
	}

	// Copies one argument into the parameter frame through its property, checking that the
	// function's parameter has the argument's size.
	template <typename T>
	static bool PackParameter(FProperty*& Property, uint8* Parms, const T& Value)
	{
		using ValueType = std::remove_cv_t<std::remove_reference_t<T>>;
		if (!Property || Property->HasAnyPropertyFlags(CPF_ReturnParm) || Property->GetSize() != int32(sizeof(ValueType)))
		{
			return false;
		}
		Property->CopyCompleteValue(Property->ContainerPtrToValuePtr<void>(Parms), &Value);
		Property = Property->Next;
		return true;
	}

	void Compact() const
	{
		InvocationList.RemoveAll([](const FScriptDelegate& Binding) { return !Binding.IsBound(); });
	}

	mutable TArray<FScriptDelegate> InvocationList;
	mutable int32 BroadcastDepth = 0;
};

// The name of the member in "&UClass::Function" (or "Function"): what the engine binds by.
ENGINE_API FName GetDynamicDelegateFunctionName(const TCHAR* MemberExpression);

#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, GetDynamicDelegateFunctionName(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, GetDynamicDelegateFunctionName(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, GetDynamicDelegateFunctionName(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, GetDynamicDelegateFunctionName(TEXT(#FuncName)))

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) \
	class DelegateName : public TDynamicMulticastDelegate<> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, N1) \
	class DelegateName : public TDynamicMulticastDelegate<T1> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2) \
	class DelegateName : public TDynamicMulticastDelegate<T1, T2> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3) \
	class DelegateName : public TDynamicMulticastDelegate<T1, T2, T3> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4) \
	class DelegateName : public TDynamicMulticastDelegate<T1, T2, T3, T4> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) \
	class DelegateName : public TDynamicMulticastDelegate<T1, T2, T3, T4, T5> {};
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) \
	class DelegateName : public TDynamicMulticastDelegate<T1, T2, T3, T4, T5, T6> {};
