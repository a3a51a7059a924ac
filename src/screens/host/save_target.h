#pragma once
// Where a save dialog may write: inside the DriveD folder tree only, and never over a file the
// console keeps for itself (the installation file, the registry file, a job file or one of its
// own record files), whatever name the operator picks or types.

#include "platform/cstring.h"

// Empty when strPath may be written; else the message that tells the operator why not.
CString SaveTargetRefusal(const CString& strPath);

// The save dialog's rule: true when strPath may be written; otherwise the operator is told why
// and false.
bool AcceptSaveTarget(const CString& strPath);
