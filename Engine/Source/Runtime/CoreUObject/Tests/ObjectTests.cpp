/*
 * Checks the life of reflected objects: construction, class default objects, weak pointers,
 * validity tests and classes defined at run time. Tests run in one process share the global object
 * table, and most objects made here are not destroyed, so the checks look at particular objects
 * and not at totals.
 */
#include "CoreUObject.h"
#include "ReflectionFixture.h"

#include <gtest/gtest.h>

TEST(ObjectTest, ConstructionRunsTheConstructorInZeroedMemory)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	// Zeroed memory alone would give 0 and Calm; 7 and Choppy prove that the constructor ran.
	EXPECT_EQ(Object->Count, 7);
	EXPECT_EQ(Object->Mood, Choppy);
	EXPECT_TRUE(Object->IsValidLowLevel());
	EXPECT_EQ(Object->GetOuter(), GetTransientPackage());
	// No name was passed, so one is generated from the class name plus a suffix, which also keeps
	// the two objects' names apart.
	EXPECT_TRUE(Object->GetName().StartsWith(TEXT("TestThunkObject_")));
	UTestThunkObject* Other = NewObject<UTestThunkObject>();
	EXPECT_NE(Object->GetFName(), Other->GetFName());
}

TEST(ObjectTest, DefaultObjectIsCreatedOnceAndLeftOutOfIteration)
{
	UClass* Class = UTestThunkObject::StaticClass();
	UObject* Default = Class->GetDefaultObject();
	EXPECT_EQ(Default, Class->GetDefaultObject());
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->GetName(), FString(TEXT("Default__TestThunkObject")));
	// Built as the derived class, so the loop below also shows that subclasses are visited.
	UTestThunkObject* Live = NewObject<UTestThunkDerived>();
	bool bSawLive = false;
	for (TObjectIterator<UTestThunkObject> It; It; ++It)
	{
		EXPECT_NE(static_cast<UObject*>(*It), Default);
		// Objects from other tests may turn up as well, so the loop only records whether Live was
		// met.
		bSawLive |= *It == Live;
	}
	EXPECT_TRUE(bSawLive);
}

TEST(ObjectTest, WeakPointerForgetsDestroyedObjectsEvenWhenTheSlotIsReused)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	TWeakObjectPtr<UTestThunkObject> Weak(Object);
	EXPECT_EQ(Weak.Get(), Object);
	// The mark hides the object but leaves its slot and serial number alone, so clearing it makes
	// the same weak pointer resolve again.
	Object->MarkPendingKill();
	EXPECT_EQ(Weak.Get(), nullptr);
	Object->ClearPendingKill();
	EXPECT_EQ(Weak.Get(), Object);
	// Read before the destruction, because Object must not be dereferenced afterwards.
	const int32 Index = Object->GetUniqueID();
	DestroyObjectImmediately(Object);
	EXPECT_TRUE(Weak.IsStale());
	UTestThunkObject* Replacement = NewObject<UTestThunkObject>();
	// The new object takes the index just freed, so an index alone would match it; the serial
	// number is what keeps Weak null.
	EXPECT_EQ(Replacement->GetUniqueID(), Index);
	EXPECT_EQ(Weak.Get(), nullptr);
}

TEST(ObjectTest, LowLevelValidityDoesNotLookAtPendingKill)
{
	UTestThunkObject* Object = NewObject<UTestThunkObject>();
	Object->MarkPendingKill();
	EXPECT_TRUE(Object->IsValidLowLevel());
	EXPECT_FALSE(IsValid(Object));
	EXPECT_FALSE(IsValid(nullptr));
}

TEST(ObjectTest, DerivedClassesWithoutNativeCodeTakeTheirDefaults)
{
	UClass* Derived = DefineDerivedClass(UTestThunkObject::StaticClass(), GetTransientPackage(), FName(TEXT("TestThunkVariant")));
	ASSERT_NE(Derived, nullptr);
	EXPECT_TRUE(Derived->IsChildOf(UTestThunkObject::StaticClass()));
	EXPECT_FALSE(Derived->HasAnyClassFlags(CLASS_Native));
	// Defining the same name again in the same outer returns null, not the existing class.
	EXPECT_EQ(DefineDerivedClass(UTestThunkObject::StaticClass(), GetTransientPackage(), FName(TEXT("TestThunkVariant"))), nullptr);
	UTestThunkObject* Defaults = Derived->GetDefaultObject<UTestThunkObject>();
	EXPECT_EQ(Defaults->Count, 7);
	// Set before Instance is made, so its 99 can only come from the default object; the
	// constructor sets 7.
	Defaults->Count = 99;
	Defaults->Points.AddDefaulted();
	Defaults->Friend = Defaults;

	UTestThunkObject* Instance = NewObject<UTestThunkObject>(GetTransientPackage(), Derived);
	EXPECT_EQ(Instance->GetClass(), Derived);
	EXPECT_EQ(Instance->Count, 99);
	EXPECT_EQ(Instance->Points.Num(), 1);
	// Separate buffers show that the array was copied in depth, so each object owns its elements.
	EXPECT_NE(Instance->Points.GetData(), Defaults->Points.GetData());
	// A reference into the default object itself is not handed to instances.
	EXPECT_EQ(Instance->Friend, nullptr);
	// Functions come from the native parent.
	EXPECT_EQ(Instance->FindFunction(FName(TEXT("Offset"))), UTestThunkObject::StaticClass()->FindFunctionByName(FName(TEXT("Offset"))));
	// Changes to the variant's defaults do not reach the native parent, whose new objects still
	// get 7 from the constructor.
	EXPECT_EQ(NewObject<UTestThunkObject>()->Count, 7);
}
