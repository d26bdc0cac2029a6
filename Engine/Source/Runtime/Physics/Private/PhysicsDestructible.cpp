/*
 * Swaps one rigid body for a set of fragment bodies when it breaks. Chunk 0 is the whole and
 * fragment F is chunk F + 1, an index shared by the body array, the visible list and each body's
 * UserIndex. Init must succeed before Fracture can work, and Term returns the object to its empty
 * state.
 */
#include "Physics/PhysicsDestructible.h"

#include "Physics/PhysScene.h"

namespace
{
	// Chunk indices are 16 bits wide: the whole mesh and at most this many fragments.
	constexpr int32 MaxFragments = 65535;
}

FPhysicsDestructible::FPhysicsDestructible() = default;

FPhysicsDestructible::~FPhysicsDestructible()
{
	Term();
}

bool FPhysicsDestructible::Init(FPhysScene& InScene, const FPhysicsDestructibleDesc& InDesc)
{
	// Any earlier bodies go first, so a failed Init leaves the object empty rather than holding
	// its old state.
	Term();
	if (InDesc.Fragments.Num() > MaxFragments)
	{
		return false;
	}
	Desc = InDesc;
	auto Whole = std::make_unique<FPhysicsBody>();
	FPhysicsBodyDesc WholeDesc = Desc.Whole;
	WholeDesc.UserIndex = 0;
	if (!Whole->Init(InScene, WholeDesc))
	{
		return false;
	}
	Scene = &InScene;
	// Fragment slots stay null until Fracture fills them. With 65535 fragments the last chunk
	// index is 65535, the largest a uint16 holds.
	ChunkBodies.resize(size_t(Desc.Fragments.Num()) + 1);
	ChunkBodies[0] = std::move(Whole);
	VisibleChunks.Reset();
	VisibleChunks.Add(0);
	bFractured = false;
	return true;
}

void FPhysicsDestructible::Term()
{
	ChunkBodies.clear();
	VisibleChunks.Reset();
	Scene = nullptr;
	bFractured = false;
}

// Returns null for an index out of range, an empty slot, or a body that exists but is no longer
// valid.
FPhysicsBody* FPhysicsDestructible::GetChunkBody(uint16 ChunkIndex) const
{
	if (size_t(ChunkIndex) >= ChunkBodies.size())
	{
		return nullptr;
	}
	FPhysicsBody* Body = ChunkBodies[ChunkIndex].get();
	return Body && Body->IsValid() ? Body : nullptr;
}

bool FPhysicsDestructible::Fracture()
{
	FPhysicsBody* Whole = GetChunkBody(0);
	// Once broken, slot 0 is empty, so a second call ends here.
	if (!Scene || !Whole || !CanFracture())
	{
		return false;
	}
	// Fragments inherit the whole's motion and settings as they are at the moment of breaking.
	const FTransform WholeTransform = Whole->GetWorldTransform();
	const FVector WholeCenter = Whole->GetCenterOfMass();
	const FVector LinearVelocity = Whole->GetLinearVelocity();
	const FVector AngularVelocity = Whole->GetAngularVelocityInRadians();
	const FVector Scale3D = Desc.Whole.Transform.GetScale3D();
	// Summed at the whole's scale. With a mass of 12 and fragment volumes of 1 and 3, the density
	// is 3 and the shares are 3 and 9. If the sum is zero, the described density is used instead.
	float FragmentVolume = 0.f;
	for (const FPhysicsFragmentDesc& Fragment : Desc.Fragments)
	{
		for (const FPhysicsShapeElem& Shape : Fragment.Shapes)
		{
			FragmentVolume += Shape.GetVolume(Scale3D);
		}
	}
	// The fragments share the whole's mass by volume, so breaking neither makes nor loses mass.
	const float FragmentDensity = FragmentVolume > 0.f ? Whole->GetMass() / FragmentVolume : Desc.Whole.Density;
	const bool bSimulating = Whole->IsSimulatingPhysics();
	const bool bGravity = Whole->IsGravityEnabled();
	const float LinearDamping = Whole->GetLinearDamping();
	const float AngularDamping = Whole->GetAngularDamping();
	const float SleepThreshold = Whole->GetSleepThreshold();
	const float StabilizationThreshold = Whole->GetStabilizationThreshold();
	const FPhysicsCollisionFilter Filter = Whole->GetCollisionFilter();

	// Destroys the whole before any fragment is created, so the two never overlap in the scene.
	// Whole dangles from here on, which is why its state was copied out above.
	ChunkBodies[0].reset();
	VisibleChunks.Reset();
	for (int32 F = 0; F < Desc.Fragments.Num(); ++F)
	{
		const FPhysicsFragmentDesc& Fragment = Desc.Fragments[F];
		FPhysicsBodyDesc FragmentDesc = Desc.Whole;
		FragmentDesc.Shapes = Fragment.Shapes;
		FTransform Local = Fragment.LocalTransform;
		// The fragment's offset is scaled by hand because the parent transform below is built from
		// rotation and translation alone; the scale is then set on the result for the shapes.
		Local.SetTranslation(Local.GetTranslation() * Scale3D);
		FragmentDesc.Transform = Local * FTransform(WholeTransform.GetRotation(), WholeTransform.GetTranslation());
		FragmentDesc.Transform.SetScale3D(Scale3D);
		FragmentDesc.bSimulatePhysics = bSimulating;
		FragmentDesc.bEnableGravity = bGravity;
		// The description is copied from the whole, so a mass override there must not carry over;
		// the shared density has to set the mass.
		FragmentDesc.bOverrideMass = false;
		FragmentDesc.Density = FragmentDensity;
		FragmentDesc.LinearDamping = LinearDamping;
		FragmentDesc.AngularDamping = AngularDamping;
		FragmentDesc.SleepThreshold = SleepThreshold;
		FragmentDesc.Filter = Filter;
		FragmentDesc.UserIndex = F + 1;

		auto Body = std::make_unique<FPhysicsBody>();
		if (!Body->Init(*Scene, FragmentDesc))
		{
			// A fragment that fails to initialise leaves its slot null and is not listed as
			// visible; the others keep their indices.
			continue;
		}
		Body->SetStabilizationThreshold(StabilizationThreshold);
		// Velocity of a point on the spinning whole: v + w x r. With w = (0, 0, 2) and r = (3, 0,
		// 0) the fragment gains (0, 6, 0). This needs the fragment's own centre of mass, so it
		// comes after Init.
		Body->SetLinearVelocity(LinearVelocity + (AngularVelocity ^ (Body->GetCenterOfMass() - WholeCenter)));
		Body->SetAngularVelocityInRadians(AngularVelocity);
		ChunkBodies[size_t(F) + 1] = std::move(Body);
		VisibleChunks.Add(uint16(F + 1));
	}
	bFractured = true;
	return true;
}
