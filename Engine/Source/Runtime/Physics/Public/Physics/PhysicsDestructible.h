#pragma once

#include "Physics/PhysicsBody.h"

// A fragment of a destructible mesh: its shapes, placed in the whole mesh's space.
struct PHYSICS_API FPhysicsFragmentDesc
{
	TArray<FPhysicsShapeElem> Shapes;
	FTransform LocalTransform;
};

// A destructible mesh in a physics scene: before fracture one chunk (index 0) is the whole mesh;
// a fracture replaces it by its fragments (chunk indices 1 to the fragment count). Every visible
// chunk has its own rigid body, built from the whole body's description (density, damping,
// collision) with the chunk's own shapes.
struct PHYSICS_API FPhysicsDestructibleDesc
{
	FPhysicsBodyDesc Whole;
	TArray<FPhysicsFragmentDesc> Fragments;
};

class PHYSICS_API FPhysicsDestructible
{
public:
	FPhysicsDestructible();
	~FPhysicsDestructible();
	FPhysicsDestructible(const FPhysicsDestructible&) = delete;
	FPhysicsDestructible& operator=(const FPhysicsDestructible&) = delete;

	bool Init(FPhysScene& Scene, const FPhysicsDestructibleDesc& InDesc);
	void Term();
	bool IsValid() const { return Scene != nullptr; }

	// The chunks that exist now, in ascending index order.
	uint32 GetNumVisibleChunks() const { return uint32(VisibleChunks.Num()); }
	const uint16* GetVisibleChunks() const { return VisibleChunks.Num() ? VisibleChunks.GetData() : nullptr; }
	// The rigid body of a visible chunk; null for an index that is not visible.
	FPhysicsBody* GetChunkBody(uint16 ChunkIndex) const;

	bool CanFracture() const { return !bFractured && Desc.Fragments.Num() > 0; }
	bool IsFractured() const { return bFractured; }
	// Replaces the whole mesh's chunk by its fragments, each placed where it sat in the whole mesh and
	// moving with it (linear and angular velocity, damping, thresholds, mass shared by volume). False
	// when there is nothing to fracture.
	bool Fracture();

private:
	FPhysScene* Scene = nullptr;
	FPhysicsDestructibleDesc Desc;
	std::vector<std::unique_ptr<FPhysicsBody>> ChunkBodies;
	TArray<uint16> VisibleChunks;
	bool bFractured = false;
};
