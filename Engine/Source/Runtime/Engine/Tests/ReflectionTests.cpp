/*
 * Checks the class flags, property flags and config names that engine classes expose through
 * reflection, plus one default value. It reads class objects and their defaults directly, so no
 * world or engine is started.
 */
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "EngineFixtures.h"
#include "GameFramework/Controller.h"
#include "GameFramework/MovementComponent.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

TEST(EngineReflectionTest, EngineClassesCarryTheEngineFlagsAndSubclassesInheritThem)
{
	EXPECT_TRUE(UActorComponent::StaticClass()->HasAllClassFlags(CLASS_Abstract | CLASS_DefaultToInstanced | CLASS_HasInstancedReference));
	// The sphere component shares the instancing flags of its abstract base, while the check below
	// shows that CLASS_Abstract does not pass down to it.
	EXPECT_TRUE(USphereComponent::StaticClass()->HasAllClassFlags(CLASS_DefaultToInstanced | CLASS_HasInstancedReference | CLASS_EditInlineNew));
	EXPECT_FALSE(USphereComponent::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(UStaticMeshComponent::StaticClass()->HasAllClassFlags(CLASS_EditInlineNew));
	EXPECT_TRUE(UMovementComponent::StaticClass()->HasAllClassFlags(CLASS_Abstract));
	EXPECT_TRUE(AActor::StaticClass()->HasAllClassFlags(CLASS_HasInstancedReference));
	EXPECT_TRUE(AController::StaticClass()->HasAllClassFlags(CLASS_NotPlaceable | CLASS_Abstract));
	EXPECT_EQ(APawn::StaticClass()->ClassConfigName, FName(TEXT("Game")));
	EXPECT_EQ(APlayerController::StaticClass()->ClassConfigName, FName(TEXT("Game")));
	EXPECT_EQ(ACommandPawn::StaticClass()->ClassConfigName, FName(TEXT("Game")));

	// A component pointer is an instanced reference; the replicated pawn of a controller is replicated.
	const FProperty* Root = AComposedActor::StaticClass()->FindPropertyByName(FName(TEXT("Root")));
	// The assertion ends the test here, since the next line would dereference a null property.
	ASSERT_NE(Root, nullptr);
	EXPECT_TRUE(Root->HasAnyPropertyFlags(CPF_InstancedReference));
	const FProperty* Pawn = AController::StaticClass()->FindPropertyByName(FName(TEXT("Pawn")));
	ASSERT_NE(Pawn, nullptr);
	EXPECT_TRUE(Pawn->HasAnyPropertyFlags(CPF_Net));
	const FProperty* Radius = USphereComponent::StaticClass()->FindPropertyByName(FName(TEXT("SphereRadius")));
	ASSERT_NE(Radius, nullptr);
	// ContainerPtrToValuePtr turns the property's offset into an address inside the given object.
	// The class default object therefore supplies the initial radius without an instance being
	// made.
	EXPECT_FLOAT_EQ(*Radius->ContainerPtrToValuePtr<float>(USphereComponent::StaticClass()->GetDefaultObject()), 32.f);
}
