/*
 * Keeps an axis-aligned region as two corners, grows it by points or boxes, and answers size,
 * containment and distance queries. Accumulation starts from an empty box and relies on IsValid to
 * tell empty from a real box at the origin. The inline queries and the expand and move methods use
 * the corners without looking at that flag, so check it first when the box may be empty.
 */
#pragma once

#include "HAL/Platform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;
struct FMatrix;
struct FTransform;

// An axis-aligned box. IsValid is 0 until the box holds a point: adding to an empty box starts it there.
struct FBox
{
	FVector Min;
	FVector Max;
	uint8 IsValid;

	// A plain FBox declaration leaves IsValid unset; start from FBox(ForceInit) or call Init
	// before accumulating.
	FBox() = default;
	explicit constexpr FBox(EForceInit) : Min(ForceInit), Max(ForceInit), IsValid(0) {}
	// The corners are not sorted: InMin must not exceed InMax on any axis, or the containment
	// tests fail for every point.
	constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
	FBox(const FVector* Points, int32 Count);

	static FBox BuildAABB(const FVector& Origin, const FVector& Extent) { return FBox(Origin - Extent, Origin + Extent); }

	void Init()
	{
		Min = Max = FVector::ZeroVector;
		IsValid = 0;
	}

	bool operator==(const FBox& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const FBox& Other) const { return !(*this == Other); }
	FBox& operator+=(const FVector& Other)
	{
		if (IsValid)
		{
			Min = Min.ComponentMin(Other);
			Max = Max.ComponentMax(Other);
		}
		else
		{
			// The first point becomes both corners; merging it with the zeros of an empty box
			// would stretch the box to the origin.
			Min = Max = Other;
			IsValid = 1;
		}
		return *this;
	}
	FBox operator+(const FVector& Other) const { return FBox(*this) += Other; }
	FBox& operator+=(const FBox& Other)
	{
		// An empty operand adds nothing: its placeholder corners must not enter the union.
		if (IsValid && Other.IsValid)
		{
			Min = Min.ComponentMin(Other.Min);
			Max = Max.ComponentMax(Other.Max);
		}
		else if (Other.IsValid)
		{
			*this = Other;
		}
		return *this;
	}
	FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }

	FVector GetCenter() const { return (Min + Max) * 0.5f; }
	// Half the size on each axis.
	FVector GetExtent() const { return (Max - Min) * 0.5f; }
	FVector GetSize() const { return Max - Min; }
	float GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
	void GetCenterAndExtents(FVector& Center, FVector& Extents) const
	{
		Extents = GetExtent();
		Center = Min + Extents;
	}

	FBox ExpandBy(float W) const { return FBox(Min - FVector(W, W, W), Max + FVector(W, W, W)); }
	FBox ExpandBy(const FVector& V) const { return FBox(Min - V, Max + V); }
	FBox ExpandBy(const FVector& Neg, const FVector& Pos) const { return FBox(Min - Neg, Max + Pos); }
	FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
	// Shifts both corners alike, so the size is kept: a box from 2 to 8 on an axis, moved to 9,
	// has offset 4 and ends up from 6 to 12.
	FBox MoveTo(const FVector& Destination) const
	{
		const FVector Offset = Destination - GetCenter();
		return FBox(Min + Offset, Max + Offset);
	}

	// Strictly inside: a point on a face is outside.
	bool IsInside(const FVector& In) const
	{
		return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
	}
	bool IsInsideOrOn(const FVector& In) const
	{
		return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
	}
	// Both corners must be strictly inside, so a box is not inside itself.
	bool IsInside(const FBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	bool IsInsideXY(const FVector& In) const { return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y; }
	bool Intersect(const FBox& Other) const
	{
		// Two boxes are apart if any axis has a gap. Touching faces count as intersecting: for 0
		// to 1 and 1 to 2, neither 0 > 2 nor 1 > 1 holds.
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y || Min.Z > Other.Max.Z || Other.Min.Z > Max.Z);
	}
	FBox Overlap(const FBox& Other) const;
	// Clamps each coordinate to the box, so a point inside comes back unchanged and its squared
	// distance is 0. On an axis from 0 to 10, 13 becomes 10 and adds 9 to the squared distance.
	FVector GetClosestPointTo(const FVector& Point) const { return Point.ComponentMax(Min).ComponentMin(Max); }
	float ComputeSquaredDistanceToPoint(const FVector& Point) const { return FVector::DistSquared(Point, GetClosestPointTo(Point)); }

	// The axis-aligned box around this box carried through the transform.
	FBox TransformBy(const FMatrix& M) const;
	FBox TransformBy(const FTransform& M) const;

	FString ToString() const;
};
