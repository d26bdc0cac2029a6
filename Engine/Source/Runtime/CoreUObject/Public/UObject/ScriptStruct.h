/*
 * Lets reflection code construct, copy and destroy a struct through untyped memory. A struct's
 * traits state its abilities at compile time, TCppStructOps<T> turns them into virtual answers and
 * operations, and DeferCppStructOps files that object under the struct's name. UScriptStruct later
 * collects it in PrepareCppStructOps, so the deferral has to come before the struct is built.
 */
#pragma once

#include "UObject/Struct.h"

#include <new>
#include <type_traits>

#include "ScriptStruct.generated.h"

// What a native struct can do, as the reflection system is told. The defaults are what a plain
// reflected struct gets: constructed by its constructor, copied member by member, nothing custom.
template <class CPPSTRUCT>
struct TStructOpsTypeTraitsBase2
{
	// Enumerators make these compile-time constants. A specialisation of TStructOpsTypeTraits that
	// derives from this base redeclares just those it changes, hiding the base's values and
	// inheriting the rest.
	enum
	{
		WithZeroConstructor = false,
		WithNoInitConstructor = false,
		// Worked out from the type: true for a struct of two floats, false once a member such as
		// TArray needs its destructor run.
		WithNoDestructor = std::is_trivially_destructible_v<CPPSTRUCT>,
		WithCopy = true,
		WithIdenticalViaEquality = false,
		WithIdentical = false,
		WithExportTextItem = false,
		WithImportTextItem = false,
		WithAddStructReferencedObjects = false,
		WithSerializer = false,
		WithPostSerialize = false,
		WithNetSerializer = false,
		WithNetDeltaSerializer = false,
		WithSerializeFromMismatchedTag = false,
		WithGetTypeHash = false,
	};
};

// TCppStructOps reads its answers from this template, so a specialisation must be visible before
// TCppStructOps is first instantiated for that type.
template <class CPPSTRUCT>
struct TStructOpsTypeTraits : public TStructOpsTypeTraitsBase2<CPPSTRUCT>
{
};

// A reflected struct: properties plus the native operations that construct, copy and destroy it.
UCLASS()
class COREUOBJECT_API UScriptStruct : public UStruct
{
	GENERATED_BODY()

public:
	// The native operations of one struct type.
	class ICppStructOps
	{
	public:
		ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
		// Virtual because an operations object is held, and may be deleted, through an
		// ICppStructOps pointer.
		virtual ~ICppStructOps() = default;
		virtual bool HasNoopConstructor() const = 0;
		virtual bool HasZeroConstructor() const = 0;
		virtual void Construct(void* Dest) const = 0;
		virtual bool HasDestructor() const = 0;
		virtual void Destruct(void* Dest) const = 0;
		virtual bool IsPlainOldData() const = 0;
		virtual bool HasCopy() const = 0;
		// ArrayDim counts elements, not bytes.
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) const = 0;
		virtual bool HasIdentical() const = 0;
		virtual bool HasExportTextItem() const = 0;
		virtual bool HasImportTextItem() const = 0;
		virtual bool HasAddStructReferencedObjects() const = 0;
		virtual bool HasSerializer() const = 0;
		virtual bool HasPostSerialize() const = 0;
		virtual bool HasNetSerializer() const = 0;
		virtual bool HasNetDeltaSerializer() const = 0;
		virtual bool HasSerializeFromMismatchedTag() const = 0;
		virtual bool HasGetTypeHash() const = 0;
		int32 GetSize() const { return Size; }
		int32 GetAlignment() const { return Alignment; }

	private:
		int32 Size;
		int32 Alignment;
	};

	template <class CPPSTRUCT>
	class TCppStructOps : public ICppStructOps
	{
		using Traits = TStructOpsTypeTraits<CPPSTRUCT>;

	public:
		TCppStructOps() : ICppStructOps(int32(sizeof(CPPSTRUCT)), int32(alignof(CPPSTRUCT))) {}
		bool HasNoopConstructor() const override { return Traits::WithNoInitConstructor; }
		// Repeats what the trait claims; the type itself isn't examined, so a wrong trait goes
		// unnoticed here.
		bool HasZeroConstructor() const override { return Traits::WithZeroConstructor; }
		// Builds one element in raw memory that must be aligned for the type. The empty
		// parentheses zero the members of a struct that has no constructor of its own.
		void Construct(void* Dest) const override { new (Dest) CPPSTRUCT(); }
		bool HasDestructor() const override { return !Traits::WithNoDestructor; }
		// Ends one element's lifetime and leaves its memory to the caller.
		void Destruct(void* Dest) const override { static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT(); }
		// False for every type, even a struct of two floats, so callers can't take it as leave to
		// copy bytes.
		bool IsPlainOldData() const override { return false; }
		bool HasCopy() const override { return Traits::WithCopy; }
		bool Copy(void* Dest, const void* Src, int32 ArrayDim) const override
		{
			// Both sides must already hold constructed elements, because the loop uses the type's
			// assignment operator and not a byte copy.
			CPPSTRUCT* TypedDest = static_cast<CPPSTRUCT*>(Dest);
			const CPPSTRUCT* TypedSrc = static_cast<const CPPSTRUCT*>(Src);
			// An ArrayDim of zero copies nothing and still returns true.
			for (int32 Index = 0; Index < ArrayDim; ++Index)
			{
				TypedDest[Index] = TypedSrc[Index];
			}
			return true;
		}
		// Either trait is enough. This only reports the ability, as the interface has no call that
		// compares two values.
		bool HasIdentical() const override { return Traits::WithIdentical || Traits::WithIdenticalViaEquality; }
		bool HasExportTextItem() const override { return Traits::WithExportTextItem; }
		bool HasImportTextItem() const override { return Traits::WithImportTextItem; }
		bool HasAddStructReferencedObjects() const override { return Traits::WithAddStructReferencedObjects; }
		bool HasSerializer() const override { return Traits::WithSerializer; }
		bool HasPostSerialize() const override { return Traits::WithPostSerialize; }
		bool HasNetSerializer() const override { return Traits::WithNetSerializer; }
		bool HasNetDeltaSerializer() const override { return Traits::WithNetDeltaSerializer; }
		bool HasSerializeFromMismatchedTag() const override { return Traits::WithSerializeFromMismatchedTag; }
		bool HasGetTypeHash() const override { return Traits::WithGetTypeHash; }
	};

	// Registered during static initialisation under the struct's registered name; the struct picks
	// its operations up when it is built.
	static void DeferCppStructOps(FName Target, ICppStructOps* InCppStructOps);

	UScriptStruct(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : UStruct(ObjectInitializer) {}
	~UScriptStruct() override;

	EStructFlags StructFlags = STRUCT_NoFlags;
	ICppStructOps* GetCppStructOps() const { return CppStructOps; }
	// Takes the operations deferred under this struct's name, and the flags they imply.
	void PrepareCppStructOps();
	void StaticLink(bool bRelinkExistingProperties = false) override;

	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	// This is the size that reflection keeps for the struct; the operations object holds its own,
	// taken from sizeof.
	int32 GetStructureSize() const { return PropertiesSize; }

private:
	// Null until operations have been taken, so callers of GetCppStructOps must allow for null.
	ICppStructOps* CppStructOps = nullptr;
};
