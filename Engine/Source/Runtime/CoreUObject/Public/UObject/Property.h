#pragma once

#include "UObject/Struct.h"

#include <cstring>

// A reflected member of a class or struct, or a parameter of a function: its name, flags and where
// it lives in the owner's memory. Subclasses know how to initialise, copy and destroy their values.
class COREUOBJECT_API FProperty
{
public:
	FProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize);
	virtual ~FProperty() = default;
	FProperty(const FProperty&) = delete;
	FProperty& operator=(const FProperty&) = delete;

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UStruct* GetOwnerStruct() const { return Owner; }
	int32 GetOffset_ForInternal() const { return Offset_Internal; }
	int32 GetSize() const { return ElementSize * ArrayDim; }
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	void SetPropertyFlags(EPropertyFlags Flags) { PropertyFlags |= Flags; }

	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset_Internal + ElementSize * ArrayIndex);
	}
	template <typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset_Internal + ElementSize * ArrayIndex);
	}

	// The C++ type as declared, e.g. "float", "TArray<FWaveParameter>", "UTexture2D*".
	virtual FString GetCPPType() const = 0;
	// The engine's name of the property kind, e.g. "FloatProperty".
	virtual const TCHAR* GetClassName() const = 0;
	virtual void InitializeValue(void* Dest) const { std::memset(Dest, 0, SIZE_T(GetSize())); }
	virtual void DestroyValue(void* Dest) const { (void)Dest; }
	virtual void CopyCompleteValue(void* Dest, const void* Src) const { std::memcpy(Dest, Src, SIZE_T(GetSize())); }
	// Copies a value into a thunk's local. For most kinds that is a plain copy.
	virtual void CopyCompleteValueToScriptVM(void* Dest, const void* Src) const { CopyCompleteValue(Dest, Src); }
	virtual bool Identical(const void* A, const void* B) const { return std::memcmp(A, B, SIZE_T(GetSize())) == 0; }
	// Called once all properties of the owner are known.
	virtual void LinkInternal() {}
	// Whether a value of this kind holds an instanced object reference somewhere inside it.
	virtual bool ContainsInstancedObjectProperty() const { return HasAnyPropertyFlags(CPF_InstancedReference); }

	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr(Container)); }
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr(Container)); }
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr(Dest), ContainerPtrToValuePtr(Src));
	}

	EPropertyFlags PropertyFlags;
	int32 ArrayDim = 1;
	int32 ElementSize;
	FProperty* Next = nullptr;

protected:
	void SetOffset(int32 NewOffset) { Offset_Internal = NewOffset; }

private:
	UStruct* Owner;
	FName NamePrivate;
	int32 Offset_Internal;
};

template <class T>
T* CastField(FProperty* Property)
{
	return dynamic_cast<T*>(Property);
}
template <class T>
const T* CastField(const FProperty* Property)
{
	return dynamic_cast<const T*>(Property);
}

template <class T>
FProperty* TFieldIterator<T>::NextOf(FProperty* Property)
{
	return Property ? Property->Next : nullptr;
}

template <class T>
bool TFieldIterator<T>::Matches(FProperty* Property)
{
	return dynamic_cast<T*>(Property) != nullptr;
}
