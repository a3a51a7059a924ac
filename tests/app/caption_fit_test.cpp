// The caption-fit check: it finds the captions a control cuts, and no registered dialog cuts
// one in English, Korean or Chinese.

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"
#include "text_index.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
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
    const DialogTemplate tpl{
        .id = 9901, .caption = "Fit", .cx = 300, .cy = 200, .pointSize = 14,
        .controls = {
            LTEXT("Main Ink Empty", 1, 0, 0, 200, 8),                 // fits
            LTEXT("Main Ink Empty", 2, 0, 10, 40, 8),                 // wraps to a second line it has no room for
            LTEXT("Main Ink Empty", 3, 0, 20, 40, 30),                // wraps onto three lines: fits
            LTEXT("Miswinder", 4, 0, 60, 15, 30),                     // one word wider than the static
            CTEXT("", 5, 0, 100, 2, 2),                               // nothing to show
            PUSHBUTTON("Download Start", 6, 100, 0, 30, 14),          // too narrow
            PUSHBUTTON("OK", 7, 100, 20, 50, 14),                     // fits
            CONTROL("Safety Sensor", 8, ControlClass::Button, BS_AUTOCHECKBOX, 100, 40, 30, 10),
            GROUPBOX("Head Gap Setting", 9, 100, 60, 20, 40),
            LTEXT("#210", 10, 200, 0, 2, 2, SS_BITMAP),               // a picture is no caption
            LTEXT("Hidden Far Too Long", 11, 200, 20, 10, 8).Not(WS_VISIBLE),
        }};
    EXPECT_EQ(CutIds(tpl), (std::set<UINT>{2, 4, 6, 8, 9}));
}

// The translation of a template's English caption: the text table whose English slot says
// the same; the caption itself where no table does.
QString InLanguage(const std::string& english, int nLanguage)
{
    const QString key = QString::fromStdString(english).trimmed();
    if (nLanguage == 0 || key.isEmpty() || key.startsWith(QLatin1Char('#')))
        return QString::fromStdString(english);
    for (int i = 0; i < g_nTextIndexSize; ++i) {
        const TextIndexEntry& e = g_aTextIndex[i];
        if (e.nSlots > nLanguage && QString::fromUtf8(e.ppszSlots[0]).trimmed() == key && *e.ppszSlots[nLanguage])
            return QString::fromUtf8(e.ppszSlots[nLanguage]);
    }
    return QString::fromStdString(english);
}

TEST(CaptionFit, NoRegisteredDialogCutsACaptionInEnglishKoreanOrChinese)
{
    pt::App();
    const std::vector<UINT> ids = RegisteredDialogTemplates();
    ASSERT_FALSE(ids.empty());
    for (UINT nID : ids) {
        for (int nLanguage : {0, 1, 2}) {
            DialogTemplate tpl = *FindDialogTemplate(nID);
            // A page stands alone here: its controls are measured the same way.
            tpl.style = WS_POPUP | WS_CAPTION;
            for (DialogControl& c : tpl.controls)
                c.text = InLanguage(c.text, nLanguage).toStdString();
            CDialog dlg(tpl);
            ASSERT_TRUE(dlg.Create(nID)) << "template " << nID;
            for (const pt::CutCaption& cut : pt::CutCaptions(dlg))
                ADD_FAILURE() << "template " << nID << ", language " << nLanguage << ": " << pt::Describe(cut);
            dlg.DestroyWindow();
        }
    }
}

} // namespace
