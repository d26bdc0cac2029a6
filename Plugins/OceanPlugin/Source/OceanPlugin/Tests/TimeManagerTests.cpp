/*
 * Drives one time manager through its calendar, sun and moon calculations and compares the results
 * with worked values. The usual path is to set the place, zone offset and summer time permission,
 * call InitializeCalendar, optionally move the clock, then call a calculation and read both its
 * return value and the fields it leaves on the object. That order matters, because
 * InitializeCalendar clamps the inputs and derives the meridian, the day of the year and the
 * summer time state from them. The first two tests cover the reflected functions and properties
 * instead, and a third makes the same calls through reflection.
 */
#include "CoreUObject.h"
#include "TimeManager.h"

#include "UObject/StructOnScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Angles and clock values are compared to the three decimals they are quoted to.
constexpr float Tolerance = 0.0015f;

// Fixed-width text with all seven fields, used both to compare dates and to label failures. Years
// are padded to four digits, so year 1 prints as 0001.
std::string Describe(const FTimeDate& Time)
{
	return std::string(*FString::Printf(TEXT("%04d-%02d-%02d %02d:%02d:%02d.%03d"), Time.Year, Time.Month, Time.Day, Time.Hour, Time.Minute,
		Time.Second, Time.Millisecond));
}

// Comparing the text instead of field by field gives one failure that shows both complete dates.
// Anything finer than a millisecond is invisible to it.
void ExpectTimeDate(const FTimeDate& Actual, const FTimeDate& Expected, const std::string& Context)
{
	EXPECT_EQ(Describe(Actual), Describe(Expected)) << Context;
}

class TimeManagerTest : public ::testing::Test
{
protected:
	// The test framework builds a new fixture for each test, so each starts with an uninitialised
	// manager and no clock, offset or flag carries over from another test.
	void SetUp() override { Time = NewObject<ATimeManager>(); }

	ATimeManager* Time = nullptr;
};
}

TEST(TimeManagerReflectionTest, RegistersTheClassAndItsThirteenFunctions)
{
	UClass* Class = ATimeManager::StaticClass();
	EXPECT_EQ(Class->GetName(), FString(TEXT("TimeManager")));
	EXPECT_EQ(Class->GetOuter()->GetName(), FString(TEXT("/Script/OceanPlugin")));
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/OceanPlugin.TimeManager")), Class);
	EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_RequiredAPI | CLASS_MinimalAPI | CLASS_Abstract));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine")));

	struct FCase
	{
		const TCHAR* Name;
		bool bPure;
		bool bHasDefaults;
	};
	// In the order of the native table, which is sorted by name.
	const FCase Cases[] = {
		{TEXT("CalculateMoonAngle"), false, true},
		{TEXT("CalculateMoonPhase"), false, false},
		{TEXT("CalculateSunAngle"), false, true},
		{TEXT("GetDayOfYear"), false, false},
		{TEXT("GetDayPhase"), true, false},
		{TEXT("GetDaysInMonth"), false, false},
		{TEXT("GetDaysInYear"), false, false},
		{TEXT("GetElapsedDayInMinutes"), false, false},
		{TEXT("GetYearPhase"), true, false},
		{TEXT("IncrementTime"), false, false},
		{TEXT("InitializeCalendar"), false, false},
		{TEXT("IsLeapYear"), false, false},
		{TEXT("SetCurrentLocalTime"), false, false},
	};
	// Rows and table entries are matched by index, so the count is asserted before the loop and a
	// change in the sorted order fails on the name.
	const TArray<FNativeFunctionLookup>& Table = Class->NativeFunctionLookupTable;
	ASSERT_EQ(Table.Num(), 13);
	for (int32 Index = 0; Index < Table.Num(); ++Index)
	{
		const FCase& Case = Cases[Index];
		EXPECT_EQ(Table[Index].Name.ToString(), FString(Case.Name));
		UFunction* Function = Class->FindFunctionByName(FName(Case.Name));
		ASSERT_TRUE(Function) << *FString(Case.Name);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_Final | FUNC_Public | FUNC_BlueprintCallable)) << *FString(Case.Name);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Case.bPure) << *FString(Case.Name);
		// The two functions expected to carry this flag are the ones that return an FRotator.
		// InitializeCalendar takes a struct of the plug-in's own and does not have it.
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_HasDefaults), Case.bHasDefaults) << *FString(Case.Name);
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_HasOutParms | FUNC_Const | FUNC_Exec | FUNC_Static)) << *FString(Case.Name);
	}
}

TEST(TimeManagerReflectionTest, PropertiesKeepTheirOrderKindAndDefaults)
{
	// bInput marks the five properties a user may edit. The rest are results, visible to graphs
	// but read-only there.
	struct FCase
	{
		const TCHAR* Name;
		bool bInput;
	};
	const FCase Cases[] = {
		{TEXT("CurrentLocalTime"), false}, {TEXT("Latitude"), true}, {TEXT("Longitude"), true}, {TEXT("OffsetUTC"), true},
		{TEXT("OffsetDST"), false}, {TEXT("bAllowDaylightSavings"), true}, {TEXT("bDaylightSavingsActive"), false},
		{TEXT("TimeScaleMultiplier"), true}, {TEXT("SolarTime"), false}, {TEXT("LocalClockTime"), false},
		{TEXT("TimeCorrection"), false}, {TEXT("LSTM"), false}, {TEXT("DayOfYear"), false}, {TEXT("EoT"), false},
		{TEXT("SolarAltAngle"), false}, {TEXT("SolarDeclination"), false}, {TEXT("SolarAzimuth"), false},
		{TEXT("SolarHRA"), false}, {TEXT("SiderealTime"), false}, {TEXT("LunarAltAngle"), false}, {TEXT("LunarHRA"), false},
		{TEXT("LunarDeclination"), false}, {TEXT("LunarAzimuth"), false}, {TEXT("LunarRightAsc"), false},
		{TEXT("LunarElapsedDays"), false}, {TEXT("EcLongitude"), false}, {TEXT("EcLatitude"), false},
		{TEXT("EcDistance"), false}, {TEXT("PartL"), false}, {TEXT("PartM"), false}, {TEXT("PartF"), false},
	};
	UClass* Class = ATimeManager::StaticClass();
	FProperty* Property = Class->ChildProperties;
	for (const FCase& Case : Cases)
	{
		// Stops the test if the list ends early, because the next lines dereference the pointer.
		ASSERT_TRUE(Property) << "missing " << *FString(Case.Name);
		EXPECT_EQ(Property->GetName(), FString(Case.Name));
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_BlueprintVisible)) << *FString(Case.Name);
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_Edit), Case.bInput) << *FString(Case.Name);
		// Together with the line above, this demands exactly one of the two flags: editable inputs
		// are not read-only, and read-only results are not editable.
		EXPECT_EQ(Property->HasAnyPropertyFlags(CPF_BlueprintReadOnly), !Case.bInput) << *FString(Case.Name);
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_Net)) << *FString(Case.Name);
		Property = Property->Next;
	}
	// The list must be used up after the last row. The message after << is evaluated only when the
	// check fails, so the null pointer is not dereferenced on success.
	EXPECT_EQ(Property, nullptr) << "unexpected property " << *Property->GetName();

	const ATimeManager* Manager = NewObject<ATimeManager>();
	EXPECT_TRUE(Manager->PrimaryActorTick.bCanEverTick);
	EXPECT_EQ(Manager->TimeScaleMultiplier, 1.0f);
	EXPECT_FALSE(Manager->bAllowDaylightSavings || Manager->bDaylightSavingsActive);
	ExpectTimeDate(Manager->CurrentLocalTime, FTimeDate(0, 0, 0), TEXT("default"));
	for (const float Value : {Manager->Latitude, Manager->Longitude, Manager->SolarAltAngle, Manager->LunarAzimuth, Manager->PartF})
	{
		EXPECT_EQ(Value, 0.0f);
	}
	EXPECT_EQ(Manager->OffsetUTC + Manager->OffsetDST + Manager->LSTM + Manager->DayOfYear, 0);
}

TEST_F(TimeManagerTest, GraphCallsRunThroughTheThunks)
{
	UFunction* Initialize = Time->FindFunction(FName(TEXT("InitializeCalendar")));
	UFunction* Increment = Time->FindFunction(FName(TEXT("IncrementTime")));
	UFunction* Minutes = Time->FindFunction(FName(TEXT("GetElapsedDayInMinutes")));
	UFunction* Sun = Time->FindFunction(FName(TEXT("CalculateSunAngle")));
	UFunction* DaysInMonth = Time->FindFunction(FName(TEXT("GetDaysInMonth")));
	ASSERT_TRUE(Initialize && Increment && Minutes && Sun && DaysInMonth);

	// Each call gets a parameter block laid out from the function's own reflection data. Arguments
	// are written and results read by parameter name, so renaming a parameter breaks this test
	// even if the C++ signature still fits.
	FStructOnScope InitializeParms(Initialize);
	InitializeParms.Get<FTimeDate>(TEXT("time")) = FTimeDate(2017, 6, 21, 11, 0, 0, 0);
	Time->ProcessEvent(Initialize, InitializeParms.GetStructMemory());
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2017, 6, 21, 11, 0, 0, 0), TEXT("initialised"));

	FStructOnScope IncrementParms(Increment);
	IncrementParms.Get<float>(TEXT("deltaSeconds")) = 3600.0f;
	Time->ProcessEvent(Increment, IncrementParms.GetStructMemory());

	FStructOnScope MinutesParms(Minutes);
	Time->ProcessEvent(Minutes, MinutesParms.GetStructMemory());
	// 11:00 plus the 3600 seconds just added is 12:00, which is 12 * 60 = 720 minutes.
	EXPECT_EQ(MinutesParms.Get<float>(TEXT("ReturnValue")), 720.0f);

	FStructOnScope SunParms(Sun);
	Time->ProcessEvent(Sun, SunParms.GetStructMemory());
	const FRotator Rotation = SunParms.Get<FRotator>(TEXT("ReturnValue"));
	// The same angles as the direct call in SunOnTheSolsticeAtGreenwichAndInLondon, which uses the
	// same date, hour and default place.
	EXPECT_NEAR(Rotation.Pitch, -113.448f, Tolerance);
	EXPECT_NEAR(Rotation.Yaw, 0.706f, Tolerance);
	EXPECT_EQ(Rotation.Roll, 0.0f);

	FStructOnScope MonthParms(DaysInMonth);
	MonthParms.Get<int32>(TEXT("year")) = 2024;
	MonthParms.Get<int32>(TEXT("month")) = 2;
	Time->ProcessEvent(DaysInMonth, MonthParms.GetStructMemory());
	EXPECT_EQ(MonthParms.Get<int32>(TEXT("ReturnValue")), 29);
}

TEST_F(TimeManagerTest, CalendarFactsFollowTheGregorianRules)
{
	struct FLeapCase
	{
		int32 Year;
		bool bLeap;
	};
	// Century years are leap only when divisible by 400. The rule also holds for year 0 and for
	// negative years, so -400 is leap and -100 is not.
	for (const FLeapCase& Case : {FLeapCase{1900, false}, FLeapCase{2000, true}, FLeapCase{2023, false}, FLeapCase{2024, true},
			 FLeapCase{0, true}, FLeapCase{-100, false}, FLeapCase{-400, true}})
	{
		EXPECT_EQ(Time->IsLeapYear(Case.Year), Case.bLeap) << Case.Year;
		EXPECT_EQ(Time->GetDaysInYear(Case.Year), Case.bLeap ? 366 : 365) << Case.Year;
	}

	struct FMonthCase
	{
		int32 Year;
		int32 Month;
		int32 Days;
	};
	// A month outside 1 to 12 has 0 days, whether it is zero, too large or negative.
	for (const FMonthCase& Case : {FMonthCase{2023, 2, 28}, FMonthCase{2024, 2, 29}, FMonthCase{1900, 2, 28}, FMonthCase{2023, 1, 31},
			 FMonthCase{2023, 4, 30}, FMonthCase{2023, 12, 31}, FMonthCase{2023, 0, 0}, FMonthCase{2023, 13, 0}, FMonthCase{2023, -7, 0}})
	{
		EXPECT_EQ(Time->GetDaysInMonth(Case.Year, Case.Month), Case.Days) << Case.Year << "-" << Case.Month;
	}

	struct FDayCase
	{
		FTimeDate Date;
		int32 DayOfYear;
	};
	// Days count from 1 and include the leap day: 1 March 2024 is 31 + 29 + 1 = 61.
	const FDayCase DayCases[] = {
		{FTimeDate(2024, 12, 31, 23, 59, 59, 999), 366},
		{FTimeDate(2023, 12, 31), 365},
		{FTimeDate(2023, 1, 1), 1},
		{FTimeDate(2024, 3, 1), 61},
		// Dates the calendar cannot hold answer 0 instead of reading outside the month table.
		{FTimeDate(2023, 2, 29), 0},
		{FTimeDate(2023, 13, 1), 0},
		{FTimeDate(2023, 1, 1, 24), 0},
		{FTimeDate(0, 1, 1), 0},
	};
	for (const FDayCase& Case : DayCases)
	{
		EXPECT_EQ(Time->GetDayOfYear(Case.Date), Case.DayOfYear) << Describe(Case.Date);
	}
	// The clock is neither needed nor touched.
	EXPECT_EQ(Time->GetDayPhase(), 0.0f);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(0, 0, 0), TEXT("untouched"));
}

TEST_F(TimeManagerTest, InitializeCalendarClampsEachField)
{
	struct FCase
	{
		FTimeDate Input;
		FTimeDate Expected;
	};
	// The limit for the day depends on the year and month, so 31 February becomes the 28th in 2023
	// and the 29th in 2024. A field out of range stops at its nearest limit and does not carry: 75
	// seconds become 59 and the minute is not raised for them.
	const FCase Cases[] = {
		{FTimeDate(2023, 2, 31), FTimeDate(2023, 2, 28)},
		{FTimeDate(2024, 2, 31), FTimeDate(2024, 2, 29)},
		{FTimeDate(0, 5, 5), FTimeDate(1, 5, 5)},
		{FTimeDate(12000, 5, 5), FTimeDate(9999, 5, 5)},
		{FTimeDate(2023, 0, 5), FTimeDate(2023, 1, 5)},
		{FTimeDate(2023, 13, 5), FTimeDate(2023, 12, 5)},
		{FTimeDate(2023, 5, 0), FTimeDate(2023, 5, 1)},
		{FTimeDate(2023, 5, 5, -1), FTimeDate(2023, 5, 5, 0)},
		{FTimeDate(2023, 5, 5, 24), FTimeDate(2023, 5, 5, 23)},
		{FTimeDate(2023, 5, 5, 10, 60, 75, 1000), FTimeDate(2023, 5, 5, 10, 59, 59, 999)},
		{FTimeDate(2023, 5, 5, 10, -3, -4, -5), FTimeDate(2023, 5, 5, 10, 0, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		Time->InitializeCalendar(Case.Input);
		ExpectTimeDate(Time->CurrentLocalTime, Case.Expected, Describe(Case.Input));
		// The stored day of the year must come from the clamped date. The raw input would give 0
		// for a date such as 31 February.
		EXPECT_EQ(Time->DayOfYear, Time->GetDayOfYear(Case.Expected)) << Describe(Case.Input);
	}
}

TEST_F(TimeManagerTest, InitializeCalendarClampsThePlace)
{
	struct FCase
	{
		int32 OffsetUTC;
		float Latitude;
		float Longitude;
		int32 ExpectedOffset;
		int32 ExpectedLSTM;
		float ExpectedLatitude;
		float ExpectedLongitude;
	};
	// The meridian is 15 degrees per hour of the clamped offset: 14 becomes 12 and gives 180, and
	// -5 gives -75. A latitude or longitude that is not a number ends at its lower limit, so it
	// cannot spread into later angles.
	const FCase Cases[] = {
		{14, 10.0f, 20.0f, 12, 180, 10.0f, 20.0f},
		{-5, 95.0f, -190.0f, -5, -75, 90.0f, -180.0f},
		{-13, -91.0f, 181.0f, -12, -180, -90.0f, 180.0f},
		{3, NAN, NAN, 3, 45, -90.0f, -180.0f},
	};
	for (const FCase& Case : Cases)
	{
		// The place has to be set before the call, because InitializeCalendar clamps these fields
		// and writes the result back into them.
		Time->OffsetUTC = Case.OffsetUTC;
		Time->Latitude = Case.Latitude;
		Time->Longitude = Case.Longitude;
		Time->InitializeCalendar(FTimeDate(2023, 1, 10));
		EXPECT_EQ(Time->OffsetUTC, Case.ExpectedOffset) << Case.OffsetUTC;
		EXPECT_EQ(Time->LSTM, Case.ExpectedLSTM) << Case.OffsetUTC;
		EXPECT_EQ(Time->Latitude, Case.ExpectedLatitude) << Case.OffsetUTC;
		EXPECT_EQ(Time->Longitude, Case.ExpectedLongitude) << Case.OffsetUTC;
	}
}

TEST_F(TimeManagerTest, DaylightSavingsFlagFollowsTheWindowBothWays)
{
	struct FCase
	{
		FTimeDate Date;
		bool bActive;
	};
	// The window runs from 20 March to 21 September, both included. The leap year rows pin it to
	// dates and not to day numbers: 20 March is day 79 in 2023 but day 80 in 2024.
	const FCase Cases[] = {
		{FTimeDate(2023, 3, 19), false},
		{FTimeDate(2023, 3, 20), true},
		{FTimeDate(2023, 9, 21), true},
		{FTimeDate(2023, 9, 22), false},
		{FTimeDate(2024, 3, 19), false},
		{FTimeDate(2024, 3, 20), true},
		{FTimeDate(2024, 9, 21), true},
		{FTimeDate(2024, 9, 22), false},
	};
	for (const FCase& Case : Cases)
	{
		// From inside and from outside the window, so a flag left over from before cannot pass.
		for (const FTimeDate& Before : {FTimeDate(Case.Date.Year, 7, 1), FTimeDate(Case.Date.Year, 12, 1)})
		{
			// July lies inside the window and December outside it, so both starting states of the
			// flag are tried for each date.
			Time->InitializeCalendar(Before);
			Time->InitializeCalendar(Case.Date);
			EXPECT_EQ(Time->bDaylightSavingsActive, Case.bActive) << Describe(Case.Date) << " after " << Describe(Before);
		}
	}
}

TEST_F(TimeManagerTest, DaylightSavingHourNeedsPermissionAndTheWindow)
{
	Time->OffsetUTC = -5;
	Time->InitializeCalendar(FTimeDate(2023, 7, 1));
	// The flag follows the date alone. The extra hour in OffsetDST also needs the permission,
	// which is still off here.
	EXPECT_TRUE(Time->bDaylightSavingsActive);
	EXPECT_EQ(Time->OffsetDST, 0);

	Time->bAllowDaylightSavings = true;
	Time->InitializeCalendar(FTimeDate(2023, 7, 1));
	EXPECT_EQ(Time->OffsetDST, 1);
	// The stored meridian stays at -5 * 15 even while the summer hour applies. The hour is kept
	// apart in OffsetDST.
	EXPECT_EQ(Time->LSTM, -75);

	// A calendar started in summer and moved to December no longer keeps summer time.
	Time->InitializeCalendar(FTimeDate(2023, 12, 1));
	EXPECT_FALSE(Time->bDaylightSavingsActive);
	EXPECT_EQ(Time->OffsetDST, 0);
}

TEST_F(TimeManagerTest, IncrementTimeSetsAndClearsTheFlagOnDateChanges)
{
	Time->bAllowDaylightSavings = true;
	Time->OffsetUTC = 1;
	Time->InitializeCalendar(FTimeDate(2023, 3, 19, 23, 59, 0));
	ASSERT_FALSE(Time->bDaylightSavingsActive);

	// From 23:59 two minutes lead to 00:01 on 20 March, the first day of the window. The clock
	// reading itself does not jump by an hour when the flag turns on.
	Time->IncrementTime(120.0f);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2023, 3, 20, 0, 1, 0), TEXT("into spring"));
	// 31 + 28 + 20 = 79.
	EXPECT_EQ(Time->DayOfYear, 79);
	EXPECT_TRUE(Time->bDaylightSavingsActive);
	// The zone's hour and meridian follow only at the next InitializeCalendar.
	EXPECT_EQ(Time->OffsetDST, 0);
	EXPECT_EQ(Time->LSTM, 15);

	Time->InitializeCalendar(FTimeDate(2023, 9, 21, 23, 59, 0));
	ASSERT_TRUE(Time->bDaylightSavingsActive);
	Time->IncrementTime(120.0f);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2023, 9, 22, 0, 1, 0), TEXT("into autumn"));
	EXPECT_EQ(Time->DayOfYear, 265);
	EXPECT_FALSE(Time->bDaylightSavingsActive);

	// Back across the boundary with a negative step.
	Time->IncrementTime(-120.0f);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2023, 9, 21, 23, 59, 0), TEXT("back to summer"));
	EXPECT_TRUE(Time->bDaylightSavingsActive);
}

TEST_F(TimeManagerTest, IncrementTimeNoticesAStepOfExactlyAMonth)
{
	Time->InitializeCalendar(FTimeDate(2023, 1, 5, 12, 0, 0));
	// 2678400 seconds are 31 days, so the day field reads 5 both before and after. A date check
	// that looked at the day alone would miss the change and leave DayOfYear stale. At this size
	// neighbouring floats are about 0.2 seconds of ticks apart, which is why the seconds are not
	// compared.
	Time->IncrementTime(2678400.0f);
	// The single-precision tick count lands a fraction of a second short of noon.
	EXPECT_EQ(Time->CurrentLocalTime.Year, 2023);
	EXPECT_EQ(Time->CurrentLocalTime.Month, 2);
	EXPECT_EQ(Time->CurrentLocalTime.Day, 5);
	EXPECT_EQ(Time->CurrentLocalTime.Hour, 11);
	EXPECT_EQ(Time->CurrentLocalTime.Minute, 59);
	EXPECT_EQ(Time->DayOfYear, 36);

	// March has 31 days, so the same step carries 5 March into 5 April, inside the window.
	Time->InitializeCalendar(FTimeDate(2023, 3, 5, 12, 0, 0));
	ASSERT_FALSE(Time->bDaylightSavingsActive);
	Time->IncrementTime(2678400.0f);
	EXPECT_EQ(Time->CurrentLocalTime.Month, 4);
	EXPECT_EQ(Time->CurrentLocalTime.Day, 5);
	// 31 + 28 + 31 + 5 = 95.
	EXPECT_EQ(Time->DayOfYear, 95);
	EXPECT_TRUE(Time->bDaylightSavingsActive);
}

TEST_F(TimeManagerTest, IncrementTimeTruncatesEachStepToWholeTicks)
{
	Time->InitializeCalendar(FTimeDate(2023, 6, 1, 12, 0, 0));
	// 166 666 ticks a frame, not 166 667: sixty frames of 1/60 s fall 40 microseconds short of a second.
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Time->IncrementTime(0.016666668f);
	}
	// 60 * 166 666 is 9 999 960 ticks, less than the 10 000 000 in a second, so the clock reads
	// 999 milliseconds. It also shows that the part below a millisecond survives between calls: if
	// each frame were cut to 16 milliseconds, the sum would be 960.
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2023, 6, 1, 12, 0, 0, 999), TEXT("sixty frames"));

	Time->InitializeCalendar(FTimeDate(2023, 12, 31, 23, 59, 59));
	Time->IncrementTime(2.0f);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2024, 1, 1, 0, 0, 1), TEXT("new year"));
	EXPECT_EQ(Time->DayOfYear, 1);
}

TEST_F(TimeManagerTest, IncrementTimeKeepsTheClockInsideTheCalendar)
{
	struct FCase
	{
		float Step;
		FTimeDate Expected;
	};
	// Finite steps too large for the calendar stop at its first or last instant. Infinity and NaN
	// are ignored instead, so the clock stays at its starting time.
	const FCase Cases[] = {
		{1.0e30f, FTimeDate(9999, 12, 31, 23, 59, 59, 999)},
		{-1.0e30f, FTimeDate(1, 1, 1)},
		{INFINITY, FTimeDate(2023, 6, 1, 12, 0, 0)},
		{NAN, FTimeDate(2023, 6, 1, 12, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		// Started afresh for each row, since the first two rows leave the clock at an end of the
		// calendar.
		Time->InitializeCalendar(FTimeDate(2023, 6, 1, 12, 0, 0));
		Time->IncrementTime(Case.Step);
		ExpectTimeDate(Time->CurrentLocalTime, Case.Expected, std::string(*FString::Printf(TEXT("step %g"), Case.Step)));
	}
}

TEST_F(TimeManagerTest, NothingRunsBeforeTheCalendarIsInitialised)
{
	Time->IncrementTime(3600.0f);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(0, 0, 0), TEXT("before initialisation"));
	EXPECT_EQ(Time->GetDayPhase(), 0.0f);
	EXPECT_EQ(Time->GetElapsedDayInMinutes(), 0.0f);
	EXPECT_EQ(Time->GetYearPhase(), 0.0f);

	// Both angle functions return a zero rotation and leave their result fields alone, as the zero
	// LSTM, clock and sidereal values below confirm.
	const FRotator Sun = Time->CalculateSunAngle();
	const FRotator Moon = Time->CalculateMoonAngle();
	EXPECT_EQ(Sun, FRotator(0.0f, 0.0f, 0.0f));
	EXPECT_EQ(Moon, FRotator(0.0f, 0.0f, 0.0f));
	EXPECT_EQ(Time->DayOfYear, 0);
	EXPECT_EQ(Time->LSTM, 0);
	EXPECT_EQ(Time->LocalClockTime, 0.0f);
	EXPECT_EQ(Time->SiderealTime, 0.0f);
	// The phase needs no calendar: an unset clock reads 1 January of year 1.
	EXPECT_NEAR(Time->CalculateMoonPhase(), 0.676f, 0.0005f);
}

TEST_F(TimeManagerTest, SetCurrentLocalTimeKeepsTheDateAndItsSinglePrecisionSteps)
{
	struct FCase
	{
		float Minutes;
		int32 Hour;
		int32 Minute;
		int32 Second;
		int32 Millisecond;
	};
	// The clock is split into fields in single precision, which leaves small remainders: 720
	// minutes read as 12:00:00.003. The hour is held between 0 and 23, so 1440 gives 23:00 and
	// does not move to the next day, and -30 gives 00:30.
	const FCase Cases[] = {
		{90.0f, 1, 30, 0, 0},
		{750.5f, 12, 30, 30, 2},
		{720.0f, 12, 0, 0, 3},
		{1440.0f, 23, 0, 0, 6},
		{-30.0f, 0, 30, 0, 0},
		{1.0e12f, 23, 0, 0, 0},
	};
	Time->InitializeCalendar(FTimeDate(2021, 5, 10, 8, 0, 0));
	for (const FCase& Case : Cases)
	{
		Time->SetCurrentLocalTime(Case.Minutes);
		ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2021, 5, 10, Case.Hour, Case.Minute, Case.Second, Case.Millisecond),
			std::string(*FString::Printf(TEXT("%g minutes"), Case.Minutes)));
	}
	// The expected reading is the one the last row left behind.
	Time->SetCurrentLocalTime(NAN);
	ExpectTimeDate(Time->CurrentLocalTime, FTimeDate(2021, 5, 10, 23, 0, 0), TEXT("not a number"));

	// On a manager without a calendar the first call starts one at 1 January of year 1. The
	// elapsed minutes then read 90 instead of the 0 an uninitialised clock returns.
	ATimeManager* Fresh = NewObject<ATimeManager>();
	Fresh->SetCurrentLocalTime(90.0f);
	ExpectTimeDate(Fresh->CurrentLocalTime, FTimeDate(1, 1, 1, 1, 30, 0), TEXT("first call"));
	EXPECT_EQ(Fresh->GetElapsedDayInMinutes(), 90.0f);
}

TEST_F(TimeManagerTest, GettersReadTheClock)
{
	Time->InitializeCalendar(FTimeDate(2023, 1, 1, 18, 0, 0));
	EXPECT_EQ(Time->GetElapsedDayInMinutes(), 1080.0f);
	EXPECT_EQ(Time->GetDayPhase(), 0.75f);
	// The year phase is the day of the year, counted from 1, plus the day phase, over the days in
	// the year. On 1 January at 18:00 that is (1 + 0.75) / 365.
	EXPECT_FLOAT_EQ(Time->GetYearPhase(), 1.75f / 365.0f);

	Time->InitializeCalendar(FTimeDate(2024, 12, 31, 0, 0, 0));
	EXPECT_EQ(Time->GetDayPhase(), 0.0f);
	// Because days count from 1, the last day begins at 366 / 366 = 1 and the value goes on rising
	// above 1 until midnight. Users of the year phase must not assume it stays below 1.
	EXPECT_FLOAT_EQ(Time->GetYearPhase(), 1.0f);
	Time->IncrementTime(86399.0f);
	EXPECT_LT(Time->GetDayPhase(), 1.0f);
	EXPECT_GT(Time->GetYearPhase(), 366.99f / 366.0f);
}

TEST_F(TimeManagerTest, SunOnTheSolsticeAtGreenwichAndInLondon)
{
	Time->InitializeCalendar(FTimeDate(2017, 6, 21, 12, 0, 0));
	const FRotator Rotation = Time->CalculateSunAngle();
	// CalculateSunAngle rewrites this field. InitializeCalendar numbers 21 June 2017 as 172,
	// counting from 1, and after the sun calculation the field holds one less.
	EXPECT_EQ(Time->DayOfYear, 171);
	EXPECT_NEAR(Time->EoT, -1.224f, Tolerance);
	// Solar time is the clock plus the correction in minutes: 12 - 1.224 / 60 = 11.980. At
	// longitude 0 in zone 0 the correction is the equation of time alone.
	EXPECT_NEAR(Time->SolarTime, 11.980f, Tolerance);
	EXPECT_NEAR(Time->SolarDeclination, 23.446f, Tolerance);
	EXPECT_NEAR(Time->SolarAltAngle, 66.552f, Tolerance);
	EXPECT_NEAR(Time->SolarAzimuth, 0.706f, Tolerance);
	EXPECT_NEAR(Time->LocalClockTime, 12.0f, 1e-6f);
	EXPECT_NEAR(Time->TimeCorrection, -1.224f, Tolerance);
	// The hour angle is 15 degrees per hour from solar noon. The tolerance is wider because the
	// rounding of 11.980 is multiplied by 15.
	EXPECT_NEAR(Time->SolarHRA, (11.980f - 12.0f) * 15.0f, 0.02f);
	// The sun's pitch is its altitude minus 180, here 66.552 - 180, while the yaw is the azimuth
	// unchanged.
	EXPECT_NEAR(Rotation.Pitch, -113.448f, Tolerance);
	EXPECT_NEAR(Rotation.Yaw, 0.706f, Tolerance);
	EXPECT_EQ(Rotation.Roll, 0.0f);

	Time->Latitude = 51.5f;
	// The new latitude takes effect without another InitializeCalendar. Near noon the altitude is
	// about 90 - 51.5 + 23.446 = 61.946, and the azimuth swings from near 0 to near 180 because
	// the sun now stands to the south.
	Time->CalculateSunAngle();
	EXPECT_NEAR(Time->SolarAltAngle, 61.945f, Tolerance);
	EXPECT_NEAR(Time->SolarAzimuth, 179.403f, Tolerance);
}

TEST_F(TimeManagerTest, SunAzimuthTurnsNegativeFromSolarNoon)
{
	Time->Latitude = 51.5f;
	struct FCase
	{
		FTimeDate Clock;
		bool bAfterNoon;
	};
	// Solar noon on this date at Greenwich falls at about 12:01:13 on the clock.
	const FCase Cases[] = {
		{FTimeDate(2017, 6, 21, 9, 0, 0), false},
		{FTimeDate(2017, 6, 21, 12, 0, 13), false},
		{FTimeDate(2017, 6, 21, 12, 2, 13), true},
		{FTimeDate(2017, 6, 21, 17, 0, 0), true},
	};
	for (const FCase& Case : Cases)
	{
		Time->InitializeCalendar(Case.Clock);
		Time->CalculateSunAngle();
		// Confirms first that the row really lies on the intended side of solar noon, so the
		// azimuth range below is tested against the right half of the day.
		EXPECT_EQ(Time->SolarHRA >= 0.0f, Case.bAfterNoon) << Describe(Case.Clock);
		if (Case.bAfterNoon)
		{
			EXPECT_LE(Time->SolarAzimuth, 0.0f) << Describe(Case.Clock);
			EXPECT_GE(Time->SolarAzimuth, -180.0f) << Describe(Case.Clock);
		}
		else
		{
			EXPECT_GT(Time->SolarAzimuth, 0.0f) << Describe(Case.Clock);
			EXPECT_LE(Time->SolarAzimuth, 180.0f) << Describe(Case.Clock);
		}
	}
}

TEST_F(TimeManagerTest, SummerTimeShiftsTheSunsMeridianWithoutAccumulating)
{
	Time->bAllowDaylightSavings = true;
	Time->InitializeCalendar(FTimeDate(2017, 6, 21, 13, 0, 0));
	ASSERT_TRUE(Time->bDaylightSavingsActive);
	// Repeated on purpose: if the summer hour were written back into LSTM or the correction, each
	// further call would shift the sun by another hour.
	for (int32 Call = 0; Call < 3; ++Call)
	{
		Time->CalculateSunAngle();
		EXPECT_EQ(Time->LSTM, 0) << Call;
		// 13:00 summer time at Greenwich is 12:00 standard time.
		EXPECT_NEAR(Time->TimeCorrection, -61.224f, Tolerance) << Call;
		EXPECT_NEAR(Time->SolarTime, 11.980f, Tolerance) << Call;
		EXPECT_NEAR(Time->SolarAltAngle, 66.552f, Tolerance) << Call;
	}

	// Without permission the same clock reading is an hour later in the sun's day.
	Time->bAllowDaylightSavings = false;
	// The permission is read at the time of the call, so the hour is dropped without a new
	// InitializeCalendar and solar time becomes 13 - 1.224 / 60 = 12.980.
	Time->CalculateSunAngle();
	EXPECT_NEAR(Time->SolarTime, 12.980f, Tolerance);

	// In winter the flag is clear and the standard meridian applies even with permission.
	Time->bAllowDaylightSavings = true;
	Time->InitializeCalendar(FTimeDate(2017, 12, 21, 12, 0, 0));
	Time->CalculateSunAngle();
	EXPECT_NEAR(Time->TimeCorrection, Time->EoT, Tolerance);
}

TEST_F(TimeManagerTest, SunAtTheZenithHasAnAzimuth)
{
	// Latitude at the declination and longitude at the equation of time put the sun straight overhead
	// at noon on 1 January, where rounding carries the azimuth's cosine far outside [-1, 1].
	struct FCase
	{
		float Latitude;
		float Longitude;
	};
	const FCase Cases[] = {
		{-23.0843563f, 0.820107818f},
		{-23.0843544f, 0.820107758f},
		{-23.0843525f, 0.820107937f},
	};
	for (const FCase& Case : Cases)
	{
		Time->Latitude = Case.Latitude;
		Time->Longitude = Case.Longitude;
		Time->InitializeCalendar(FTimeDate(2021, 1, 1, 12, 0, 0));
		const FRotator Rotation = Time->CalculateSunAngle();
		EXPECT_GT(Time->SolarAltAngle, 89.9999f) << Case.Latitude;
		// The arc cosine of a value outside [-1, 1] is not a number, so this holds only if the
		// cosine is limited before the angle is taken.
		EXPECT_TRUE(std::isfinite(Time->SolarAzimuth)) << Case.Latitude;
		EXPECT_GE(Time->SolarAzimuth, -180.0f) << Case.Latitude;
		EXPECT_LE(Time->SolarAzimuth, 180.0f) << Case.Latitude;
		EXPECT_TRUE(std::isfinite(Rotation.Yaw)) << Case.Latitude;
	}
}

TEST_F(TimeManagerTest, MoonAtTheJ2000Epoch)
{
	Time->InitializeCalendar(FTimeDate(2000, 1, 1, 12, 0, 0));
	const FRotator Rotation = Time->CalculateMoonAngle();
	struct FCase
	{
		const TCHAR* Name;
		float Actual;
		float Expected;
	};
	// The rows copy the fields, so the table has to be built after CalculateMoonAngle. At this
	// instant the elapsed days are 0, which leaves the constant terms of the moon's series without
	// any daily drift.
	const FCase Cases[] = {
		{TEXT("LunarElapsedDays"), Time->LunarElapsedDays, 0.0f},
		{TEXT("PartL"), Time->PartL, 218.316f},
		{TEXT("PartM"), Time->PartM, 134.963f},
		{TEXT("PartF"), Time->PartF, 93.272f},
		{TEXT("EcLongitude"), Time->EcLongitude, 222.766f},
		{TEXT("EcLatitude"), Time->EcLatitude, 5.120f},
		{TEXT("EcDistance"), Time->EcDistance, 399773.531f},
		{TEXT("SiderealTime"), Time->SiderealTime, 279.946f},
		{TEXT("LunarRightAsc"), Time->LunarRightAsc, -138.104f},
		{TEXT("LunarHRA"), Time->LunarHRA, 418.050f},
		{TEXT("LunarDeclination"), Time->LunarDeclination, -10.786f},
		{TEXT("LunarAltAngle"), Time->LunarAltAngle, -31.321f},
		{TEXT("LunarAzimuth"), Time->LunarAzimuth, 77.345f},
		{TEXT("LocalClockTime"), Time->LocalClockTime, 12.0f},
		{TEXT("Pitch"), Rotation.Pitch, -31.321f},
		{TEXT("Yaw"), Rotation.Yaw, 77.345f},
	};
	for (const FCase& Case : Cases)
	{
		// The distance is in kilometres and a float there keeps three decimals only just.
		EXPECT_NEAR(Case.Actual, Case.Expected, Case.Expected > 1000.0f ? 0.01f : Tolerance) << *FString(Case.Name);
	}
	EXPECT_EQ(Rotation.Roll, 0.0f);
}

TEST_F(TimeManagerTest, MoonReadsUniversalTimeForZonesEastAndWest)
{
	struct FCase
	{
		int32 OffsetUTC;
		bool bAllowDaylightSavings;
		FTimeDate Clock;
		float ElapsedDays;
	};
	// The elapsed days count from noon UT on 1 January 2000, after the zone offset and any active
	// summer hour are taken off the clock. Moments before that noon are negative: 09:00 UT is -3 /
	// 24 = -0.125.
	const FCase Cases[] = {
		// Noon on the clock is 09:00 UT three hours east and 15:00 UT three hours west.
		{3, false, FTimeDate(2000, 1, 1, 12, 0, 0), -0.125f},
		{-3, false, FTimeDate(2000, 1, 1, 12, 0, 0), 0.125f},
		// Summer time puts the clock one more hour ahead of UT.
		{0, true, FTimeDate(2000, 7, 1, 12, 0, 0), 182.0f - 1.0f / 24.0f},
		{3, true, FTimeDate(2000, 7, 1, 12, 0, 0), 182.0f - 4.0f / 24.0f},
		{0, true, FTimeDate(2000, 1, 1, 12, 0, 0), 0.0f},
		// 22:30 three hours west is 01:30 UT on the next day.
		{-3, false, FTimeDate(2000, 1, 1, 22, 30, 0), 0.5625f},
		// 21:00 three hours west is midnight UT of the next day.
		{-3, false, FTimeDate(2000, 1, 1, 21, 0, 0), 0.5f},
		// 01:00 three hours east is 22:00 UT on the day before.
		{3, false, FTimeDate(2000, 1, 1, 1, 0, 0), -14.0f / 24.0f},
		{12, false, FTimeDate(2000, 1, 1, 0, 0, 0), -1.0f},
	};
	for (const FCase& Case : Cases)
	{
		// Offset and permission come before InitializeCalendar because that call turns them into
		// the zone's hour. Set afterwards, a row could run with the summer hour of the row before.
		Time->OffsetUTC = Case.OffsetUTC;
		Time->bAllowDaylightSavings = Case.bAllowDaylightSavings;
		Time->InitializeCalendar(Case.Clock);
		Time->CalculateMoonAngle();
		// Near 182 neighbouring floats are about 1.5e-5 apart, more than this tolerance, so the
		// summer rows have to match to the last bit.
		EXPECT_NEAR(Time->LunarElapsedDays, Case.ElapsedDays, 1e-5f) << Case.OffsetUTC << " " << Describe(Case.Clock);
		// The sidereal time runs from UT, so it always lies in a single turn here.
		EXPECT_GE(Time->SiderealTime, 0.0f) << Case.OffsetUTC << " " << Describe(Case.Clock);
		EXPECT_LT(Time->SiderealTime, 360.0f) << Case.OffsetUTC << " " << Describe(Case.Clock);
	}

	// One instant read on clocks three hours east and three hours west gives one moon.
	Time->bAllowDaylightSavings = false;
	Time->OffsetUTC = 3;
	Time->InitializeCalendar(FTimeDate(2000, 1, 1, 15, 0, 0));
	const FRotator East = Time->CalculateMoonAngle();
	Time->OffsetUTC = -3;
	Time->InitializeCalendar(FTimeDate(2000, 1, 1, 9, 0, 0));
	const FRotator West = Time->CalculateMoonAngle();
	// 15:00 less three hours and 09:00 plus three hours are both noon UT. The comparison is exact,
	// and the angles are those of the epoch test.
	EXPECT_EQ(East, West);
	EXPECT_NEAR(East.Pitch, -31.321f, Tolerance);
	EXPECT_NEAR(East.Yaw, 77.345f, Tolerance);
}

TEST_F(TimeManagerTest, MoonsSiderealTimeAdvancesWithTheDaysAndTheLongitude)
{
	struct FCase
	{
		FTimeDate Clock;
		float Longitude;
		float Sidereal;
	};
	// Sidereal time grows by 0.9856235 degrees a day and by the longitude, wrapped into one turn.
	// 10 April is 100 days on: 279.946 + 98.56235 - 360 = 18.50835.
	const FCase Cases[] = {
		{FTimeDate(2000, 1, 1, 12, 0, 0), 0.0f, 279.946f},
		{FTimeDate(2000, 1, 2, 12, 0, 0), 0.0f, 280.9316235f},
		{FTimeDate(2000, 1, 11, 12, 0, 0), 0.0f, 289.802235f},
		{FTimeDate(2000, 4, 10, 12, 0, 0), 0.0f, 18.50835f},
		{FTimeDate(2000, 1, 1, 12, 0, 0), 10.0f, 289.946f},
		{FTimeDate(2000, 1, 1, 12, 0, 0), -45.0f, 234.946f},
		// Six hours later the sky has turned a quarter and a little more.
		{FTimeDate(2000, 1, 1, 18, 0, 0), 0.0f, 9.946f + 0.9856235f * 0.25f},
	};
	for (const FCase& Case : Cases)
	{
		Time->Longitude = Case.Longitude;
		Time->InitializeCalendar(Case.Clock);
		Time->CalculateMoonAngle();
		EXPECT_NEAR(Time->SiderealTime, Case.Sidereal, Tolerance) << Describe(Case.Clock) << " at " << Case.Longitude;
		EXPECT_NEAR(Time->LunarHRA, Time->SiderealTime - Time->LunarRightAsc, Tolerance) << Describe(Case.Clock);
	}
}

TEST_F(TimeManagerTest, MoonPhaseCountsSynodicMonthsFromLocalMidnight)
{
	// Three times on one date give the same phase, because the time of day is left out and the
	// whole day is rated from its midnight.
	for (const FTimeDate& Clock : {FTimeDate(2000, 1, 6, 0, 0, 0), FTimeDate(2000, 1, 6, 17, 45, 0), FTimeDate(2000, 1, 6, 23, 59, 59, 999)})
	{
		Time->InitializeCalendar(Clock);
		EXPECT_NEAR(Time->CalculateMoonPhase(), 0.005f, 0.0005f) << Describe(Clock);
	}
	Time->InitializeCalendar(FTimeDate(1, 1, 1));
	// The same value that an uninitialised manager reports in
	// NothingRunsBeforeTheCalendarIsInitialised.
	EXPECT_NEAR(Time->CalculateMoonPhase(), 0.676f, 0.0005f);
	// Full moon of 21 January 2000.
	Time->InitializeCalendar(FTimeDate(2000, 1, 21));
	// Fifteen days after the 6th is about 15 / 29.53 = 0.508 of a month, plus the 0.005 from
	// above. The tolerance of 0.03 allows for a little under a day.
	EXPECT_NEAR(Time->CalculateMoonPhase(), 0.5f, 0.03f);
}

TEST_F(TimeManagerTest, MoonPhaseJustBeforeAWholeMonthStaysBelowOne)
{
	// Days whose month count lies within a float's step below a whole number.
	for (const FTimeDate& Day : {FTimeDate(2003, 2, 1), FTimeDate(1934, 5, 13), FTimeDate(2075, 10, 9), FTimeDate(2144, 6, 30)})
	{
		Time->InitializeCalendar(Day);
		const float Phase = Time->CalculateMoonPhase();
		// The lower bound rules out an easy way to stay below one, such as wrapping these days to
		// 0. The phase has to remain just under a full month.
		EXPECT_GT(Phase, 0.9999f) << Describe(Day);
		EXPECT_LT(Phase, 1.0f) << Describe(Day);
	}

	// Every day of two centuries stays in [0, 1).
	const FDateTime First(1900, 1, 1);
	const FDateTime Last(2100, 1, 1);
	// The engine's own date type supplies the days, so the calendar under test does not generate
	// its own input. The end date is excluded, which makes 73 049 days.
	for (FDateTime Day = First; Day < Last; Day += FTimespan(1, 0, 0, 0))
	{
		Time->InitializeCalendar(FTimeDate(Day.GetYear(), Day.GetMonth(), Day.GetDay()));
		const float Phase = Time->CalculateMoonPhase();
		// Written as a negated range so that a phase that is not a number fails too. Both
		// comparisons are false for it.
		if (!(Phase >= 0.0f && Phase < 1.0f))
		{
			ADD_FAILURE() << "phase " << Phase << " on " << *Day.ToString();
			// The first bad day is enough. Without the break, a general error would report tens of
			// thousands of failures.
			break;
		}
	}
}
