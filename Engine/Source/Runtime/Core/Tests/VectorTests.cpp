/*
 * Pins the behaviour of the vector types, of planes and boxes, and of their text forms, on small
 * numbers that can be checked by hand. Results that a float holds exactly are compared with ==,
 * while those involving roots or trigonometry get a tolerance. Several cases sit just on either
 * side of a limit, such as the shortest vector that is still normalised or a point on the face of
 * a box, so moving that limit makes them fail.
 */
#include "MathTestHelpers.h"

#include "Containers/UnrealString.h"

#include <cstring>

TEST(VectorTest, SafeNormalKeepsUnitVectorsDropsShortOnesDividesTheRest)
{
	struct FCase
	{
		const char* Name;
		FVector In;
		FVector Expected;
	};
	// Vectors with a squared length below the limit become zero, and longer ones are divided by
	// their length. The long diagonal gives 200 / sqrt(120000) = 0.57735 per axis.
	const FCase Cases[] = {
		{"unit X", {1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
		{"unit -Z", {0.f, 0.f, -1.f}, {0.f, 0.f, -1.f}},
		{"zero", {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
		{"squared length 1e-10", {1e-5f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
		{"squared length 8.1e-9, just under 1e-8", {9e-5f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
		{"squared length 1.21e-8, just over 1e-8", {1.1e-4f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
		{"3-4-0", {3.f, 4.f, 0.f}, {0.6f, 0.8f, 0.f}},
		{"long diagonal", {-200.f, 200.f, 200.f}, {-0.57735027f, 0.57735027f, 0.57735027f}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(VectorsNear(Case.In.GetSafeNormal(), Case.Expected, 1e-6f)) << Case.Name;
	}

	// Bit for bit: a unit vector must not pick up rounding from a division.
	const FVector Unit(0.f, -1.f, 0.f);
	const FVector Normal = Unit.GetSafeNormal();
	// Comparing bytes is stricter than ==, which would also accept -0 in place of 0.
	EXPECT_EQ(std::memcmp(&Unit, &Normal, sizeof(FVector)), 0);

	// The tolerance is a squared length.
	EXPECT_EQ(FVector(0.01f, 0.f, 0.f).GetSafeNormal(1e-3f), FVector::ZeroVector);
	// 0.1 squared is 0.01, above 1e-3, so this one is normalised. The vector of length 0.01 before
	// it has a squared length of 1e-4 and becomes zero, though a limit on plain length would have
	// let it through.
	EXPECT_TRUE(VectorsNear(FVector(0.1f, 0.f, 0.f).GetSafeNormal(1e-3f), FVector(1.f, 0.f, 0.f)));
}

TEST(VectorTest, NormalizeLeavesShortVectorsAlone)
{
	// Unlike GetSafeNormal, the in-place version does not zero a short vector. It returns false
	// and leaves the value as it was, so callers can tell from the result that it is not a unit
	// vector.
	FVector Short(1e-5f, 0.f, 0.f);
	EXPECT_FALSE(Short.Normalize());
	EXPECT_EQ(Short, FVector(1e-5f, 0.f, 0.f));

	FVector Long(0.f, 0.f, 10.f);
	EXPECT_TRUE(Long.Normalize());
	EXPECT_EQ(Long, FVector(0.f, 0.f, 1.f));
}

TEST(VectorTest, SafeNormal2DDropsZ)
{
	// Z is dropped before the length is taken: (3, 4) has length 5, so the 7 has no influence.
	EXPECT_TRUE(VectorsNear(FVector(3.f, 4.f, 7.f).GetSafeNormal2D(), FVector(0.6f, 0.8f, 0.f)));
	EXPECT_EQ(FVector(1.f, 0.f, 5.f).GetSafeNormal2D(), FVector(1.f, 0.f, 0.f));
	// Nothing remains once Z is gone, so the result is the zero vector.
	EXPECT_EQ(FVector(0.f, 0.f, 5.f).GetSafeNormal2D(), FVector::ZeroVector);
}

TEST(VectorTest, ArithmeticAndProducts)
{
	const FVector A(1.f, 2.f, 3.f);
	const FVector B(-4.f, 5.f, 0.5f);
	EXPECT_EQ(A + B, FVector(-3.f, 7.f, 3.5f));
	EXPECT_EQ(A - B, FVector(5.f, -3.f, 2.5f));
	EXPECT_EQ(A * B, FVector(-4.f, 10.f, 1.5f));
	EXPECT_EQ(A * 2.f, FVector(2.f, 4.f, 6.f));
	EXPECT_EQ(2.f * A, FVector(2.f, 4.f, 6.f));
	EXPECT_EQ(A / 2.f, FVector(0.5f, 1.f, 1.5f));
	EXPECT_EQ(-A, FVector(-1.f, -2.f, -3.f));
	// The | operator is the dot product: -4 + 10 + 1.5 = 7.5.
	EXPECT_FLOAT_EQ(A | B, 7.5f);
	EXPECT_FLOAT_EQ(FVector::DotProduct(A, B), 7.5f);
	// X ^ Y = Z: the cross product is right-handed in the components.
	EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
	// Written out term by term, this is (-14, -12.5, 13).
	EXPECT_EQ(FVector::CrossProduct(A, B), FVector(2.f * 0.5f - 3.f * 5.f, 3.f * -4.f - 1.f * 0.5f, 1.f * 5.f - 2.f * -4.f));

	// Adding B and subtracting A gives B exactly, because these small halves and integers lose
	// nothing in a float. Times 2 and divided by 4 then leaves half of B.
	FVector C = A;
	C += B;
	C -= A;
	EXPECT_EQ(C, B);
	C *= 2.f;
	C /= 4.f;
	EXPECT_EQ(C, B * 0.5f);

	// sqrt(9 + 16 + 144) = 13. The 2D versions below ignore the 12 and give 5 and 25.
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).Size(), 13.f);
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).SizeSquared(), 169.f);
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).Size2D(), 5.f);
	EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 12.f).SizeSquared2D(), 25.f);
	EXPECT_FLOAT_EQ(FVector::Dist(FVector(1.f, 1.f, 1.f), FVector(4.f, 5.f, 1.f)), 5.f);
	EXPECT_FLOAT_EQ(FVector::DistSquared(FVector(1.f, 1.f, 1.f), FVector(4.f, 5.f, 1.f)), 25.f);
}

TEST(VectorTest, ComponentQueries)
{
	const FVector V(-7.f, 2.f, 5.f);
	EXPECT_EQ(V.GetMax(), 5.f);
	EXPECT_EQ(V.GetMin(), -7.f);
	// The largest magnitude is 7, from the -7, while GetMax above goes by sign and gives 5.
	EXPECT_EQ(V.GetAbsMax(), 7.f);
	EXPECT_EQ(V.GetAbs(), FVector(7.f, 2.f, 5.f));
	EXPECT_EQ(V[0], -7.f);
	EXPECT_EQ(V[1], 2.f);
	EXPECT_EQ(V[2], 5.f);
	FVector W = V;
	// Indexing a non-const vector must return a reference, so that the write reaches Z.
	W[2] = 1.f;
	EXPECT_EQ(W.Z, 1.f);

	EXPECT_TRUE(FVector::ZeroVector.IsZero());
	// IsZero is exact, and even 1e-5 is not zero to it. IsNearlyZero accepts 1e-5 but not 1e-3.
	EXPECT_FALSE(FVector(1e-5f, 0.f, 0.f).IsZero());
	EXPECT_TRUE(FVector(1e-5f, 0.f, 0.f).IsNearlyZero());
	EXPECT_FALSE(FVector(1e-3f, 0.f, 0.f).IsNearlyZero());
	EXPECT_TRUE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.00005f, 2.f, 3.f)));
	EXPECT_FALSE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.001f, 2.f, 3.f)));
	EXPECT_TRUE(FVector(1.f, 2.f, 3.f).Equals(FVector(1.001f, 2.f, 3.f), 0.01f));
	EXPECT_NE(FVector(1.f, 2.f, 3.f), FVector(1.f, 2.f, 3.0001f));
	EXPECT_TRUE(FVector(std::nanf(""), 0.f, 0.f).ContainsNaN());
	// Despite its name, the check reports infinity as well as NaN. The product here overflows to
	// infinity.
	EXPECT_TRUE(FVector(0.f, BIG_NUMBER * 10.f, 0.f).ContainsNaN());
	EXPECT_FALSE(FVector(1.f, 2.f, 3.f).ContainsNaN());
}

TEST(VectorTest, ClampedToMaxSize)
{
	// A length of 50 cut to 5 scales the vector by 0.1. One that is already short enough must come
	// back unchanged, hence the exact comparison in the next line.
	EXPECT_TRUE(VectorsNear(FVector(30.f, 40.f, 0.f).GetClampedToMaxSize(5.f), FVector(3.f, 4.f, 0.f)));
	EXPECT_EQ(FVector(3.f, 4.f, 0.f).GetClampedToMaxSize(10.f), FVector(3.f, 4.f, 0.f));
	// A limit of 0 leaves no direction to keep and gives the zero vector.
	EXPECT_EQ(FVector(3.f, 4.f, 0.f).GetClampedToMaxSize(0.f), FVector::ZeroVector);
}

TEST(VectorTest, RotationPointsAlongTheVectorWithoutRoll)
{
	struct FCase
	{
		FVector Direction;
		FRotator Expected;
	};
	// Roll is 0 in every row, as a direction says nothing about it. Straight up, X and Y are both
	// 0 and the yaw is taken as 0.
	const FCase Cases[] = {
		{{1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
		{{5.f, 5.f, 0.f}, {0.f, 45.f, 0.f}},
		{{-1.f, 0.f, 0.f}, {0.f, 180.f, 0.f}},
		{{0.f, -2.f, 0.f}, {0.f, -90.f, 0.f}},
		{{0.f, 0.f, 3.f}, {90.f, 0.f, 0.f}},
		{{1.f, 0.f, -1.f}, {-45.f, 0.f, 0.f}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(RotatorsNear(Case.Direction.Rotation(), Case.Expected)) << ::testing::PrintToString(Case.Direction);
		EXPECT_TRUE(RotatorsNear(Case.Direction.ToOrientationRotator(), Case.Expected));
		// The direct route to a quaternion must agree with the one through the rotator.
		EXPECT_TRUE(QuatsNear(Case.Direction.ToOrientationQuat(), Case.Expected.Quaternion()));
		// Turning the rotator back into a direction loses the length and nothing else.
		EXPECT_TRUE(VectorsNear(Case.Direction.Rotation().Vector(), Case.Direction.GetSafeNormal()));
	}
}

TEST(VectorTest, RotateAngleAxisAndProjections)
{
	// The angle is in degrees here, unlike in the quaternion constructor, and the turn goes from X
	// to Y about up.
	EXPECT_TRUE(VectorsNear(FVector(1.f, 0.f, 0.f).RotateAngleAxis(90.f, FVector::UpVector), FVector(0.f, 1.f, 0.f)));
	EXPECT_TRUE(VectorsNear(FVector(0.f, 1.f, 0.f).RotateAngleAxis(90.f, FVector::ForwardVector), FVector(0.f, 0.f, 1.f)));
	// The length of the target, 10, must cancel out, leaving the part of the vector along Z.
	EXPECT_TRUE(VectorsNear(FVector(2.f, 3.f, 4.f).ProjectOnTo(FVector(0.f, 0.f, 10.f)), FVector(0.f, 0.f, 4.f)));
	EXPECT_TRUE(VectorsNear(FVector::VectorPlaneProject(FVector(2.f, 3.f, 4.f), FVector::UpVector), FVector(2.f, 3.f, 0.f)));
	// Height above the plane's base point along the normal: 7 - 2 = 5.
	EXPECT_FLOAT_EQ(FVector::PointPlaneDist(FVector(0.f, 0.f, 7.f), FVector(0.f, 0.f, 2.f), FVector::UpVector), 5.f);
}

TEST(VectorTest, ToStringFormatsThreeDecimals)
{
	EXPECT_EQ(FVector(1.f, -2.5f, 1000.f).ToString().ToStdString(), "X=1.000 Y=-2.500 Z=1000.000");
	EXPECT_EQ(FVector2D(0.25f, 3.f).ToString().ToStdString(), "X=0.250 Y=3.000");
	EXPECT_EQ(FIntPoint(-3, 4).ToString().ToStdString(), "X=-3 Y=4");
	// The rotator prints six decimals where the vectors print three, and labels its axes P, Y and
	// R. Code that parses these strings depends on the exact text.
	EXPECT_EQ(FRotator(10.f, 20.f, 30.f).ToString().ToStdString(), "P=10.000000 Y=20.000000 R=30.000000");
	EXPECT_EQ(FColor(1, 2, 3, 4).ToString().ToStdString(), "(R=1,G=2,B=3,A=4)");
}

TEST(Vector2DTest, BasicsAndSafeNormal)
{
	const FVector2D A(3.f, 4.f);
	EXPECT_FLOAT_EQ(A.Size(), 5.f);
	EXPECT_FLOAT_EQ(A | FVector2D(1.f, 2.f), 11.f);
	// In two dimensions ^ gives a single number, 3 * 2 - 4 * 1 = 2.
	EXPECT_FLOAT_EQ(A ^ FVector2D(1.f, 2.f), 2.f);
	EXPECT_EQ(A + FVector2D(1.f, 1.f), FVector2D(4.f, 5.f));
	EXPECT_EQ(A * 2.f, FVector2D(6.f, 8.f));
	EXPECT_TRUE(A.GetSafeNormal().Equals(FVector2D(0.6f, 0.8f)));
	EXPECT_EQ(FVector2D(1e-5f, 0.f).GetSafeNormal(), FVector2D::ZeroVector);
	// A positive angle, in degrees, turns X towards Y.
	EXPECT_TRUE(FVector2D(1.f, 0.f).GetRotated(90.f).Equals(FVector2D(0.f, 1.f)));
	EXPECT_EQ(FVector2D(FVector(7.f, 8.f, 9.f)), FVector2D(7.f, 8.f));
	EXPECT_EQ(FVector(FVector2D(7.f, 8.f), 9.f), FVector(7.f, 8.f, 9.f));
	EXPECT_FLOAT_EQ(FVector2D::Distance(FVector2D(0.f, 0.f), A), 5.f);
}

TEST(IntPointTest, Arithmetic)
{
	const FIntPoint P(3, -4);
	EXPECT_EQ(P + FIntPoint(1, 1), FIntPoint(4, -3));
	EXPECT_EQ(P - FIntPoint(1, 1), FIntPoint(2, -5));
	EXPECT_EQ(P * 2, FIntPoint(6, -8));
	// Integer division drops the fraction, so 3 / 2 is 1.
	EXPECT_EQ(P / 2, FIntPoint(1, -2));
	EXPECT_EQ(P.SizeSquared(), 25);
	EXPECT_EQ(P.Size(), 5);
	EXPECT_EQ(P.GetMax(), 3);
	EXPECT_EQ(P.GetMin(), -4);
	EXPECT_EQ(FIntPoint::NoneValue, FIntPoint(INDEX_NONE, INDEX_NONE));
	// Converting to integers rounds to the nearest value. Truncation would give (1, -1).
	EXPECT_EQ(FVector2D(1.5f, -1.6f).IntPoint(), FIntPoint(2, -2));
}

TEST(Vector4Test, ThreeAndFourComponentOperations)
{
	// Built from a three-component vector, W becomes 1, which the four-component results include:
	// 1 + 4 + 4 + 1 = 10 against 9 for the first three.
	const FVector4 V(FVector(1.f, 2.f, 2.f));
	EXPECT_EQ(V.W, 1.f);
	EXPECT_FLOAT_EQ(V.Size3(), 3.f);
	EXPECT_FLOAT_EQ(V.Size(), FMath::Sqrt(10.f));
	EXPECT_FLOAT_EQ(Dot3(V, V), 9.f);
	EXPECT_FLOAT_EQ(Dot4(V, V), 10.f);
	EXPECT_EQ(FVector(V), FVector(1.f, 2.f, 2.f));
	// The cross product uses the first three components. The W values 5 and 7 are ignored and the
	// result's W is 0.
	EXPECT_EQ(FVector4(1.f, 0.f, 0.f, 5.f) ^ FVector4(0.f, 1.f, 0.f, 7.f), FVector4(0.f, 0.f, 1.f, 0.f));
	// Default construction clears W too, unlike construction from a three-component vector.
	EXPECT_EQ(FVector4(), FVector4(0.f, 0.f, 0.f, 0.f));
}

TEST(PlaneTest, WIsTheDistanceAlongTheNormal)
{
	const FPlane Plane(FVector(10.f, 20.f, 300.f), FVector(0.f, 0.f, 1.f));
	EXPECT_FLOAT_EQ(Plane.W, 300.f);
	// The distance is signed: 350 - 300 = 50 above the plane, and -100 for a point below it.
	EXPECT_FLOAT_EQ(Plane.PlaneDot(FVector(-5.f, 7.f, 350.f)), 50.f);
	EXPECT_FLOAT_EQ(Plane.PlaneDot(FVector(0.f, 0.f, 200.f)), -100.f);

	// W is the point dotted with the normal, 0.7071 + 0.7071 = 1.4142.
	const FPlane Tilted(FVector(1.f, 1.f, 0.f), FVector(0.70710678f, 0.70710678f, 0.f));
	EXPECT_NEAR(Tilted.W, 1.41421356f, 1e-5f);

	// The normal of the three-point plane is (B - A) ^ (C - A).
	const FPlane FromPoints(FVector(0.f, 0.f, 5.f), FVector(1.f, 0.f, 5.f), FVector(0.f, 1.f, 5.f));
	// (1, 0, 0) ^ (0, 1, 0) points up. Swapping two of the points would turn the normal round.
	EXPECT_TRUE(VectorsNear(FromPoints.GetNormal(), FVector(0.f, 0.f, 1.f)));
	EXPECT_FLOAT_EQ(FromPoints.W, 5.f);
	EXPECT_TRUE(VectorsNear(FromPoints.Flip().GetNormal(), FVector(0.f, 0.f, -1.f)));
}

TEST(BoxTest, GrowsFromItsFirstPoint)
{
	FBox Box(ForceInit);
	EXPECT_FALSE(Box.IsValid);
	// An empty box must not keep the origin it was initialised with.
	Box += FVector(10.f, 20.f, 30.f);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(10.f, 20.f, 30.f));
	EXPECT_EQ(Box.Max, FVector(10.f, 20.f, 30.f));
	// Min and Max are updated per axis, so one point can lower X in the first and raise Y in the
	// second.
	Box += FVector(-10.f, 40.f, 30.f);
	EXPECT_EQ(Box.Min, FVector(-10.f, 20.f, 30.f));
	EXPECT_EQ(Box.Max, FVector(10.f, 40.f, 30.f));
	EXPECT_EQ(Box.GetCenter(), FVector(0.f, 30.f, 30.f));
	// The extent is half the size. The box stays flat in Z, and that does not make it empty.
	EXPECT_EQ(Box.GetExtent(), FVector(10.f, 10.f, 0.f));
	EXPECT_EQ(Box.GetSize(), FVector(20.f, 20.f, 0.f));

	const FVector Points[] = {{1.f, 2.f, 3.f}, {-1.f, 5.f, 0.f}, {0.f, 0.f, 9.f}};
	const FBox FromPoints(Points, 3);
	EXPECT_EQ(FromPoints.Min, FVector(-1.f, 0.f, 0.f));
	EXPECT_EQ(FromPoints.Max, FVector(1.f, 5.f, 9.f));
}

TEST(BoxTest, InsideIsStrict)
{
	const FBox Box(FVector(-1.f, -1.f, -1.f), FVector(1.f, 1.f, 1.f));
	EXPECT_TRUE(Box.IsInside(FVector(0.f, 0.f, 0.f)));
	// A point on a face is not inside, and just IsInsideOrOn accepts it.
	EXPECT_FALSE(Box.IsInside(FVector(1.f, 0.f, 0.f)));
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(1.f, 0.f, 0.f)));
	EXPECT_FALSE(Box.IsInside(FVector(0.f, 0.f, 1.5f)));
	EXPECT_EQ(Box.ExpandBy(1.f).Min, FVector(-2.f, -2.f, -2.f));
	// Each component of the amount moves both faces of its axis outwards, so Max becomes (1 + 1, 1
	// + 2, 1 + 3).
	EXPECT_EQ(Box.ExpandBy(FVector(1.f, 2.f, 3.f)).Max, FVector(2.f, 3.f, 4.f));
	EXPECT_TRUE(Box.Intersect(FBox(FVector(0.5f, 0.5f, 0.5f), FVector(3.f, 3.f, 3.f))));
	// Y and Z overlap here, but a gap on X alone is enough to keep the boxes apart.
	EXPECT_FALSE(Box.Intersect(FBox(FVector(1.5f, 0.f, 0.f), FVector(3.f, 3.f, 3.f))));
	// Each axis is clamped on its own: 5 to 1, 0.5 kept, and -5 to -1.
	EXPECT_EQ(Box.GetClosestPointTo(FVector(5.f, 0.5f, -5.f)), FVector(1.f, 0.5f, -1.f));
}

TEST(BoxTest, TransformByEnclosesTheMovedBox)
{
	const FBox Box(FVector(0.f, 0.f, 0.f), FVector(2.f, 1.f, 1.f));
	const FTransform Transform(FRotator(0.f, 90.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(2.f, 2.f, 2.f));
	// Transforming Min and Max alone is not enough: Min goes to (100, 0, 0) and Max to (98, 4, 2),
	// so their X order is swapped. The result has to be sorted again per axis.
	const FBox Moved = Box.TransformBy(Transform);
	EXPECT_TRUE(Moved.IsValid);
	// Scaled by 2 to (4, 2, 2), turned 90 degrees so X runs along +Y and Y along -X, then shifted.
	EXPECT_TRUE(VectorsNear(Moved.Min, FVector(98.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorsNear(Moved.Max, FVector(100.f, 4.f, 2.f)));

	// An empty box has no corners to move, so it must stay empty and not turn into a valid box at
	// the translation.
	const FBox Empty(ForceInit);
	EXPECT_FALSE(Empty.TransformBy(Transform).IsValid);
}
