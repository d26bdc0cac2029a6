/*
 * Declares the layout of the core maths and colour structs for the header tool alone, inside a
 * block the preprocessor drops. Since the compiler checks nothing here, a member renamed or
 * retyped in the real struct must be changed here by hand as well. The simple structs come first
 * and are then used as members: FTransform is built from FQuat and FVector, and FBox from two
 * FVectors.
 */
#pragma once

// Reflection for the core value types. The compiler never sees this file: the types themselves are
// declared in Core, which knows nothing of reflection; the header tool reads these declarations and
// registers the real types under "/Script/CoreUObject".
#if 0

USTRUCT(noexport, immutable, BlueprintType)
struct FVector
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Z;
};

USTRUCT(noexport, immutable, BlueprintType)
struct FVector2D
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Y;
};

USTRUCT(noexport, immutable, BlueprintType)
struct FVector4
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Z;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float W;
};

// The three angles are in degrees, and their order, pitch, yaw, roll, is also the operand order of
// EX_RotationConst.
USTRUCT(noexport, immutable, BlueprintType)
struct FRotator
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Pitch;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Yaw;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Roll;
};

// W is the scalar part and comes last, so the identity rotation is (0, 0, 0, 1).
USTRUCT(noexport, immutable, BlueprintType)
struct FQuat
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Y;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float Z;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float W;
};

USTRUCT(noexport, immutable, BlueprintType)
struct FTransform
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FQuat Rotation;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FVector Translation;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FVector Scale3D;
};

USTRUCT(noexport, immutable, BlueprintType)
struct FLinearColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	float A;
};

// Blue is declared first, while FLinearColor starts with red, so code that goes by member order
// can't treat the two alike.
USTRUCT(noexport, immutable, BlueprintType)
struct FColor
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	uint8 B;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	uint8 G;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	uint8 R;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	uint8 A;
};

USTRUCT(noexport, immutable, BlueprintType)
struct FIntPoint
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 X;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Y;
};

USTRUCT(noexport, immutable, BlueprintType)
struct FBox
{
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FVector Min;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FVector Max;
	// Reflected without the edit, Blueprint and SaveGame specifiers that Min and Max carry, so a
	// pass that selects properties by those specifiers takes the corners and skips this member.
	UPROPERTY()
	uint8 IsValid;
};

#endif
