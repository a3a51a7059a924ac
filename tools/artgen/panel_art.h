#pragma once
// The status panel's ink images: sub-tank icons and main-tank gauges.

#include <QString>

namespace artgen {

bool DrawPanelImages(const QString& folder);

} // namespace artgen
