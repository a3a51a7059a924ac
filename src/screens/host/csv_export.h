#pragma once
// The CSV exports of the console's records (the alarm log, the job history): the file is
// chosen in the export folder, and the whole text goes to a temporary file beside it that
// replaces the chosen file only when every line was written, so a failed export never leaves
// a half file or spoils an older one.

#include "platform/cstring.h"

#include <cstdio>
#include <functional>

inline constexpr char kExportFolder[] = "D:\\PX-7362\\EXPORT";

// The save dialog in the export folder: true with the chosen path after OK. Without the
// folder the operator is told so and no dialog opens.
bool ChooseCsvExportPath(CString& strPath);

// The lines written by writeLines onto a text-mode stream ("\n" stored as CR LF): 0 when the
// file was replaced. "File Open Error : " and the path when it cannot be created, "File Save
// Fail !" when writeLines or the replacement failed; -1 then.
int WriteCsvExport(const CString& strPath, const std::function<bool(FILE*)>& writeLines);
