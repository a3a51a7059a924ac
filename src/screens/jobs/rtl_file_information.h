#pragma once
// The RTL file information group that the job and the job history tabs both show: its
// caption rows, added to the page's own.

#include "platform/dialog_template.h"

#include <initializer_list>
#include <vector>

std::vector<CaptionRow> WithRtlFileInformation(std::initializer_list<CaptionRow> pageRows);
