#pragma once

#include "CollisionResponseContainer.h"
#include "CoreMinimal.h"

class AActor;
class UPrimitiveComponent;

// How a trace or overlap query runs: its tag (for debugging), whether it uses complex collision,
// and the actors and components it passes through.
struct ENGINE_API FCollisionQueryParams
{
	FName TraceTag;
	FName OwnerTag;
	bool bTraceComplex = false;
	bool bFindInitialOverlaps = true;
	bool bReturnFaceIndex = false;
	bool bReturnPhysicalMaterial = false;
	bool bIgnoreBlocks = false;
	bool bIgnoreTouches = false;

	static const FCollisionQueryParams DefaultQueryParam;

	FCollisionQueryParams() = default;
	explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

	void AddIgnoredActor(const AActor* InIgnoreActor);
	void AddIgnoredActors(const TArray<AActor*>& InIgnoreActors);
	void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent);
	void ClearIgnoredActors() { IgnoredActors.Reset(); }
	void ClearIgnoredComponents() { IgnoredComponents.Reset(); }
	const TArray<const AActor*>& GetIgnoredActors() const { return IgnoredActors; }
	const TArray<const UPrimitiveComponent*>& GetIgnoredComponents() const { return IgnoredComponents; }
	bool IsIgnored(const UPrimitiveComponent* Component) const;

private:
	// Compared by address only, never followed.
	TArray<const AActor*> IgnoredActors;
	TArray<const UPrimitiveComponent*> IgnoredComponents;
};

// The query's own response to each object channel: a query only sees a primitive that both
// answers the query's channel and is answered in turn.
struct ENGINE_API FCollisionResponseParams
{
	FCollisionResponseContainer CollisionResponse;

	static const FCollisionResponseParams DefaultResponseParam;

	explicit FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block) : CollisionResponse(DefaultResponse) {}
	explicit FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer) : CollisionResponse(ResponseContainer) {}
};
