#pragma once

#include "HAL/Platform.h"
#include "Math/Color.h"
#include "Math/Float16.h"

// A linear colour in half precision, laid out R, G, B, A so that an array of them is the pixel data of
// a 64-bit floating-point texture.
class CORE_API FFloat16Color
{
public:
	FFloat16 R;
	FFloat16 G;
	FFloat16 B;
	FFloat16 A;

	FFloat16Color() = default;
	FFloat16Color(float InR, float InG, float InB, float InA);
	explicit FFloat16Color(const FLinearColor& Color);

	FFloat16Color& operator=(const FLinearColor& Color);

	FLinearColor GetFloats() const;

	bool operator==(const FFloat16Color& Other) const
	{
		return R == Other.R && G == Other.G && B == Other.B && A == Other.A;
	}
	bool operator!=(const FFloat16Color& Other) const { return !(*this == Other); }
};
