/*
 * Carries a calendar date and clock time as seven independent integers that Blueprints can read
 * and write, with no range check or conversion of its own.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include "TimeDate.generated.h"

// A broken-down local date and time. Construction leaves the fields as the storage held them;
// callers fill every field.
USTRUCT(BlueprintType)
struct FTimeDate
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Millisecond;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Second;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Minute;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Hour;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Day;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Month;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeDate")
	int32 Year;

	FTimeDate() {}
	// Arguments run from year down to millisecond, the reverse of the field order, and omitted
	// clock parts become 0: (2024, 3, 20) is midnight at the start of 20 March 2024. Values are
	// stored as given, so a month of 13 stays 13.
	FTimeDate(int32 InYear, int32 InMonth, int32 InDay, int32 InHour = 0, int32 InMinute = 0, int32 InSecond = 0, int32 InMillisecond = 0)
		: Millisecond(InMillisecond), Second(InSecond), Minute(InMinute), Hour(InHour), Day(InDay), Month(InMonth), Year(InYear)
	{
	}
};
