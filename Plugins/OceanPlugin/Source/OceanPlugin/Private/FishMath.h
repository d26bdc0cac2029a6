#pragma once

#include "CoreMinimal.h"

// Numbers shared by the fish, their states and their manager.
namespace FishMath
{
	// Uniform in [0, 1] from the engine's 15-bit generator, so a seeded run repeats exactly.
	inline float RandomUnit() { return static_cast<float>(FMath::Rand()) * (1.0f / 32767.0f); }

	inline float RandomBetween(float Low, float High) { return Low + RandomUnit() * (High - Low); }

	// A place Margin above Low. The margins the fish use are fractions of the box's largest
	// coordinate, which fit a box near the origin; for a box far from it they can reach past High,
	// so there the same fraction of the box's own extent is used instead and the place stays inside.
	inline float FromLowSide(double Low, double High, double Margin, double Fraction)
	{
		const float Place = static_cast<float>(Low + Margin);
		if (Place <= High)
		{
			return Place;
		}
		return static_cast<float>(Low + Fraction * (High - Low));
	}

	// As FromLowSide, Margin below High.
	inline float FromHighSide(double Low, double High, double Margin, double Fraction)
	{
		const float Place = static_cast<float>(High - Margin);
		if (Place >= Low)
		{
			return Place;
		}
		return static_cast<float>(High - Fraction * (High - Low));
	}
}
