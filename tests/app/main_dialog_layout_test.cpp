// The main dialog as the operator sees it, in each language: every control inside the window,
// no two overlapping, every machine-button face and every caption whole; a picture of each.

#include "main_dialog_fixture.h"

#include "platform/test_seam.h"

#include <QAbstractButton>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using platform::test::WidgetOf;

struct Shown {
    UINT nID;
    QRect rc;
};

// The shown controls of the dialog itself (the pages inside the tab control lie within it).
std::vector<Shown> ShownControls(QWidget* dialog)
{
    std::vector<Shown> out;
    for (QObject* o : dialog->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(dialog))
            if (const std::optional<UINT> nID = platform::test::WindowIdOf(*w))
                out.push_back(Shown{*nID, w->geometry()});
    return out;
}

const struct {
    int nLanguage;
    const char* pszName;
} kLanguages[] = {{0, "english"}, {1, "korean"}, {2, "chinese"}};

class MainDialogLayoutTest : public MainDialogTest {};

TEST_F(MainDialogLayoutTest, EveryControlFaceAndCaptionShowsWholeInEachLanguage)
{
    for (const auto& lang : kLanguages) {
        SCOPED_TRACE(lang.pszName);
        StoreDword("Language Select", lang.nLanguage);
        RunMainDialog([&](CHelmoDlg& d) {
            EXPECT_EQ(g_nLanguage, lang.nLanguage);
            QWidget* dialog = WidgetOf(d);
            ASSERT_NE(dialog, nullptr);
            const std::vector<Shown> shown = ShownControls(dialog);
            ASSERT_GT(shown.size(), 40u);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const Shown& a = shown[i];
                EXPECT_TRUE(dialog->rect().contains(a.rc)) << "control " << a.nID << " reaches past the window";
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(a.rc.intersects(shown[j].rc))
                        << "controls " << a.nID << " and " << shown[j].nID << " overlap";
            }
            for (UINT nID :
                 {1017u, 1018u, 1006u, 1004u, 1009u, 1617u, 1011u, 1013u, 1014u, 1026u, 1016u, 1618u, 1007u}) {
                CWnd* pButton = d.GetDlgItem(static_cast<int>(nID));
                ASSERT_NE(pButton, nullptr);
                auto* b = qobject_cast<QAbstractButton*>(WidgetOf(*pButton));
                ASSERT_NE(b, nullptr);
                // The face keeps its proportions (86 x 41, the Exit face 41 x 41) inside the frame.
                const QSize face = b->iconSize();
                EXPECT_LE(face.width() + 2, b->width()) << "face of " << nID;
                EXPECT_LE(face.height() + 2, b->height()) << "face of " << nID;
                EXPECT_NEAR(face.height(), face.width() * (nID == 1007 ? 1.0 : 41.0 / 86.0), 1.0) << "face of " << nID;
            }
            for (const platform::test::CutCaption& cut : platform::test::CutCaptions(d))
                ADD_FAILURE() << platform::test::Describe(cut);
            EXPECT_TRUE(platform::test::RenderToPng(d, platform::test::OutputFolder() + "/main_dialog_layout_"
                                                           + lang.pszName + ".png"));
            d.CloseProgram(0);
        });
        ResetLinks();
    }
    g_nLanguage = 0;
}

} // namespace
