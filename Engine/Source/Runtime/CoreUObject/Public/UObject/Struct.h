#pragma once

#include "UObject/Field.h"

#include <unordered_map>

#include "Struct.generated.h"

class FProperty;

// A reflected layout: its own properties, in declaration order, and a base struct whose
// properties come first in memory.
UCLASS()
class COREUOBJECT_API UStruct : public UField
{
	GENERATED_BODY()

public:
	UStruct(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UField(ObjectInitializer) {}
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuper) { SuperStruct = NewSuper; }
	bool IsChildOf(const UStruct* SomeBase) const;

	// Appends a property to this struct's own list; the struct owns it.
	void AddCppProperty(FProperty* Property);
	// The first of this struct's own properties; FProperty::Next walks the rest in declaration order.
	FProperty* ChildProperties = nullptr;
	int32 NumOwnProperties() const { return OwnProperties.Num(); }
	const TArray<FProperty*>& GetOwnProperties() const { return OwnProperties; }
	// Finds a property by name here or in a base struct.
	FProperty* FindPropertyByName(FName InName) const;

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }
	void SetPropertiesSize(int32 Size, int32 Alignment)
	{
		PropertiesSize = Size;
		MinAlignment = Alignment;
	}

	// Resolves what the properties learn only once they are all known (bool bytes, inner flags).
	virtual void StaticLink(bool bRelinkExistingProperties = false);
	bool IsLinked() const { return bLinked; }

	// Calls InitializeValue / DestroyValue on every property, base struct first.
	void InitializeStruct(void* Dest) const;
	void DestroyStruct(void* Dest) const;

protected:
	UStruct* SuperStruct = nullptr;
	TArray<FProperty*> OwnProperties;
	std::unordered_map<FName, FProperty*, FNameHash> PropertyMap;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	bool bLinked = false;
};

// Iterates the properties of a struct: its own first, then those of each base struct.
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct, bool bIncludeSuper = true)
		: Struct(InStruct), bIncludeSuperStructs(bIncludeSuper)
	{
		Field = Struct ? Struct->ChildProperties : nullptr;
		Advance();
	}
	explicit operator bool() const { return Field != nullptr; }
	T* operator*() const { return static_cast<T*>(Field); }
	T* operator->() const { return static_cast<T*>(Field); }
	TFieldIterator& operator++()
	{
		Field = NextOf(Field);
		Advance();
		return *this;
	}

private:
	const UStruct* Struct;
	FProperty* Field;
	bool bIncludeSuperStructs;

	static FProperty* NextOf(FProperty* Property);
	static bool Matches(FProperty* Property);
	void Advance()
	{
		while (true)
		{
			while (Field && !Matches(Field))
			{
				Field = NextOf(Field);
			}
			if (Field || !bIncludeSuperStructs || !Struct)
			{
				return;
			}
			Struct = Struct->GetSuperStruct();
			if (!Struct)
			{
				return;
			}
			Field = Struct->ChildProperties;
		}
	}
};
