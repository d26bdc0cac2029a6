#include "Math/Float16Color.h"

FFloat16Color::FFloat16Color(float InR, float InG, float InB, float InA)
	: R(InR)
	, G(InG)
	, B(InB)
	, A(InA)
{
}
