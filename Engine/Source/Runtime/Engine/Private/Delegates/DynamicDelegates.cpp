/*
 * Helps dynamic delegates find functions by name and report calls that could not be made.
 */
#include "Delegates/DynamicDelegates.h"

#include "EngineLog.h"

FName GetDynamicDelegateFunctionName(const TCHAR* MemberExpression)
{
	FString Expression(MemberExpression);
	FString Left, Right;
	// Each pass drops one qualifier: "&UOuter::UInner::OnHit" becomes "UInner::OnHit", then
	// "OnHit".
	while (Expression.Split(TEXT("::"), &Left, &Right))
	{
		Expression = Right;
	}
	return FName(*Expression.TrimStartAndEnd());
}

void LogUnboundDynamicDelegate(const UObject* Object, FName FunctionName, const TCHAR* Reason)
{
	LogEngineWarning(FString::Printf("delegate call to %s.%s skipped: the class %s", Object ? *Object->GetName() : "None",
		*FunctionName.ToString(), Reason));
}
