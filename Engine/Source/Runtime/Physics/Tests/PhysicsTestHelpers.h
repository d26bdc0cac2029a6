/*
 * Gives tests a scene that owns its bodies, ready-made body descriptions and a vector comparison.
 * A test takes a description, changes what it needs, passes it to Add, then steps the scene and
 * reads the body back.
 */
#pragma once

#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A scene and the bodies a test builds in it, freed in the right order.
class FPhysicsTestScene
{
public:
	FPhysScene Scene;
	// Held by pointer so that the references Add returns stay good when the vector grows.
	std::vector<std::unique_ptr<FPhysicsBody>> Bodies;

	~FPhysicsTestScene()
	{
		// Bodies must go before the scene they were built in.
		Bodies.clear();
	}

	FPhysicsBody& Add(const FPhysicsBodyDesc& Desc)
	{
		Bodies.push_back(std::make_unique<FPhysicsBody>());
		// A failed Init fails the test but does not stop it; the body is still returned.
		EXPECT_TRUE(Bodies.back()->Init(Scene, Desc));
		return *Bodies.back();
	}

	static FPhysicsBodyDesc Box(const FVector& Location, const FVector& HalfExtent, bool bSimulate)
	{
		FPhysicsBodyDesc Desc;
		Desc.Shapes.Add(FPhysicsShapeElem::MakeBox(HalfExtent));
		Desc.Transform = FTransform(Location);
		Desc.bSimulatePhysics = bSimulate;
		return Desc;
	}

	static FPhysicsBodyDesc Sphere(const FVector& Location, float Radius, bool bSimulate)
	{
		FPhysicsBodyDesc Desc;
		Desc.Shapes.Add(FPhysicsShapeElem::MakeSphere(Radius));
		Desc.Transform = FTransform(Location);
		Desc.bSimulatePhysics = bSimulate;
		return Desc;
	}

	// A floating body: simulating, no gravity, no damping, so only what a test applies moves it.
	static FPhysicsBodyDesc FreeBox(const FVector& Location, const FVector& HalfExtent, float MassInKg)
	{
		FPhysicsBodyDesc Desc = Box(Location, HalfExtent, true);
		Desc.bEnableGravity = false;
		Desc.LinearDamping = 0.f;
		Desc.AngularDamping = 0.f;
		Desc.bOverrideMass = true;
		Desc.MassInKgOverride = MassInKg;
		return Desc;
	}

	void StepFrames(int32 Frames, float DeltaSeconds)
	{
		for (int32 I = 0; I < Frames; ++I)
		{
			Scene.Step(DeltaSeconds);
		}
	}
};

// The tolerance applies to each axis by itself, not to the distance between the vectors.
inline void ExpectVectorNear(const FVector& Actual, const FVector& Expected, float Tolerance)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}
