#pragma once
// The tab icon strip of the main tab control.

#include <QString>

namespace artgen {

bool DrawTabIcons(const QString& folder);

} // namespace artgen
