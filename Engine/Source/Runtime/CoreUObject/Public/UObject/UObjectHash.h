#pragma once

#include "Containers/Array.h"
#include "UObject/NameTypes.h"

class UObjectBase;

// Objects by name, so that finding an object by name is a hash lookup rather than a scan.
void HashObject(UObjectBase* Object);
void UnhashObject(UObjectBase* Object);
// Every live object with this name (any outer, any class).
COREUOBJECT_API void FindObjectsWithName(FName Name, TArray<UObjectBase*>& OutObjects);
