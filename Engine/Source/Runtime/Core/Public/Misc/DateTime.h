#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"
#include "Misc/Timespan.h"

enum class EDayOfWeek
{
	Monday = 0,
	Tuesday,
	Wednesday,
	Thursday,
	Friday,
	Saturday,
	Sunday
};

enum class EMonthOfYear
{
	January = 1,
	February,
	March,
	April,
	May,
	June,
	July,
	August,
	September,
	October,
	November,
	December
};

// A point in time as ticks since midnight of 1 January of year 1 in the proleptic Gregorian calendar.
// The calendar fields are derived on demand from the tick count, which stays the single source of truth,
// so adding a span and reading the date back can never disagree.
struct CORE_API FDateTime
{
public:
	FDateTime()
		: Ticks(0)
	{
	}

	FDateTime(int64 InTicks)
		: Ticks(InTicks)
	{
	}

	// The components must pass Validate; out-of-range fields are not normalised.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0,
		int32 Millisecond = 0);

	int64 GetTicks() const { return Ticks; }

	FDateTime GetDate() const { return FDateTime(Ticks - TicksIntoDay()); }
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	EMonthOfYear GetMonthOfYear() const { return static_cast<EMonthOfYear>(GetMonth()); }
	int32 GetDay() const;
	int32 GetDayOfYear() const;
	EDayOfWeek GetDayOfWeek() const;

	int32 GetHour() const { return static_cast<int32>(TicksIntoDay() / ETimespan::TicksPerHour); }
	int32 GetHour12() const;
	int32 GetMinute() const { return static_cast<int32>((TicksIntoDay() / ETimespan::TicksPerMinute) % 60); }
	int32 GetSecond() const { return static_cast<int32>((TicksIntoDay() / ETimespan::TicksPerSecond) % 60); }
	int32 GetMillisecond() const
	{
		return static_cast<int32>((TicksIntoDay() / ETimespan::TicksPerMillisecond) % 1000);
	}
	FTimespan GetTimeOfDay() const { return FTimespan(TicksIntoDay()); }
	bool IsMorning() const { return GetHour() < 12; }
	bool IsAfternoon() const { return GetHour() >= 12; }

	// Julian day numbers start at noon, so midnight of any date ends in .5.
	double GetJulianDay() const;
	double GetModifiedJulianDay() const { return GetJulianDay() - 2400000.5; }

	// Default form "YYYY.MM.DD-HH.MM.SS". The format form understands %Y %y %m %b %B %d %e %j %H %I %l
	// %M %S %s %p %a %A %w and %%; anything else after a percent sign is copied through.
	FString ToString() const;
	FString ToString(const TCHAR* Format) const;

	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
	static bool IsLeapYear(int32 Year);
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second,
		int32 Millisecond);

	static FDateTime MinValue() { return FDateTime(0); }
	static FDateTime MaxValue();
	static FDateTime Now();
	static FDateTime UtcNow();
	static FDateTime Today() { return Now().GetDate(); }

	FDateTime operator+(const FTimespan& Span) const { return FDateTime(Ticks + Span.GetTicks()); }
	FDateTime operator-(const FTimespan& Span) const { return FDateTime(Ticks - Span.GetTicks()); }
	FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }

	FDateTime& operator+=(const FTimespan& Span)
	{
		Ticks += Span.GetTicks();
		return *this;
	}

	FDateTime& operator-=(const FTimespan& Span)
	{
		Ticks -= Span.GetTicks();
		return *this;
	}

	bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	bool operator!=(const FDateTime& Other) const { return Ticks != Other.Ticks; }
	bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }
	bool operator<=(const FDateTime& Other) const { return Ticks <= Other.Ticks; }
	bool operator>(const FDateTime& Other) const { return Ticks > Other.Ticks; }
	bool operator>=(const FDateTime& Other) const { return Ticks >= Other.Ticks; }

private:
	// Floor division keeps dates before the epoch on the right day instead of rounding toward it.
	int64 DayNumber() const;
	int64 TicksIntoDay() const { return Ticks - DayNumber() * ETimespan::TicksPerDay; }

	int64 Ticks;
};
