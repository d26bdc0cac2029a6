/*
 * Measures the time of one physics step with a thousand boxes in a single scene. The scene is
 * built once outside the timed loop and keeps evolving, so each iteration queues forces on the
 * floating half and then steps from where the last one ended.
 */
#include "Physics/PhysScene.h"
#include "Physics/PhysicsBody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
	// One frame of a scene with a thousand simulating boxes: half resting on the ground, half
	// floating with buoyancy-like forces at points and the engine's damping, as a harbour of boats.
	void BM_StepThousandBodies(benchmark::State& State)
	{
		// Declared before the bodies, so it is destroyed after them and they leave a scene that
		// still exists.
		FPhysScene Scene;
		FPhysicsBody Ground;
		FPhysicsBodyDesc GroundDesc;
		GroundDesc.bStatic = true;
		GroundDesc.Shapes.Add(FPhysicsShapeElem::MakeBox(FVector(20000.f, 20000.f, 50.f)));
		// With 50 as half height the top lies at -50 + 50 = 0, where boxes centred at Z 10 with
		// half height 10 rest.
		GroundDesc.Transform = FTransform(FVector(0.f, 0.f, -50.f));
		Ground.Init(Scene, GroundDesc);

		std::vector<std::unique_ptr<FPhysicsBody>> Bodies;
		for (int32 I = 0; I < 1000; ++I)
		{
			FPhysicsBodyDesc Desc;
			Desc.Shapes.Add(FPhysicsShapeElem::MakeBox(FVector(40.f, 20.f, 10.f)));
			const bool bFloating = (I % 2) == 1;
			// A grid 32 wide with 300 between centres: body 33 sits at X 300, Y 300 and floats,
			// being odd.
			Desc.Transform = FTransform(FVector(float(I % 32) * 300.f, float(I / 32) * 300.f, bFloating ? 500.f : 10.f));
			Desc.bSimulatePhysics = true;
			Desc.LinearDamping = 0.5f;
			Desc.AngularDamping = 0.5f;
			// A zero threshold keeps bodies from falling asleep, so the load stays the same across
			// iterations.
			Desc.SleepThreshold = 0.f;
			Bodies.push_back(std::make_unique<FPhysicsBody>());
			Bodies.back()->Init(Scene, Desc);
		}
		for (auto _ : State)
		{
			for (size_t I = 1; I < Bodies.size(); I += 2)
			{
				FPhysicsBody& Body = *Bodies[I];
				const FVector Corner = Body.GetWorldTransform().TransformPosition(FVector(40.f, 0.f, 0.f));
				// A force of mass times 980 applied off centre lifts and turns the box; the next
				// one opposes the velocity of that same point.
				Body.AddForceAtLocation(FVector(0.f, 0.f, Body.GetMass() * 980.f), Corner);
				Body.AddForceAtLocation(-Body.GetLinearVelocityAtPoint(Corner) * Body.GetMass(), Corner);
			}
			Scene.Step(1.f / 60.f);
		}
		State.SetItemsProcessed(State.iterations() * int64(Bodies.size()));
	}
}

BENCHMARK(BM_StepThousandBodies)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
