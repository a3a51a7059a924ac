// The wait dialogs and the tab pages state only what differs from their kind: the templates
// they register are those they wrote out in full before, field by field.

#include "platform/dialog_template.h"
#include "screens/jobs/print_pause_wait_dlg.h"
#include "screens/machine/roller_wait_dlg.h"
#include "screens/machine/wait_dialog_template.h"
#include "screens/settings/main_logo_tab.h"
#include "template_description.h"
#include "text/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The registered template, with the English caption that registration adds to a bound title.
std::string Registered(UINT nID)
{
    // An unknown id gives a text that differs from every description, so the comparison fails
    // readably instead of dereferencing null.
    const DialogTemplate* pTemplate = FindDialogTemplate(nID);
    return pTemplate ? Describe(*pTemplate) : "not registered";
}

// Brings a template written out in a test to its registered form: a bound title without a caption
// takes slot 0 of its text table. A caption already given stays as it is.
std::string AsRegistered(DialogTemplate t)
{
    if (t.caption.empty() && t.captionText.kind == CaptionKind::Bound)
        t.caption = t.captionText.text[0];
    return Describe(t);
}

// A field left out of an expected template has DialogTemplate's own default, and Describe prints
// it as well, so an unexpected value there also fails.
TEST(TemplateDefaults, AWaitDialogIsTheWaitSizeSwallowingEnterAndEscapeInTheFrameItStates)
{
    // This dialog states its frame, with WS_SYSMENU added; the next leaves the style out and so
    // expects the default.
    EXPECT_EQ(Registered(IDD_ROLLER_WAIT_DLG), AsRegistered({
                                                   .id = IDD_ROLLER_WAIT_DLG,
                                                   .captionText = g_strWaitRoller,
                                                   .cx = kWaitDialogWidth,
                                                   .cy = kWaitDialogHeight,
                                                   .style = kConsoleFrame | WS_SYSMENU,
                                                   .swallowEnterEscape = true,
                                                   .controls = {WaitText(g_strWaitRoller)},
                                               }));
    EXPECT_EQ(Registered(IDD_PRINT_PAUSE_WAIT_DLG), AsRegistered({
                                                        .id = IDD_PRINT_PAUSE_WAIT_DLG,
                                                        .captionText = kDynamicCaption,
                                                        .cx = kWaitDialogWidth,
                                                        .cy = kWaitDialogHeight,
                                                        .swallowEnterEscape = true,
                                                        .controls = {WaitText("Pause")},
                                                    }));
}

TEST(TemplateDefaults, APageIsAnEightPointChildOfThePageAreaUnlessItStatesItsSize)
{
    // The stated size is exactly that of the single bitmap control, which fills the page from 0,
    // 0.
    EXPECT_EQ(Registered(IDD_MAIN_LOGO_TAB),
              AsRegistered({
                  .id = IDD_MAIN_LOGO_TAB,
                  .cx = 556,
                  .cy = 296,
                  .pointSize = 8,
                  .style = WS_CHILD,
                  .swallowEnterEscape = true,
                  .controls = {CONTROL("", 1797, ControlClass::Static, SS_BITMAP, 0, 0, 556, 296).Kept()},
              }));
    // Used on both sides below, so a difference can only come from the conversion.
    const DialogControl button = PUSHBUTTON(g_strOk, IDOK, 10, 10, 50, 16);
    // Converts a PageTemplate directly, without the registry, so id 9001 need not be registered
    // and AsRegistered is not needed. The conversion must add point size 8, WS_CHILD and
    // swallowEnterEscape, and carry the id, size, controls and caption rows over unchanged.
    EXPECT_EQ(Describe(ToDialogTemplate(PageTemplate{
                  .id = 9001,
                  .cx = 330,
                  .cy = 110,
                  .controls = {button},
                  .captions = {{1234, g_strCancel}},
              })),
              Describe({
                  .id = 9001,
                  .cx = 330,
                  .cy = 110,
                  .pointSize = 8,
                  .style = WS_CHILD,
                  .swallowEnterEscape = true,
                  .controls = {button},
                  .captions = {{1234, g_strCancel}},
              }));
}

} // namespace
