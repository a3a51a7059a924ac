#pragma once
// The tab icon strips of the main tab control and of the print tab's inner tab.

#include <QString>

namespace artgen {

bool DrawTabIcons(const QString& folder);

} // namespace artgen
