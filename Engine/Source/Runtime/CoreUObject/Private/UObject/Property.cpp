/*
 * Implements how single values of each reflected type are located, initialised, copied, compared
 * and named in C++ terms. A property registers with its owner on construction and completes its
 * flags, or for bools its position, in LinkInternal. Container types delegate: structs go through
 * their UScriptStruct, and arrays apply their inner property to each element through
 * FScriptArrayHelper. Weak pointers at the end store an index and serial number that are checked
 * against GUObjectArray on each access.
 */
#include "UObject/UnrealType.h"

#include "UObject/UObjectArray.h"

#include <vector>

FProperty::FProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize)
	: PropertyFlags(InFlags), ElementSize(InElementSize), Owner(InOwner), NamePrivate(InName), Offset_Internal(InOffset)
{
	// An owner takes the property over and deletes it. The inner property of an array must
	// therefore be made with a null owner, because SetInner takes ownership as well.
	if (Owner)
	{
		Owner->AddCppProperty(this);
	}
}

// ---- FBoolProperty

FBoolProperty::FBoolProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, uint32 InOwnerSize, FSetBitFunc InSetBit,
	bool bInNativeBool)
	: FProperty(InOwner, InName, InFlags, 0, 1), OwnerSize(InOwnerSize), SetBit(InSetBit), bNativeBool(bInNativeBool)
{
	// The base was given offset 0 as a placeholder, since C++ cannot take the offset of a bit
	// field; linking finds the real one.
	LinkInternal();
}

void FBoolProperty::LinkInternal()
{
	if (!SetBit || OwnerSize == 0)
	{
		return;
	}
	// Finds the bool by experiment: SetBit sets it in a zeroed block the size of the owner, and
	// the first non-zero byte gives the place. A bit field at bit 2 of byte 5 leaves the value 4
	// there, so the offset becomes 5 and FieldMask 4.
	std::vector<uint8> Scratch(OwnerSize, 0);
	SetBit(Scratch.data());
	for (uint32 Index = 0; Index < OwnerSize; ++Index)
	{
		if (Scratch[Index] != 0)
		{
			SetOffset(int32(Index));
			FieldMask = bNativeBool ? uint8(0xFF) : Scratch[Index];
			return;
		}
	}
}

void FBoolProperty::SetPropertyValue(void* Data, bool bValue) const
{
	uint8& Byte = *static_cast<uint8*>(Data);
	if (bNativeBool)
	{
		Byte = bValue ? 1 : 0;
	}
	else
	{
		// Neighbouring bit fields share this byte and must survive. Clearing mask 4 in a byte of 5
		// leaves 1.
		Byte = uint8(bValue ? (Byte | FieldMask) : (Byte & ~FieldMask));
	}
}

void FBoolProperty::CopyCompleteValueToScriptVM(void* Dest, const void* Src) const
{
	// A bit field is reduced to 0 or 1 for the script side: byte 4 with mask 4 arrives as 1.
	const uint8 Byte = *static_cast<const uint8*>(Src);
	*static_cast<uint8*>(Dest) = bNativeBool ? Byte : uint8((Byte & FieldMask) != 0);
}

// ---- FByteProperty

FString FByteProperty::GetCPPType() const
{
	return Enum ? FString::Printf("TEnumAsByte<%s>", *Enum->CppType) : FString(TEXT("uint8"));
}

// ---- FStructProperty

FStructProperty::FStructProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, int32 InSize,
	UScriptStruct* InStruct)
	: FProperty(InOwner, InName, InFlags, InOffset, InSize), Struct(InStruct)
{
}

FString FStructProperty::GetCPPType() const
{
	return FString(TEXT("F")) + Struct->GetName();
}

void FStructProperty::InitializeValue(void* Dest) const
{
	// ArrayDim is passed on so that a fixed-size array of structs has all its elements
	// initialised.
	Struct->InitializeStruct(Dest, ArrayDim);
}

void FStructProperty::DestroyValue(void* Dest) const
{
	Struct->DestroyStruct(Dest, ArrayDim);
}

void FStructProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	Struct->CopyScriptStruct(Dest, Src, ArrayDim);
}

bool FStructProperty::Identical(const void* A, const void* B) const
{
	for (const FProperty* Property : Struct->GetOwnProperties())
	{
		if (!Property->Identical(Property->ContainerPtrToValuePtr(A), Property->ContainerPtrToValuePtr(B)))
		{
			return false;
		}
	}
	return true;
}

void FStructProperty::LinkInternal()
{
	// The flag comes from the struct's own StaticLink, so it is seen here only if that struct was
	// linked earlier.
	if (ContainsInstancedObjectProperty())
	{
		PropertyFlags |= CPF_ContainsInstancedReference;
	}
}

bool FStructProperty::ContainsInstancedObjectProperty() const
{
	return Struct && (Struct->StructFlags & STRUCT_HasInstancedReference) != 0;
}

// ---- FArrayProperty

FArrayProperty::FArrayProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset)
	: FProperty(InOwner, InName, InFlags, InOffset, int32(sizeof(FScriptArray)))
{
}

// Takes ownership and frees any previous inner property. Inner is a plain alias of the owned
// pointer, so the two must change together.
void FArrayProperty::SetInner(FProperty* InInner)
{
	OwnedInner.reset(InInner);
	Inner = InInner;
}

FString FArrayProperty::GetCPPType() const
{
	return FString(TEXT("TArray<")) + (Inner ? Inner->GetCPPType() : FString(TEXT("?"))) + TEXT(">");
}

void FArrayProperty::InitializeValue(void* Dest) const
{
	// Dest is treated as raw memory. Calling this on a live array would lose its buffer without
	// freeing it.
	new (Dest) FScriptArray();
}

void FArrayProperty::DestroyValue(void* Dest) const
{
	FScriptArrayHelper Helper(this, Dest);
	Helper.EmptyValues();
}

void FArrayProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// Emptying Dest would destroy the source if both were the same array.
	if (Dest == Src)
	{
		return;
	}
	FScriptArrayHelper DestHelper(this, Dest);
	FScriptArrayHelper SrcHelper(this, Src);
	DestHelper.EmptyValues();
	// New elements are initialised before being copied into, because the inner copy may expect a
	// live value, as this very function does for nested arrays.
	DestHelper.AddValues(SrcHelper.Num());
	for (int32 Index = 0; Index < SrcHelper.Num(); ++Index)
	{
		Inner->CopyCompleteValue(DestHelper.GetRawPtr(Index), SrcHelper.GetRawPtr(Index));
	}
}

bool FArrayProperty::Identical(const void* A, const void* B) const
{
	FScriptArrayHelper HelperA(this, A);
	FScriptArrayHelper HelperB(this, B);
	// Unequal counts settle the matter and also keep the loop within both arrays.
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index)))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::LinkInternal()
{
	if (Inner)
	{
		// The inner property has no owner whose StaticLink would reach it, so it is linked from
		// here, before its flags are asked for.
		Inner->LinkInternal();
		if (Inner->ContainsInstancedObjectProperty())
		{
			PropertyFlags |= CPF_ContainsInstancedReference;
		}
	}
}

bool FArrayProperty::ContainsInstancedObjectProperty() const
{
	return Inner && Inner->ContainsInstancedObjectProperty();
}

// The property must already have its inner one, as it is dereferenced here. The const is cast away
// so one helper serves both uses; on a const array, call just the reading methods.
FScriptArrayHelper::FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
	: Inner(InProperty->Inner), Array(static_cast<FScriptArray*>(const_cast<void*>(InArray))), ElementSize(InProperty->Inner->ElementSize)
{
}

int32 FScriptArrayHelper::Num() const
{
	return Array->Num();
}

uint8* FScriptArrayHelper::GetRawPtr(int32 Index)
{
	return static_cast<uint8*>(Array->GetData()) + SIZE_T(Index) * SIZE_T(ElementSize);
}

int32 FScriptArrayHelper::AddValues(int32 Count)
{
	// The array adds raw space and the loop turns it into live values. Growing can move the
	// buffer, so pointers from GetRawPtr should not be kept across this call.
	const int32 First = Array->AddUninitialized(Count, SIZE_T(ElementSize));
	for (int32 Index = First; Index < First + Count; ++Index)
	{
		Inner->InitializeValue(GetRawPtr(Index));
	}
	return First;
}

void FScriptArrayHelper::RemoveValues(int32 Index, int32 Count)
{
	// Elements are destroyed while still in place, and then their bytes are removed. With four
	// elements, Index 1 and Count 2 destroy elements 1 and 2, and the last one ends up at index 1.
	for (int32 At = Index; At < Index + Count; ++At)
	{
		Inner->DestroyValue(GetRawPtr(At));
	}
	Array->RemoveBytes(Index, Count, SIZE_T(ElementSize));
}

void FScriptArrayHelper::EmptyValues()
{
	RemoveValues(0, Num());
	Array->FreeBuffer();
}

void FScriptArrayHelper::Resize(int32 NewNum)
{
	if (NewNum > Num())
	{
		AddValues(NewNum - Num());
	}
	else if (NewNum < Num())
	{
		RemoveValues(NewNum, Num() - NewNum);
	}
}

// ---- object references

namespace
{
FString ObjectCppName(const UClass* Class)
{
	// Actor and the classes below it take the prefix A and others take U, so a Pawn derived from
	// Actor becomes APawn. The package is compared as well, so an unrelated class named Actor does
	// not count. Class must not be null.
	for (const UClass* Walk = Class; Walk; Walk = Walk->GetSuperClass())
	{
		if (Walk->GetName() == FString(TEXT("Actor")) && Walk->GetOuter() && Walk->GetOuter()->GetName() == FString(TEXT("/Script/Engine")))
		{
			return FString(TEXT("A")) + Class->GetName();
		}
	}
	return FString(TEXT("U")) + Class->GetName();
}

// References to classes whose objects are instanced per owner (components) are instanced references.
// A class's inherited flags may not be applied yet while classes are still being built, so the
// bases are asked directly.
EPropertyFlags InstancedFlagsFor(const UClass* Class)
{
	for (const UClass* Walk = Class; Walk; Walk = Walk->GetSuperClass())
	{
		if (Walk->HasAnyClassFlags(CLASS_DefaultToInstanced))
		{
			return CPF_InstancedReference | CPF_ExportObject;
		}
	}
	return CPF_None;
}
}

FObjectProperty::FObjectProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass)
	: FProperty(InOwner, InName, InFlags, InOffset, int32(sizeof(UObject*))), PropertyClass(InClass)
{
}

FString FObjectProperty::GetCPPType() const
{
	return ObjectCppName(PropertyClass) + TEXT("*");
}

void FObjectProperty::LinkInternal()
{
	PropertyFlags |= InstancedFlagsFor(PropertyClass);
}

FClassProperty::FClassProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UClass* InMetaClass,
	bool bInSubclassOf)
	: FObjectProperty(InOwner, InName, InFlags, InOffset, UClass::StaticClass()), MetaClass(InMetaClass), bSubclassOf(bInSubclassOf)
{
}

FString FClassProperty::GetCPPType() const
{
	return bSubclassOf ? FString(TEXT("TSubclassOf<")) + ObjectCppName(MetaClass) + TEXT(">") : FString(TEXT("UClass*"));
}

FWeakObjectProperty::FWeakObjectProperty(UStruct* InOwner, const TCHAR* InName, EPropertyFlags InFlags, int32 InOffset, UClass* InClass)
	: FProperty(InOwner, InName, InFlags, InOffset, int32(sizeof(FWeakObjectPtr))), PropertyClass(InClass)
{
}

FString FWeakObjectProperty::GetCPPType() const
{
	return FString(TEXT("TWeakObjectPtr<")) + ObjectCppName(PropertyClass) + TEXT(">");
}

void FWeakObjectProperty::LinkInternal()
{
	// The mask drops CPF_ExportObject, which a strong reference to the same class would get.
	PropertyFlags |= InstancedFlagsFor(PropertyClass) & CPF_InstancedReference;
}

// ---- FWeakObjectPtr

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	const int32 Index = Object ? GUObjectArray.ObjectToIndex(Object) : INDEX_NONE;
	// Null and objects without an index both leave the pointer empty.
	if (Index == INDEX_NONE)
	{
		Reset();
	}
	else
	{
		ObjectIndex = Index;
		// The serial number ties the pointer to the slot's present occupant, since the index alone
		// may later belong to another object.
		ObjectSerialNumber = GUObjectArray.AllocateSerialNumber(Index);
	}
	return *this;
}

UObject* FWeakObjectPtr::Get() const
{
	// Serial number 0 means the pointer is empty, so the array is not consulted.
	if (ObjectSerialNumber == 0)
	{
		return nullptr;
	}
	const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
	// If the pointer holds index 7 with serial 12 and slot 7 now carries 15, the object it meant
	// is gone and the result is null. An object marked pending kill is hidden too, though it still
	// occupies its slot.
	if (!Item || Item->SerialNumber != ObjectSerialNumber || Item->IsPendingKill())
	{
		return nullptr;
	}
	return static_cast<UObject*>(Item->Object);
}

bool FWeakObjectPtr::IsStale() const
{
	// Tells a pointer whose target is gone from one that is empty; Get returns null for both.
	// Clearing the pending-kill mark can make a stale pointer valid again.
	return ObjectSerialNumber != 0 && Get() == nullptr;
}
