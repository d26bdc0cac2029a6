#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

// Iterates the actors of T's class and its subclasses in a world's active levels, in spawn
// order, skipping actors that are pending kill. Actors spawned during the iteration are visited
// when they land behind the iterator's position; destroyed ones are skipped from then on.
template <class T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, UClass* InClass = T::StaticClass()) : World(InWorld), Class(InClass)
	{
		Advance();
	}
	explicit operator bool() const { return Current != nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TActorIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		if (!World)
		{
			return;
		}
		const TArray<ULevel*>& Levels = World->GetLevels();
		while (LevelIndex < Levels.Num())
		{
			const ULevel* Level = Levels[LevelIndex];
			if (Level && Level->bIsVisible)
			{
				while (++ActorIndex < Level->Actors.Num())
				{
					AActor* Actor = Level->Actors[ActorIndex];
					if (Actor && !Actor->IsPendingKill() && Actor->IsA(Class))
					{
						Current = static_cast<T*>(Actor);
						return;
					}
				}
			}
			++LevelIndex;
			ActorIndex = -1;
		}
	}

	const UWorld* World;
	UClass* Class;
	int32 LevelIndex = 0;
	int32 ActorIndex = -1;
	T* Current = nullptr;
};

using FActorIterator = TActorIterator<AActor>;
