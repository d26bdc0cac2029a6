/*
 * Converts between calendar dates and a tick count whose zero is midnight on 1 January of year 1.
 * The constructor turns a date into a day number with DaysFromCivil and adds the time of day; the
 * getters floor Ticks back to a day number and decode it with CivilFromDays. Formatting builds on
 * those getters. The constructor does not check its arguments, so Validate has to be called first
 * where they may be out of range.
 */
#include "Misc/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace
{
	// Day-number conversions count years from 1 March so that the leap day falls at the end of each
	// counted year, and whole 400-year eras of 146097 days make the mapping loop-free.
	constexpr int64 DaysPerEra = 146097;
	// From 1 March of year 0, the origin of the March-based count, to 1 January of year 1.
	constexpr int64 MarchZeroToEpochDays = 306;
	// From 1 January of year 1 to 1 January 1970, the origin of the system clock.
	constexpr int64 EpochToUnixDays = 719162;

	// Rounds toward negative infinity, where C++ division truncates: -1 over 7 gives -1, not 0.
	// Dates before the origin depend on this to fall in the preceding day, week or era.
	int64 FloorDiv(int64 Numerator, int64 Denominator)
	{
		const int64 Quotient = Numerator / Denominator;
		return (Numerator % Denominator != 0 && (Numerator < 0) != (Denominator < 0)) ? Quotient - 1 : Quotient;
	}

	int64 DaysFromCivil(int64 Year, int32 Month, int32 Day)
	{
		// January and February belong to the March-based year that began in the previous calendar
		// year.
		Year -= Month <= 2 ? 1 : 0;
		const int64 Era = FloorDiv(Year, 400);
		const int64 YearOfEra = Year - Era * 400;
		const int64 MarchMonth = Month > 2 ? Month - 3 : Month + 9;
		// (153 * m + 2) / 5 gives the days before March-based month m, reproducing the 31 and 30
		// day pattern: April is 1 and gives 31. For 1 January of year 1, m is 10 and the result is
		// 306, which the origin shift brings to 0.
		const int64 DayOfMarchYear = (153 * MarchMonth + 2) / 5 + Day - 1;
		const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfMarchYear;
		return Era * DaysPerEra + DayOfEra - MarchZeroToEpochDays;
	}

	struct FCivilDate
	{
		int32 Year;
		int32 Month;
		int32 Day;
	};

	FCivilDate CivilFromDays(int64 DayNumber)
	{
		const int64 Shifted = DayNumber + MarchZeroToEpochDays;
		const int64 Era = FloorDiv(Shifted, DaysPerEra);
		const int64 DayOfEra = Shifted - Era * DaysPerEra;
		// Removes the leap days before dividing by 365. On the last day of an era, 146096, this is
		// (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
		const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
		const int64 DayOfMarchYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
		// Inverts the month formula of DaysFromCivil: day 31 gives 157 / 153 = 1, which is April.
		const int64 MarchMonth = (5 * DayOfMarchYear + 2) / 153;
		const int32 Day = static_cast<int32>(DayOfMarchYear - (153 * MarchMonth + 2) / 5 + 1);
		const int32 Month = static_cast<int32>(MarchMonth < 10 ? MarchMonth + 3 : MarchMonth - 9);
		const int32 Year = static_cast<int32>(YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0));
		return FCivilDate{Year, Month, Day};
	}

	const char* const DayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
	const char* const MonthNames[] = {"January", "February", "March", "April", "May", "June", "July", "August",
		"September", "October", "November", "December"};

	void AppendNumber(std::string& Out, int32 Value, int32 MinDigits)
	{
		char Buffer[16];
		std::snprintf(Buffer, sizeof(Buffer), "%0*d", MinDigits, Value);
		Out += Buffer;
	}
}

// Out-of-range time parts carry over, so hour 24 becomes midnight of the next day.
FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
	: Ticks(DaysFromCivil(Year, Month, Day) * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour +
		Minute * ETimespan::TicksPerMinute + Second * ETimespan::TicksPerSecond +
		Millisecond * ETimespan::TicksPerMillisecond)
{
}

int64 FDateTime::DayNumber() const
{
	return FloorDiv(Ticks, ETimespan::TicksPerDay);
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	const FCivilDate Date = CivilFromDays(DayNumber());
	OutYear = Date.Year;
	OutMonth = Date.Month;
	OutDay = Date.Day;
}

int32 FDateTime::GetYear() const
{
	return CivilFromDays(DayNumber()).Year;
}

int32 FDateTime::GetMonth() const
{
	return CivilFromDays(DayNumber()).Month;
}

int32 FDateTime::GetDay() const
{
	return CivilFromDays(DayNumber()).Day;
}

int32 FDateTime::GetDayOfYear() const
{
	const int64 Days = DayNumber();
	// Counts from 1 for 1 January, hence the added day.
	return static_cast<int32>(Days - DaysFromCivil(CivilFromDays(Days).Year, 1, 1) + 1);
}

EDayOfWeek FDateTime::GetDayOfWeek() const
{
	// 1 January of year 1 was a Monday in the proleptic calendar, so the day number modulo 7 is the
	// weekday directly.
	const int64 Days = DayNumber();
	return static_cast<EDayOfWeek>(Days - FloorDiv(Days, 7) * 7);
}

int32 FDateTime::GetHour12() const
{
	// Midnight and noon both read as 12, and 13 becomes 1.
	const int32 Hour = GetHour();
	if (Hour == 0)
	{
		return 12;
	}
	return Hour > 12 ? Hour - 12 : Hour;
}

double FDateTime::GetJulianDay() const
{
	// Julian day of midnight starting 1 January of year 1 (Gregorian).
	constexpr double EpochJulianDay = 1721425.5;
	return EpochJulianDay + static_cast<double>(Ticks) / ETimespan::TicksPerDay;
}

FString FDateTime::ToString() const
{
	return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

// Expands strftime-like codes, though several differ from the standard ones: %s is milliseconds
// and %l an unpadded 12-hour value. The date is decoded once up front.
FString FDateTime::ToString(const TCHAR* Format) const
{
	int32 Year = 0;
	int32 Month = 0;
	int32 Day = 0;
	GetDate(Year, Month, Day);

	std::string Result;
	for (const TCHAR* Cursor = Format; *Cursor != 0; ++Cursor)
	{
		// A lone percent sign at the end is copied as text, which also keeps the cursor from
		// stepping over the terminator.
		if (*Cursor != '%' || Cursor[1] == 0)
		{
			Result += *Cursor;
			continue;
		}
		++Cursor;
		switch (*Cursor)
		{
		case 'Y': AppendNumber(Result, Year, 4); break;
		case 'y': AppendNumber(Result, Year % 100, 2); break;
		case 'm': AppendNumber(Result, Month, 2); break;
		case 'b': Result.append(MonthNames[Month - 1], 3); break;
		case 'B': Result += MonthNames[Month - 1]; break;
		case 'd': AppendNumber(Result, Day, 2); break;
		case 'e': AppendNumber(Result, Day, 1); break;
		case 'j': AppendNumber(Result, GetDayOfYear(), 3); break;
		case 'H': AppendNumber(Result, GetHour(), 2); break;
		case 'I': AppendNumber(Result, GetHour12(), 2); break;
		case 'l': AppendNumber(Result, GetHour12(), 1); break;
		case 'M': AppendNumber(Result, GetMinute(), 2); break;
		case 'S': AppendNumber(Result, GetSecond(), 2); break;
		case 's': AppendNumber(Result, GetMillisecond(), 3); break;
		case 'p': Result += IsMorning() ? "AM" : "PM"; break;
		case 'a': Result.append(DayNames[static_cast<int32>(GetDayOfWeek())], 3); break;
		case 'A': Result += DayNames[static_cast<int32>(GetDayOfWeek())]; break;
		// The weekday enum starts at Monday, while %w counts from Sunday: Sunday is (6 + 1) % 7 =
		// 0.
		case 'w': AppendNumber(Result, (static_cast<int32>(GetDayOfWeek()) + 1) % 7, 1); break;
		// An unknown code prints its own character, so %% yields a single percent sign.
		default: Result += *Cursor; break;
		}
	}
	return FString(Result);
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static const int32 MonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month == 2 && IsLeapYear(Year))
	{
		return 29;
	}
	// Month must be 1 to 12, as it indexes the table directly.
	return MonthLengths[Month - 1];
}

bool FDateTime::IsLeapYear(int32 Year)
{
	// C++ remainders keep the sign of the year, and zero tests are sign-blind, so years 0 and -400 are
	// leap years and -100 is not, continuing the rule backwards without a special case.
	return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
	int32 Millisecond)
{
	// The month range is tested before DaysInMonth is called, and short-circuiting keeps a bad
	// month away from its table.
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) &&
		Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 &&
		Millisecond >= 0 && Millisecond <= 999;
}

FDateTime FDateTime::MaxValue()
{
	// The last tick of 31 December 9999.
	return FDateTime(DaysFromCivil(10000, 1, 1) * ETimespan::TicksPerDay - 1);
}

FDateTime FDateTime::UtcNow()
{
	const auto SinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
	// Ticks are 100 nanoseconds long, hence the ratio of 1 to 10000000; the day offset then moves
	// the origin from 1970 to year 1.
	const int64 UnixTicks = std::chrono::duration_cast<std::chrono::duration<int64, std::ratio<1, 10000000>>>(
		SinceUnixEpoch).count();
	return FDateTime(EpochToUnixDays * ETimespan::TicksPerDay + UnixTicks);
}

FDateTime FDateTime::Now()
{
	// One clock reading supplies both seconds and milliseconds, so the two cannot straddle a
	// second boundary.
	const auto Clock = std::chrono::system_clock::now();
	const std::time_t Seconds = std::chrono::system_clock::to_time_t(Clock);
	std::tm Local{};
	localtime_r(&Seconds, &Local);
	const int64 Millisecond =
		std::chrono::duration_cast<std::chrono::milliseconds>(Clock.time_since_epoch()).count() % 1000;
	// A leap second reads as :60; fold it into :59 so the result stays a valid time of day.
	const int32 Second = Local.tm_sec > 59 ? 59 : Local.tm_sec;
	// std::tm counts years from 1900 and months from 0. The remainder is negative for a clock
	// before 1970, so 1000 is added.
	return FDateTime(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday, Local.tm_hour, Local.tm_min, Second,
		static_cast<int32>(Millisecond < 0 ? Millisecond + 1000 : Millisecond));
}
