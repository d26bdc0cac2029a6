#pragma once

#include "UObject/ObjectMacros.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"

#include "Object.generated.h"

class UFunction;
class UWorld;
class FLifetimeProperty;
struct FFrame;

// The base of every reflected object.
UCLASS()
class COREUOBJECT_API UObject : public UObjectBase
{
	GENERATED_BODY()

public:
	UObject(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	FString GetName() const { return GetFName().ToString(); }
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	FString GetFullName() const;
	UPackage* GetOutermost() const;
	template <typename T>
	T* GetTypedOuter() const
	{
		for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (Outer->IsA(T::StaticClass()))
			{
				return static_cast<T*>(Outer);
			}
		}
		return nullptr;
	}

	bool IsA(const UClass* SomeBase) const;
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}
	bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject); }
	bool IsPendingKill() const;
	void MarkPendingKill();
	void ClearPendingKill();
	bool IsRooted() const;
	void AddToRoot();
	void RemoveFromRoot();

	// The world this object lives in, found through its outers; null for objects outside any world.
	virtual UWorld* GetWorld() const;
	virtual void PostInitProperties() {}
	virtual void PostLoad() {}
	virtual void BeginDestroy() {}
	virtual bool IsSupportedForNetworking() const { return false; }
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const;

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false);

	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const { return FindFunction(InName); }
	// Calls a reflected function with its parameters laid out in Parms (the function's parameter
	// frame); the result and out parameters are written back into Parms.
	virtual void ProcessEvent(UFunction* Function, void* Parms);
	// Runs a console-style command "FunctionName arg1 arg2 ..." against this object's Exec functions.
	// Returns false when no function of that name could be called.
	virtual bool CallFunctionByNameWithArguments(const TCHAR* Cmd, FString& OutError, UObject* Executor, bool bForceCallWithNonExec = false);

	// Runs a native function from a script frame: the shared path of every exec thunk.
	void CallFunction(FFrame& Stack, RESULT_DECL, UFunction* Function);
};

template <class TReturnType>
TReturnType* UObject::CreateDefaultSubobject(FName SubobjectName, bool bTransient)
{
	return FObjectInitializer::Get().CreateDefaultSubobject<TReturnType>(this, SubobjectName, bTransient);
}

template <class T>
T* Cast(UObject* Src)
{
	return Src && Src->IsA(T::StaticClass()) ? static_cast<T*>(Src) : nullptr;
}
template <class T>
const T* Cast(const UObject* Src)
{
	return Src && Src->IsA(T::StaticClass()) ? static_cast<const T*>(Src) : nullptr;
}
template <class T>
T* CastChecked(UObject* Src)
{
	return static_cast<T*>(Src);
}

// The engine's validity test: not null and not pending kill.
inline bool IsValid(const UObject* Test)
{
	return Test && !Test->IsPendingKill();
}
