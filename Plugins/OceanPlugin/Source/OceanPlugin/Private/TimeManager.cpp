#include "TimeManager.h"

#include <cmath>

namespace
{
	// Pi is taken in single precision, as the sky formulas were tuned with it.
	constexpr double DegToRad = 0.017453293005625408;
	constexpr double RadToDeg = 57.29577791868205;

	// The Julian date of 00:00 on 1 January of year 1, where the tick count starts.
	constexpr double JulianDateAtTickZero = 1721425.5;

	// One-based days of the year of the daylight-saving window, before the leap day is counted:
	// 20 March up to, not including, 22 September.
	constexpr int32 DaylightSavingsFirstDay = 79;
	constexpr int32 DaylightSavingsEndDay = 265;

	// Bounds a clock step well beyond the calendar's whole span, so that the tick sum cannot overflow.
	constexpr double MaxStepTicks = 4.0e18;

	double SinDeg(double Degrees) { return std::sin(Degrees * DegToRad); }
	double CosDeg(double Degrees) { return std::cos(Degrees * DegToRad); }
	double TanDeg(double Degrees) { return std::tan(Degrees * DegToRad); }
}

ATimeManager::ATimeManager(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;

	CurrentLocalTime = FTimeDate(0, 0, 0);
	Latitude = 0.0f;
	Longitude = 0.0f;
	OffsetUTC = 0;
	OffsetDST = 0;
	bAllowDaylightSavings = false;
	bDaylightSavingsActive = false;
	TimeScaleMultiplier = 1.0f;
	SolarTime = 0.0f;
	LocalClockTime = 0.0f;
	TimeCorrection = 0.0f;
	LSTM = 0;
	DayOfYear = 0;
	EoT = 0.0f;
	SolarAltAngle = 0.0f;
	SolarDeclination = 0.0f;
	SolarAzimuth = 0.0f;
	SolarHRA = 0.0f;
	SiderealTime = 0.0f;
	LunarAltAngle = 0.0f;
	LunarHRA = 0.0f;
	LunarDeclination = 0.0f;
	LunarAzimuth = 0.0f;
	LunarRightAsc = 0.0f;
	LunarElapsedDays = 0.0f;
	EcLongitude = 0.0f;
	EcLatitude = 0.0f;
	EcDistance = 0.0f;
	PartL = 0.0f;
	PartM = 0.0f;
	PartF = 0.0f;

	bCalendarInitialized = false;
	CurrentDateTime = FDateTime(0);
	UTCOffsetSpan = FTimespan(0);
	EpochJ2000 = 2451545.0;
	EpochJ1900 = 2415020.0;
	EclipticObliquity = 23.4397;
}

void ATimeManager::InitializeCalendar(FTimeDate time)
{
	time.Year = FMath::Clamp(time.Year, 1, 9999);
	time.Month = FMath::Clamp(time.Month, 1, 12);
	time.Day = FMath::Clamp(time.Day, 1, FDateTime::DaysInMonth(time.Year, time.Month));
	time.Hour = FMath::Clamp(time.Hour, 0, 23);
	time.Minute = FMath::Clamp(time.Minute, 0, 59);
	time.Second = FMath::Clamp(time.Second, 0, 59);
	time.Millisecond = FMath::Clamp(time.Millisecond, 0, 999);

	CurrentDateTime = FDateTime(time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second, time.Millisecond);
	OffsetUTC = FMath::Clamp(OffsetUTC, -12, 12);
	DayOfYear = CurrentDateTime.GetDayOfYear();
	bDaylightSavingsActive = IsInDaylightSavingsWindow(CurrentDateTime);
	OffsetDST = (bAllowDaylightSavings && bDaylightSavingsActive) ? 1 : 0;
	LSTM = 15 * OffsetUTC;
	UTCOffsetSpan = FTimespan(0, OffsetUTC + OffsetDST, 0, 0);

	// A coordinate that is not a number takes the lower bound rather than passing NaN to the sky.
	Latitude = FMath::IsNaN(Latitude) ? -90.0f : FMath::Clamp(Latitude, -90.0f, 90.0f);
	Longitude = FMath::IsNaN(Longitude) ? -180.0f : FMath::Clamp(Longitude, -180.0f, 180.0f);

	CurrentLocalTime = time;
	bCalendarInitialized = true;
}

void ATimeManager::SetCurrentLocalTime(float time)
{
	if (!FMath::IsFinite(time))
	{
		return;
	}

	// Single precision throughout, so the steps reproduce the clock a Blueprint graph would set; 720
	// minutes, for one, lands three milliseconds after noon.
	const float Hours = time * 0.016666668f;
	const float Minutes = (Hours - std::floor(Hours)) * 60.0f;
	const float Seconds = (Minutes - std::floor(Minutes)) * 60.0f;

	FTimeDate NewTime;
	// InitializeCalendar clamps the hour into [0, 23]; limiting it first keeps huge inputs convertible.
	NewTime.Hour = static_cast<int32>(FMath::Clamp(std::floor(Hours), -1.0f, 24.0f));
	NewTime.Minute = static_cast<int32>(Minutes);
	NewTime.Second = static_cast<int32>(Seconds);
	NewTime.Millisecond = static_cast<int32>((Seconds - std::floor(Seconds)) * 1000.0f);
	// The date comes from the clock, which is the master copy.
	CurrentDateTime.GetDate(NewTime.Year, NewTime.Month, NewTime.Day);
	InitializeCalendar(NewTime);
}

void ATimeManager::IncrementTime(float deltaSeconds)
{
	if (!bCalendarInitialized || !FMath::IsFinite(deltaSeconds))
	{
		return;
	}

	// The step is formed in single precision and truncated, as the Blueprint float it comes from: a
	// frame of 1/60 s adds 166 666 ticks. The clock stays within the calendar's years 1 to 9999.
	const double StepTicks = FMath::Clamp(static_cast<double>(deltaSeconds * 10000000.0f), -MaxStepTicks, MaxStepTicks);
	const int64 NewTicks = CurrentDateTime.GetTicks() + static_cast<int64>(StepTicks);
	CurrentDateTime = FDateTime(FMath::Clamp(NewTicks, int64(0), FDateTime::MaxValue().GetTicks()));

	int32 Year = 0;
	int32 Month = 0;
	int32 Day = 0;
	CurrentDateTime.GetDate(Year, Month, Day);
	// The whole date is compared: a step of exactly a month keeps the day of the month.
	const bool bDateChanged = Year != CurrentLocalTime.Year || Month != CurrentLocalTime.Month || Day != CurrentLocalTime.Day;
	if (bDateChanged)
	{
		DayOfYear = CurrentDateTime.GetDayOfYear();
		bDaylightSavingsActive = IsInDaylightSavingsWindow(CurrentDateTime);
	}

	CurrentLocalTime = ConvertToTimeDate(CurrentDateTime);
}

int32 ATimeManager::GetDayOfYear(FTimeDate time)
{
	if (!FDateTime::Validate(time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second, time.Millisecond))
	{
		return 0;
	}
	return FDateTime(time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second, time.Millisecond).GetDayOfYear();
}

float ATimeManager::GetElapsedDayInMinutes()
{
	if (!bCalendarInitialized)
	{
		return 0.0f;
	}
	return static_cast<float>(static_cast<double>(TicksSinceLocalMidnight()) * (1.0 / 600000000.0));
}

float ATimeManager::GetDayPhase()
{
	if (!bCalendarInitialized)
	{
		return 0.0f;
	}
	return GetElapsedDayInMinutes() * 0.00069444446f;
}

float ATimeManager::GetYearPhase()
{
	if (!bCalendarInitialized)
	{
		return 0.0f;
	}
	// The day of the year is one-based, so the phase runs from just over 1/N to just under (N + 1)/N.
	const float Day = static_cast<float>(CurrentDateTime.GetDayOfYear());
	const float DaysInYear = static_cast<float>(FDateTime::DaysInYear(CurrentDateTime.GetYear()));
	return (Day + GetDayPhase()) / DaysInYear;
}

int32 ATimeManager::GetDaysInMonth(int32 year, int32 month)
{
	if (month < 1 || month > 12)
	{
		return 0;
	}
	return FDateTime::DaysInMonth(year, month);
}

int32 ATimeManager::GetDaysInYear(int32 year)
{
	return FDateTime::DaysInYear(year);
}

bool ATimeManager::IsLeapYear(int32 year)
{
	return FDateTime::IsLeapYear(year);
}

FRotator ATimeManager::CalculateSunAngle()
{
	if (!bCalendarInitialized)
	{
		return FRotator(0.0f, 0.0f, 0.0f);
	}

	const int32 Day = CurrentDateTime.GetDayOfYear() - 1;
	DayOfYear = Day;

	// Summer time moves the zone's clock an hour east; the stored meridian keeps the standard zone.
	const int32 Meridian = (bAllowDaylightSavings && bDaylightSavingsActive) ? LSTM + 15 : LSTM;

	const double B = static_cast<double>(Day - 81) * 0.98564787182197;
	const double ClockHours = static_cast<double>(TicksSinceLocalMidnight()) * 2.7777777777777777e-11;
	const double EquationOfTime = 9.87 * SinDeg(2.0 * B) - 7.53 * CosDeg(B) - 1.5 * SinDeg(B);
	const double Declination = 23.452294 * SinDeg(B);
	const double Correction = static_cast<double>(4.0f * (Longitude - static_cast<float>(Meridian))) + EquationOfTime;
	const double Solar = Correction * 0.016666666666666666 + ClockHours;
	const double HourAngle = (Solar - 12.0) * 15.0;

	const double Phi = static_cast<double>(Latitude);
	const double Altitude = std::asin(CosDeg(Declination) * CosDeg(Phi) * CosDeg(HourAngle) + SinDeg(Declination) * SinDeg(Phi)) * RadToDeg;
	// Rounding carries the ratio past 1 with the sun near the zenith, where its cosine is tiny.
	const double AzimuthCosine = (SinDeg(Declination) * CosDeg(Phi) - SinDeg(Phi) * CosDeg(Declination) * CosDeg(HourAngle)) / CosDeg(Altitude);
	double Azimuth = std::acos(FMath::Clamp(AzimuthCosine, -1.0, 1.0)) * RadToDeg;
	if (HourAngle >= 0.0)
	{
		Azimuth = -Azimuth;
	}

	LocalClockTime = static_cast<float>(ClockHours);
	EoT = static_cast<float>(EquationOfTime);
	TimeCorrection = static_cast<float>(Correction);
	SolarTime = static_cast<float>(Solar);
	SolarHRA = static_cast<float>(HourAngle);
	SolarDeclination = static_cast<float>(Declination);
	SolarAltAngle = static_cast<float>(Altitude);
	SolarAzimuth = static_cast<float>(Azimuth);

	return FRotator(SolarAltAngle - 180.0f, SolarAzimuth, 0.0f);
}

FRotator ATimeManager::CalculateMoonAngle()
{
	if (!bCalendarInitialized)
	{
		return FRotator(0.0f, 0.0f, 0.0f);
	}

	const double ClockHours = static_cast<double>(TicksSinceLocalMidnight()) * 2.7777777777777777e-11;
	double UniversalHours = ClockHours - static_cast<double>(UTCOffsetSpan.GetTicks() / ETimespan::TicksPerHour);
	int64 Days = WholeDays();
	// The zone offset is at most 13 hours either way, so one day's shift brings UT into [0, 24).
	if (UniversalHours < 0.0)
	{
		UniversalHours += 24.0;
		--Days;
	}
	else if (UniversalHours >= 24.0)
	{
		UniversalHours -= 24.0;
		++Days;
	}

	const double ElapsedDays = static_cast<double>(Days) + JulianDateAtTickZero - EpochJ2000 + UniversalHours * 0.041666666666666664;
	const double L = std::fmod(ElapsedDays * 13.176396 + 218.316, 360.0);
	const double M = std::fmod(ElapsedDays * 13.064993 + 134.963, 360.0);
	const double F = std::fmod(ElapsedDays * 13.22935 + 93.272, 360.0);

	const double Lambda = L + 6.289 * SinDeg(M);
	const double Beta = 5.128 * SinDeg(F);
	const double Distance = 385001.0 - 20905.0 * CosDeg(M);

	const double Epsilon = EclipticObliquity;
	const double Declination = std::asin(SinDeg(Beta) * CosDeg(Epsilon) + CosDeg(Beta) * SinDeg(Epsilon) * SinDeg(Lambda)) * RadToDeg;
	const double RightAscension = std::atan2(SinDeg(Lambda) * CosDeg(Epsilon) - TanDeg(Beta) * SinDeg(Epsilon), CosDeg(Lambda)) * RadToDeg;

	// Local sidereal time: the Earth turns a little under a degree further each day than the clock
	// says, and east longitudes see the sky ahead of Greenwich, as in the sun's time correction.
	const double Sidereal = std::fmod(UniversalHours * 15.0 + 459.946 + 0.9856235 * ElapsedDays + static_cast<double>(Longitude), 360.0);
	const double HourAngle = Sidereal - RightAscension;

	const double Phi = static_cast<double>(Latitude);
	const double Altitude = std::asin(CosDeg(Declination) * CosDeg(Phi) * CosDeg(HourAngle) + SinDeg(Declination) * SinDeg(Phi)) * RadToDeg;
	const double Azimuth = std::atan2(SinDeg(HourAngle), CosDeg(HourAngle) * SinDeg(Phi) - TanDeg(Declination) * CosDeg(Phi)) * RadToDeg;

	LocalClockTime = static_cast<float>(ClockHours);
	LunarElapsedDays = static_cast<float>(ElapsedDays);
	PartL = static_cast<float>(L);
	PartM = static_cast<float>(M);
	PartF = static_cast<float>(F);
	EcLongitude = static_cast<float>(Lambda);
	EcLatitude = static_cast<float>(Beta);
	EcDistance = static_cast<float>(Distance);
	SiderealTime = static_cast<float>(Sidereal);
	LunarRightAsc = static_cast<float>(RightAscension);
	LunarHRA = static_cast<float>(HourAngle);
	LunarDeclination = static_cast<float>(Declination);
	LunarAltAngle = static_cast<float>(-Altitude);
	LunarAzimuth = static_cast<float>(Azimuth);

	return FRotator(LunarAltAngle, LunarAzimuth, 0.0f);
}

float ATimeManager::CalculateMoonPhase()
{
	// Synodic months since J1900 at local midnight; the time of day does not enter.
	const double Months = (static_cast<double>(WholeDays()) + JulianDateAtTickZero - EpochJ1900) * 0.0338631919931529;
	const float Phase = static_cast<float>(Months - std::floor(Months));
	// Rounding to single precision can carry a fraction just under a whole month up to 1.
	return Phase < 1.0f ? Phase : std::nextafter(1.0f, 0.0f);
}

FTimeDate ATimeManager::ConvertToTimeDate(const FDateTime& DateTime) const
{
	const int64 Ticks = DateTime.GetTicks();
	FTimeDate Result;
	Result.Millisecond = static_cast<int32>((Ticks / ETimespan::TicksPerMillisecond) % 1000);
	Result.Second = static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60);
	Result.Minute = static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60);
	Result.Hour = static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24);
	DateTime.GetDate(Result.Year, Result.Month, Result.Day);
	return Result;
}

bool ATimeManager::IsInDaylightSavingsWindow(const FDateTime& DateTime) const
{
	const int32 LeapDay = FDateTime::IsLeapYear(DateTime.GetYear()) ? 1 : 0;
	const int32 Day = DateTime.GetDayOfYear();
	return Day >= DaylightSavingsFirstDay + LeapDay && Day < DaylightSavingsEndDay + LeapDay;
}

int64 ATimeManager::TicksSinceLocalMidnight() const
{
	return CurrentDateTime.GetTicks() % ETimespan::TicksPerDay;
}

int64 ATimeManager::WholeDays() const
{
	return CurrentDateTime.GetTicks() / ETimespan::TicksPerDay;
}
