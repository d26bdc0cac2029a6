/*
 * Shared vocabulary for actors, components and physics: enums for world kind, network role, frame
 * stage and collision, rule sets for attaching and detaching, and the record a trace or sweep
 * fills in. Nearly all of it is plain data passed by value between systems. The logic is confined
 * to small conversions over the collision and teleport enums and to FHitResult, whose constructors
 * and Reset go through Init so that a record starts out as a miss. Several enums depend on their
 * declaration order.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

#include "EngineTypes.generated.h"

class AActor;
class UPrimitiveComponent;

// The world a world is: a running game, a game played in the editor, or the editor's own.
namespace EWorldType
{
// An unscoped enum in a namespace: callers write EWorldType::Game, short names such as None stay
// out of the global scope, and values still convert to integers.
enum Type
{
	None,
	Game,
	Editor,
	PIE,
	EditorPreview,
	GamePreview,
	Inactive
};
}

UENUM(BlueprintType)
enum ENetRole
{
	// Values rise with control over the actor, so a test such as Role < ROLE_Authority picks out
	// every role without authority.
	ROLE_None,
	ROLE_SimulatedProxy,
	ROLE_AutonomousProxy,
	ROLE_Authority,
	ROLE_MAX
};

UENUM(BlueprintType)
enum ENetMode
{
	// NM_Client is the last real mode, so NetMode < NM_Client covers standalone and both kinds of
	// server.
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX
};

// The stages of a frame, in the order the world runs them. The physics step sits between
// TG_DuringPhysics and TG_EndPhysics.
UENUM(BlueprintType)
enum ETickingGroup
{
	// Values count up from 0 in running order; a stage inserted in the middle renumbers those
	// after it.
	TG_PrePhysics,
	TG_StartPhysics,
	TG_DuringPhysics,
	TG_EndPhysics,
	TG_PostPhysics,
	TG_PostUpdateWork,
	TG_LastDemotable,
	TG_NewlySpawned,
	TG_MAX
};

UENUM(BlueprintType)
enum ECollisionChannel
{
	ECC_WorldStatic,
	ECC_WorldDynamic,
	ECC_Pawn,
	ECC_Visibility,
	ECC_Camera,
	ECC_PhysicsBody,
	ECC_Vehicle,
	ECC_Destructible,
	ECC_EngineTraceChannel1,
	ECC_EngineTraceChannel2,
	ECC_EngineTraceChannel3,
	ECC_EngineTraceChannel4,
	ECC_EngineTraceChannel5,
	ECC_EngineTraceChannel6,
	// Has the value 14, which puts ECC_GameTraceChannel18 at 31: the channels up to there number
	// 32, enough for one bit each in a 32-bit mask.
	ECC_GameTraceChannel1,
	ECC_GameTraceChannel2,
	ECC_GameTraceChannel3,
	ECC_GameTraceChannel4,
	ECC_GameTraceChannel5,
	ECC_GameTraceChannel6,
	ECC_GameTraceChannel7,
	ECC_GameTraceChannel8,
	ECC_GameTraceChannel9,
	ECC_GameTraceChannel10,
	ECC_GameTraceChannel11,
	ECC_GameTraceChannel12,
	ECC_GameTraceChannel13,
	ECC_GameTraceChannel14,
	ECC_GameTraceChannel15,
	ECC_GameTraceChannel16,
	ECC_GameTraceChannel17,
	ECC_GameTraceChannel18,
	ECC_OverlapAll_Deprecated,
	ECC_MAX
};

UENUM(BlueprintType)
enum ECollisionResponse
{
	// Ordered from weakest to strongest, so the smaller of two responses is the weaker: ignore (0)
	// against block (2) gives ignore.
	ECR_Ignore,
	ECR_Overlap,
	ECR_Block,
	ECR_MAX
};

namespace ECollisionEnabled
{
enum Type
{
	NoCollision,
	QueryOnly,
	PhysicsOnly,
	QueryAndPhysics
};
}

// Names the accepted values one by one, so a new enumerator counts as having no query until it is
// added here.
inline bool CollisionEnabledHasQuery(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::QueryOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics;
}

inline bool CollisionEnabledHasPhysics(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::PhysicsOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics;
}

// Whether a move carries physics velocity with it (a sweep-like move) or jumps (a teleport).
enum class ETeleportType : uint8
{
	None,
	TeleportPhysics
};

inline ETeleportType TeleportFlagToEnum(bool bTeleport)
{
	return bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None;
}

enum class EAttachmentRule : uint8
{
	// The child's relative transform stays as it was.
	KeepRelative,
	// The child stays where it is in the world.
	KeepWorld,
	// The child goes to the parent (or the socket): relative zero.
	SnapToTarget
};

struct FAttachmentTransformRules
{
	// Defined out of line, so static initializers in other source files cannot count on these
	// presets being constructed yet.
	static ENGINE_API const FAttachmentTransformRules KeepRelativeTransform;
	static ENGINE_API const FAttachmentTransformRules KeepWorldTransform;
	static ENGINE_API const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static ENGINE_API const FAttachmentTransformRules SnapToTargetIncludingScale;

	// Uses one rule for location, rotation and scale; a mix, such as snapping the first two but
	// keeping world scale, needs the longer constructor.
	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}
	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule, EAttachmentRule InScaleRule,
		bool bInWeldSimulatedBodies)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

enum class EDetachmentRule : uint8
{
	KeepRelative,
	KeepWorld
};

struct FDetachmentTransformRules
{
	static ENGINE_API const FDetachmentTransformRules KeepRelativeTransform;
	static ENGINE_API const FDetachmentTransformRules KeepWorldTransform;

	// Mixed rules have no constructor here; assign the individual fields afterwards.
	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
	{
	}

	EDetachmentRule LocationRule;
	EDetachmentRule RotationRule;
	EDetachmentRule ScaleRule;
	bool bCallModify;
};

namespace EEndPlayReason
{
enum Type
{
	Destroyed,
	LevelTransition,
	EndPlayInEditor,
	RemovedFromWorld,
	Quit
};
}

enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding
};

// What a trace or a sweep found. Time is the fraction of the way along the move at the hit; a
// move that hit nothing has Time 1.
USTRUCT(BlueprintType)
struct ENGINE_API FHitResult
{
	GENERATED_BODY()

	UPROPERTY()
	uint8 bBlockingHit : 1;

	UPROPERTY()
	uint8 bStartPenetrating : 1;

	// For a move from X = 0 to X = 400 stopped at X = 100, this is 0.25.
	UPROPERTY()
	float Time;

	UPROPERTY()
	float Distance;

	UPROPERTY()
	FVector Location;

	UPROPERTY()
	FVector ImpactPoint;

	UPROPERTY()
	FVector Normal;

	UPROPERTY()
	FVector ImpactNormal;

	UPROPERTY()
	FVector TraceStart;

	UPROPERTY()
	FVector TraceEnd;

	UPROPERTY()
	float PenetrationDepth;

	UPROPERTY()
	int32 Item;

	UPROPERTY()
	FName BoneName;

	UPROPERTY()
	int32 FaceIndex;

	// Weak, so a stored hit does not keep the actor alive.
	UPROPERTY()
	TWeakObjectPtr<AActor> Actor;

	UPROPERTY()
	TWeakObjectPtr<UPrimitiveComponent> Component;

	FHitResult() { Init(); }
	explicit FHitResult(float InTime)
	{
		// Must come first, because Init sets Time to 1.
		Init();
		Time = InTime;
	}
	FHitResult(const FVector& Start, const FVector& End)
	{
		Init(Start, End);
	}

	void Init()
	{
		bBlockingHit = 0;
		bStartPenetrating = 0;
		Time = 1.f;
		Distance = 0.f;
		Location = ImpactPoint = Normal = ImpactNormal = TraceStart = TraceEnd = FVector::ZeroVector;
		PenetrationDepth = 0.f;
		Item = INDEX_NONE;
		BoneName = NAME_None;
		FaceIndex = INDEX_NONE;
		Actor.Reset();
		Component.Reset();
	}
	void Init(const FVector& Start, const FVector& End)
	{
		Init();
		TraceStart = Start;
		TraceEnd = End;
	}
	void Reset(float InTime = 1.f, bool bPreserveTraceData = true)
	{
		// Saved before Init zeroes them: Reset(0.5f) keeps both trace ends, sets Time to 0.5 and
		// clears the rest.
		const FVector SavedStart = TraceStart;
		const FVector SavedEnd = TraceEnd;
		Init();
		Time = InTime;
		if (bPreserveTraceData)
		{
			TraceStart = SavedStart;
			TraceEnd = SavedEnd;
		}
	}
	// Also false for a blocking hit that began in penetration; read bStartPenetrating to tell that
	// from a miss.
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	// Null when no actor was recorded or it has since been destroyed, so check at each use.
	AActor* GetActor() const { return Actor.Get(); }
	UPrimitiveComponent* GetComponent() const { return Component.Get(); }
};
