/*
 * Reflected types for the tests: an enumeration, a struct, and an object class with a subclass
 * that overrides one function.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ReflectionFixture.generated.h"

UENUM()
enum ETestMood
{
	Calm,
	Choppy,
	Stormy
};

USTRUCT(BlueprintType)
struct FTestPoint
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName Label;

	// The initializer means a default point is not all zeros, so its constructor has to run.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Weight = 2.5f;

	// The array owns its buffer, so a point must be copied member by member, not as raw bytes.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<int32> Samples;
};

// A small class whose functions exercise every path of the exec thunks.
UCLASS()
class UTestThunkObject : public UObject
{
	GENERATED_BODY()

public:
	UTestThunkObject(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bFlagA;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 Count;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bFlagB;

	UPROPERTY(EditAnywhere)
	TEnumAsByte<ETestMood> Mood;

	UPROPERTY(EditAnywhere)
	TArray<FTestPoint> Points;

	UPROPERTY()
	UTestThunkObject* Friend;

	UPROPERTY(VisibleAnywhere)
	FString Title;

	// Where the last call's location argument lived.
	const FVector* LastLocationAddress = nullptr;

	UFUNCTION(BlueprintCallable)
	FVector Offset(const FVector& Location, float Scale);

	UFUNCTION(BlueprintPure)
	bool Echo(bool bValue) const;

	UFUNCTION(BlueprintCallable)
	TArray<int32> MakeRange(int32 Num);

	// Being virtual, a call through a base pointer still reaches the override: 1 for this class, 2
	// for UTestThunkDerived.
	UFUNCTION(BlueprintCallable)
	virtual int32 WhoAmI();

	UFUNCTION(exec)
	virtual void SetCount(int32 NewCount);
};

UCLASS()
class UTestThunkDerived : public UTestThunkObject
{
	GENERATED_BODY()

public:
	UTestThunkDerived(const FObjectInitializer& ObjectInitializer) : UTestThunkObject(ObjectInitializer) {}

	// Carries no UFUNCTION mark of its own; the reflected declaration is the parent's.
	int32 WhoAmI() override { return 2; }
};
