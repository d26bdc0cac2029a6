/*
 * Builds a small set of engine meshes in code and keeps them in one package, where they are looked
 * up by name. A request first searches the package and builds the mesh only on a miss, so later
 * requests get the same object. For static meshes, one list of points and triangles feeds the
 * bounds, the collision triangles and the render data, while simple collision is supplied
 * separately for each shape. The skeletal mesh has only bones and physics bodies, with no
 * triangles.
 */
#include "Engine/BasicShapes.h"

#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshResources.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "PhysicsEngine/BodySetup.h"
#include "UObject/Package.h"

#include <cmath>

namespace
{
// Sides of the cylinder and slices round the sphere; the sphere has half as many bands from pole
// to pole, so 16 gives 8.
constexpr int32 RoundSegments = 16;

// A closed mesh as points and triangles (three indices each, counter-clockwise seen from outside).
struct FShapeMesh
{
	TArray<FVector> Vertices;
	TArray<uint32> Indices;

	void AddTriangle(uint32 A, uint32 B, uint32 C)
	{
		Indices.Add(A);
		Indices.Add(B);
		Indices.Add(C);
	}
};

FShapeMesh MakeBox(const FVector& Extent)
{
	FShapeMesh Mesh;
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		// The corner number's bits pick the sign on each axis: bit 0 for X, bit 1 for Y, bit 2 for
		// Z. Corner 5 (binary 101) is therefore (+X, -Y, +Z). The face table below relies on this
		// numbering.
		Mesh.Vertices.Add(FVector((Corner & 1) ? Extent.X : -Extent.X, (Corner & 2) ? Extent.Y : -Extent.Y, (Corner & 4) ? Extent.Z : -Extent.Z));
	}
	// Faces in the order -Z, +Z, -Y, +Y, -X, +X. Corners run round each face counter-clockwise
	// from outside, so splitting along the first-to-third diagonal keeps that winding in both
	// triangles.
	const uint32 Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
	for (const auto& Face : Faces)
	{
		Mesh.AddTriangle(Face[0], Face[1], Face[2]);
		Mesh.AddTriangle(Face[0], Face[2], Face[3]);
	}
	return Mesh;
}

// A prism over a polygon of points (counter-clockwise seen from above), from Bottom to Top.
FShapeMesh MakePrism(const TArray<FVector2D>& Outline, float Bottom, float Top)
{
	FShapeMesh Mesh;
	const uint32 Count = uint32(Outline.Num());
	// The bottom ring takes indices 0 to Count - 1 and the top ring follows, so point Count + i
	// lies directly above point i.
	for (const FVector2D& Point : Outline)
	{
		Mesh.Vertices.Add(FVector(Point.X, Point.Y, Bottom));
	}
	for (const FVector2D& Point : Outline)
	{
		Mesh.Vertices.Add(FVector(Point.X, Point.Y, Top));
	}
	for (uint32 Index = 0; Index < Count; ++Index)
	{
		// The modulo joins the last side back to the first point.
		const uint32 Next = (Index + 1) % Count;
		Mesh.AddTriangle(Index, Next, Count + Next);
		Mesh.AddTriangle(Index, Count + Next, Count + Index);
	}
	// Each cap is a fan from its first point, which covers the outline correctly only if it is
	// convex. The bottom fan runs in reverse because it is seen from below. A five-point outline
	// gives three triangles per cap.
	for (uint32 Index = 1; Index + 1 < Count; ++Index)
	{
		Mesh.AddTriangle(0, Index + 1, Index);
		Mesh.AddTriangle(Count, Count + Index, Count + Index + 1);
	}
	return Mesh;
}

FShapeMesh MakeSphere(float Radius)
{
	FShapeMesh Mesh;
	const int32 Rings = RoundSegments / 2;
	Mesh.Vertices.Add(FVector(0.f, 0.f, -Radius));
	// The poles are single vertices, so only the inner rings are generated here. With 8 bands that
	// is rings 1 to 7, and ring 4 has pitch 0, the equator.
	for (int32 Ring = 1; Ring < Rings; ++Ring)
	{
		const float Pitch = -HALF_PI + PI * float(Ring) / float(Rings);
		for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
		{
			const float Yaw = 2.f * PI * float(Segment) / float(RoundSegments);
			Mesh.Vertices.Add(FVector(Radius * std::cos(Pitch) * std::cos(Yaw), Radius * std::cos(Pitch) * std::sin(Yaw), Radius * std::sin(Pitch)));
		}
	}
	const uint32 Top = uint32(Mesh.Vertices.Add(FVector(0.f, 0.f, Radius)));
	// Maps ring and segment to a vertex index, offset by 1 for the bottom pole. The modulo closes
	// the seam: At(2, 16) equals At(2, 0), which is 17.
	auto At = [](int32 Ring, int32 Segment) { return uint32(1 + (Ring - 1) * RoundSegments + Segment % RoundSegments); };
	for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
	{
		// The two pole triangles list their ring points in opposite orders, since one is seen from
		// below and the other from above.
		Mesh.AddTriangle(0, At(1, Segment + 1), At(1, Segment));
		Mesh.AddTriangle(Top, At(Rings - 1, Segment), At(Rings - 1, Segment + 1));
		// Fills the bands between neighbouring rings with two triangles per segment; the condition
		// stops before the last ring, which has no ring above it.
		for (int32 Ring = 1; Ring + 1 < Rings; ++Ring)
		{
			Mesh.AddTriangle(At(Ring, Segment), At(Ring, Segment + 1), At(Ring + 1, Segment + 1));
			Mesh.AddTriangle(At(Ring, Segment), At(Ring + 1, Segment + 1), At(Ring + 1, Segment));
		}
	}
	return Mesh;
}

TArray<FVector2D> CircleOutline(float Radius)
{
	TArray<FVector2D> Outline;
	for (int32 Segment = 0; Segment < RoundSegments; ++Segment)
	{
		const float Angle = 2.f * PI * float(Segment) / float(RoundSegments);
		Outline.Add(FVector2D(Radius * std::cos(Angle), Radius * std::sin(Angle)));
	}
	return Outline;
}

// A hull seen from above: pointed bow at +X, square stern at -X.
TArray<FVector2D> HullOutline()
{
	// Listed counter-clockwise and convex, as the cap fans in MakePrism need.
	return {FVector2D(-200.f, -80.f), FVector2D(100.f, -80.f), FVector2D(200.f, 0.f), FVector2D(100.f, 80.f), FVector2D(-200.f, 80.f)};
}

// The renderer winds front faces the other way round from the collision triangles (its outward
// normal of (A, B, C) is (C - A) x (B - A)), so each triangle's last two corners swap.
TArray<uint32> RenderIndicesOf(const FShapeMesh& Shape)
{
	TArray<uint32> Indices;
	Indices.Reserve(Shape.Indices.Num());
	for (int32 First = 0; First + 2 < Shape.Indices.Num(); First += 3)
	{
		Indices.Add(Shape.Indices[First]);
		Indices.Add(Shape.Indices[First + 2]);
		Indices.Add(Shape.Indices[First + 1]);
	}
	return Indices;
}

void AddRenderData(UStaticMesh& Mesh, const FShapeMesh& Shape)
{
	// The mesh bounds must be set before this runs, because they are copied here. Resources are
	// initialised last, once the level of detail is in place.
	Mesh.RenderData = std::make_unique<FStaticMeshRenderData>();
	Mesh.RenderData->Bounds = Mesh.GetBounds();
	Mesh.RenderData->AddLOD(Shape.Vertices, RenderIndicesOf(Shape));
	Mesh.InitResources();
}

FKConvexElem ConvexOf(const FShapeMesh& Shape)
{
	FKConvexElem Convex;
	// Only the points are handed over, so the collision shape is their convex hull and the
	// triangles play no part.
	Convex.VertexData = Shape.Vertices;
	return Convex;
}

// Builds the mesh asset: bounds from the points, the given simple collision, the triangles as the
// collision triangle mesh, and one level of detail of render data from the same points and triangles.
template <typename TAddSimpleCollision>
UStaticMesh* MakeMesh(UPackage* Package, const FString& Name, const FShapeMesh& Shape, TAddSimpleCollision AddSimpleCollision)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, UStaticMesh::StaticClass(), FName(*Name), RF_Public | RF_Standalone);
	// Rooting keeps the mesh from being garbage collected while nothing refers to it, so
	// FBasicShapes::Find can return it again.
	Mesh->AddToRoot();
	// ForceInit starts the box empty, so the first point sets both corners and the origin is not
	// included by accident.
	FBox Box(ForceInit);
	for (const FVector& Vertex : Shape.Vertices)
	{
		Box += Vertex;
	}
	Mesh->SetBounds(FBoxSphereBounds(Box));
	UBodySetup* BodySetup = NewObject<UBodySetup>(Mesh, UBodySetup::StaticClass(), FName(TEXT("BodySetup")));
	AddSimpleCollision(BodySetup->AggGeom);
	// Collision takes the triangles in their own winding; AddRenderData swaps them for the
	// renderer.
	BodySetup->AddTriMesh(Shape.Vertices, Shape.Indices);
	Mesh->BodySetup = BodySetup;
	AddRenderData(*Mesh, Shape);
	return Mesh;
}

UStaticMesh* MakeShape(UPackage* Package, const FString& Name)
{
	if (Name.Equals(TEXT("Cube")))
	{
		// MakeBox takes half sizes while FKBoxElem takes full side lengths, so 50 here matches 100
		// there. Changing one means changing the other.
		return MakeMesh(Package, Name, MakeBox(FVector(50.f, 50.f, 50.f)), [](FKAggregateGeom& Geom) { Geom.BoxElems.Add(FKBoxElem(100.f, 100.f, 100.f)); });
	}
	if (Name.Equals(TEXT("Sphere")))
	{
		return MakeMesh(Package, Name, MakeSphere(50.f), [](FKAggregateGeom& Geom) { Geom.SphereElems.Add(FKSphereElem(50.f)); });
	}
	if (Name.Equals(TEXT("Plane")))
	{
		// The plane is really a box 1 unit thick, centred on Z = 0, so its top surface lies at
		// 0.5.
		return MakeMesh(Package, Name, MakeBox(FVector(50.f, 50.f, 0.5f)), [](FKAggregateGeom& Geom) { Geom.BoxElems.Add(FKBoxElem(100.f, 100.f, 1.f)); });
	}
	if (Name.Equals(TEXT("Cylinder")) || Name.Equals(TEXT("Hull")))
	{
		const FShapeMesh Shape = Name.Equals(TEXT("Hull")) ? MakePrism(HullOutline(), -40.f, 40.f) : MakePrism(CircleOutline(50.f), -50.f, 50.f);
		// Capturing Shape by reference is sound because MakeMesh calls the lambda before it
		// returns.
		return MakeMesh(Package, Name, Shape, [&Shape](FKAggregateGeom& Geom) { Geom.ConvexElems.Add(ConvexOf(Shape)); });
	}
	// An unknown name gives null, which Find passes on to its caller.
	return nullptr;
}
}

UStaticMesh* FBasicShapes::Find(const FString& Name)
{
	UPackage* Package = CreatePackage(nullptr, TEXT("/Engine/BasicShapes"));
	Package->AddToRoot();
	// Looking before building matters: creating a second object under the same name and outer
	// would clash with the one already handed out.
	if (UStaticMesh* Existing = FindObject<UStaticMesh>(Package, *Name, true))
	{
		return Existing;
	}
	return MakeShape(Package, Name);
}

USkeletalMesh* FBasicShapes::FindSkeletal(const FString& Name)
{
	UPackage* Package = CreatePackage(nullptr, TEXT("/Engine/BasicShapes"));
	if (USkeletalMesh* Existing = FindObject<USkeletalMesh>(Package, *Name, true))
	{
		return Existing;
	}
	if (!Name.Equals(TEXT("Raft")))
	{
		return nullptr;
	}
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, USkeletalMesh::StaticClass(), FName(*Name), RF_Public | RF_Standalone);
	Mesh->AddToRoot();
	const FName Bones[3] = {FName(TEXT("Root")), FName(TEXT("Bow")), FName(TEXT("Stern"))};
	// Positions along X. With bodies 100 long centred on the bones, the root covers -50 to 50 and
	// the bow 70 to 170, leaving a gap of 20.
	const float Offsets[3] = {0.f, 120.f, -120.f};
	Mesh->PhysicsAsset = NewObject<UPhysicsAsset>(Mesh, UPhysicsAsset::StaticClass(), FName(TEXT("PhysicsAsset")));
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Names and poses are parallel arrays and must grow together; each body is tied to its
		// bone by BoneName.
		Mesh->BoneNames.Add(Bones[Index]);
		Mesh->RefBonePose.Add(FTransform(FVector(Offsets[Index], 0.f, 0.f)));
		UBodySetup* BodySetup = NewObject<UBodySetup>(Mesh->PhysicsAsset);
		BodySetup->BoneName = Bones[Index];
		BodySetup->AggGeom.BoxElems.Add(FKBoxElem(100.f, 100.f, 40.f));
		Mesh->PhysicsAsset->SkeletalBodySetups.Add(BodySetup);
	}
	return Mesh;
}
