/*
 * Packs a linear colour into four half-precision channels and widens them back; both colour
 * conversions end in the four-float constructor.
 */
#include "Math/Float16Color.h"

FFloat16Color::FFloat16Color(float InR, float InG, float InB, float InA)
	: R(InR)
	, G(InG)
	, B(InB)
	, A(InA)
{
}

FFloat16Color::FFloat16Color(const FLinearColor& Color)
	: FFloat16Color(Color.R, Color.G, Color.B, Color.A)
{
}

FFloat16Color& FFloat16Color::operator=(const FLinearColor& Color)
{
	*this = FFloat16Color(Color);
	return *this;
}

FLinearColor FFloat16Color::GetFloats() const
{
	return FLinearColor(R.GetFloat(), G.GetFloat(), B.GetFloat(), A.GetFloat());
}
