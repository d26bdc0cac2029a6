/*
 * Builds the crate in memory at module start and keeps it and its package rooted, so that a lookup
 * by path finds it without loading an asset file.
 */
#include "DestructibleMesh.h"
#include "Modules/ModuleManager.h"
#include "PhysicsEngine/BodySetup.h"
#include "UObject/Package.h"

namespace
{
// The plug-in's built-in content, found by path like any asset: "/ApexDestruction/BasicShapes/Crate",
// a 100 cm box that breaks into eight 50 cm boxes.
UDestructibleMesh* MakeCrate(UPackage* Package)
{
	UDestructibleMesh* Mesh = NewObject<UDestructibleMesh>(Package, UDestructibleMesh::StaticClass(), FName(TEXT("Crate")), RF_Public | RF_Standalone);
	Mesh->AddToRoot();
	Mesh->BodySetup = NewObject<UBodySetup>(Mesh, UBodySetup::StaticClass(), FName(TEXT("BodySetup")));
	Mesh->BodySetup->AggGeom.BoxElems.Add(FKBoxElem(100.f, 100.f, 100.f));
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		FDestructibleFragment& Fragment = Mesh->Fragments.Emplace_GetRef();
		Fragment.Geometry.BoxElems.Add(FKBoxElem(50.f, 50.f, 50.f));
		// Bits 0, 1 and 2 of Corner choose the side on X, Y and Z: corner 5 (binary 101) sits at
		// (25, -25, 25), and the eight together fill the 100 cm box.
		Fragment.RelativeLocation = FVector((Corner & 1) ? 25.f : -25.f, (Corner & 2) ? 25.f : -25.f, (Corner & 4) ? 25.f : -25.f);
	}
	return Mesh;
}
}

class FApexDestructionModule : public FDefaultModuleImpl
{
public:
	void StartupModule() override
	{
		UPackage* Package = CreatePackage(nullptr, TEXT("/ApexDestruction/BasicShapes"));
		Package->AddToRoot();
		// A second start finds the rooted crate and does not make another.
		if (!FindObject<UDestructibleMesh>(Package, TEXT("Crate"), true))
		{
			MakeCrate(Package);
		}
	}
};

IMPLEMENT_MODULE(FApexDestructionModule, ApexDestruction);
