#pragma once
// A dialog template written out field by field, captions in English, Korean and Chinese, so
// that two templates compare as one text.

#include "platform/dialog_template.h"

#include <string>

std::string Describe(const DialogTemplate& t);
