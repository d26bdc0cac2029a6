#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"
#include "TimeDate.h"

#include "TimeManager.generated.h"

// Keeps a local calendar date and clock for one place on Earth and works out where the sun and the
// moon stand in its sky. The game drives it only through its Blueprint-callable functions; the actor
// adds nothing to the engine's tick, so the clock moves only when IncrementTime is called.
UCLASS()
class ATimeManager : public AActor
{
	GENERATED_BODY()

public:
	ATimeManager(const FObjectInitializer& ObjectInitializer);

	// The current local date and time, broken down; a copy of the clock.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	FTimeDate CurrentLocalTime;

	// Degrees, north positive.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeManager")
	float Latitude;

	// Degrees, east positive.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeManager")
	float Longitude;

	// Time-zone offset from universal time, in whole hours.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeManager")
	int32 OffsetUTC;

	// The daylight-saving hour in effect at the last InitializeCalendar: 1 or 0.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	int32 OffsetDST;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeManager")
	bool bAllowDaylightSavings;

	// Whether the current date lies in the daylight-saving window (20 March to 21 September).
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	bool bDaylightSavingsActive;

	// Kept for Blueprints that scale their own steps; IncrementTime advances by its argument alone.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "TimeManager")
	float TimeScaleMultiplier;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float SolarTime;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LocalClockTime;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float TimeCorrection;

	// The zone's standard-time meridian in degrees, 15 per hour of offset.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	int32 LSTM;

	// One-based after a calendar change, zero-based after CalculateSunAngle.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	int32 DayOfYear;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float EoT;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float SolarAltAngle;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float SolarDeclination;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float SolarAzimuth;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float SolarHRA;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float SiderealTime;

	// The negated altitude of the moon.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LunarAltAngle;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LunarHRA;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LunarDeclination;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LunarAzimuth;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LunarRightAsc;

	// Days since the J2000 epoch at the universal time of the last moon computation.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float LunarElapsedDays;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float EcLongitude;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float EcLatitude;

	// Kilometres.
	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float EcDistance;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float PartL;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float PartM;

	UPROPERTY(BlueprintReadOnly, Category = "TimeManager")
	float PartF;

	// Sets the clock from a date and time, clamping each field into its calendar range.
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	void InitializeCalendar(FTimeDate time);

	// Moves the clock to a time of day, in minutes after midnight, on the current date.
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	void SetCurrentLocalTime(float time);

	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	void IncrementTime(float deltaSeconds);

	// The one-based day of the year of a valid date; 0 for a date the calendar does not hold.
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	int32 GetDayOfYear(FTimeDate time);

	UFUNCTION(BlueprintPure, Category = "TimeManager")
	float GetDayPhase();

	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	float GetElapsedDayInMinutes();

	UFUNCTION(BlueprintPure, Category = "TimeManager")
	float GetYearPhase();

	// The Gregorian month length; 0 for a month outside 1 to 12.
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	int32 GetDaysInMonth(int32 year, int32 month);

	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	int32 GetDaysInYear(int32 year);

	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	bool IsLeapYear(int32 year);

	// Pitch is the sun's altitude minus 180 degrees, yaw its azimuth (east of north before solar noon,
	// negative west of north after).
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	FRotator CalculateSunAngle();

	// Pitch is the moon's negated altitude, yaw its azimuth.
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	FRotator CalculateMoonAngle();

	// The fraction of the synodic month since the J1900 epoch at local midnight, in [0, 1); 0 falls near
	// a new moon.
	UFUNCTION(BlueprintCallable, Category = "TimeManager")
	float CalculateMoonPhase();

private:
	FTimeDate ConvertToTimeDate(const FDateTime& DateTime) const;
	bool IsInDaylightSavingsWindow(const FDateTime& DateTime) const;
	int64 TicksSinceLocalMidnight() const;
	int64 WholeDays() const;

	bool bCalendarInitialized;

	// The clock's master value; CurrentLocalTime is its broken-down copy.
	FDateTime CurrentDateTime;

	// The zone's offset from universal time, daylight saving included: local time minus this is UT.
	FTimespan UTCOffsetSpan;

	double EpochJ2000;
	double EpochJ1900;
	double EclipticObliquity;
};
