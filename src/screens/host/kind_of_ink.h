#pragma once
// The name of the "Kind Of Ink" setting's value in the current language, as the factory
// settings page and the printer information page show it.

#include "platform/cstring.h"

// 0 Reactive1, 1 Disperse1, 2 Acid1; empty for any other value.
CString KindOfInkName(int nKindOfInk);
