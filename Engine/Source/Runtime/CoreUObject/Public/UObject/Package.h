#pragma once

#include "UObject/Object.h"

#include "Package.generated.h"

// The outermost object of a module's reflection data ("/Script/ModuleName") or of other objects.
UCLASS()
class COREUOBJECT_API UPackage : public UObject
{
	GENERATED_BODY()

public:
	UPackage(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UObject(ObjectInitializer) {}

	uint32 PackageFlags = PKG_None;
	// Checksums of the declarations and of the generated bodies that registered this package.
	uint32 DeclarationsCRC = 0;
	uint32 BodiesCRC = 0;
	bool HasAnyPackageFlags(uint32 Flags) const { return (PackageFlags & Flags) != 0; }
};
