#pragma once
// What the job and the job history pages both lay out: the rows of the RTL file information
// group and of the print settings group (their captions come with WithRtlFileInformation),
// and the alternating row colours of the pages' lists.

#include "platform/dialog_template.h"
#include "platform/win_types.h"

#include <vector>

class CWnd;
struct JobSettingsTexts;
struct NMHDR;
struct RtlInfoTexts;

// A label and the value beside it, one row of a panel.
DialogControl PanelLabel(UINT nID, short x, short y, short cx);
DialogControl PanelValue(UINT nID, short x, short y, short cx);
// A value shown on a push button (the job page edits it there, the history page only shows it).
DialogControl PanelValueButton(UINT nID, short x, short y, short cx);

// The job file's header rows (resolutions to image size): labels at x 11, values at x 90,
// from y down, 11 units apart.
void AddRtlHeaderRows(std::vector<DialogControl>& controls, short y);
// The print settings rows below the repeat row (Main to Location): labels at x 351, values
// at x 437, from y down, 16 units apart; the next row's y.
short AddPrintSetRows(std::vector<DialogControl>& controls, short y);
inline constexpr short kPrintSetRowPitch = 16;

// The header rows' values, and the print settings rows' values with the Counter and Length
// boxes, on either page.
void ShowRtlHeaderTexts(CWnd& page, const RtlInfoTexts& texts);
void ShowPrintSetTexts(CWnd& page, const JobSettingsTexts& texts);

// NM_CUSTOMDRAW of a page's list: black text, on white for even rows and light grey for odd.
void DrawAlternateRows(NMHDR* pNMHDR, LRESULT* pResult);
