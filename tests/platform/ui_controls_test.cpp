// Tab controls, buttons, bitmaps, edits, lists, combo boxes, progress bars and tool tips.

#include "support/temp_dir.h"
#include "support/ui_fixture.h"
#include "support/ui_scripted_dialog.h"

#include "platform/bitmap.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/image_list.h"
#include "platform/image_list_data.h"
#include "platform/image_store.h"
#include "platform/list_box.h"
#include "platform/message_loop.h"
#include "platform/progress_ctrl.h"
#include "platform/static_ctrl.h"
#include "platform/tab_ctrl.h"
#include "platform/tool_tip.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QToolTip>

#include <filesystem>

using namespace helmo_test;

namespace {

constexpr UINT kControlsTemplate = 9401;
// clang-format off
enum : UINT {
    // Ids without a value count on from the one before, so IDC_CHECK is 1011 and IDC_RADIO3 is
    // 1014. An id added inside a run shifts those after it, up to the next explicit value.
    IDC_TAB = 1000, IDC_AUTOCHECK = 1010, IDC_CHECK, IDC_RADIO1, IDC_RADIO2, IDC_RADIO3, IDC_LAMP = 1020,
    IDC_FACE, IDC_MULTI, IDC_EDITLINES = 1030, IDC_LISTBOX = 1040, IDC_COMBO, IDC_SORTED, IDC_PROGRESS = 1050,
    IDC_PLAIN = 1060
};
// clang-format on

const DialogTemplate kControls{
    .id = kControlsTemplate,
    .caption = "Controls",
    .cx = 320,
    .cy = 240,
    .pointSize = 9,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
    .controls = {
        CONTROL("", IDC_TAB, ControlClass::TabControl, WS_TABSTOP, 5, 5, 200, 80),
        CONTROL("Auto", IDC_AUTOCHECK, ControlClass::Button, BS_AUTOCHECKBOX | WS_TABSTOP, 210, 5, 60, 10),
        CONTROL("Plain", IDC_CHECK, ControlClass::Button, BS_CHECKBOX | WS_TABSTOP, 210, 17, 60, 10),
        CONTROL("One", IDC_RADIO1, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, 210, 29, 60, 10),
        CONTROL("Two", IDC_RADIO2, ControlClass::Button, BS_AUTORADIOBUTTON, 210, 41, 60, 10),
        CONTROL("Three", IDC_RADIO3, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP, 210, 53, 60, 10),
        CONTROL("#210", IDC_LAMP, ControlClass::Static, SS_BITMAP, 210, 70, 10, 9),
        CONTROL("Face", IDC_FACE, ControlClass::Button, BS_BITMAP | WS_TABSTOP, 230, 70, 40, 20),
        PUSHBUTTON("Take-up CW Front", IDC_MULTI, 275, 70, 40, 20, BS_MULTILINE),
        EDITTEXT(IDC_EDITLINES, 5, 90, 150, 40, ES_MULTILINE | ES_AUTOHSCROLL),
        CONTROL("", IDC_LISTBOX, ControlClass::ListBox, WS_BORDER | WS_VSCROLL, 160, 90, 70, 60),
        CONTROL("", IDC_COMBO, ControlClass::ComboBox, CBS_DROPDOWNLIST | WS_TABSTOP, 235, 90, 80, 60),
        CONTROL("", IDC_SORTED, ControlClass::ComboBox, CBS_DROPDOWN | CBS_SORT, 235, 110, 80, 60),
        CONTROL("", IDC_PROGRESS, ControlClass::ProgressBar, WS_BORDER, 5, 140, 150, 10),
        PUSHBUTTON("Plain", IDC_PLAIN, 5, 155, 50, 14),
    }};
// Has to follow kControls, since objects at namespace scope in one source file are initialised in
// the order they are written.
const DialogTemplateRegistrar kRegisterControls(kControls);

// Notes which notifications reach the dialog and lets a test steer the tab handlers through
// redirectTo and refuseChange. Only the two check boxes, the second radio button and the tab
// control have entries in its map, so clicks on other controls leave no record.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(kControlsTemplate) {}
    std::vector<UINT> clicked;
    std::vector<UINT> tabCodes;
    // Starts at -2, which is neither an index nor the -1 of an empty selection, so a handler that
    // never ran can be told apart.
    int tabSelInHandler = -2;
    // A tab index to jump to from the change handler; a negative value leaves the selection where
    // the click put it.
    int redirectTo = -1;
    bool refuseChange = false;

protected:
    const MessageMap* GetMessageMap() const override
    {
        static const MessageMap map = CDialog::GetMessageMap()->With({
            ON_BN_CLICKED<&ControlsDialog::OnAuto>(IDC_AUTOCHECK),
            ON_BN_CLICKED<&ControlsDialog::OnPlain>(IDC_CHECK),
            ON_BN_CLICKED<&ControlsDialog::OnRadio2>(IDC_RADIO2),
            ON_NOTIFY<&ControlsDialog::OnTabChanging>(TCN_SELCHANGING, IDC_TAB),
            ON_NOTIFY<&ControlsDialog::OnTabChange>(TCN_SELCHANGE, IDC_TAB),
        });
        return &map;
    }

private:
    void OnAuto() { clicked.push_back(IDC_AUTOCHECK); }
    void OnPlain() { clicked.push_back(IDC_CHECK); }
    void OnRadio2() { clicked.push_back(IDC_RADIO2); }
    // Comes before the selection moves. TRUE in the result refuses the change, and then no
    // TCN_SELCHANGE follows.
    void OnTabChanging(NMHDR*, LRESULT* pResult)
    {
        tabCodes.push_back(TCN_SELCHANGING);
        *pResult = refuseChange ? TRUE : FALSE;
    }
    // Comes after the selection has moved, so GetCurSel already gives the new tab. Calling
    // SetCurSel from here does not bring the handler back in, because it sends no notification.
    void OnTabChange(NMHDR*, LRESULT* pResult)
    {
        tabCodes.push_back(TCN_SELCHANGE);
        auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
        tabSelInHandler = tab->GetCurSel();
        if (redirectTo >= 0)
            tab->SetCurSel(redirectTo); // the main dialog keeps the job tab while a job prints
        *pResult = 0;
    }
};

// Opens the dialog anew for each test. If Create fails, the fatal assertion in SetUp keeps the
// test body from running.
class ControlsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(kControlsTemplate));
        // The template's style lacks WS_VISIBLE, so the dialog has to be shown explicitly.
        dlg.ShowWindow(SW_SHOW);
    }
    // Casts without a check, so T must be the class that belongs to the control's kind in the
    // template.
    template <class T>
    T* Get(UINT id)
    {
        return static_cast<T*>(dlg.GetDlgItem(static_cast<int>(id)));
    }
    ControlsDialog dlg;
};

TEST_F(ControlsTest, TabsSelectTheFirstInsertedAndNoneForAMissingIndex)
{
    auto* tab = Get<CTabCtrl>(IDC_TAB);
    // An empty strip has no selection. The first item inserted takes it, and later ones leave it
    // there.
    EXPECT_EQ(tab->GetCurSel(), -1);
    for (const char* t : {" Job ", " 작업 이력 ", " 设置 "})
        tab->InsertItem(tab->GetItemCount(), t);
    EXPECT_EQ(tab->GetCurSel(), 0);
    // The return value is the tab selected before the call, not the new one.
    EXPECT_EQ(tab->SetCurSel(2), 0);
    // Only three tabs exist. The call still returns the old selection, 2, but leaves no tab
    // selected.
    EXPECT_EQ(tab->SetCurSel(6), 2); // the strip has no index 6
    EXPECT_EQ(tab->GetCurSel(), -1);
    EXPECT_TRUE(dlg.tabCodes.empty()); // SetCurSel notifies nothing
    tab->DeleteAllItems();
    EXPECT_EQ(tab->GetItemCount(), 0);
    EXPECT_EQ(tab->GetCurSel(), -1);
}

TEST_F(ControlsTest, ATabClickNotifiesAndAHandlerMayMoveTheSelection)
{
    auto* tab = Get<CTabCtrl>(IDC_TAB);
    for (int i = 0; i < 4; ++i)
        tab->InsertItem(i, "Tab");
    // A click goes the whole way a user's click does, so unlike SetCurSel it notifies: first that
    // the change is coming, then that it has happened.
    ASSERT_TRUE(platform::test::ClickTab(dlg, IDC_TAB, 2));
    EXPECT_EQ(dlg.tabCodes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(dlg.tabSelInHandler, 2);
    dlg.tabCodes.clear();
    ASSERT_TRUE(platform::test::ClickTab(dlg, IDC_TAB, 2)); // already selected
    EXPECT_TRUE(dlg.tabCodes.empty());
    dlg.redirectTo = 0;
    // The click selects tab 3, and the handler then moves the selection to tab 0 before the click
    // returns.
    ASSERT_TRUE(platform::test::ClickTab(dlg, IDC_TAB, 3));
    EXPECT_EQ(tab->GetCurSel(), 0);
    // The refusal comes first, so the change handler does not run, although redirectTo is still
    // set. The selection stays on 0, where the redirect had put it.
    dlg.refuseChange = true;
    dlg.tabCodes.clear();
    ASSERT_TRUE(platform::test::ClickTab(dlg, IDC_TAB, 1));
    EXPECT_EQ(dlg.tabCodes, (std::vector<UINT>{TCN_SELCHANGING}));
    EXPECT_EQ(tab->GetCurSel(), 0);
}

TEST_F(ControlsTest, TabItemsTakeTheirSizeFromTextImagesAndSetItemSize)
{
    auto* tab = Get<CTabCtrl>(IDC_TAB);
    tab->InsertItem(0, " Printer Information  ");
    tab->InsertItem(1, " Log ");
    CImageList icons;
    icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
    CBitmap strip;
    // The strip is 32 by 16, so the list cuts it into two icons of 16 by 16. Add returns the index
    // of the first.
    strip.Attach(platform::detail::StoreBitmap(QImage(32, 16, QImage::Format_RGB32)));
    EXPECT_EQ(icons.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(icons.GetImageCount(), 2);
    RECT before;
    // Measured before there are icons. Tab 2 later gets the same title, so a difference in width
    // can come only from its icon.
    tab->GetItemRect(1, &before);
    EXPECT_EQ(tab->SetImageList(&icons), nullptr);
    tab->InsertItem(2, " Log ", 1);
    RECT withIcon;
    tab->GetItemRect(2, &withIcon);
    EXPECT_GT(withIcon.right - withIcon.left, before.right - before.left);
    // Returns the size set before, which is zero as none had been set.
    EXPECT_EQ(tab->SetItemSize(CSize(100, 32)), CSize(0, 0));
    RECT a, b;
    tab->GetItemRect(0, &a);
    tab->GetItemRect(1, &b);
    EXPECT_EQ(a.bottom - a.top, 32);
    EXPECT_GT(a.right - a.left, b.right - b.left); // widths follow the titles
    // The width of 100 takes effect only with this style. Until then only the height of 32
    // counted.
    tab->ModifyStyle(0, TCS_FIXEDWIDTH);
    tab->GetItemRect(0, &a);
    tab->GetItemRect(1, &b);
    EXPECT_EQ(a.right - a.left, 100);
    EXPECT_EQ(b.right - b.left, 100);
}

TEST_F(ControlsTest, PagesLiveInsideTheTabControlAndTakeTheirOwnClicks)
{
    auto* tab = Get<CTabCtrl>(IDC_TAB);
    ScriptedDialog page(kScriptedPageTemplate);
    ASSERT_TRUE(page.Create(kScriptedPageTemplate, tab));
    RECT rc;
    tab->GetClientRect(&rc);
    // The position is relative to the tab control. Left 5 plus width right - 10 ends at right - 5,
    // and top 36 plus height bottom - 41 ends at bottom - 5, which is the rectangle expected
    // below.
    page.SetWindowPos(nullptr, 5, 36, rc.right - 10, rc.bottom - 41, SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_EQ(page.GetParent(), tab);
    EXPECT_TRUE(page.IsWindowVisible());
    RECT pr;
    page.GetWindowRect(&pr);
    // GetWindowRect gives screen coordinates, so they are turned into the tab control's own before
    // comparing.
    tab->ScreenToClient(&pr);
    EXPECT_EQ(CRect(pr), CRect(5, 36, rc.right - 5, rc.bottom - 5));
    int acts = 0;
    page.onAct = [&](ScriptedDialog&) { ++acts; };
    platform::test::Click(page, IDC_ACT);
    EXPECT_EQ(acts, 1);
    // The click belongs to the page's own map and must not also reach the dialog around the tab
    // control.
    EXPECT_TRUE(dlg.clicked.empty());
    page.ShowWindow(SW_HIDE);
    EXPECT_FALSE(page.IsWindowVisible());
}

TEST_F(ControlsTest, AFontMadeWithCreateFontHasTheCellHeightAndWeightAsked)
{
    CFont bold;
    // A positive height asks for the height of the whole cell, so it is compared with the line
    // height of the font metrics. One pixel is allowed for rounding.
    ASSERT_TRUE(bold.CreateFont(20, 0, 0, 0, FW_EXTRABOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                "Microsoft Sans Serif"));
    CWnd* edit = dlg.GetDlgItem(IDC_EDITLINES);
    edit->SetFont(&bold);
    // The control hands back the very object it was given, not an equal one.
    EXPECT_EQ(edit->GetFont(), &bold);
    const QFont f = platform::test::WidgetOf(*edit)->font();
    EXPECT_NEAR(QFontMetrics(f).height(), 20, 1);
    EXPECT_EQ(f.weight(), QFont::ExtraBold);
    CFont character;
    // A negative height asks for the height of the characters without the internal leading, which
    // is Qt's pixel size: -19 gives 19.
    character.CreateFont(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Microsoft Sans Serif");
    EXPECT_EQ(QFontInfo(character.Font()).pixelSize(), 19);
}

TEST_F(ControlsTest, CheckBoxesAndRadioButtonsFollowTheirStyles)
{
    EXPECT_TRUE(platform::test::Click(dlg, IDC_AUTOCHECK));
    EXPECT_EQ(Get<CButton>(IDC_AUTOCHECK)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(platform::test::Click(dlg, IDC_CHECK));
    // The click still reaches the handler, but a plain check box leaves its mark alone until the
    // program sets it.
    EXPECT_EQ(Get<CButton>(IDC_CHECK)->GetCheck(), BST_UNCHECKED); // not automatic: the screen decides
    EXPECT_EQ(dlg.clicked, (std::vector<UINT>{IDC_AUTOCHECK, IDC_CHECK}));
    dlg.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dlg.clicked.size(), 2u); // setting a check notifies nothing

    // Radio 3 starts its own group: clicking 1 and 2 never touches it.
    Get<CButton>(IDC_RADIO3)->SetCheck(BST_CHECKED);
    // Clicking the second clears the first, as both are in one group. The third carries WS_GROUP
    // itself and so keeps its mark.
    platform::test::Click(dlg, IDC_RADIO1);
    platform::test::Click(dlg, IDC_RADIO2);
    EXPECT_EQ(Get<CButton>(IDC_RADIO1)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Get<CButton>(IDC_RADIO2)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Get<CButton>(IDC_RADIO3)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Get<CButton>(IDC_RADIO2)->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(dlg.clicked.back(), IDC_RADIO2);
}

TEST_F(ControlsTest, BitmapsShowAndHandBackTheirPredecessor)
{
    auto* lamp = Get<CStatic>(IDC_LAMP);
    RECT rc;
    lamp->GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 13); // the template's lamp 210, sized by its bitmap
    EXPECT_EQ(rc.bottom - rc.top, 14);

    auto green = static_cast<HBITMAP>(
        LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(219), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    auto red = static_cast<HBITMAP>(LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(211), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(green, nullptr);
    ASSERT_NE(red, nullptr);
    // An id without a bitmap gives null.
    EXPECT_EQ(LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(4), IMAGE_BITMAP, 0, 0, 0), nullptr);
    // The picture that came with the template is not handed back; only one set by the program is,
    // as the next line shows.
    EXPECT_EQ(lamp->SetBitmap(green), nullptr);
    EXPECT_EQ(lamp->SetBitmap(red), green);
    EXPECT_EQ(lamp->GetBitmap(), red);
    // The lamp no longer shows this bitmap, so the caller can delete it. A second delete reports
    // failure, and GetObject then returns 0.
    EXPECT_TRUE(DeleteObject(green));
    EXPECT_FALSE(DeleteObject(green));
    BITMAP bm;
    EXPECT_EQ(GetObject(green, sizeof bm, &bm), 0);
    EXPECT_EQ(GetObject(red, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 13);

    auto* face = Get<CButton>(IDC_FACE);
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(216));
    // The CBitmap converts to its handle here, and that same handle must come back from the next
    // SetBitmap.
    EXPECT_EQ(face->SetBitmap(bmp), nullptr);
    EXPECT_EQ(face->SetBitmap(red), static_cast<HBITMAP>(bmp));
    auto* qt = qobject_cast<QPushButton*>(platform::test::WidgetOf(*face));
    EXPECT_TRUE(qt->text().isEmpty()); // a bitmap face shows no caption
    CString caption;
    face->GetWindowText(caption);
    // The caption is only hidden by the picture; the window still keeps it as its text.
    EXPECT_EQ(caption, "Face");
    EXPECT_EQ(qt->iconSize(), QSize(13, 14)) << "a face that fits keeps its size";

    // A face larger than its button shows whole, smaller, in its proportions; given room it
    // takes its own size again.
    CBitmap abort;
    ASSERT_TRUE(abort.LoadBitmap(476));
    face->SetBitmap(abort);
    // The button is now smaller than the bitmap of 86 by 41. Its icon must leave at least two
    // pixels in each direction and keep its shape: one 58 wide would be 58 * 41 / 86, about 27.7
    // high.
    face->MoveWindow(0, 0, 60, 30);
    EXPECT_LE(qt->iconSize().width(), 60 - 2);
    EXPECT_LE(qt->iconSize().height(), 30 - 2);
    EXPECT_NEAR(qt->iconSize().height(), qt->iconSize().width() * 41.0 / 86.0, 1.0);
    // The icon has to be worked out again from the original bitmap, not from the one already made
    // smaller.
    face->MoveWindow(0, 0, 200, 100);
    EXPECT_EQ(qt->iconSize(), QSize(86, 41));
}

TEST_F(ControlsTest, PicturesLoadFromFilesScaledAndTheirSizeCanBeAsked)
{
    SandboxEnvironment sandbox;
    QImage img(400, 100, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    std::filesystem::create_directories(sandbox.driveD() + "/PX-7362/RIPFILE");
    // Saved to the sandbox folder, while the loads below use the D: path for the same file.
    ASSERT_TRUE(img.save(QString::fromStdString(sandbox.driveD() + "/PX-7362/RIPFILE/job1.bmp"), "BMP"));

    CImage image;
    EXPECT_EQ(image.Load("D:\\PX-7362\\RIPFILE\\job1.bmp"), S_OK);
    EXPECT_EQ(image.GetWidth(), 400);
    EXPECT_EQ(image.GetHeight(), 100);
    EXPECT_TRUE(FAILED(image.Load("D:\\PX-7362\\RIPFILE\\missing.bmp")));
    // A failed load does not keep the picture loaded before it.
    EXPECT_TRUE(image.IsNull());

    auto scaled = static_cast<HBITMAP>(
        LoadImage(nullptr, "D:\\PX-7362\\RIPFILE\\job1.bmp", IMAGE_BITMAP, 218, 54, LR_LOADFROMFILE));
    BITMAP bm;
    ASSERT_EQ(GetObject(scaled, sizeof bm, &bm), static_cast<int>(sizeof bm));
    // The bitmap gets exactly the size asked for, even though 218 by 54 is not quite the file's 4
    // to 1.
    EXPECT_EQ(bm.bmWidth, 218);
    EXPECT_EQ(bm.bmHeight, 54);
    // The artwork's light grey stands for the window colour.
    auto mapped = static_cast<HBITMAP>(
        LoadImage(nullptr, "D:\\PX-7362\\RIPFILE\\job1.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
    // The picture is filled with 192, 192, 192, the grey that LR_LOADMAP3DCOLORS replaces. A pixel
    // from inside it must therefore have the palette's button colour.
    EXPECT_EQ(QColor(platform::test::BitmapImage(mapped).pixel(5, 5)), QApplication::palette().color(QPalette::Button));
    DeleteObject(scaled);
    DeleteObject(mapped);
}

TEST_F(ControlsTest, ImageListsCutStripsAndMakeTheMaskTransparent)
{
    QImage strip(100, 40, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    // Column 40 lies in the second square, at 40 - 32 = 8, so the blue pixel is looked for at (8,
    // 3) of image 1.
    strip.setPixel(40, 3, qRgb(0, 0, 255));
    CBitmap bmp;
    bmp.Attach(platform::detail::StoreBitmap(strip));
    CImageList list;
    // The 38 is room set aside in advance and not a number of images, so the count below comes
    // from the strip alone.
    ASSERT_TRUE(list.Create(32, 32, ILC_COLOR24 | ILC_MASK, 38, 1));
    EXPECT_EQ(list.Add(&bmp, RGB(255, 0, 255)), 0);
    // The last 4 columns and the lowest 8 rows do not fill a square and are left out.
    EXPECT_EQ(list.GetImageCount(), 3); // 100 / 32 whole squares along the top
    const QImage second = list.Data()->Image(1)->toImage();
    EXPECT_EQ(second.size(), QSize(32, 32));
    // The mask colour given to Add becomes fully transparent.
    EXPECT_EQ(qAlpha(second.pixel(0, 0)), 0);
    EXPECT_EQ(QColor(second.pixel(8, 3)), QColor(0, 0, 255));
}

TEST_F(ControlsTest, MultiLineCaptionsWrapAndOthersStayOnOneLine)
{
    // Reads the text Qt draws on the button, which may differ from the caption the window keeps.
    auto text = [&](UINT id) {
        return qobject_cast<QPushButton*>(platform::test::WidgetOf(*dlg.GetDlgItem(static_cast<int>(id))))->text();
    };
    // The caption holds no line break of its own, so this one was put in by wrapping.
    EXPECT_TRUE(text(IDC_MULTI).contains(QLatin1Char('\n')));
    dlg.SetDlgItemText(IDC_PLAIN, "Take-up\nCW Front");
    EXPECT_FALSE(text(IDC_PLAIN).contains(QLatin1Char('\n')));
    CString back;
    dlg.GetDlgItemText(IDC_PLAIN, back);
    // Only the drawn text is put on one line; the caption is returned with its line break.
    EXPECT_EQ(back, "Take-up\nCW Front");
}

TEST_F(ControlsTest, MultiLineEditsKeepCrLfAndCountItInPositions)
{
    auto* edit = Get<CEdit>(IDC_EDITLINES);
    edit->SetWindowText("\r\n\r\nSave OK");
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "\r\n\r\nSave OK");
    // Each line end counts as two positions. The two empty lines take 0 to 3, so 4 to 8 covers
    // exactly the word "Save", which ReplaceSel then exchanges.
    edit->SetSel(4, 8);
    int s = 0, e = 0;
    edit->GetSel(s, e);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(e, 8);
    edit->ReplaceSel("Load");
    edit->GetWindowText(text);
    EXPECT_EQ(text, "\r\n\r\nLoad OK");
}

TEST_F(ControlsTest, ListBoxesAndComboBoxesHoldTheirLines)
{
    auto* lb = Get<CListBox>(IDC_LISTBOX);
    EXPECT_EQ(lb->InsertString(0, "20240101,7TWA3,i00004096,Q5-C,"), 0);
    // An index of -1 appends at the end, and the return value is the place the line got.
    EXPECT_EQ(lb->InsertString(-1, "second"), 1);
    EXPECT_EQ(lb->SetCurSel(1), 1);
    EXPECT_EQ(lb->GetCurSel(), 1);
    CString line;
    // Returns the length of the line it copied, or LB_ERR for an index that does not exist.
    const int length = lb->GetText(0, line);
    EXPECT_EQ(length, line.GetLength());
    EXPECT_EQ(line, "20240101,7TWA3,i00004096,Q5-C,");
    EXPECT_EQ(lb->GetText(5, line), LB_ERR);
    lb->ResetContent();
    EXPECT_EQ(lb->GetCount(), 0);

    auto* combo = Get<CComboBox>(IDC_COMBO);
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);
    combo->InsertString(0, "7TWA3 Q5-C ink");
    combo->InsertString(1, "7TWB5 Q5-M ink");
    EXPECT_EQ(combo->GetCurSel(), CB_ERR); // inserting selects nothing
    combo->SetCurSel(1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    combo->GetLBText(0, line);
    EXPECT_EQ(line, "7TWA3 Q5-C ink");

    auto* sorted = Get<CComboBox>(IDC_SORTED);
    // Added out of order on purpose: CBS_SORT makes AddString find the place, giving Apple, fig,
    // pear.
    for (const char* s : {"pear", "Apple", "fig"})
        sorted->AddString(s);
    sorted->GetLBText(0, line);
    EXPECT_EQ(line, "Apple");
    sorted->GetLBText(2, line);
    EXPECT_EQ(line, "pear");
}

TEST_F(ControlsTest, ProgressBarsClampAndStepAround)
{
    auto* bar = Get<CProgressCtrl>(IDC_PROGRESS);
    bar->SetRange(0, 20);
    // Returns the position before the call, which is 0. The new one is cut to the upper end of the
    // range.
    EXPECT_EQ(bar->SetPos(25), 0);
    EXPECT_EQ(bar->GetPos(), 20);
    bar->SetPos(19);
    // Returns the previous step, which is 10 as long as none has been set.
    EXPECT_EQ(bar->SetStep(2), 10);
    // Returns the old position, 19. The step leads to 21, which is 1 past the end of a range of
    // 20, so the bar goes on at 1.
    EXPECT_EQ(bar->StepIt(), 19);
    EXPECT_EQ(bar->GetPos(), 1); // past the end it starts again
    bar->SetRange32(0, 3328);
    bar->SetPos(3328);
    EXPECT_EQ(bar->GetPos(), 3328);
}

TEST_F(ControlsTest, ToolTipsShowInTheirColoursAndHideOnAPress)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&dlg));
    tip.SetMaxTipWidth(300);
    tip.SetDelayTime(TTDT_AUTOPOP, 20000);
    tip.SetTipBkColor(RGB(0, 0, 0));
    tip.SetTipTextColor(RGB(255, 255, 255));
    CWnd* button = dlg.GetDlgItem(IDC_PLAIN);
    ASSERT_TRUE(tip.AddTool(button, "Select the language you want to use."));
    QWidget* w = platform::test::WidgetOf(*button);
    // A made-up hover event, so the test need not move the mouse or wait for the delay. sendEvent
    // delivers it at once, and the tip can be checked on the next line.
    QHelpEvent hover(QEvent::ToolTip, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Select the language you want to use."));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0, 0, 0));
    MSG press;
    press.message = WM_LBUTTONDOWN;
    // The tip learns of mouse presses only through messages passed on to it like this.
    tip.RelayEvent(&press);
    // Handles events while it waits, as the tip need not vanish within the call itself.
    EXPECT_TRUE(platform::WaitUntil([] { return !QToolTip::isVisible(); }, 5000));
}

} // namespace
