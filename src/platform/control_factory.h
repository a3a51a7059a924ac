#pragma once
// Inside the layer: a control of a dialog template as a Qt widget with its window core.

#include "platform/dialog_template.h"

#include <QRect>

class QWidget;

namespace platform::detail {

QWidget* CreateControl(const DialogControl& control, QWidget* parent, const QRect& pixels);

// Widgets of their own control files.
QWidget* CreateListViewWidget(QWidget* parent, DWORD dwStyle);
QWidget* CreateTabStripWidget(QWidget* parent, DWORD dwStyle);
void ApplyListViewStyle(QWidget* widget, DWORD dwStyle);

} // namespace platform::detail
