#pragma once
// The machine-button faces in English and Korean, and the Exit and Language faces.

#include <QString>

namespace artgen {

bool DrawFaces(const QString& folder);

} // namespace artgen
