#pragma once

#include "HAL/Platform.h"

// Tick arithmetic shared by FTimespan and FDateTime. A tick is 100 nanoseconds, fine enough for any
// clock the game reads and coarse enough that 64 bits span the whole calendar range many times over.
namespace ETimespan
{
	constexpr int64 NanosecondsPerTick = 100;
	constexpr int64 TicksPerMicrosecond = 10;
	constexpr int64 TicksPerMillisecond = 10000;
	constexpr int64 TicksPerSecond = 10000000;
	constexpr int64 TicksPerMinute = 600000000;
	constexpr int64 TicksPerHour = 36000000000;
	constexpr int64 TicksPerDay = 864000000000;
	constexpr int64 TicksPerWeek = 6048000000000;
	constexpr int64 TicksPerYear = 365 * TicksPerDay;
	constexpr int64 MaxTicks = 9223372036854775807;
	constexpr int64 MinTicks = -9223372036854775807 - 1;
}

// A signed duration in ticks. Component getters truncate toward zero, so a negative span reports
// negative components rather than borrowing from the next larger unit.
struct CORE_API FTimespan
{
public:
	FTimespan()
		: Ticks(0)
	{
	}

	FTimespan(int64 InTicks)
		: Ticks(InTicks)
	{
	}

	FTimespan(int32 Hours, int32 Minutes, int32 Seconds);
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds);
	FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano);

	int64 GetTicks() const { return Ticks; }

	int32 GetDays() const { return static_cast<int32>(Ticks / ETimespan::TicksPerDay); }
	int32 GetHours() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
	int32 GetMinutes() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
	int32 GetSeconds() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }

	int32 GetFractionMilli() const;
	int32 GetFractionMicro() const;
	int32 GetFractionNano() const;
	int32 GetFractionTicks() const { return static_cast<int32>(Ticks % ETimespan::TicksPerSecond); }

	double GetTotalDays() const { return static_cast<double>(Ticks) / ETimespan::TicksPerDay; }
	double GetTotalHours() const { return static_cast<double>(Ticks) / ETimespan::TicksPerHour; }
	double GetTotalMinutes() const { return static_cast<double>(Ticks) / ETimespan::TicksPerMinute; }
	double GetTotalSeconds() const { return static_cast<double>(Ticks) / ETimespan::TicksPerSecond; }
	double GetTotalMilliseconds() const { return static_cast<double>(Ticks) / ETimespan::TicksPerMillisecond; }

	FTimespan GetDuration() const { return FTimespan(Ticks >= 0 ? Ticks : -Ticks); }
	bool IsZero() const { return Ticks == 0; }

	FTimespan operator+(const FTimespan& Other) const { return FTimespan(Ticks + Other.Ticks); }
	FTimespan operator-(const FTimespan& Other) const { return FTimespan(Ticks - Other.Ticks); }
	FTimespan operator-() const { return FTimespan(-Ticks); }
	FTimespan operator*(double Scalar) const;
	FTimespan operator/(double Scalar) const;
	FTimespan operator%(const FTimespan& Other) const { return FTimespan(Ticks % Other.Ticks); }

	FTimespan& operator+=(const FTimespan& Other)
	{
		Ticks += Other.Ticks;
		return *this;
	}

	FTimespan& operator-=(const FTimespan& Other)
	{
		Ticks -= Other.Ticks;
		return *this;
	}

	FTimespan& operator*=(double Scalar)
	{
		*this = *this * Scalar;
		return *this;
	}

	bool operator==(const FTimespan& Other) const { return Ticks == Other.Ticks; }
	bool operator!=(const FTimespan& Other) const { return Ticks != Other.Ticks; }
	bool operator<(const FTimespan& Other) const { return Ticks < Other.Ticks; }
	bool operator<=(const FTimespan& Other) const { return Ticks <= Other.Ticks; }
	bool operator>(const FTimespan& Other) const { return Ticks > Other.Ticks; }
	bool operator>=(const FTimespan& Other) const { return Ticks >= Other.Ticks; }

	// The From* factories round to the nearest tick so that values such as 0.1 seconds, which have no
	// exact binary form, still land on the tick a reader expects.
	static FTimespan FromDays(double Days);
	static FTimespan FromHours(double Hours);
	static FTimespan FromMinutes(double Minutes);
	static FTimespan FromSeconds(double Seconds);
	static FTimespan FromMilliseconds(double Milliseconds);
	static FTimespan FromMicroseconds(double Microseconds);

	static FTimespan Zero() { return FTimespan(0); }
	static FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
	static FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }

private:
	static int64 ComposeTicks(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano);
	static FTimespan FromUnits(double Units, int64 TicksPerUnit);

	int64 Ticks;
};

inline FTimespan operator*(double Scalar, const FTimespan& Timespan)
{
	return Timespan * Scalar;
}
