/*
 * Checks that a transform scales first, then rotates, then translates, and that composition,
 * inversion and matrix conversion respect that order. Many tests push the same probe points
 * through both sides of an identity, which compares what the transforms do and not how they store
 * it. The uniform and non-uniform samples are kept apart because scale, rotation and translation
 * alone cannot express the shear that may arise when a non-uniform scale is inverted or follows a
 * rotation.
 */
#include "MathTestHelpers.h"

namespace
{
	// The origin isolates the translation, and the other points bring in scale and rotation.
	// Coordinates in the hundreds are why many comparisons below allow 1e-3.
	const FVector ProbePoints[] = {
		{0.f, 0.f, 0.f},
		{1.f, 1.f, 1.f},
		{-30.f, 12.f, 7.f},
		{100.f, -250.f, 0.5f},
	};

	// One scale on all three axes, so the inverse is again an exact scale, rotation and
	// translation.
	FTransform MakeUniform()
	{
		return FTransform(FRotator(15.f, -120.f, 40.f), FVector(10.f, -20.f, 30.f), FVector(2.5f));
	}

	// Used where the inverse is applied step by step, where this transform comes first in a
	// product, or where it is turned into a matrix.
	FTransform MakeNonUniform()
	{
		return FTransform(FRotator(-30.f, 75.f, 10.f), FVector(-5.f, 8.f, 200.f), FVector(2.f, 0.5f, 3.f));
	}
}

TEST(TransformTest, ScalesThenRotatesThenTranslates)
{
	const FTransform T(FRotator(0.f, 90.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(2.f, 3.f, 4.f));
	// (1, 1, 1) scaled to (2, 3, 4), yawed 90 degrees to (-3, 2, 4), moved by +100 in X.
	EXPECT_TRUE(VectorsNear(T.TransformPosition(FVector(1.f, 1.f, 1.f)), FVector(97.f, 2.f, 4.f)));
	EXPECT_TRUE(VectorsNear(T.TransformVector(FVector(1.f, 1.f, 1.f)), FVector(-3.f, 2.f, 4.f)));
	// Without the scale, (1, 1, 1) is yawed to (-1, 1, 1) and moved to (99, 1, 1).
	EXPECT_TRUE(VectorsNear(T.TransformPositionNoScale(FVector(1.f, 1.f, 1.f)), FVector(99.f, 1.f, 1.f)));
	EXPECT_TRUE(VectorsNear(T.TransformVectorNoScale(FVector(1.f, 1.f, 1.f)), FVector(-1.f, 1.f, 1.f)));

	EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::X), FVector(0.f, 1.f, 0.f)));
	EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::Y), FVector(-1.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorsNear(T.GetUnitAxis(EAxis::Z), FVector(0.f, 0.f, 1.f)));
	// The unit Y axis (-1, 0, 0) times its scale of 3; GetUnitAxis above leaves the scale out.
	EXPECT_TRUE(VectorsNear(T.GetScaledAxis(EAxis::Y), FVector(-3.f, 0.f, 0.f)));
	EXPECT_TRUE(RotatorsNear(T.Rotator(), FRotator(0.f, 90.f, 0.f)));
	EXPECT_EQ(T.GetLocation(), FVector(100.f, 0.f, 0.f));
	EXPECT_EQ(T.GetScale3D(), FVector(2.f, 3.f, 4.f));
}

TEST(TransformTest, InverseTransformsUndoTheForwardOnes)
{
	for (const FTransform& T : {MakeUniform(), MakeNonUniform()})
	{
		for (const FVector& P : ProbePoints)
		{
			// Works for the non-uniform sample too, since the steps are undone one by one in
			// reverse order and no single inverse transform has to be formed.
			EXPECT_TRUE(VectorsNear(T.InverseTransformPosition(T.TransformPosition(P)), P, 1e-3f));
			EXPECT_TRUE(VectorsNear(T.InverseTransformVector(T.TransformVector(P)), P, 1e-3f));
			EXPECT_TRUE(VectorsNear(T.InverseTransformPositionNoScale(T.TransformPositionNoScale(P)), P, 1e-3f));
			EXPECT_TRUE(VectorsNear(T.InverseTransformVectorNoScale(T.TransformVectorNoScale(P)), P, 1e-3f));
		}
	}
}

TEST(TransformTest, InverseMapsBack)
{
	const FTransform T = MakeUniform();
	const FTransform Inverse = T.Inverse();
	for (const FVector& P : ProbePoints)
	{
		EXPECT_TRUE(VectorsNear(Inverse.TransformPosition(T.TransformPosition(P)), P, 1e-3f));
		// The inverse has to work from both sides, before and after the transform.
		EXPECT_TRUE(VectorsNear(T.TransformPosition(Inverse.TransformPosition(P)), P, 1e-3f));
	}
	EXPECT_TRUE((T * Inverse).Equals(FTransform::Identity, 1e-4f));
}

TEST(TransformTest, ZeroScaleAxisInvertsToZero)
{
	struct FCase
	{
		float Scale, Reciprocal;
	};
	// Magnitudes up to and including 1e-8 give 0 instead of a huge reciprocal, whatever their
	// sign. Just above that, 2e-8 is inverted normally to 5e7.
	const FCase Cases[] = {
		{2.f, 0.5f},
		{-4.f, -0.25f},
		{0.f, 0.f},
		{1e-8f, 0.f},
		{-1e-8f, 0.f},
		{1e-9f, 0.f},
		{2e-8f, 5e7f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(FTransform::GetSafeScaleReciprocal(FVector(Case.Scale, 1.f, 1.f)).X, Case.Reciprocal) << Case.Scale;
	}

	// Taking (10, 8, 5) back: minus the offset it is (0, 8, 5), unrotated (8, 0, 5), and times the
	// reciprocals (0.5, 0, 0) it is (4, 0, 0). The flattened axes collapse to 0 instead of
	// producing infinity or NaN.
	const FTransform Flat(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f), FVector(2.f, 0.f, 1e-9f));
	const FVector Local = Flat.InverseTransformPosition(FVector(10.f, 8.f, 5.f));
	EXPECT_TRUE(VectorsNear(Local, FVector(4.f, 0.f, 0.f)));
	EXPECT_FALSE(Local.ContainsNaN());
	EXPECT_EQ(Flat.Inverse().GetScale3D(), FVector(0.5f, 0.f, 0.f));
	EXPECT_FALSE(Flat.Inverse().ContainsNaN());
}

TEST(TransformTest, CompositionAppliesTheLeftOperandFirst)
{
	const FTransform A(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f));
	const FTransform B(FRotator(0.f, 0.f, 0.f), FVector(0.f, 5.f, 0.f), FVector(2.f));
	// (1, 0, 0) through A: yawed to (0, 1, 0), then (10, 1, 0); through B: doubled, then (20, 7, 0).
	EXPECT_TRUE(VectorsNear((A * B).TransformPosition(FVector(1.f, 0.f, 0.f)), FVector(20.f, 7.f, 0.f)));
	// The other order: B gives (2, 5, 0); A yaws it to (-5, 2, 0) and moves it to (5, 2, 0).
	EXPECT_TRUE(VectorsNear((B * A).TransformPosition(FVector(1.f, 0.f, 0.f)), FVector(5.f, 2.f, 0.f)));

	const FTransform C = MakeUniform();
	// The second transform scales uniformly, which keeps both products below exact. A non-uniform
	// scale after the first one's rotation could shear.
	const FTransform D(FRotator(-50.f, 10.f, 100.f), FVector(3.f, 2.f, 1.f), FVector(0.5f));
	for (const FVector& P : ProbePoints)
	{
		EXPECT_TRUE(VectorsNear((C * D).TransformPosition(P), D.TransformPosition(C.TransformPosition(P)), 1e-3f));
		// A non-uniform scale on the first transform composes exactly too.
		EXPECT_TRUE(VectorsNear((MakeNonUniform() * D).TransformPosition(P), D.TransformPosition(MakeNonUniform().TransformPosition(P)), 1e-3f));
	}
	// The matrices compose in the same order.
	EXPECT_TRUE((C * D).ToMatrixWithScale().Equals(C.ToMatrixWithScale() * D.ToMatrixWithScale(), 1e-4f));
}

TEST(TransformTest, RelativeTransformExpressesThisInTheOther)
{
	const FTransform Parent = MakeUniform();
	// The child may scale unevenly, because it is the uniform parent that gets inverted.
	const FTransform Child(FRotator(5.f, 60.f, -20.f), FVector(-40.f, 15.f, 2.f), FVector(1.f, 2.f, 0.5f));
	const FTransform Relative = Child.GetRelativeTransform(Parent);
	for (const FVector& P : ProbePoints)
	{
		// Going through the relative transform and then the parent must land where the child puts
		// the point.
		EXPECT_TRUE(VectorsNear(Parent.TransformPosition(Relative.TransformPosition(P)), Child.TransformPosition(P), 1e-3f));
	}
	EXPECT_TRUE((Relative * Parent).Equals(Child, 1e-4f));
	EXPECT_TRUE(Child.GetRelativeTransform(FTransform::Identity).Equals(Child));
}

TEST(TransformTest, MatrixConversion)
{
	const FTransform T = MakeNonUniform();
	const FMatrix M = T.ToMatrixWithScale();
	for (const FVector& P : ProbePoints)
	{
		EXPECT_TRUE(VectorsNear(FVector(M.TransformPosition(P)), T.TransformPosition(P), 1e-3f));
	}
	// Scale, rotation and translation are recovered from the matrix alone. With positive scales
	// the split gives back the original parts.
	EXPECT_TRUE(FTransform(M).Equals(T, 1e-4f));

	// A mirror cannot be a rotation; it ends up in the scale, and points still land in the same place.
	const FTransform Mirrored(FRotator(10.f, 20.f, 30.f), FVector(1.f, 2.f, 3.f), FVector(-1.f, 2.f, 2.f));
	const FTransform FromMatrix(Mirrored.ToMatrixWithScale());
	// The scales multiply to -4, so the matrix contains a reflection. The rotation taken from it
	// must still be a unit quaternion.
	EXPECT_TRUE(FromMatrix.IsRotationNormalized());
	for (const FVector& P : ProbePoints)
	{
		// Points are compared and not parts, as the negative sign may end up on another axis than
		// the one it started on.
		EXPECT_TRUE(VectorsNear(FromMatrix.TransformPosition(P), Mirrored.TransformPosition(P), 1e-3f));
	}
}

TEST(TransformTest, ConstructorsAndIdentity)
{
	EXPECT_TRUE(FTransform().Equals(FTransform::Identity));
	EXPECT_EQ(FTransform::Identity.GetScale3D(), FVector(1.f));
	EXPECT_EQ(FTransform::Identity.GetRotation(), FQuat::Identity);
	EXPECT_EQ(FTransform(FVector(1.f, 2.f, 3.f)).TransformPosition(FVector(1.f)), FVector(2.f, 3.f, 4.f));
	// A yaw in degrees and a quarter turn about Z in radians must build the same transform.
	EXPECT_TRUE(FTransform(FRotator(0.f, 90.f, 0.f)).Equals(FTransform(FQuat(FVector(0.f, 0.f, 1.f), HALF_PI))));

	// Tripled to (3, 0, 0), turned half round to (-3, 0, 0) and moved by 5, the point ends at (2,
	// 0, 0).
	FTransform T;
	T.SetLocation(FVector(5.f, 0.f, 0.f));
	T.SetRotation(FRotator(0.f, 180.f, 0.f).Quaternion());
	T.SetScale3D(FVector(3.f));
	EXPECT_TRUE(VectorsNear(T.TransformPosition(FVector(1.f, 0.f, 0.f)), FVector(2.f, 0.f, 0.f)));
	EXPECT_FALSE(T.Equals(FTransform::Identity));
}
