#pragma once

// Names an axis of a rotation or transform; None is what the engine's pickers show for "no axis".
namespace EAxis
{
	enum Type
	{
		None,
		X,
		Y,
		Z,
	};
}
