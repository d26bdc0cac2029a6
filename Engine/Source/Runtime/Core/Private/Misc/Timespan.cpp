/*
 * Builds time spans from whole components or fractional units and splits out their sub-second
 * part. The component constructors share ComposeTicks, which is exact down to one tick, and the
 * From functions share FromUnits, which rounds.
 */
#include "Misc/Timespan.h"

#include <cmath>

FTimespan::FTimespan(int32 Hours, int32 Minutes, int32 Seconds)
	: Ticks(ComposeTicks(0, Hours, Minutes, Seconds, 0))
{
}

FTimespan::FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds)
	: Ticks(ComposeTicks(Days, Hours, Minutes, Seconds, 0))
{
}

FTimespan::FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
	: Ticks(ComposeTicks(Days, Hours, Minutes, Seconds, FractionNano))
{
}

int64 FTimespan::ComposeTicks(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
{
	// Widen before multiplying: a day count alone overflows 32 bits once expressed in seconds.
	const int64 TotalSeconds = static_cast<int64>(Days) * 86400 + static_cast<int64>(Hours) * 3600 +
		static_cast<int64>(Minutes) * 60 + Seconds;
	// Nanoseconds that do not fill a whole tick are dropped.
	return TotalSeconds * ETimespan::TicksPerSecond + FractionNano / ETimespan::NanosecondsPerTick;
}

// The three fraction getters each express the whole sub-second part in their own unit: 1.5 seconds
// gives 500, 500000 and 500000000. For a negative span the result is negative or zero, as the
// remainder follows the sign of Ticks.
int32 FTimespan::GetFractionMilli() const
{
	return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond);
}

int32 FTimespan::GetFractionMicro() const
{
	return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMicrosecond);
}

int32 FTimespan::GetFractionNano() const
{
	return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick);
}

FTimespan FTimespan::operator*(double Scalar) const
{
	// The cast truncates toward zero, unlike FromUnits. Going through double is exact only up to
	// 2^53 ticks.
	return FTimespan(static_cast<int64>(static_cast<double>(Ticks) * Scalar));
}

FTimespan FTimespan::operator/(double Scalar) const
{
	return FTimespan(static_cast<int64>(static_cast<double>(Ticks) / Scalar));
}

FTimespan FTimespan::FromUnits(double Units, int64 TicksPerUnit)
{
	// Rounds to the nearest tick with halves going up: 2.5 becomes 3 and -2.5 becomes -2.
	return FTimespan(static_cast<int64>(std::floor(Units * static_cast<double>(TicksPerUnit) + 0.5)));
}

FTimespan FTimespan::FromDays(double Days)
{
	return FromUnits(Days, ETimespan::TicksPerDay);
}

FTimespan FTimespan::FromHours(double Hours)
{
	return FromUnits(Hours, ETimespan::TicksPerHour);
}

FTimespan FTimespan::FromMinutes(double Minutes)
{
	return FromUnits(Minutes, ETimespan::TicksPerMinute);
}

FTimespan FTimespan::FromSeconds(double Seconds)
{
	return FromUnits(Seconds, ETimespan::TicksPerSecond);
}

FTimespan FTimespan::FromMilliseconds(double Milliseconds)
{
	return FromUnits(Milliseconds, ETimespan::TicksPerMillisecond);
}

FTimespan FTimespan::FromMicroseconds(double Microseconds)
{
	return FromUnits(Microseconds, ETimespan::TicksPerMicrosecond);
}
