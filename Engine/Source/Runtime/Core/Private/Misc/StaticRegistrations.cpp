/*
 * Keeps a log of registrations in call order, held in a function-local static so that static
 * initialisers elsewhere find it constructed.
 */
#include "Misc/StaticRegistrations.h"

namespace
{
TArray<FStaticRegistration>& Registrations()
{
	static TArray<FStaticRegistration> Log;
	return Log;
}
}

const TArray<FStaticRegistration>& GetStaticRegistrations()
{
	return Registrations();
}

void RecordStaticRegistration(FStaticRegistration::EKind Kind, const TCHAR* Name, const TCHAR* Package)
{
	Registrations().Add(FStaticRegistration{Kind, FString(Name), FString(Package)});
}
