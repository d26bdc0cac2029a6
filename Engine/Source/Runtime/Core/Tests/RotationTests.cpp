/*
 * Checks that rotators, quaternions and rotation matrices describe the same rotations and keep to
 * one set of axis conventions. Where different angles can stand for one orientation, the tests
 * rotate probe vectors through both forms and compare the results instead of the angles. Two
 * constant tables feed several tests, so a row added there must suit each of them. Rotators hold
 * degrees in the order pitch, yaw, roll, while quaternions built from an axis take radians.
 */
#include "MathTestHelpers.h"

namespace
{
	// Rotators away from the poles, with every axis in play; the round trips must give them back.
	const FRotator RoundTripRotators[] = {
		{0.f, 0.f, 0.f},
		{10.f, 20.f, 30.f},
		{-45.f, 170.f, -90.f},
		{89.f, 0.f, 0.f},
		{0.f, -179.f, 45.f},
		{-60.f, -30.f, 120.f},
		{30.f, 135.f, 179.f},
		{-89.f, 45.f, -10.f},
	};

	// The three unit axes determine a rotation completely. The last vector mixes unequal
	// components and a negative sign, which exposes swapped or negated terms.
	const FVector ProbeVectors[] = {
		{1.f, 0.f, 0.f},
		{0.f, 1.f, 0.f},
		{0.f, 0.f, 1.f},
		{3.f, -2.f, 5.f},
	};
}

TEST(RotatorTest, VectorIsTheUnitDirectionAndIgnoresRoll)
{
	struct FCase
	{
		FRotator Rotation;
		FVector Direction;
	};
	const float C45 = 0.70710678f;
	// The direction is (cos P * cos Y, cos P * sin Y, sin P). For pitch 30 and yaw 60 that is
	// 0.8660 * 0.5 = 0.4330, then 0.8660 * 0.8660 = 0.75, then 0.5. The row with roll 77 repeats
	// these numbers, since turning about the direction does not move it.
	const FCase Cases[] = {
		{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
		{{0.f, 90.f, 0.f}, {0.f, 1.f, 0.f}},
		{{0.f, 180.f, 0.f}, {-1.f, 0.f, 0.f}},
		{{90.f, 0.f, 0.f}, {0.f, 0.f, 1.f}},
		{{-45.f, 0.f, 0.f}, {C45, 0.f, -C45}},
		{{30.f, 60.f, 0.f}, {0.4330127f, 0.75f, 0.5f}},
		{{30.f, 60.f, 77.f}, {0.4330127f, 0.75f, 0.5f}},
		{{0.f, -90.f, -150.f}, {0.f, -1.f, 0.f}},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Direction = Case.Rotation.Vector();
		EXPECT_TRUE(VectorsNear(Direction, Case.Direction, 1e-5f)) << ::testing::PrintToString(Case.Rotation);
		EXPECT_TRUE(VectorsNear(Case.Rotation.GetForwardVector(), Case.Direction, 1e-5f));
		// The same direction is reached by a third route, through the quaternion, so a convention
		// changed in one form alone is caught here.
		EXPECT_TRUE(VectorsNear(Case.Rotation.Quaternion().GetForwardVector(), Case.Direction, 1e-5f));
	}
}

TEST(RotatorTest, AxesFollowTheEngineConventions)
{
	// Yaw turns X towards Y, pitch lifts the nose, roll drops the right side (Y) downwards.
	EXPECT_TRUE(VectorsNear(FRotator(0.f, 90.f, 0.f).RotateVector(FVector(1.f, 0.f, 0.f)), FVector(0.f, 1.f, 0.f)));
	EXPECT_TRUE(VectorsNear(FRotator(90.f, 0.f, 0.f).RotateVector(FVector(1.f, 0.f, 0.f)), FVector(0.f, 0.f, 1.f)));
	// A positive roll takes Y to -Z and, in the next line, up to +Y. A quaternion about +X turns
	// the opposite way, as the axis-angle test below shows.
	EXPECT_TRUE(VectorsNear(FRotator(0.f, 0.f, 90.f).RotateVector(FVector(0.f, 1.f, 0.f)), FVector(0.f, 0.f, -1.f)));
	EXPECT_TRUE(VectorsNear(FRotator(0.f, 0.f, 90.f).GetUpVector(), FVector(0.f, 1.f, 0.f)));
	EXPECT_TRUE(VectorsNear(FRotator(0.f, 90.f, 0.f).GetRightVector(), FVector(-1.f, 0.f, 0.f)));
}

TEST(RotatorTest, MatrixAndQuaternionRotateAlike)
{
	for (const FRotator& Rotation : RoundTripRotators)
	{
		const FQuat Quat = Rotation.Quaternion();
		const FRotationMatrix Matrix(Rotation);
		for (const FVector& V : ProbeVectors)
		{
			// The rotator's result serves as the reference for the other two forms.
			const FVector ByRotator = Rotation.RotateVector(V);
			EXPECT_TRUE(VectorsNear(Quat.RotateVector(V), ByRotator)) << ::testing::PrintToString(Rotation);
			EXPECT_TRUE(VectorsNear(FVector(Matrix.TransformVector(V)), ByRotator));
			// Unrotating the rotated vector must return the original, which ties the inverse path
			// to the forward one.
			EXPECT_TRUE(VectorsNear(Rotation.UnrotateVector(ByRotator), V)) << ::testing::PrintToString(Rotation);
			EXPECT_TRUE(VectorsNear(Quat.UnrotateVector(ByRotator), V));
		}
		// Besides acting alike, the quaternion extracted from the matrix must match the one made
		// directly from the angles.
		EXPECT_TRUE(QuatsNear(FQuat(Matrix), Quat)) << ::testing::PrintToString(Rotation);
	}
}

TEST(RotatorTest, QuaternionRoundTrips)
{
	// Comparing angles works because the table keeps pitch strictly between -90 and 90, and yaw
	// and roll in (-180, 180]. A row outside these limits could come back as other angles for the
	// same rotation.
	for (const FRotator& Rotation : RoundTripRotators)
	{
		EXPECT_TRUE(RotatorsNear(Rotation.Quaternion().Rotator(), Rotation)) << ::testing::PrintToString(Rotation);
		EXPECT_TRUE(RotatorsNear(FRotator(FQuat(Rotation)), Rotation));
		// This trip goes from angles to matrix and back, without a quaternion named on the way.
		EXPECT_TRUE(RotatorsNear(FRotationMatrix(Rotation).Rotator(), Rotation)) << ::testing::PrintToString(Rotation);
	}
	// Unnormalised angles come back as the same orientation in (-180, 180].
	EXPECT_TRUE(RotatorsNear(FRotator(0.f, 350.f, 0.f).Quaternion().Rotator(), FRotator(0.f, -10.f, 0.f)));
}

TEST(RotatorTest, GimbalLockStillRotatesTheSame)
{
	// Straight up, yaw and roll turn about the same axis: the angles change but the orientation must not.
	const FRotator Rotations[] = {{90.f, 30.f, 20.f}, {-90.f, -45.f, 60.f}};
	for (const FRotator& Rotation : Rotations)
	{
		// At a pitch of 90 or -90 the split between yaw and roll is not unique, so the returned
		// angles may differ from the ones put in.
		const FRotator Back = Rotation.Quaternion().Rotator();
		// Abs covers both poles. The tolerance is wide because the sine is nearly flat there, and
		// a tiny rounding error in it turns into a much larger error in the angle.
		EXPECT_NEAR(FMath::Abs(Back.Pitch), 90.f, 1e-3f);
		for (const FVector& V : ProbeVectors)
		{
			EXPECT_TRUE(VectorsNear(Back.RotateVector(V), Rotation.RotateVector(V), 1e-3f)) << ::testing::PrintToString(Rotation);
		}
	}
}

TEST(RotatorTest, NormalisationClampAndComparison)
{
	// 190 - 360 = -170, -190 + 360 = 170 and 540 - 360 = 180. The upper end belongs to the range,
	// so 180 is not turned into -180.
	EXPECT_EQ(FRotator(190.f, -190.f, 540.f).GetNormalized(), FRotator(-170.f, 170.f, 180.f));
	// Clamp brings the axes into [0, 360) instead: -10 becomes 350 and a full turn back becomes 0.
	EXPECT_EQ(FRotator(-10.f, 370.f, -360.f).Clamp(), FRotator(350.f, 10.f, 0.f));
	// The in-place version follows the same rule: 720 gives 0, -181 gives 179, and 180 stays.
	FRotator R(720.f, -181.f, 180.f);
	R.Normalize();
	EXPECT_EQ(R, FRotator(0.f, 179.f, 180.f));

	// Whole turns count as zero. The yaw literal rounds to 360 as a float, since floats just below
	// 360 are about 0.00003 apart.
	EXPECT_TRUE(FRotator(0.f, 359.99999f, -360.f).IsNearlyZero());
	EXPECT_FALSE(FRotator(0.f, 1.f, 0.f).IsNearlyZero());
	// Equals compares headings, so 359 and -1 match, while 359 and 1 are two degrees apart. The
	// inequality operator further down looks at the stored numbers and tells 359 from -1.
	EXPECT_TRUE(FRotator(0.f, 359.f, 0.f).Equals(FRotator(0.f, -1.f, 0.f)));
	EXPECT_FALSE(FRotator(0.f, 359.f, 0.f).Equals(FRotator(0.f, 1.f, 0.f)));
	EXPECT_NE(FRotator(0.f, 359.f, 0.f), FRotator(0.f, -1.f, 0.f));

	EXPECT_EQ(FRotator(1.f, 2.f, 3.f) + FRotator(10.f, 20.f, 30.f), FRotator(11.f, 22.f, 33.f));
	EXPECT_EQ(FRotator(1.f, 2.f, 3.f) - FRotator(10.f, 20.f, 30.f), FRotator(-9.f, -18.f, -27.f));
	EXPECT_EQ(FRotator(1.f, 2.f, 3.f) * 2.f, FRotator(2.f, 4.f, 6.f));
	// The Euler vector is ordered roll, pitch, yaw, unlike the rotator's own pitch, yaw, roll.
	// Mixing up the two orders still compiles, so both directions are pinned.
	EXPECT_EQ(FRotator(10.f, 20.f, 30.f).Euler(), FVector(30.f, 10.f, 20.f));
	EXPECT_EQ(FRotator::MakeFromEuler(FVector(30.f, 10.f, 20.f)), FRotator(10.f, 20.f, 30.f));
}

TEST(RotatorTest, InverseUndoesTheRotation)
{
	for (const FRotator& Rotation : RoundTripRotators)
	{
		// Negating the three angles would not do in general, because the order of the turns has to
		// be reversed too.
		const FRotator Inverse = Rotation.GetInverse();
		for (const FVector& V : ProbeVectors)
		{
			EXPECT_TRUE(VectorsNear(Inverse.RotateVector(Rotation.RotateVector(V)), V, 1e-3f)) << ::testing::PrintToString(Rotation);
		}
	}
}

TEST(QuatTest, AxisAngleAndComposition)
{
	// The angle is in radians, and positive turns follow the right-hand rule in the components:
	// about Z, X goes to Y, and about X, Y goes to Z.
	const FQuat YawQuarter(FVector(0.f, 0.f, 1.f), HALF_PI);
	const FQuat RollQuarter(FVector(1.f, 0.f, 0.f), HALF_PI);
	EXPECT_TRUE(VectorsNear(YawQuarter.RotateVector(FVector(1.f, 0.f, 0.f)), FVector(0.f, 1.f, 0.f)));
	EXPECT_TRUE(VectorsNear(RollQuarter.RotateVector(FVector(0.f, 1.f, 0.f)), FVector(0.f, 0.f, 1.f)));

	// (A * B) applies B first: Y goes to Z about X, and Z stays put about Z.
	EXPECT_TRUE(VectorsNear((YawQuarter * RollQuarter).RotateVector(FVector(0.f, 1.f, 0.f)), FVector(0.f, 0.f, 1.f)));
	// The other order ends elsewhere: Y goes to -X about Z, and -X stays put about X.
	EXPECT_TRUE(VectorsNear((RollQuarter * YawQuarter).RotateVector(FVector(0.f, 1.f, 0.f)), FVector(-1.f, 0.f, 0.f)));

	for (const FVector& V : ProbeVectors)
	{
		// Multiplying by a vector rotates it, so rotating by the product must equal rotating by
		// the right factor and then by the left.
		EXPECT_TRUE(VectorsNear((YawQuarter * RollQuarter) * V, YawQuarter * (RollQuarter * V)));
	}
	EXPECT_TRUE(QuatsNear(YawQuarter * YawQuarter.Inverse(), FQuat::Identity));
	// The angle comes back in radians, and the axis in the next line as a unit vector.
	EXPECT_NEAR(YawQuarter.GetAngle(), HALF_PI, 1e-6f);
	EXPECT_TRUE(VectorsNear(YawQuarter.GetRotationAxis(), FVector(0.f, 0.f, 1.f)));
}

TEST(QuatTest, AxesOfAYawedQuaternion)
{
	const FQuat Q = FRotator(0.f, 90.f, 0.f).Quaternion();
	EXPECT_TRUE(VectorsNear(Q.GetAxisX(), FVector(0.f, 1.f, 0.f)));
	// A yaw of 90 carries X to Y and therefore Y to -X, while Z stays where it is.
	EXPECT_TRUE(VectorsNear(Q.GetAxisY(), FVector(-1.f, 0.f, 0.f)));
	EXPECT_TRUE(VectorsNear(Q.GetAxisZ(), FVector(0.f, 0.f, 1.f)));
	EXPECT_TRUE(VectorsNear(Q.GetForwardVector(), Q.GetAxisX()));
	// Euler gives degrees in the order roll, pitch, yaw, so the yaw of 90 appears in the third
	// component. MakeFromEuler in the next line reads the same order.
	EXPECT_TRUE(VectorsNear(Q.Euler(), FVector(0.f, 0.f, 90.f), 1e-3f));
	EXPECT_TRUE(QuatsNear(FQuat::MakeFromEuler(FVector(30.f, 10.f, 20.f)), FRotator(10.f, 20.f, 30.f).Quaternion()));
}

TEST(QuatTest, NormalisationAndSize)
{
	// The length is sqrt(9 + 16) = 5, so normalising gives 0.6 and 0.8.
	FQuat Q(0.f, 0.f, 3.f, 4.f);
	EXPECT_FLOAT_EQ(Q.Size(), 5.f);
	EXPECT_FALSE(Q.IsNormalized());
	Q.Normalize();
	EXPECT_TRUE(Q.IsNormalized());
	EXPECT_TRUE(QuatsNear(Q, FQuat(0.f, 0.f, 0.6f, 0.8f), 1e-6f));
	// Too short to be a rotation: the identity, not a division by almost zero.
	EXPECT_EQ(FQuat(0.f, 0.f, 0.f, 0.f).GetNormalized(), FQuat::Identity);
	// Here the length is not zero but 1e-5, so a test for exact zero would not be enough.
	EXPECT_EQ(FQuat(1e-5f, 0.f, 0.f, 0.f).GetNormalized(), FQuat::Identity);
	// Q and -Q are one rotation.
	EXPECT_TRUE(FQuat(0.f, 0.f, 0.6f, 0.8f).Equals(FQuat(0.f, 0.f, -0.6f, -0.8f)));
	// Flipping the sign of Z but not of W gives the opposite turn, which must not count as equal.
	EXPECT_FALSE(FQuat(0.f, 0.f, 0.6f, 0.8f).Equals(FQuat(0.f, 0.f, -0.6f, 0.8f)));
}

TEST(QuatTest, SlerpTakesTheShortArc)
{
	const FQuat Quarter(FVector(0.f, 0.f, 1.f), HALF_PI);
	// Half of the quarter turn, the value expected at the midpoint.
	const FQuat Eighth(FVector(0.f, 0.f, 1.f), HALF_PI * 0.5f);
	EXPECT_TRUE(QuatsNear(FQuat::Slerp(FQuat::Identity, Quarter, 0.5f), Eighth));
	// The negated quaternion is the same rotation but lies on the far side of the identity.
	// Blending towards it without flipping the sign would go the long way round.
	EXPECT_TRUE(QuatsNear(FQuat::Slerp(FQuat::Identity, Quarter * -1.f, 0.5f), Eighth));
	EXPECT_TRUE(QuatsNear(FQuat::Slerp(FQuat::Identity, Quarter, 0.f), FQuat::Identity));
	EXPECT_TRUE(QuatsNear(FQuat::Slerp(FQuat::Identity, Quarter, 1.f), Quarter));
	// With equal ends the angle between them is 0, and dividing by its sine would give NaN. The
	// result must still have unit length.
	EXPECT_TRUE(FQuat::Slerp(Quarter, Quarter, 0.3f).IsNormalized());
}

TEST(QuatTest, FindBetweenTurnsOneDirectionIntoTheOther)
{
	// The inputs need not be unit vectors. The third pair is opposite, where the cross product
	// vanishes and some perpendicular axis has to be chosen. The fourth is parallel with different
	// lengths, so no turn is needed.
	const FVector Pairs[][2] = {
		{{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},
		{{1.f, 2.f, 3.f}, {-3.f, 0.5f, 2.f}},
		{{1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
		{{0.f, 0.f, 2.f}, {0.f, 0.f, 5.f}},
	};
	for (const auto& Pair : Pairs)
	{
		const FQuat Q = FQuat::FindBetween(Pair[0], Pair[1]);
		EXPECT_TRUE(Q.IsNormalized());
		// A rotation keeps length, so both directions are normalised before they are compared.
		EXPECT_TRUE(VectorsNear(Q.RotateVector(Pair[0].GetSafeNormal()), Pair[1].GetSafeNormal())) << ::testing::PrintToString(Pair[1]);
	}
}

TEST(MatrixTest, MakeFromXPointsXAlongTheInputWithoutRoll)
{
	struct FCase
	{
		FVector XAxis;
		FRotator Expected;
	};
	// Yaw comes from X and Y, and pitch from Z against the horizontal length: (1, -1, -1) gives
	// yaw -45 and pitch atan(-1 / 1.414) = -35.26. Lengths such as that of (2, 2, 0) must drop
	// out.
	const FCase Cases[] = {
		{{1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
		{{2.f, 2.f, 0.f}, {0.f, 45.f, 0.f}},
		{{1.f, 0.f, 1.f}, {45.f, 0.f, 0.f}},
		{{-3.f, 0.f, 0.f}, {0.f, 180.f, 0.f}},
		// Straight up, the Y axis comes from the world-X fallback, which reads back as a half roll.
		{{0.f, 0.f, 5.f}, {90.f, 0.f, 180.f}},
		{{0.f, 0.f, -1.f}, {-90.f, 0.f, 0.f}},
		{{1.f, -1.f, -1.f}, {-35.26439f, -45.f, 0.f}},
	};
	for (const FCase& Case : Cases)
	{
		const FMatrix M = FRotationMatrix::MakeFromX(Case.XAxis);
		EXPECT_TRUE(VectorsNear(M.GetScaledAxis(EAxis::X), Case.XAxis.GetSafeNormal())) << ::testing::PrintToString(Case.XAxis);
		EXPECT_TRUE(RotatorsNear(M.Rotator(), Case.Expected)) << ::testing::PrintToString(Case.XAxis);
		// The basis stays right-handed in components and orthonormal.
		EXPECT_TRUE(VectorsNear(M.GetScaledAxis(EAxis::X) ^ M.GetScaledAxis(EAxis::Y), M.GetScaledAxis(EAxis::Z)));
		EXPECT_NEAR(M.GetScaledAxis(EAxis::Y).Size(), 1.f, 1e-5f);
	}
	// X points along world Y with Z up, which is a plain yaw of 90.
	const FMatrix XZ = FRotationMatrix::MakeFromXZ(FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(RotatorsNear(XZ.Rotator(), FRotator(0.f, 90.f, 0.f)));
	// One axis leaves the turn about it open, so just the Z axis is checked and not X or Y.
	const FMatrix Z = FRotationMatrix::MakeFromZ(FVector(0.f, 0.f, 1.f));
	EXPECT_TRUE(VectorsNear(Z.GetScaledAxis(EAxis::Z), FVector(0.f, 0.f, 1.f)));
}

TEST(MatrixTest, RowVectorsMultiplyLeftToRight)
{
	// A yaws by 90 and then moves by 10 along X. B has pitch, roll and an offset of its own, so
	// swapping the two would change the result.
	const FMatrix A = FRotationTranslationMatrix(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f));
	const FMatrix B = FRotationTranslationMatrix(FRotator(45.f, 0.f, 30.f), FVector(0.f, 0.f, 5.f));
	const FVector P(1.f, 2.f, 3.f);
	// P * A * B: A acts first.
	EXPECT_TRUE(VectorsNear(FVector((A * B).TransformPosition(P)), FVector(B.TransformPosition(A.TransformPosition(P)))));
	// (1, 2, 3) is yawed to (-2, 1, 3) and moved to (8, 1, 3). As a vector, in the next line, it
	// skips the move.
	EXPECT_TRUE(VectorsNear(FVector(A.TransformPosition(P)), FVector(8.f, 1.f, 3.f)));
	EXPECT_TRUE(VectorsNear(FVector(A.TransformVector(P)), FVector(-2.f, 1.f, 3.f)));
	EXPECT_EQ(A * FMatrix::Identity, A);
	EXPECT_EQ(A.GetOrigin(), FVector(10.f, 0.f, 0.f));
}

TEST(MatrixTest, InverseAndDeterminant)
{
	// The determinant checked below is the product of the scales, 2 * 0.5 * 3 = 3. Rotation and
	// translation do not change it.
	const FMatrix M = FTransform(FRotator(20.f, -70.f, 15.f), FVector(5.f, -6.f, 7.f), FVector(2.f, 0.5f, 3.f)).ToMatrixWithScale();
	EXPECT_TRUE((M * M.Inverse()).Equals(FMatrix::Identity, 1e-5f));
	EXPECT_NEAR(M.Determinant(), 3.f, 1e-4f);
	const FVector P(1.f, 2.f, 3.f);
	EXPECT_TRUE(VectorsNear(M.InverseTransformPosition(FVector(M.TransformPosition(P))), P));
	EXPECT_TRUE(VectorsNear(M.GetScaleVector(), FVector(2.f, 0.5f, 3.f)));

	// The second row is zero, so the determinant is 0 and no inverse exists. Inverse then falls
	// back to the identity.
	const FMatrix Singular(FPlane(1, 0, 0, 0), FPlane(0, 0, 0, 0), FPlane(0, 0, 1, 0), FPlane(0, 0, 0, 1));
	EXPECT_EQ(Singular.Inverse(), FMatrix::Identity);
	// Transposing only moves elements about, so doing it twice must restore them exactly.
	EXPECT_EQ(M.GetTransposed().GetTransposed(), M);
}
