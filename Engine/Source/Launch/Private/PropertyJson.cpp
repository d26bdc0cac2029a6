/*
 * Converts between JSON and reflected property memory in both directions, choosing a converter by
 * the property's runtime type. Import is the hub on the way in: it writes simple values itself and
 * hands structs, arrays and references to helpers, which call back into it for nested values while
 * extending the path used in error messages. The first failure fills OutError and returns false up
 * through the callers, and values written before it stay written. Export makes the same walk
 * outwards without reporting errors, and the name lookups at the end serve class references.
 */
#include "PropertyJson.h"

#include <cmath>

using nlohmann::json;
using nlohmann::ordered_json;

namespace
{
FString JsonText(const json& Json)
{
	return FString(Json.dump());
}

// Returns false in every case so that callers can write return Fail(...). An empty path leaves the
// bare message; otherwise the path goes in front, as in 'Waves[2].Height', where ImportFields
// added the names and ImportArray the index.
bool Fail(FString& OutError, const FString& Path, const FString& Message)
{
	OutError = Path.IsEmpty() ? Message : FString(TEXT("'")) + Path + TEXT("': ") + Message;
	return false;
}

// The core value types may be written as arrays of their fields, in declaration order.
bool IsArrayForm(const UScriptStruct* Struct)
{
	static const TCHAR* Names[] = {TEXT("Vector"), TEXT("Vector2D"), TEXT("Vector4"), TEXT("Rotator"), TEXT("Quat"), TEXT("IntPoint")};
	for (const TCHAR* Name : Names)
	{
		// The package is compared too, so a struct called Vector in another package still needs
		// the object form.
		if (Struct->GetName().Equals(FString(Name)) && Struct->GetOuter()->GetName().Equals(FString(TEXT("/Script/CoreUObject"))))
		{
			return true;
		}
	}
	return false;
}
}

// ValuePtr addresses the value itself, not its container, and must hold a constructed value of the
// property's type. The order of the casts matters: a byte with an enum is also numeric, so it has
// to be caught before the numeric branch, while a plain byte falls through to it.
bool FPropertyJson::Import(const FProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		if (!Json.is_boolean())
		{
			return Fail(OutError, Path, FString(TEXT("expected true or false, got ")) + JsonText(Json));
		}
		Bool->SetPropertyValue(ValuePtr, Json.get<bool>());
		return true;
	}
	if (const FByteProperty* Byte = CastField<FByteProperty>(Property); Byte && Byte->Enum)
	{
		return ImportEnumByte(Byte, ValuePtr, Json, Path, OutError);
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		return ImportNumber(Numeric, ValuePtr, Json, Path, OutError);
	}
	if (const FNameProperty* Name = CastField<FNameProperty>(Property))
	{
		if (!Json.is_string())
		{
			return Fail(OutError, Path, FString(TEXT("expected a name (a string), got ")) + JsonText(Json));
		}
		Name->SetPropertyValue(ValuePtr, FName(Json.get<std::string>().c_str()));
		return true;
	}
	if (const FStrProperty* Str = CastField<FStrProperty>(Property))
	{
		if (!Json.is_string())
		{
			return Fail(OutError, Path, FString(TEXT("expected a string, got ")) + JsonText(Json));
		}
		Str->SetPropertyValue(ValuePtr, FString(Json.get<std::string>()));
		return true;
	}
	if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		return ImportStruct(Struct, ValuePtr, Json, Path, OutError);
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
	{
		return ImportArray(Array, ValuePtr, Json, Path, OutError);
	}
	if (const FObjectProperty* Object = CastField<FObjectProperty>(Property))
	{
		return ImportObject(Object, ValuePtr, Json, Path, OutError);
	}
	if (const FWeakObjectProperty* Weak = CastField<FWeakObjectProperty>(Property))
	{
		return ImportWeakObject(Weak, ValuePtr, Json, Path, OutError);
	}
	return Fail(OutError, Path, FString(TEXT("properties of type ")) + Property->GetCPPType() + TEXT(" cannot be set from a level"));
}

bool FPropertyJson::ImportNumber(const FNumericProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	if (!Json.is_number())
	{
		return Fail(OutError, Path, FString(TEXT("expected a number, got ")) + JsonText(Json));
	}
	if (Property->IsFloatingPoint())
	{
		const double Value = Json.get<double>();
		// The finite test is separate because a NaN compares false with both limits and would slip
		// past them.
		if (!std::isfinite(Value) || Value < Property->GetMinValue() || Value > Property->GetMaxValue())
		{
			return Fail(OutError, Path, FString::Printf("%s is out of the range of %s", Json.dump().c_str(), *Property->GetCPPType()));
		}
		Property->SetFloatingPointPropertyValue(ValuePtr, Value);
		return true;
	}
	// Integer here means how the JSON number is stored, so 2.0 counts as a float and is refused
	// although its value is whole.
	if (!Json.is_number_integer())
	{
		return Fail(OutError, Path, FString::Printf("expected a whole number for %s, got %s", *Property->GetCPPType(), Json.dump().c_str()));
	}
	// Unsigned and signed numbers are stored apart and each is read through its own type:
	// 18446744073709551615 read as int64 would turn into -1 and be compared with the wrong limit.
	const double Value = Json.is_number_unsigned() ? double(Json.get<uint64>()) : double(Json.get<int64>());
	if (Value < Property->GetMinValue() || Value > Property->GetMaxValue())
	{
		return Fail(OutError, Path, FString::Printf("%s is out of the range of %s", Json.dump().c_str(), *Property->GetCPPType()));
	}
	Property->SetIntPropertyValue(ValuePtr, Json.is_number_unsigned() ? int64(Json.get<uint64>()) : Json.get<int64>());
	return true;
}

bool FPropertyJson::ImportEnumByte(const FByteProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	if (!Json.is_string())
	{
		return Fail(OutError, Path, FString::Printf("expected an enumerator of %s (a string), got %s", *Property->Enum->CppType, Json.dump().c_str()));
	}
	FString Name(Json.get<std::string>());
	// "EFollowMethod::FollowCamera" is accepted as well as "FollowCamera".
	FString Left, Right;
	if (Name.Split(TEXT("::"), &Left, &Right))
	{
		Name = Right;
	}
	// FNAME_Find looks the text up without adding it to the global name table, so misspelt input
	// leaves no entry behind.
	const int64 Value = Property->Enum->GetValueByName(FName(*Name, FNAME_Find));
	if (Value == INDEX_NONE)
	{
		FString Known;
		for (int32 Index = 0; Index < Property->Enum->NumEnums(); ++Index)
		{
			Known += (Index ? TEXT(", ") : TEXT("")) + Property->Enum->GetNameStringByIndex(Index);
		}
		return Fail(OutError, Path, FString::Printf("'%s' is not an enumerator of %s (%s)", *Name, *Property->Enum->CppType, *Known));
	}
	Property->SetPropertyValue(ValuePtr, uint8(Value));
	return true;
}

// The array form needs exactly one element per own field, matched by declaration order: a Vector
// given [1, 2] fails with the expected and actual counts. An array for any other struct is refused
// by the object check. The object form may leave fields out.
bool FPropertyJson::ImportStruct(const FStructProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	UScriptStruct* Struct = Property->Struct;
	if (Json.is_array() && IsArrayForm(Struct))
	{
		if (int32(Json.size()) != Struct->NumOwnProperties())
		{
			return Fail(OutError, Path, FString::Printf("expected %d numbers for %s, got %d", Struct->NumOwnProperties(), *Property->GetCPPType(), int32(Json.size())));
		}
		int32 Index = 0;
		for (FProperty* Field = Struct->ChildProperties; Field; Field = Field->Next, ++Index)
		{
			if (!Import(Field, Field->ContainerPtrToValuePtr(ValuePtr), Json[SIZE_T(Index)], Path + TEXT(".") + Field->GetName(), OutError))
			{
				return false;
			}
		}
		return true;
	}
	if (!Json.is_object())
	{
		return Fail(OutError, Path, FString::Printf("expected an object of %s fields, got %s", *Property->GetCPPType(), Json.dump().c_str()));
	}
	return ImportFields(Struct, ValuePtr, Json, Path, OutError);
}

// Walks the JSON keys rather than the struct's fields, so a key without a property is an error
// while an absent field keeps its present value. An empty object succeeds and changes nothing.
// nlohmann::json yields its keys in sorted order, which decides which of several errors is
// reported.
bool FPropertyJson::ImportFields(const UStruct* Struct, void* Container, const json& Json, const FString& Path, FString& OutError) const
{
	if (!Json.is_object())
	{
		return Fail(OutError, Path, FString(TEXT("expected an object, got ")) + JsonText(Json));
	}
	for (auto It = Json.begin(); It != Json.end(); ++It)
	{
		const FString FieldPath = Path.IsEmpty() ? FString(It.key()) : Path + TEXT(".") + FString(It.key());
		FProperty* Field = Struct->FindPropertyByName(FName(It.key().c_str(), FNAME_Find));
		if (!Field)
		{
			return Fail(OutError, FieldPath, FString::Printf("%s has no property of that name", *Struct->GetName()));
		}
		if (!Import(Field, Field->ContainerPtrToValuePtr(Container), It.value(), FieldPath, OutError))
		{
			return false;
		}
	}
	return true;
}

bool FPropertyJson::ImportArray(const FArrayProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	if (!Json.is_array())
	{
		return Fail(OutError, Path, FString(TEXT("expected an array, got ")) + JsonText(Json));
	}
	// The JSON array replaces the old contents instead of merging with them. All elements are
	// added before the first import, so the storage does not move during the loop and Import finds
	// constructed elements to write into.
	FScriptArrayHelper Helper(Property, ValuePtr);
	Helper.EmptyValues();
	Helper.AddValues(int32(Json.size()));
	for (int32 Index = 0; Index < int32(Json.size()); ++Index)
	{
		if (!Import(Property->Inner, Helper.GetRawPtr(Index), Json[SIZE_T(Index)], Path + FString::Printf("[%d]", Index), OutError))
		{
			return false;
		}
	}
	return true;
}

// A null result means OutError has been filled in, so callers only pass the failure on. An unset
// Resolver counts as nothing found. The class is checked here even though the resolver receives
// it, so the result fits the property whatever the resolver returns; a null ExpectedClass accepts
// any object.
UObject* FPropertyJson::ResolveObject(const FString& Reference, UClass* ExpectedClass, const FString& Path, FString& OutError) const
{
	FString Error;
	UObject* Object = Resolver ? Resolver(Reference, ExpectedClass, Error) : nullptr;
	if (!Object)
	{
		Fail(OutError, Path, Error.IsEmpty() ? FString::Printf("no object '%s'", *Reference) : Error);
		return nullptr;
	}
	if (ExpectedClass && !Object->IsA(ExpectedClass))
	{
		Fail(OutError, Path, FString::Printf("'%s' is a %s, not a %s", *Reference, *Object->GetClass()->GetName(), *ExpectedClass->GetName()));
		return nullptr;
	}
	return Object;
}

bool FPropertyJson::ImportObject(const FObjectProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	if (Json.is_null())
	{
		Property->SetObjectPropertyValue(ValuePtr, nullptr);
		return true;
	}
	if (!Json.is_string())
	{
		return Fail(OutError, Path, FString(TEXT("expected a reference (a string) or null, got ")) + JsonText(Json));
	}
	const FString Reference(Json.get<std::string>());
	// FClassProperty derives from FObjectProperty, so class references arrive here too. They are
	// looked up among the reflected types without the resolver, and the write waits for both
	// checks, so a bad name keeps the old class.
	if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
	{
		UClass* Class = FindClassByName(Reference);
		if (!Class)
		{
			return Fail(OutError, Path, FString::Printf("no class '%s'", *Reference));
		}
		if (ClassProperty->MetaClass && !Class->IsChildOf(ClassProperty->MetaClass))
		{
			return Fail(OutError, Path, FString::Printf("class '%s' is not a %s", *Reference, *ClassProperty->MetaClass->GetName()));
		}
		Property->SetObjectPropertyValue(ValuePtr, Class);
		return true;
	}
	UObject* Object = ResolveObject(Reference, Property->PropertyClass, Path, OutError);
	if (!Object)
	{
		return false;
	}
	Property->SetObjectPropertyValue(ValuePtr, Object);
	return true;
}

// Follows the same route as ImportObject but stores an FWeakObjectPtr, which does not keep its
// target alive. A failed lookup leaves the old reference in place.
bool FPropertyJson::ImportWeakObject(const FWeakObjectProperty* Property, void* ValuePtr, const json& Json, const FString& Path, FString& OutError) const
{
	FWeakObjectPtr& Weak = *static_cast<FWeakObjectPtr*>(ValuePtr);
	if (Json.is_null())
	{
		Weak.Reset();
		return true;
	}
	if (!Json.is_string())
	{
		return Fail(OutError, Path, FString(TEXT("expected a reference (a string) or null, got ")) + JsonText(Json));
	}
	UObject* Object = ResolveObject(FString(Json.get<std::string>()), Property->PropertyClass, Path, OutError);
	if (!Object)
	{
		return false;
	}
	Weak = Object;
	return true;
}

// The branches need the same order as in Import, enum bytes before numbers. Kinds without a branch
// give null instead of an error, so null can mean an empty reference, a number that is not finite
// or an unsupported property.
ordered_json FPropertyJson::Export(const FProperty* Property, const void* ValuePtr)
{
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		return Bool->GetPropertyValue(ValuePtr);
	}
	if (const FByteProperty* Byte = CastField<FByteProperty>(Property); Byte && Byte->Enum)
	{
		const FName Name = Byte->Enum->GetNameByValue(Byte->GetPropertyValue(ValuePtr));
		return Name.IsNone() ? ordered_json(int32(Byte->GetPropertyValue(ValuePtr))) : ordered_json(Name.ToString().ToStdString());
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		if (Numeric->IsFloatingPoint())
		{
			// JSON has no infinity or NaN, so those become null. Otherwise a trip through text
			// shortens the number: 0.1 held in a float widens to 0.10000000149011612, prints as
			// 0.100000001 and is parsed back as that.
			const double Value = Numeric->GetFloatingPointPropertyValue(ValuePtr);
			// Floats print with the digits a float holds, not the noise of their double widening.
			return std::isfinite(Value) ? ordered_json(std::stod(FString::Printf("%.9g", Value).ToStdString())) : ordered_json(nullptr);
		}
		return Numeric->GetSignedIntPropertyValue(ValuePtr);
	}
	if (const FNameProperty* Name = CastField<FNameProperty>(Property))
	{
		return Name->GetPropertyValue(ValuePtr).ToString().ToStdString();
	}
	if (const FStrProperty* Str = CastField<FStrProperty>(Property))
	{
		return Str->GetPropertyValue(ValuePtr).ToStdString();
	}
	if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		if (IsArrayForm(Struct->Struct))
		{
			ordered_json Values = ordered_json::array();
			for (FProperty* Field = Struct->Struct->ChildProperties; Field; Field = Field->Next)
			{
				Values.push_back(Export(Field, Field->ContainerPtrToValuePtr(ValuePtr)));
			}
			return Values;
		}
		return ExportStruct(Struct->Struct, ValuePtr);
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
	{
		ordered_json Values = ordered_json::array();
		FScriptArrayHelper Helper(Array, ValuePtr);
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			Values.push_back(Export(Array->Inner, Helper.GetRawPtr(Index)));
		}
		return Values;
	}
	if (const FObjectProperty* Object = CastField<FObjectProperty>(Property))
	{
		// Only the object's name is written, not its path, so reading it back relies on the
		// resolver, or on FindClassByName for class properties, to find it by name.
		const UObject* Target = Object->GetObjectPropertyValue(ValuePtr);
		return Target ? ordered_json(Target->GetName().ToStdString()) : ordered_json(nullptr);
	}
	if (CastField<FWeakObjectProperty>(Property))
	{
		const UObject* Target = static_cast<const FWeakObjectPtr*>(ValuePtr)->Get();
		return Target ? ordered_json(Target->GetName().ToStdString()) : ordered_json(nullptr);
	}
	return nullptr;
}

// TFieldIterator also visits inherited properties, so a derived struct is written with its base
// fields in the same flat object.
ordered_json FPropertyJson::ExportStruct(const UStruct* Struct, const void* Container)
{
	ordered_json Fields = ordered_json::object();
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		Fields[It->GetName().ToStdString()] = Export(*It, It->ContainerPtrToValuePtr(Container));
	}
	return Fields;
}

// Tries classes, then structs, then enums, so a class wins a name shared between kinds. A prefix
// letter is dropped only after the full name misses: "AOceanManager" fails, then "OceanManager" is
// looked up. Each further miss may drop one more leading A, U or F, and the length test ends this
// before the name is empty. E is not dropped because reflected enum names keep it.
UField* FindReflectedTypeByName(const FString& Name)
{
	if (UObject* Found = StaticFindObject(UClass::StaticClass(), ANY_PACKAGE, *Name))
	{
		return static_cast<UField*>(Found);
	}
	if (UObject* Found = StaticFindObject(UScriptStruct::StaticClass(), ANY_PACKAGE, *Name))
	{
		return static_cast<UField*>(Found);
	}
	if (UObject* Found = StaticFindObject(UEnum::StaticClass(), ANY_PACKAGE, *Name))
	{
		return static_cast<UField*>(Found);
	}
	// C++ names with their prefix: "AOceanManager", "FWaveParameter".
	if (Name.Len() > 1 && FString(TEXT("AUF")).Contains(Name.Left(1), ESearchCase::CaseSensitive))
	{
		return FindReflectedTypeByName(Name.RightChop(1));
	}
	return nullptr;
}

// A name that belongs to a struct or enum gives null, just as an unknown name does.
UClass* FindClassByName(const FString& Name)
{
	UField* Found = FindReflectedTypeByName(Name);
	return Found && Found->IsA(UClass::StaticClass()) ? static_cast<UClass*>(Found) : nullptr;
}
