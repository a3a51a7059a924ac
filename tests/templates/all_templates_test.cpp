// Every registered dialog template of the program: its control ids are unique, its controls
// lie inside it, every caption is bound to a text table or says why not, and it opens in
// English, Korean and Chinese with its bound captions shown whole (no control cuts its
// caption) and renders to ui-png/templates/<id>_<language>.png in the build tree. The program
// links every object of the libraries, so a template registered by a later screen is here too.

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"
#include "screens/support/page_test.h"
#include "support/ui_fixture.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

namespace pt = platform::test;
using screentest::kPageFrameTemplate;

// The closed height of a combo box, in dialog units.
constexpr int kComboBoxLineHeight = 14;

bool IsBitmap(const DialogControl& c)
{
    const DWORD style = c.EffectiveStyle();
    if (c.cls == ControlClass::Static)
        return (style & SS_TYPEMASK) == SS_BITMAP;
    return c.cls == ControlClass::Button && (style & BS_BITMAP) != 0;
}

// A control that shows its text: buttons, boxes and text statics with a text.
bool ShowsText(const DialogControl& c)
{
    return (c.cls == ControlClass::Button || c.cls == ControlClass::Static) && !c.text.empty() && !IsBitmap(c);
}

bool HasRow(const DialogTemplate& t, UINT nID)
{
    for (const CaptionRow& r : t.captions)
        if (r.nID == nID)
            return true;
    return false;
}

class AllTemplatesTest : public helmo_test::UiTest, public ::testing::WithParamInterface<UINT> {
protected:
    const DialogTemplate& Template() const { return *FindDialogTemplate(GetParam()); }
    void TearDown() override
    {
        g_nLanguage = 0;
        helmo_test::UiTest::TearDown();
    }
};

TEST_P(AllTemplatesTest, IdsAreUniqueControlsInsideAndCaptionsBound)
{
    const DialogTemplate& t = Template();
    std::set<UINT> seen;
    for (const DialogControl& c : t.controls) {
        if (c.id != IDC_STATIC) {
            EXPECT_TRUE(seen.insert(c.id).second) << "control " << c.id << " stands twice";
        }
        // A combo box's height is that of its dropped list, which may reach past the dialog;
        // the closed box is one text line high.
        const int cy = c.cls == ControlClass::ComboBox ? std::min<int>(c.cy, kComboBoxLineHeight) : c.cy;
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.cx <= t.cx && c.y + cy <= t.cy)
            << "control " << c.id << " lies outside the dialog";
        // A shown text is bound to a text table, or says why it is not.
        if (ShowsText(c) && !HasRow(t, c.id)) {
            EXPECT_NE(c.caption.kind, CaptionKind::Template) << "control " << c.id << " \"" << c.text << "\"";
        }
    }
    if ((t.style & WS_CHILD) == 0 && (t.style & WS_CAPTION) == WS_CAPTION && !t.caption.empty()) {
        EXPECT_NE(t.captionText.kind, CaptionKind::Template) << "the title \"" << t.caption << "\"";
    }
    for (const CaptionRow& r : t.captions)
        EXPECT_NE(r.text, nullptr) << "row of control " << r.nID;
}

TEST_P(AllTemplatesTest, OpensInEveryLanguageWithItsCaptionsWholeAndRenders)
{
    const DialogTemplate& t = Template();
    const bool bPage = (t.style & WS_CHILD) != 0;
    const char* const apszSuffix[] = {"en", "ko", "zh"};
    for (int nLanguage = 0; nLanguage < 3; ++nLanguage) {
        SCOPED_TRACE(apszSuffix[nLanguage]);
        g_nLanguage = nLanguage;
        CDialog frame(kPageFrameTemplate);
        if (bPage) {
            ASSERT_TRUE(frame.Create(kPageFrameTemplate));
        }
        CDialog dlg(t.id);
        ASSERT_TRUE(dlg.Create(t.id, bPage ? &frame : nullptr)) << "template " << t.id;
        // The layer has shown every bound caption in this language.
        for (const DialogControl& c : t.controls) {
            if (c.caption.kind != CaptionKind::Bound || c.id == IDC_STATIC || !dlg.GetDlgItem(static_cast<int>(c.id)))
                continue;
            CString strText;
            dlg.GetDlgItemText(static_cast<int>(c.id), strText);
            EXPECT_EQ(strText, platform::CaptionText(c.caption.text, c.caption.inch)) << "control " << c.id;
        }
        for (const pt::CutCaption& cut : pt::CutCaptions(dlg))
            ADD_FAILURE() << "template " << t.id << ": " << pt::Describe(cut);
        if (!bPage) {
            // With the window manager's frame (a border of 4 pixels and a title bar of 20) the
            // window fits the 1280 x 1024 panel.
            RECT rc{};
            dlg.GetClientRect(&rc);
            EXPECT_LE(rc.right + 2 * 4, 1280) << "template " << t.id << " is too wide for the panel";
            EXPECT_LE(rc.bottom + 20 + 4, 1024) << "template " << t.id << " is too high for the panel";
        }
        const std::string path
            = pt::OutputFolder() + "/templates/" + std::to_string(t.id) + "_" + apszSuffix[nLanguage] + ".png";
        EXPECT_TRUE(pt::RenderToPng(dlg, path));
        dlg.DestroyWindow();
        if (bPage)
            frame.DestroyWindow();
    }
}

std::vector<UINT> ProgramTemplates()
{
    std::vector<UINT> ids;
    for (UINT nID : RegisteredDialogTemplates())
        if (nID != kPageFrameTemplate)
            ids.push_back(nID);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Registered, AllTemplatesTest, ::testing::ValuesIn(ProgramTemplates()),
                         [](const auto& info) { return "Template" + std::to_string(info.param); });

} // namespace
