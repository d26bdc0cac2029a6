/*
 * Checks how a collision mesh stores its triangles and how bodies built from it behave in a scene.
 * MakeCube supplies the geometry, and the tests that use it run once with 16-bit indices allowed
 * and once without, expecting the same outcome from both widths.
 */
#include "PhysicsTestHelpers.h"

namespace
{
	// A closed cube of 12 triangles, wound counter-clockwise seen from outside.
	void MakeCube(float Half, TArray<FVector>& Vertices, TArray<uint32>& Indices)
	{
		for (int32 I = 0; I < 8; ++I)
		{
			Vertices.Add(FVector(I & 1 ? Half : -Half, I & 2 ? Half : -Half, I & 4 ? Half : -Half));
		}
		// Corners of the -Z, +Z, -Y, +Y, -X and +X faces, in winding order.
		const uint32 Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
		for (const auto& Face : Faces)
		{
			// Splits a face along the diagonal from its first to its third corner, keeping the
			// winding: {0, 2, 3, 1} gives 0, 2, 3 and 0, 3, 1.
			for (const int32 Corner : {0, 1, 2, 0, 2, 3})
			{
				Indices.Add(Face[Corner]);
			}
		}
	}
}

TEST(CollisionTriangleMesh, StoresSixteenOrThirtyTwoBitIndicesWithTheirFlag)
{
	TArray<FVector> Vertices;
	TArray<uint32> Indices;
	MakeCube(50.f, Vertices, Indices);
	for (const bool bAllow16 : {true, false})
	{
		const FCollisionTriangleMesh Mesh(Vertices, Indices, bAllow16);
		EXPECT_EQ(Mesh.GetNumVertices(), 8);
		EXPECT_EQ(Mesh.GetNumTriangles(), 12);
		EXPECT_EQ(Mesh.Has16BitIndices(), bAllow16);
		EXPECT_EQ((Mesh.GetFlags() & 2) != 0, bAllow16);
		for (int32 I = 0; I < Indices.Num(); ++I)
		{
			// The untyped pointer must be read at the stored width, or the values would not line
			// up with the source.
			const uint32 Raw = bAllow16 ? static_cast<const uint16*>(Mesh.GetTriangles())[I] : static_cast<const uint32*>(Mesh.GetTriangles())[I];
			EXPECT_EQ(Raw, Indices[I]);
			EXPECT_EQ(Mesh.GetIndex(I), Indices[I]);
		}
		// Positions are flat floats, three per vertex, so this is the Z of corner 7.
		EXPECT_FLOAT_EQ(Mesh.GetVertices()[3 * 7 + 2], 50.f);
		EXPECT_NEAR(Mesh.GetVolume(), 100.f * 100.f * 100.f, 1.f);
	}
}

TEST(CollisionTriangleMesh, DropsIncompleteAndOutOfRangeTriangles)
{
	const TArray<FVector> Vertices = {FVector(0.f), FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f)};
	// Of these, 0, 1, 2 is kept; 0, 1, 9 names a vertex beyond the three given, and 2, 1 lacks a
	// third corner.
	const TArray<uint32> Indices = {0, 1, 2, 0, 1, 9, 2, 1};
	const FCollisionTriangleMesh Mesh(Vertices, Indices);
	EXPECT_EQ(Mesh.GetNumTriangles(), 1);
	const FCollisionTriangleMesh Empty(Vertices, TArray<uint32>());
	EXPECT_EQ(Empty.GetNumTriangles(), 0);
	EXPECT_EQ(Empty.GetTriangles(), nullptr);
	EXPECT_EQ(Empty.GetBulletShape(), nullptr);
}

// Static geometry from a shared mesh, scaled per body, blocks traces and falling bodies.
TEST(CollisionTriangleMesh, StaticMeshBodiesBlockTracesAndBodies)
{
	TArray<FVector> Vertices;
	TArray<uint32> Indices;
	MakeCube(100.f, Vertices, Indices);
	for (const bool bAllow16 : {true, false})
	{
		auto Mesh = std::make_shared<FCollisionTriangleMesh>(Vertices, Indices, bAllow16);
		FPhysicsTestScene Test;
		FPhysicsBodyDesc Desc;
		Desc.bStatic = true;
		Desc.Shapes.Add(FPhysicsShapeElem::MakeTriangleMesh(Mesh));
		// The scale stretches the half size of 100 to 1000 in X and Y, and the offset puts the top
		// at Z = 0. The trace at X = 900 hits only because of that scale.
		Desc.Transform = FTransform(FQuat(ForceInit), FVector(0.f, 0.f, -100.f), FVector(10.f, 10.f, 1.f));
		FPhysicsBody& Ground = Test.Add(Desc);
		// The same mesh unscaled, so its near face is at 5000 - 100 = 4900.
		Desc.Transform = FTransform(FVector(5000.f, 0.f, 0.f));
		FPhysicsBody& Block = Test.Add(Desc);

		FPhysicsHit Hit;
		ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, FVector(900.f, 0.f, 500.f), FVector(900.f, 0.f, -500.f), FPhysicsQueryParams()));
		EXPECT_EQ(Hit.Body, &Ground);
		EXPECT_NEAR(Hit.ImpactPoint.Z, 0.f, 0.05f);
		ExpectVectorNear(Hit.Normal, FVector(0.f, 0.f, 1.f), 1.e-3f);
		ASSERT_TRUE(Test.Scene.LineTraceSingle(Hit, FVector(4000.f, 0.f, 0.f), FVector(6000.f, 0.f, 0.f), FPhysicsQueryParams()));
		EXPECT_EQ(Hit.Body, &Block);
		EXPECT_NEAR(Hit.ImpactPoint.X, 4900.f, 0.05f);

		FPhysicsBody& Ball = Test.Add(FPhysicsTestScene::Sphere(FVector(0.f, 0.f, 200.f), 20.f, true));
		// Three seconds to fall and settle; at rest the centre is one radius, 20, above the
		// ground.
		Test.StepFrames(180, 1.f / 60.f);
		EXPECT_NEAR(Ball.GetWorldTransform().GetTranslation().Z, 20.f, 1.5f);
	}
}
