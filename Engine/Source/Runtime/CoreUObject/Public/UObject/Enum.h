/*
 * Holds an enumeration's name and value pairs in one array and answers lookups by index, name or
 * value. Index lookups tolerate a bad index by returning a fallback, so SetEnums need not have run
 * first.
 */
#pragma once

#include "Containers/Array.h"
#include "UObject/Field.h"

#include <utility>

#include "Enum.generated.h"

// A reflected enumeration: its enumerators by name and value, in declaration order.
UCLASS()
class COREUOBJECT_API UEnum : public UField
{
	GENERATED_BODY()

public:
	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	UEnum(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UField(ObjectInitializer) {}

	void SetEnums(const TArray<std::pair<FName, int64>>& InNames, ECppForm InCppForm);
	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].first : FName(); }
	FString GetNameStringByIndex(int32 Index) const { return GetNameByIndex(Index).ToString(); }
	// A bad index gives INDEX_NONE, which is -1 and may also be a real enumerator's value; compare
	// the index with NumEnums to tell them apart.
	int64 GetValueByIndex(int32 Index) const { return Names.IsValidIndex(Index) ? Names[Index].second : INDEX_NONE; }
	FName GetNameByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const { return GetNameByValue(Value).ToString(); }
	// INDEX_NONE when no enumerator has that name.
	int64 GetValueByName(FName InName) const;
	int32 GetIndexByName(FName InName) const;
	// Depends on GetNameByValue giving the None name for a value that no enumerator has.
	bool IsValidEnumValue(int64 Value) const { return !GetNameByValue(Value).IsNone(); }
	ECppForm GetCppForm() const { return CppForm; }
	FString CppType;

private:
	TArray<std::pair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
};
