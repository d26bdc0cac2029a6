/*
 * Tells whether an angular drive is active, looking at just the drives that the current mode uses.
 */
#include "Physics/PhysicsConstraintSettings.h"

bool FPhysicsConstraintSettings::HasActiveDrive() const
{
	if (AngularDriveMode == EPhysicsAngularDriveMode::SLERP)
	{
		return SlerpDrive.IsActive();
	}
	return TwistDrive.IsActive() || SwingDrive.IsActive();
}
