// The caption-fit check of the testing seam: it finds the captions a control cuts, of each
// kind of control, and passes those that fit. The check runs over every template of the
// program in the all-templates test.

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"

#include <gtest/gtest.h>

#include <set>

namespace {

namespace pt = platform::test;

std::set<UINT> CutIds(const DialogTemplate& tpl)
{
    CDialog dlg(tpl);
    EXPECT_TRUE(dlg.Create(tpl.id));
    std::set<UINT> ids;
    for (const pt::CutCaption& cut : pt::CutCaptions(dlg))
        ids.insert(cut.nID);
    dlg.DestroyWindow();
    return ids;
}

TEST(CaptionFit, FindsEachKindOfControlThatCutsItsCaption)
{
    pt::App();
    const DialogTemplate tpl{.id = 9901,
                             .caption = "Fit",
                             .cx = 300,
                             .cy = 200,
                             .pointSize = 14,
                             .controls = {
                                 LTEXT("Main Ink Empty", 1, 0, 0, 200, 8),  // fits
                                 LTEXT("Main Ink Empty", 2, 0, 10, 40, 8),  // wraps to a second line it has no room for
                                 LTEXT("Main Ink Empty", 3, 0, 20, 40, 30), // wraps onto three lines: fits
                                 LTEXT("Miswinder", 4, 0, 60, 15, 30),      // one word wider than the static
                                 CTEXT("", 5, 0, 100, 2, 2),                // nothing to show
                                 PUSHBUTTON("Download Start", 6, 100, 0, 30, 14), // too narrow
                                 PUSHBUTTON("OK", 7, 100, 20, 50, 14),            // fits
                                 CONTROL("Safety Sensor", 8, ControlClass::Button, BS_AUTOCHECKBOX, 100, 40, 30, 10),
                                 GROUPBOX("Head Gap Setting", 9, 100, 60, 20, 40),
                                 LTEXT("#210", 10, 200, 0, 2, 2, SS_BITMAP), // a picture is no caption
                                 LTEXT("Hidden Far Too Long", 11, 200, 20, 10, 8).Not(WS_VISIBLE),
                             }};
    EXPECT_EQ(CutIds(tpl), (std::set<UINT>{2, 4, 6, 8, 9}));
}

} // namespace
