#pragma once

#include "CoreMinimal.h"

#include <btBulletDynamicsCommon.h>

// Engine and solver types share their conventions (Hamilton quaternions, right-multiplied column
// vectors), so conversion is a plain copy of the components.
inline btVector3 ToBt(const FVector& V)
{
	return btVector3(V.X, V.Y, V.Z);
}

inline FVector ToFVector(const btVector3& V)
{
	return FVector(V.x(), V.y(), V.z());
}

inline btQuaternion ToBt(const FQuat& Q)
{
	return btQuaternion(Q.X, Q.Y, Q.Z, Q.W);
}

inline FQuat ToFQuat(const btQuaternion& Q)
{
	return FQuat(Q.x(), Q.y(), Q.z(), Q.w());
}

// Drops the scale: rigid bodies carry rotation and translation only.
inline btTransform ToBt(const FTransform& T)
{
	return btTransform(ToBt(T.GetRotation().GetNormalized()), ToBt(T.GetTranslation()));
}

inline FTransform ToFTransform(const btTransform& T)
{
	return FTransform(ToFQuat(T.getRotation()), ToFVector(T.getOrigin()));
}
