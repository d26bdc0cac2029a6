#pragma once

#include "CoreMinimal.h"

// How a body answers another body or a query on one channel. The values and their order match the
// engine's collision responses, so the Engine layer can copy its per-channel tables byte for byte.
enum class EPhysicsResponse : uint8
{
	Ignore = 0,
	Overlap = 1,
	Block = 2,
};

// How a constrained degree of freedom may move. Same order as the engine's linear and angular
// constraint motions (free, limited, locked).
enum class EPhysicsMotion : uint8
{
	Free = 0,
	Limited = 1,
	Locked = 2,
};

// Which drive pulls a constraint towards its target orientation: one quaternion drive over all three
// axes, or separate twist and swing drives. Same order as the engine's angular drive modes.
enum class EPhysicsAngularDriveMode : uint8
{
	SLERP = 0,
	TwistAndSwing = 1,
};

// The shape kinds a body can be built from.
enum class EPhysicsShapeType : uint8
{
	Box,
	Sphere,
	Capsule,
	Convex,
	TriangleMesh,
};

namespace PhysicsConstants
{
	// The number of collision channels a body can belong to and answer.
	inline constexpr int32 NumChannels = 32;
	// A frame longer than this is split into equal substeps no longer than it.
	inline constexpr float MaxSubstepDeltaTime = 1.f / 60.f;
	// Collision margin of convex shapes, in centimetres: small beside every shape the engine builds,
	// large enough for the contact solver to keep resting contacts stable.
	inline constexpr float ConvexMargin = 0.5f;
	// Margin of triangle meshes; it thickens both faces, so it stays thin.
	inline constexpr float TriangleMeshMargin = 0.1f;
	// Mass-normalised kinetic energy (cm^2/s^2) below which a body may fall asleep: about 10 cm/s.
	inline constexpr float DefaultSleepThreshold = 50.f;
	// Density of a body without a mass override, in kg/cm^3 (that of water).
	inline constexpr float DefaultDensity = 0.001f;
	// The lightest mass a simulating body may have; zero or negative masses cannot be integrated.
	inline constexpr float MinSimulatedMass = 0.001f;
}
