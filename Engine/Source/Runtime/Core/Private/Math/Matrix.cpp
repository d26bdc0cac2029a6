/*
 * Implements 4x4 matrix arithmetic, inversion and the extraction of axes, scale and rotation.
 * Vectors are rows multiplied from the left, so rows 0 to 2 hold the local axes, row 3 holds the
 * translation, and A * B applies A first. Operations that return a matrix work on a separate
 * result, while SetAxes and RemoveScaling change the matrix in place. The conversions to rotator
 * and quaternion do not strip scale themselves.
 */
#include "Math/Matrix.h"

#include "Containers/UnrealString.h"
#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"

#include <cstring>

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] + M[Row][2] * Other.M[2][Col] + M[Row][3] * Other.M[3][Col];
		}
	}
	return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][Col] + Other.M[Row][Col];
		}
	}
	return Result;
}

FMatrix FMatrix::operator*(float Other) const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][Col] * Other;
		}
	}
	return Result;
}

// Exact comparison: a matrix holding a NaN is unequal even to itself, while 0 and -0 match.
bool FMatrix::operator==(const FMatrix& Other) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			if (M[Row][Col] != Other.M[Row][Col])
			{
				return false;
			}
		}
	}
	return true;
}

bool FMatrix::Equals(const FMatrix& Other, float Tolerance) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			// The tolerance is absolute and applies to each element, so large translations are
			// held to the same margin as unit axes.
			if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
			{
				return false;
			}
		}
	}
	return true;
}

FVector4 FMatrix::TransformFVector4(const FVector4& P) const
{
	// W weights the translation row: 1 moves P as a point, 0 treats it as a direction.
	return FVector4(
		P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + P.W * M[3][0],
		P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + P.W * M[3][1],
		P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + P.W * M[3][2],
		P.X * M[0][3] + P.Y * M[1][3] + P.Z * M[2][3] + P.W * M[3][3]);
}

FVector FMatrix::InverseTransformPosition(const FVector& V) const
{
	// The matrix must be invertible, as InverseFast does not check. The inverse is recomputed on
	// each call, so for many points it is cheaper to invert once and reuse the result.
	return InverseFast().TransformPosition(V);
}

FVector FMatrix::InverseTransformVector(const FVector& V) const
{
	return InverseFast().TransformVector(V);
}

FMatrix FMatrix::GetTransposed() const
{
	FMatrix Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Col][Row];
		}
	}
	return Result;
}

float FMatrix::Determinant() const
{
	// Expands along column 0: each M[Row][0] multiplies the 3x3 determinant left after removing
	// its row and column, with signs +, -, +, -.
	return M[0][0] * (M[1][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) +
						 M[3][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2])) -
		M[1][0] * (M[0][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) +
					  M[3][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2])) +
		M[2][0] * (M[0][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) - M[1][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) +
					  M[3][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2])) -
		M[3][0] * (M[0][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]) - M[1][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]) +
					  M[2][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]));
}

// Covers only the upper-left 3x3, ignoring translation; a negative result means the axes are
// mirrored.
float FMatrix::RotDeterminant() const
{
	return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) +
		M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
}

FMatrix FMatrix::InverseFast() const
{
	// Cofactors from the 2x2 minors of the upper and lower row pairs (Laplace expansion).
	float A[16];
	// The flat copy is row-major, so A[4 * Row + Col] is M[Row][Col].
	std::memcpy(A, M, sizeof(A));
	// S0 to S5 are the minors of rows 0 and 1, C0 to C5 those of rows 2 and 3, each over one pair
	// of columns.
	const float S0 = A[0] * A[5] - A[4] * A[1];
	const float S1 = A[0] * A[6] - A[4] * A[2];
	const float S2 = A[0] * A[7] - A[4] * A[3];
	const float S3 = A[1] * A[6] - A[5] * A[2];
	const float S4 = A[1] * A[7] - A[5] * A[3];
	const float S5 = A[2] * A[7] - A[6] * A[3];

	const float C5 = A[10] * A[15] - A[14] * A[11];
	const float C4 = A[9] * A[15] - A[13] * A[11];
	const float C3 = A[9] * A[14] - A[13] * A[10];
	const float C2 = A[8] * A[15] - A[12] * A[11];
	const float C1 = A[8] * A[14] - A[12] * A[10];
	const float C0 = A[8] * A[13] - A[12] * A[9];

	// Each product pairs complementary columns: S0 uses columns 0 and 1, C5 uses columns 2 and 3.
	const float Det = S0 * C5 - S1 * C4 + S2 * C3 + S3 * C2 - S4 * C1 + S5 * C0;
	// The determinant must be non-zero here; Inverse tests for that before calling.
	const float InvDet = 1.0f / Det;

	float B[16];
	// B is the transposed cofactor matrix over the determinant. Elements in its first two columns
	// use the C minors, those in the last two use the S minors.
	B[0] = (A[5] * C5 - A[6] * C4 + A[7] * C3) * InvDet;
	B[1] = (-A[1] * C5 + A[2] * C4 - A[3] * C3) * InvDet;
	B[2] = (A[13] * S5 - A[14] * S4 + A[15] * S3) * InvDet;
	B[3] = (-A[9] * S5 + A[10] * S4 - A[11] * S3) * InvDet;

	B[4] = (-A[4] * C5 + A[6] * C2 - A[7] * C1) * InvDet;
	B[5] = (A[0] * C5 - A[2] * C2 + A[3] * C1) * InvDet;
	B[6] = (-A[12] * S5 + A[14] * S2 - A[15] * S1) * InvDet;
	B[7] = (A[8] * S5 - A[10] * S2 + A[11] * S1) * InvDet;

	B[8] = (A[4] * C4 - A[5] * C2 + A[7] * C0) * InvDet;
	B[9] = (-A[0] * C4 + A[1] * C2 - A[3] * C0) * InvDet;
	B[10] = (A[12] * S4 - A[13] * S2 + A[15] * S0) * InvDet;
	B[11] = (-A[8] * S4 + A[9] * S2 - A[11] * S0) * InvDet;

	B[12] = (-A[4] * C3 + A[5] * C1 - A[6] * C0) * InvDet;
	B[13] = (A[0] * C3 - A[1] * C1 + A[2] * C0) * InvDet;
	B[14] = (-A[12] * S3 + A[13] * S1 - A[14] * S0) * InvDet;
	B[15] = (A[8] * S3 - A[9] * S1 + A[10] * S0) * InvDet;

	FMatrix Result;
	std::memcpy(Result.M, B, sizeof(B));
	return Result;
}

FMatrix FMatrix::Inverse() const
{
	// Only an exact zero falls back to Identity, so a caller cannot tell a singular matrix from
	// one whose inverse really is Identity.
	if (Determinant() == 0.0f)
	{
		return Identity;
	}
	return InverseFast();
}

// Returns the row with its scale still in it; None yields the zero vector.
FVector FMatrix::GetScaledAxis(EAxis::Type InAxis) const
{
	switch (InAxis)
	{
	case EAxis::X:
		return FVector(M[0][0], M[0][1], M[0][2]);
	case EAxis::Y:
		return FVector(M[1][0], M[1][1], M[1][2]);
	case EAxis::Z:
		return FVector(M[2][0], M[2][1], M[2][2]);
	case EAxis::None:
		break;
	}
	return FVector::ZeroVector;
}

void FMatrix::GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
{
	X = GetScaledAxis(EAxis::X);
	Y = GetScaledAxis(EAxis::Y);
	Z = GetScaledAxis(EAxis::Z);
}

// A null pointer leaves its row untouched, so callers can replace some axes only. Index 3 is the
// translation row.
void FMatrix::SetAxes(const FVector* Axis0, const FVector* Axis1, const FVector* Axis2, const FVector* Origin)
{
	if (Axis0)
	{
		SetAxis(0, *Axis0);
	}
	if (Axis1)
	{
		SetAxis(1, *Axis1);
	}
	if (Axis2)
	{
		SetAxis(2, *Axis2);
	}
	if (Origin)
	{
		SetAxis(3, *Origin);
	}
}

FVector FMatrix::GetScaleVector(float Tolerance) const
{
	FVector Scale3D(1.f, 1.f, 1.f);
	for (int32 i = 0; i < 3; ++i)
	{
		// Tolerance is compared with the squared length: at 0.0001, axes up to length 0.01 report
		// scale 0. The root is never negative, so mirroring does not show in the result.
		const float SquareSum = M[i][0] * M[i][0] + M[i][1] * M[i][1] + M[i][2] * M[i][2];
		Scale3D[i] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : 0.f;
	}
	return Scale3D;
}

void FMatrix::RemoveScaling(float Tolerance)
{
	for (int32 i = 0; i < 3; ++i)
	{
		const float SquareSum = M[i][0] * M[i][0] + M[i][1] * M[i][1] + M[i][2] * M[i][2];
		// An axis too short to normalise is kept as it is, which avoids dividing by a length near
		// zero.
		const float Scale = SquareSum > Tolerance ? FMath::InvSqrt(SquareSum) : 1.f;
		M[i][0] *= Scale;
		M[i][1] *= Scale;
		M[i][2] *= Scale;
	}
}

FMatrix FMatrix::GetMatrixWithoutScale(float Tolerance) const
{
	FMatrix Result = *this;
	Result.RemoveScaling(Tolerance);
	return Result;
}

FMatrix FMatrix::RemoveTranslation() const
{
	FMatrix Result = *this;
	Result.M[3][0] = 0.0f;
	Result.M[3][1] = 0.0f;
	Result.M[3][2] = 0.0f;
	return Result;
}

FMatrix FMatrix::ConcatTranslation(const FVector& Translation) const
{
	FMatrix Result = *this;
	// Added straight to row 3, so the offset is in the target space and is not rotated or scaled
	// by the axes.
	Result.M[3][0] += Translation.X;
	Result.M[3][1] += Translation.Y;
	Result.M[3][2] += Translation.Z;
	return Result;
}

FMatrix FMatrix::ApplyScale(float Scale) const
{
	FMatrix ScaleMatrix(FPlane(Scale, 0, 0, 0), FPlane(0, Scale, 0, 0), FPlane(0, 0, Scale, 0), FPlane(0, 0, 0, 1));
	// With the scale on the left it acts before this matrix: rows 0 to 2 are multiplied and the
	// translation stays unchanged.
	return ScaleMatrix * *this;
}

bool FMatrix::ContainsNaN() const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			// Infinities count as well as NaN.
			if (!FMath::IsFinite(M[Row][Col]))
			{
				return true;
			}
		}
	}
	return false;
}

FRotator FMatrix::Rotator() const
{
	const FVector XAxis = GetScaledAxis(EAxis::X);
	const FVector YAxis = GetScaledAxis(EAxis::Y);
	const FVector ZAxis = GetScaledAxis(EAxis::Z);

	// Pitch and yaw come from where X points; roll is how far Y has turned from where it would be without roll.
	FRotator Rotator(
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y)))),
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Y, XAxis.X)),
		0.f);
	// This Y axis has the same pitch and yaw but zero roll. The dot products of Z and Y with it
	// are the sine and cosine of the roll, provided both axes have equal length; unequal Y and Z
	// scales would skew the angle.
	const FVector SYAxis = FRotationMatrix(Rotator).GetScaledAxis(EAxis::Y);
	Rotator.Roll = FMath::RadiansToDegrees(FMath::Atan2(ZAxis | SYAxis, YAxis | SYAxis));
	return Rotator;
}

FQuat FMatrix::ToQuat() const
{
	// A matrix with a vanishing axis holds no rotation to recover.
	if (GetScaledAxis(EAxis::X).IsNearlyZero() || GetScaledAxis(EAxis::Y).IsNearlyZero() || GetScaledAxis(EAxis::Z).IsNearlyZero())
	{
		return FQuat::Identity;
	}

	FQuat Result;
	// For unit axes, Trace + 1 equals 4 * W * W. Identity has trace 3, so InvS is 0.5 and W is 1.
	// Scaled axes break this relation, so remove scaling first.
	const float Trace = M[0][0] + M[1][1] + M[2][2];
	if (Trace > 0.0f)
	{
		const float InvS = FMath::InvSqrt(Trace + 1.f);
		const float S = 0.5f * InvS;
		Result.W = 0.5f * (1.f / InvS);
		Result.X = (M[1][2] - M[2][1]) * S;
		Result.Y = (M[2][0] - M[0][2]) * S;
		Result.Z = (M[0][1] - M[1][0]) * S;
	}
	else
	{
		// Build from the largest diagonal element, where the division is best conditioned.
		int32 I = 0;
		if (M[1][1] > M[0][0])
		{
			I = 1;
		}
		// Compares with the winner so far, M[I][I], not with M[0][0].
		if (M[2][2] > M[I][I])
		{
			I = 2;
		}
		constexpr int32 Next[3] = {1, 2, 0};
		const int32 J = Next[I];
		const int32 K = Next[J];

		const float InvS = FMath::InvSqrt(M[I][I] - M[J][J] - M[K][K] + 1.0f);
		const float S = 0.5f * InvS;
		float Qt[4];
		Qt[I] = 0.5f * (1.f / InvS);
		Qt[3] = (M[J][K] - M[K][J]) * S;
		Qt[J] = (M[I][J] + M[J][I]) * S;
		Qt[K] = (M[I][K] + M[K][I]) * S;
		Result = FQuat(Qt[0], Qt[1], Qt[2], Qt[3]);
	}
	return Result;
}

FString FMatrix::ToString() const
{
	return FString::Printf(TEXT("[%g %g %g %g] [%g %g %g %g] [%g %g %g %g] [%g %g %g %g]"),
		M[0][0], M[0][1], M[0][2], M[0][3], M[1][0], M[1][1], M[1][2], M[1][3],
		M[2][0], M[2][1], M[2][2], M[2][3], M[3][0], M[3][1], M[3][2], M[3][3]);
}
