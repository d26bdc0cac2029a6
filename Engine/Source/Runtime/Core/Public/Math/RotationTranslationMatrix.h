#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

// A rotation followed by a translation, as one matrix.
struct FRotationTranslationMatrix : public FMatrix
{
	FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin);

	static FMatrix Make(const FRotator& Rot, const FVector& Origin) { return FRotationTranslationMatrix(Rot, Origin); }
};
