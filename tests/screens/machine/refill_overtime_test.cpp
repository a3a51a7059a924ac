// The refill overtime dialog against the simulated controller: the letter lamps of the overrun
// inks, its close when the overrun is gone, the reset that OK asks for, and its retries.

#include "link_sim_fixture.h"

#include "link/register_map.h"
#include "platform/bitmap.h"
#include "platform/test_seam.h"
#include "platform/win_app.h"
#include "platform/virtual_keys.h"
#include "screens/machine/refill_overtime_dlg.h"
#include "test_screen_host.h"
#include "text/texts.h"

#include <QImage>

namespace {

namespace pt = platform::test;
using linktest::RunUntil;

// Opens the refill overtime dialog with DoModal while a handler queued through OnNextModal plays
// the operator and the controller. SetRefillStatus plants the overrun bits, RunUntil lets the
// dialog's steps run until they show up in its members, and locals captured by reference carry
// what was seen out to the checks after DoModal. A handler has to clear the status or press OK
// before it returns, since otherwise nothing here would end the dialog. The one dlg object is
// opened again for each language and ink kind.
class RefillOvertimeTest : public linktest::LinkSimTest {
protected:
    RefillOvertimeTest()
    {
        pt::ClearModalAnswers();
        ConnectLink();
        Machine([](CSimMachine& m) { m.Timings().actionDelayMs = 20; });
    }
    ~RefillOvertimeTest() override { pt::ClearModalAnswers(); }
    void SetRefillStatus(WORD wStatus)
    {
        // The status goes out low byte first with the upper two bytes zero, so 0x0011 is written
        // as 11 00 00 00 in hex.
        Machine([wStatus](CSimMachine& m) {
            const BYTE abyStatus[4] = {static_cast<BYTE>(wStatus), static_cast<BYTE>(wStatus >> 8), 0, 0};
            m.Registers().Write(REG_REFILL_STATUS, abyStatus, 4);
        });
    }
    // The lamps that show a picture, left to right.
    static std::vector<bool> Lit(CRefillOvertimeDlg& d)
    {
        // An index in this vector is a lamp position, not a status bit. Bits 0 and 4 light lamps 0
        // and 2, while bit 2 lights lamp 1.
        std::vector<bool> lit;
        for (CStatic& lamp : d.m_stcLamp)
            lit.push_back(lamp.GetBitmap() != nullptr);
        return lit;
    }

    screentest::CTestScreenHost screens;
    CRefillOvertimeDlg dlg;
};

TEST_F(RefillOvertimeTest, TheOverrunInksLightTheirLettersAndStayLitInEnglishAndKorean)
{
    for (const int nLanguage : {0, 1}) {
        g_nLanguage = nLanguage;
        SetRefillStatus(0x0011); // Y and O
        std::vector<bool> first;
        std::vector<bool> later;
        bool bOkBefore = true;
        pt::OnNextModal([&](CDialog& d) {
            auto& r = static_cast<CRefillOvertimeDlg&>(d);
            bOkBefore = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
            RunUntil([&] { return r.m_nStep == 1; }, 2000);
            first = Lit(r);
            EXPECT_TRUE(pt::RenderToPng(
                d, pt::OutputFolder() + (nLanguage == 0 ? "/refill_overtime_en.png" : "/refill_overtime_ko.png")));
            // This replaces the register, so the bits for Y and O are gone from it. Lamps 0 and 2
            // can stay lit only because the dialog remembers them.
            SetRefillStatus(0x0004); // R only: Y and O stay shown
            RunUntil([&] { return r.m_stcLamp[1].GetBitmap() != nullptr; }, 2000);
            later = Lit(r);
            // With no overrun left the dialog ends by itself, and DoModal still returns IDOK
            // although nobody pressed OK.
            SetRefillStatus(0);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_FALSE(bOkBefore);
        EXPECT_EQ(first, (std::vector<bool>{true, false, true, false, false, false, false, false, false}));
        EXPECT_EQ(later, (std::vector<bool>{true, true, true, false, false, false, false, false, false}));
        // The error word is read again before the dialog closes; no reset was asked for.
        EXPECT_GE(Requests(sim::kCmdRead, REG_ERROR_WORD), 1);
        EXPECT_EQ(Requests(sim::kCmdWrite, REG_REFILL_OVERTIME_RESET), 0);
    }
    g_nLanguage = 0;
}

TEST_F(RefillOvertimeTest, TheSixthLampIsVioletOrBlueByTheKindOfInk)
{
    auto letter = [](UINT nID) {
        const auto h = static_cast<HBITMAP>(
            LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(nID), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
        QImage image = pt::BitmapImage(h);
        DeleteObject(h);
        return image;
    };
    const QImage blue = letter(396);
    const QImage violet = letter(512);
    // If both pictures were equal, the comparison further down would pass whichever one the dialog
    // had chosen.
    ASSERT_NE(blue, violet);
    for (const int nKind : {0, 1, 2}) {
        // Only kind 1 gives the violet letter; kinds 0 and 2 both give the blue one. Bit 3 of the
        // status belongs to lamp 5, the sixth from the left.
        screens.ship.m_nKindOfInk = nKind;
        SetRefillStatus(1u << 3);
        QImage shown;
        pt::OnNextModal([&](CDialog& d) {
            auto& r = static_cast<CRefillOvertimeDlg&>(d);
            RunUntil([&] { return r.m_nStep == 1; }, 2000);
            shown = pt::BitmapImage(r.m_stcLamp[5].GetBitmap());
            SetRefillStatus(0);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, nKind == 1 ? violet : blue) << nKind;
    }
}

TEST_F(RefillOvertimeTest, OkSendsTheResetUntilItIsTakenThenTheDialogCloses)
{
    SetRefillStatus(0x0080);
    // The first reset is lost and sent again at a later tick.
    AddFault({SimReplyFault::NoReply, WORD{REG_REFILL_OVERTIME_RESET}, sim::kCmdWrite, 1});
    bool bClosedByOk = false;
    pt::OnNextModal([&](CDialog& d) {
        auto& r = static_cast<CRefillOvertimeDlg&>(d);
        RunUntil([&] { return d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }, 2000);
        // Neither Return nor Escape may end the dialog, even with OK already enabled, so it must
        // still be the active modal afterwards.
        pt::PressKey(d, VK_RETURN);
        pt::PressKey(d, VK_ESCAPE);
        bClosedByOk = pt::ActiveModal() != &d;
        pt::Click(d, IDOK);
        // The click only records the request. The write follows at a later step, and the flag is
        // back to 0 once the dialog has closed.
        EXPECT_EQ(r.m_bResetRequest, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(bClosedByOk);
    EXPECT_EQ(dlg.m_bResetRequest, 0);
    // One write is lost to the fault and at least one more has to follow, hence a minimum of two.
    EXPECT_GE(Requests(sim::kCmdWrite, REG_REFILL_OVERTIME_RESET), 2);
    EXPECT_EQ(Written(REG_REFILL_OVERTIME_RESET).back(), (std::vector<BYTE>{1, 0, 0, 0}));
    EXPECT_GE(Requests(sim::kCmdRead, REG_ERROR_WORD), 1);
}

} // namespace
