#pragma once
// Where a save dialog may write: inside the console's D:\ tree, and never over a file the
// console keeps for itself (the installation file, the registry file, a job file of the job
// folder or the job list).

#include "platform/cstring.h"

bool IsSavePathAllowed(const CString& strPath);
