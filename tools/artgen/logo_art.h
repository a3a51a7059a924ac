#pragma once
// The model picture of the logo page.

#include <QString>

namespace artgen {

// Bitmap 508: the model name over the machine's line of work.
bool DrawLogo(const QString& folder);

} // namespace artgen
