/*
 * Checks FDateTime and FTimespan, which both count 100 ns ticks, against known calendar facts and
 * against each other. The calendar tests cover leap years, the mapping between dates and ticks,
 * and field validation. The clock tests cover time of day, weekdays, Julian days, formatting and
 * the system clock. The span tests cover construction, signs, rounding and arithmetic. Most are
 * tables of cases or single expectations, and one walks the full range from year 1 to 9999 day by
 * day.
 */
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
	struct FYearCase
	{
		int32 Year;
		bool bLeap;
	};

	struct FMonthCase
	{
		int32 Year;
		int32 Month;
		int32 Days;
	};

	// Serves both the round-trip test and the validation test, so a case may hold fields that are
	// no real date and must not go to the constructor unchecked.
	struct FMomentCase
	{
		int32 Year;
		int32 Month;
		int32 Day;
		int32 Hour;
		int32 Minute;
		int32 Second;
		int32 Millisecond;
	};

	// Well-known tick counts of the 100 ns calendar that starts on 1 January of year 1.
	constexpr int64 UnixEpochTicks = 621355968000000000;
	// Years 1 to 9999 hold 3652059 days of 864000000000 ticks. Counting starts at 0, so the last
	// tick is one less than the product.
	constexpr int64 LastTickOf9999 = 3155378975999999999;

	// Turns an FString into a std::string, which gtest can compare with narrow literals and print
	// on failure.
	std::string Text(const FString& Str)
	{
		return Str.ToStdString();
	}
}

TEST(DateTimeCalendar, LeapYearRuleCoversCenturiesAndYearsBeforeOne)
{
	// The rule must hold for zero and negative years too: a remainder of zero does not depend on
	// sign, so -400 and -4 are leap, while -100 fails the century rule.
	const FYearCase Cases[] = {{0, true}, {-100, false}, {-400, true}, {-4, true}, {-1, false}, {1, false},
		{4, true}, {100, false}, {400, true}, {1600, true}, {1900, false}, {2000, true}, {2016, true},
		{2017, false}, {2023, false}, {2024, true}, {2100, false}, {9996, true}};
	for (const FYearCase& Case : Cases)
	{
		EXPECT_EQ(FDateTime::IsLeapYear(Case.Year), Case.bLeap) << Case.Year;
		EXPECT_EQ(FDateTime::DaysInYear(Case.Year), Case.bLeap ? 366 : 365) << Case.Year;
	}
}

TEST(DateTimeCalendar, DaysInMonthFollowsGregorianLengths)
{
	// February is tried with four kinds of year: 2017 is ordinary, 2016 divides by 4, 1900 by 100
	// but not 400, and 2000 by 400.
	const FMonthCase Cases[] = {{2017, 1, 31}, {2017, 2, 28}, {2016, 2, 29}, {1900, 2, 28}, {2000, 2, 29},
		{2017, 3, 31}, {2017, 4, 30}, {2017, 5, 31}, {2017, 6, 30}, {2017, 7, 31}, {2017, 8, 31}, {2017, 9, 30},
		{2017, 10, 31}, {2017, 11, 30}, {2017, 12, 31}};
	for (const FMonthCase& Case : Cases)
	{
		EXPECT_EQ(FDateTime::DaysInMonth(Case.Year, Case.Month), Case.Days) << Case.Year << "-" << Case.Month;
	}
}

TEST(DateTimeCalendar, EveryDayOfYearsOneTo9999MapsToConsecutiveDayNumbers)
{
	// Walks the calendar one day at a time, so any slip in the era arithmetic shows up on the first day
	// it affects rather than only at a few sampled dates.
	int64 DayNumber = 0;
	for (int32 Year = 1; Year <= 9999; ++Year)
	{
		int32 DayOfYear = 1;
		for (int32 Month = 1; Month <= 12; ++Month)
		{
			// DayNumber runs on across the whole walk and is the count of days since 1 January of
			// year 1, while DayOfYear starts again at 1 each year. All three counters must advance
			// together or the checks below compare different days.
			for (int32 Day = 1; Day <= FDateTime::DaysInMonth(Year, Month); ++Day, ++DayNumber, ++DayOfYear)
			{
				const FDateTime Date(Year, Month, Day);
				// ASSERT ends the test at the first wrong day; with EXPECT one early slip could
				// report millions of failures.
				ASSERT_EQ(Date.GetTicks(), DayNumber * ETimespan::TicksPerDay) << Year << "-" << Month << "-" << Day;
				// Reading the date back from noon rather than midnight makes sure the time of day
				// is dropped and does not push the result to a neighbouring day.
				const FDateTime Noon(DayNumber * ETimespan::TicksPerDay + 12 * ETimespan::TicksPerHour);
				int32 OutYear = 0;
				int32 OutMonth = 0;
				int32 OutDay = 0;
				Noon.GetDate(OutYear, OutMonth, OutDay);
				ASSERT_EQ(OutYear, Year);
				ASSERT_EQ(OutMonth, Month);
				ASSERT_EQ(OutDay, Day);
				ASSERT_EQ(Noon.GetDayOfYear(), DayOfYear) << Year << "-" << Month << "-" << Day;
				// Day 0 is a Monday and the weekday enum counts from Monday as 0, so the remainder
				// by 7 is the weekday.
				ASSERT_EQ(static_cast<int64>(Noon.GetDayOfWeek()), DayNumber % 7);
			}
		}
	}
	// The walk leaves DayNumber at the total number of days, which ties the loop to the
	// independent constant.
	EXPECT_EQ(DayNumber * ETimespan::TicksPerDay - 1, LastTickOf9999);
}

TEST(DateTimeCalendar, KnownAnchorsLandOnTheirTicks)
{
	EXPECT_EQ(FDateTime(1, 1, 1).GetTicks(), 0);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetTicks(), UnixEpochTicks);
	// The constructor stops at milliseconds. 999 ms leaves the moment 9999 ticks short of the end
	// of the second, as one millisecond is 10000 ticks.
	EXPECT_EQ(FDateTime(9999, 12, 31, 23, 59, 59, 999).GetTicks(), LastTickOf9999 - 9999);
	EXPECT_EQ(FDateTime::MaxValue().GetTicks(), LastTickOf9999);
	EXPECT_EQ(FDateTime::MinValue().GetTicks(), 0);
	EXPECT_EQ(FDateTime().GetTicks(), 0);
}

TEST(DateTimeCalendar, ComponentsRoundTripAtEdgesAndLeapDays)
{
	// The cases sit where a carry or a leap day could go wrong: both ends of the range, 29
	// February in three leap years, and the step from 28 February to 1 March in 2100, which has no
	// leap day.
	const FMomentCase Cases[] = {{1, 1, 1, 0, 0, 0, 0}, {1, 12, 31, 23, 59, 59, 999}, {9999, 12, 31, 23, 59, 59, 999},
		{9999, 1, 1, 0, 0, 0, 1}, {2016, 2, 29, 12, 34, 56, 789}, {2000, 2, 29, 0, 0, 0, 0}, {1600, 2, 29, 7, 8, 9, 10},
		{2100, 2, 28, 23, 59, 59, 999}, {2100, 3, 1, 0, 0, 0, 0}, {2017, 6, 21, 13, 0, 0, 500}};
	for (const FMomentCase& Case : Cases)
	{
		const FDateTime Moment(Case.Year, Case.Month, Case.Day, Case.Hour, Case.Minute, Case.Second, Case.Millisecond);
		// Builds the same moment from midnight plus spans, so the constructor's own sum is checked
		// by a second route.
		const FDateTime Reassembled =
			FDateTime(Case.Year, Case.Month, Case.Day) + FTimespan::FromHours(Case.Hour) +
			FTimespan::FromMinutes(Case.Minute) + FTimespan::FromSeconds(Case.Second) +
			FTimespan::FromMilliseconds(Case.Millisecond);
		EXPECT_EQ(Moment, Reassembled) << Text(Moment.ToString());
		EXPECT_EQ(Moment.GetYear(), Case.Year);
		EXPECT_EQ(Moment.GetMonth(), Case.Month);
		EXPECT_EQ(Moment.GetDay(), Case.Day);
		EXPECT_EQ(Moment.GetHour(), Case.Hour);
		EXPECT_EQ(Moment.GetMinute(), Case.Minute);
		EXPECT_EQ(Moment.GetSecond(), Case.Second);
		EXPECT_EQ(Moment.GetMillisecond(), Case.Millisecond);
		EXPECT_EQ(Moment.GetDate(), FDateTime(Case.Year, Case.Month, Case.Day));
		// The time of day is a span, and adding it to the midnight from GetDate gives the moment
		// back.
		EXPECT_EQ(Moment.GetTimeOfDay(), Moment - Moment.GetDate());
	}
}

TEST(DateTimeCalendar, DayOfYearCountsFromOneOnFirstJanuary)
{
	EXPECT_EQ(FDateTime(2024, 12, 31, 23, 59, 59, 999).GetDayOfYear(), 366);
	EXPECT_EQ(FDateTime(2023, 12, 31).GetDayOfYear(), 365);
	// 31 + 29 + 1 = 61 in a leap year, and 31 + 28 + 1 = 60 in the next line's ordinary year.
	EXPECT_EQ(FDateTime(2016, 3, 1).GetDayOfYear(), 61);
	EXPECT_EQ(FDateTime(2017, 3, 1).GetDayOfYear(), 60);
	EXPECT_EQ(FDateTime(2017, 1, 1).GetDayOfYear(), 1);
}

TEST(DateTimeCalendar, ValidateRejectsEachFieldOutOfRange)
{
	// The accepted limits are inclusive: years 1 and 9999, hour 23, millisecond 999.
	EXPECT_TRUE(FDateTime::Validate(2016, 2, 29, 23, 59, 59, 999));
	EXPECT_TRUE(FDateTime::Validate(1, 1, 1, 0, 0, 0, 0));
	EXPECT_TRUE(FDateTime::Validate(9999, 12, 31, 0, 0, 0, 0));
	// Each row breaks a single field and leaves the others valid, so a failure points to the check
	// for that field. Second 60 is refused, so leap seconds cannot be expressed.
	const FMomentCase Invalid[] = {{0, 1, 1, 0, 0, 0, 0}, {10000, 1, 1, 0, 0, 0, 0}, {2017, 0, 1, 0, 0, 0, 0},
		{2017, 13, 1, 0, 0, 0, 0}, {2017, 2, 29, 0, 0, 0, 0}, {2017, 4, 31, 0, 0, 0, 0}, {2017, 1, 0, 0, 0, 0, 0},
		{2017, 1, 1, 24, 0, 0, 0}, {2017, 1, 1, -1, 0, 0, 0}, {2017, 1, 1, 0, 60, 0, 0}, {2017, 1, 1, 0, 0, 60, 0},
		{2017, 1, 1, 0, 0, 0, 1000}, {2017, 1, 1, 0, 0, 0, -1}};
	for (const FMomentCase& Case : Invalid)
	{
		EXPECT_FALSE(FDateTime::Validate(Case.Year, Case.Month, Case.Day, Case.Hour, Case.Minute, Case.Second,
			Case.Millisecond))
			<< Case.Year << "-" << Case.Month << "-" << Case.Day << " " << Case.Hour << ":" << Case.Minute << ":"
			<< Case.Second << "." << Case.Millisecond;
	}
}

TEST(DateTimeClock, TwelveHourClockAndHalfOfDay)
{
	// The two arrays pair up by index. Hours 0 and 12 both show as 12, and 13 to 23 lose 12.
	const int32 Hours24[] = {0, 1, 11, 12, 13, 23};
	const int32 Hours12[] = {12, 1, 11, 12, 1, 11};
	for (int32 Index = 0; Index < 6; ++Index)
	{
		const FDateTime Moment(2017, 6, 21, Hours24[Index]);
		EXPECT_EQ(Moment.GetHour12(), Hours12[Index]) << Hours24[Index];
		// Noon itself already counts as afternoon.
		EXPECT_EQ(Moment.IsMorning(), Hours24[Index] < 12);
	}
}

TEST(DateTimeClock, WeekdaysOfKnownDates)
{
	EXPECT_EQ(FDateTime(1, 1, 1).GetDayOfWeek(), EDayOfWeek::Monday);
	EXPECT_EQ(FDateTime(1970, 1, 1).GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_EQ(FDateTime(2000, 1, 1).GetDayOfWeek(), EDayOfWeek::Saturday);
	EXPECT_EQ(FDateTime(2017, 6, 21, 23, 59).GetDayOfWeek(), EDayOfWeek::Wednesday);
	EXPECT_EQ(FDateTime(2024, 12, 29).GetDayOfWeek(), EDayOfWeek::Sunday);
}

TEST(DateTimeClock, JulianDaysOfReferenceEpochs)
{
	// Julian days begin at noon, so noon gives a whole number and midnight ends in .5. The
	// modified count subtracts 2400000.5, which makes it start at midnight on 17 November 1858.
	EXPECT_DOUBLE_EQ(FDateTime(2000, 1, 1, 12).GetJulianDay(), 2451545.0);
	EXPECT_DOUBLE_EQ(FDateTime(1899, 12, 31, 12).GetJulianDay(), 2415020.0);
	EXPECT_DOUBLE_EQ(FDateTime(1858, 11, 17).GetModifiedJulianDay(), 0.0);
	EXPECT_DOUBLE_EQ(FDateTime(1, 1, 1).GetJulianDay(), 1721425.5);
}

TEST(DateTimeClock, ToStringPadsEveryField)
{
	EXPECT_EQ(Text(FDateTime(2017, 6, 21, 12).ToString()), "2017.06.21-12.00.00");
	EXPECT_EQ(Text(FDateTime(1, 2, 3, 4, 5, 6).ToString()), "0001.02.03-04.05.06");
	EXPECT_EQ(Text(FDateTime(2024, 12, 31, 15, 7, 9, 42).ToString(TEXT("%A %e %B %y %I:%M %p %s %j %%"))),
		"Tuesday 31 December 24 03:07 PM 042 366 %");
}

TEST(DateTimeClock, ArithmeticWithSpansCrossesDayMonthAndYear)
{
	const FDateTime NewYearsEve(2016, 12, 31, 23, 30);
	// With three arguments a span is hours, minutes, seconds; with four, days come first. 23:30
	// plus 45 minutes passes midnight and the year's end.
	const FDateTime NewYear = NewYearsEve + FTimespan(0, 45, 0);
	EXPECT_EQ(NewYear, FDateTime(2017, 1, 1, 0, 15));
	EXPECT_EQ(NewYear - NewYearsEve, FTimespan(0, 45, 0));
	EXPECT_EQ(NewYear - FTimespan(0, 45, 0), NewYearsEve);
	EXPECT_EQ(FDateTime(2016, 2, 28) + FTimespan(1, 0, 0, 0), FDateTime(2016, 2, 29));
	EXPECT_EQ(FDateTime(2017, 2, 28) + FTimespan(1, 0, 0, 0), FDateTime(2017, 3, 1));

	FDateTime Clock(2017, 1, 5, 12);
	Clock += FTimespan(31, 0, 0, 0);
	EXPECT_EQ(Clock, FDateTime(2017, 2, 5, 12));
	// Half a second before noon is 11:59:59.500, so the hour drops to 11 while the day stays.
	Clock -= FTimespan::FromSeconds(0.5);
	EXPECT_EQ(Clock.GetDay(), 5);
	EXPECT_EQ(Clock.GetHour(), 11);
	EXPECT_LT(Clock, FDateTime(2017, 2, 5, 12));
	EXPECT_GE(Clock, FDateTime(2017, 2, 5, 11, 59, 59, 500));
	EXPECT_NE(Clock, FDateTime(2017, 2, 5, 12));
}

TEST(DateTimeClock, UtcNowAgreesWithTheSystemClock)
{
	using FTicks = std::chrono::duration<int64, std::ratio<1, 10000000>>;
	// Converts a system clock time, counted from 1970, to ticks counted from year 1 by adding the
	// epoch's offset.
	const auto ToTicks = [](std::chrono::system_clock::time_point Point)
	{
		return UnixEpochTicks + std::chrono::duration_cast<FTicks>(Point.time_since_epoch()).count();
	};
	// The two readings must enclose the UtcNow call. Time passes between the calls, so only a
	// range can be checked, and it holds as long as the clock is not set back meanwhile.
	const int64 Before = ToTicks(std::chrono::system_clock::now());
	const FDateTime Now = FDateTime::UtcNow();
	const int64 After = ToTicks(std::chrono::system_clock::now());
	EXPECT_GE(Now.GetTicks(), Before);
	EXPECT_LE(Now.GetTicks(), After);
	// Local time depends on the machine's time zone, so only a plausible year is asked for.
	EXPECT_TRUE(FDateTime::Validate(FDateTime::Now().GetYear(), 1, 1, 0, 0, 0, 0));
}

TEST(Timespan, ComponentConstructorsAgreeWithUnitFactories)
{
	const FTimespan Composite(1, 2, 3, 4);
	EXPECT_EQ(Composite, FTimespan::FromDays(1) + FTimespan::FromHours(2) + FTimespan::FromMinutes(3) +
		FTimespan::FromSeconds(4));
	EXPECT_EQ(Composite.GetDays(), 1);
	EXPECT_EQ(Composite.GetHours(), 2);
	EXPECT_EQ(Composite.GetMinutes(), 3);
	EXPECT_EQ(Composite.GetSeconds(), 4);
	EXPECT_EQ(FTimespan(2, 3, 4), FTimespan(0, 2, 3, 4));
	EXPECT_EQ(FTimespan(0, 5, 0, 0).GetTicks(), 5 * ETimespan::TicksPerHour);
	EXPECT_EQ(FTimespan(0, 0, 0, 0, 0), FTimespan::Zero());
	EXPECT_EQ(FTimespan().GetTicks(), 0);
}

TEST(Timespan, FractionKeepsWholeTicksOfNanoseconds)
{
	// The last argument is nanoseconds. 123456789 ns holds 1234567 whole ticks and the remaining
	// 89 ns are cut off, which is why the nanosecond getter returns 123456700. Each fraction
	// getter gives the whole fraction in its unit, so the microseconds include the milliseconds.
	const FTimespan Span(0, 0, 0, 7, 123456789);
	EXPECT_EQ(Span.GetTicks(), 7 * ETimespan::TicksPerSecond + 1234567);
	EXPECT_EQ(Span.GetSeconds(), 7);
	EXPECT_EQ(Span.GetFractionMilli(), 123);
	EXPECT_EQ(Span.GetFractionMicro(), 123456);
	EXPECT_EQ(Span.GetFractionNano(), 123456700);
	EXPECT_EQ(Span.GetFractionTicks(), 1234567);
}

TEST(Timespan, LargeDayCountsDoNotOverflow)
{
	// 10000 days is beyond 32 bits once counted in seconds.
	const FTimespan Span(10000, 23, 59, 59);
	EXPECT_EQ(Span.GetDays(), 10000);
	EXPECT_EQ(Span.GetHours(), 23);
	// 23:59:59 is one second short of another full day, hence 10001 days less a second. That many
	// ticks needs 64 bits.
	EXPECT_EQ(Span.GetTicks(), 10001 * ETimespan::TicksPerDay - ETimespan::TicksPerSecond);
}

TEST(Timespan, NegativeSpansReportNegativeComponents)
{
	// The components carry the sign of the span: -(3600 + 120 + 3) is -3723 seconds, reported as
	// -1, -2 and -3.
	const FTimespan Span(-1, -2, -3);
	EXPECT_EQ(Span, -FTimespan(1, 2, 3));
	EXPECT_EQ(Span.GetHours(), -1);
	EXPECT_EQ(Span.GetMinutes(), -2);
	EXPECT_EQ(Span.GetSeconds(), -3);
	EXPECT_EQ(Span.GetDuration(), FTimespan(1, 2, 3));
	EXPECT_DOUBLE_EQ(Span.GetTotalSeconds(), -3723.0);
}

TEST(Timespan, TotalsAreFractionalUnits)
{
	// The totals express the whole span in one unit, unlike the component getters: here
	// GetTotalMinutes gives 90, not 30.
	const FTimespan NinetyMinutes(1, 30, 0);
	EXPECT_DOUBLE_EQ(NinetyMinutes.GetTotalHours(), 1.5);
	EXPECT_DOUBLE_EQ(NinetyMinutes.GetTotalMinutes(), 90.0);
	EXPECT_DOUBLE_EQ(NinetyMinutes.GetTotalSeconds(), 5400.0);
	EXPECT_DOUBLE_EQ(NinetyMinutes.GetTotalMilliseconds(), 5400000.0);
	EXPECT_DOUBLE_EQ(FTimespan(1, 12, 0, 0).GetTotalDays(), 1.5);
}

TEST(Timespan, FactoriesRoundToTheNearestTick)
{
	EXPECT_EQ(FTimespan::FromSeconds(0.1).GetTicks(), 1000000);
	EXPECT_EQ(FTimespan::FromMilliseconds(1.5).GetTicks(), 15000);
	EXPECT_EQ(FTimespan::FromMilliseconds(-1.5).GetTicks(), -15000);
	// 1.0 / 60.0 has no exact binary form, so cutting the product instead of rounding it could
	// lose a tick.
	EXPECT_EQ(FTimespan::FromMinutes(1.0 / 60.0), FTimespan::FromSeconds(1));
	EXPECT_EQ(FTimespan::FromDays(0.25), FTimespan(6, 0, 0));
}

TEST(Timespan, ArithmeticAndComparison)
{
	const FTimespan Hour(1, 0, 0);
	const FTimespan Minute(0, 1, 0);
	EXPECT_EQ(Hour - Minute, FTimespan(0, 59, 0));
	EXPECT_EQ(Hour + Minute, FTimespan(1, 1, 0));
	EXPECT_EQ(Minute * 60.0, Hour);
	EXPECT_EQ(0.5 * Hour, FTimespan(0, 30, 0));
	EXPECT_EQ(-Hour + Hour, FTimespan::Zero());
	EXPECT_LT(Minute, Hour);
	EXPECT_GT(Hour, Minute);
	EXPECT_LE(Hour, Hour);
	// Negating reverses the order: minus one minute is the greater span.
	EXPECT_GE(-Minute, -Hour);

	FTimespan Accumulated;
	Accumulated += Hour;
	Accumulated -= Minute;
	Accumulated += Minute;
	EXPECT_EQ(Accumulated, Hour);
}
