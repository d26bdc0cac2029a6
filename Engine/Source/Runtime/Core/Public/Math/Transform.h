#pragma once

#include "HAL/Platform.h"
#include "Math/Axis.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

class FString;

// Scale, then rotation, then translation: local space to the space of the parent or the world.
// A * B applies A first, then B, as the matrices they stand for would.
struct alignas(16) FTransform
{
	FQuat Rotation;
	FVector Translation;
	FVector Scale3D;

	static const FTransform Identity;

	constexpr FTransform() : Rotation(0.f, 0.f, 0.f, 1.f), Translation(0.f, 0.f, 0.f), Scale3D(1.f, 1.f, 1.f) {}
	explicit constexpr FTransform(const FVector& InTranslation) : Rotation(0.f, 0.f, 0.f, 1.f), Translation(InTranslation), Scale3D(1.f, 1.f, 1.f) {}
	explicit constexpr FTransform(const FQuat& InRotation) : Rotation(InRotation), Translation(0.f, 0.f, 0.f), Scale3D(1.f, 1.f, 1.f) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation), Translation(0.f, 0.f, 0.f), Scale3D(1.f, 1.f, 1.f) {}
	constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.f, 1.f, 1.f))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.f, 1.f, 1.f))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	// From a matrix of rotation, scale and translation without shear.
	explicit FTransform(const FMatrix& InMatrix) { SetFromMatrix(InMatrix); }
	explicit constexpr FTransform(ENoInit) : FTransform() {}

	void SetFromMatrix(const FMatrix& InMatrix);
	FMatrix ToMatrixWithScale() const;
	FMatrix ToMatrixNoScale() const;

	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	// The inverses divide by the scale, taking 0 on an axis whose scale is too small to undo.
	FVector InverseTransformPosition(const FVector& V) const { return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D); }
	FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	FVector InverseTransformVector(const FVector& V) const { return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D); }
	FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }

	FTransform operator*(const FTransform& Other) const;
	FTransform& operator*=(const FTransform& Other)
	{
		*this = *this * Other;
		return *this;
	}
	// Exact for uniform scale; a non-uniform scale under a rotation has no exact inverse of this form.
	FTransform Inverse() const;
	// This transform expressed in the space of Other: the R with R * Other == this.
	FTransform GetRelativeTransform(const FTransform& Other) const;

	// Each component's reciprocal, or 0 where its magnitude is at most Tolerance.
	static FVector GetSafeScaleReciprocal(const FVector& InScale, float Tolerance = SMALL_NUMBER);

	FVector GetLocation() const { return Translation; }
	void SetLocation(const FVector& Origin) { Translation = Origin; }
	const FVector& GetTranslation() const { return Translation; }
	void SetTranslation(const FVector& NewTranslation) { Translation = NewTranslation; }
	void AddToTranslation(const FVector& DeltaTranslation) { Translation += DeltaTranslation; }
	const FQuat& GetRotation() const { return Rotation; }
	void SetRotation(const FQuat& NewRotation) { Rotation = NewRotation; }
	void ConcatenateRotation(const FQuat& DeltaRotation) { Rotation = Rotation * DeltaRotation; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	const FVector& GetScale3D() const { return Scale3D; }
	void SetScale3D(const FVector& NewScale3D) { Scale3D = NewScale3D; }
	void MultiplyScale3D(const FVector& Scale3DMultiplier) { Scale3D *= Scale3DMultiplier; }
	float GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
	float GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	void SetIdentity() { *this = FTransform(); }
	void NormalizeRotation() { Rotation.Normalize(); }
	bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
	bool ContainsNaN() const { return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN(); }

	FVector GetScaledAxis(EAxis::Type InAxis) const;
	FVector GetUnitAxis(EAxis::Type InAxis) const;

	bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) && Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	bool EqualsNoScale(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance);
	}

	FString ToString() const;
};

inline constexpr FTransform FTransform::Identity{};
