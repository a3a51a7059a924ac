// Every kind of control on one dialog built from a template in dialog units, in English,
// Korean and Chinese, rendered to ui-png/gallery.png in the build tree for a look.

#include "support/ui_fixture.h"

#include "platform/bitmap.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/image_list.h"
#include "platform/image_store.h"
#include "platform/list_box.h"
#include "platform/list_ctrl.h"
#include "platform/progress_ctrl.h"
#include "platform/static_ctrl.h"
#include "platform/tab_ctrl.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

using namespace helmo_test;

namespace {

// The registrar below, GalleryDialog's constructor and the test's probe dialog all find the layout
// by this number.
constexpr UINT kGalleryTemplate = 9501;

// The control ids are repeated as bare numbers in OnInitDialog and in the message map, and the
// size 420 by 260 again in the test, so a change here must be carried to those places. The lowest
// control, list 150, ends at 5 + 410 = 415 across and 128 + 127 = 255 down, which leaves a margin
// of 5 units at the right and the bottom.
const DialogTemplate kGallery{
    .id = kGalleryTemplate,
    .caption = "Gallery 갤러리 画廊",
    .cx = 420,
    .cy = 260,
    .font = "Microsoft Sans Serif",
    .pointSize = 9,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    .controls = {
        GROUPBOX("버튼 / 按钮", 100, 5, 5, 130, 118),
        DEFPUSHBUTTON("확 인", IDOK, 12, 18, 55, 16),
        PUSHBUTTON("取消", IDCANCEL, 72, 18, 55, 16),
        PUSHBUTTON("Take-up\nCW Front", 101, 12, 38, 55, 22, BS_MULTILINE),
        CONTROL("", 102, ControlClass::Button, BS_BITMAP | WS_TABSTOP, 72, 38, 55, 22),
        CONTROL("자동 확인 自动", 103, ControlClass::Button, BS_AUTOCHECKBOX | WS_TABSTOP, 12, 64, 110, 10),
        CONTROL("카운터 计数", 104, ControlClass::Button, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 12, 76, 110, 10),
        CONTROL("길이 长度", 105, ControlClass::Button, BS_AUTORADIOBUTTON, 12, 88, 110, 10),
        PUSHBUTTON("사용 안 함", 106, 12, 102, 55, 14, WS_DISABLED),
        LTEXT("왼쪽 정렬 左对齐", 110, 140, 8, 90, 9),
        CTEXT("가운데 居中", 111, 140, 19, 90, 9),
        RTEXT("오른쪽 右对齐", 112, 140, 30, 90, 9),
        CONTROL("#219", 113, ControlClass::Static, SS_BITMAP, 140, 43, 10, 9),
        LTEXT("운전 中 RUN", 114, 153, 43, 60, 9),
        CONTROL("", 115, ControlClass::Static, SS_ETCHEDHORZ, 140, 56, 90, 1),
        EDITTEXT(120, 140, 62, 90, 13),
        EDITTEXT(121, 140, 78, 90, 13, ES_PASSWORD | ES_RIGHT),
        EDITTEXT(122, 140, 94, 90, 29, ES_MULTILINE | ES_CENTER | ES_READONLY | ES_AUTOHSCROLL),
        CONTROL("", 130, ControlClass::ListBox, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 235, 8, 80, 45),
        CONTROL("", 131, ControlClass::ComboBox, CBS_DROPDOWNLIST | WS_TABSTOP, 235, 58, 80, 60),
        CONTROL("", 132, ControlClass::ComboBox, CBS_DROPDOWN | WS_TABSTOP, 235, 76, 80, 60),
        CONTROL("", 133, ControlClass::ProgressBar, WS_BORDER, 235, 96, 80, 10),
        LTEXT("진행 进度 60%", 134, 235, 110, 80, 9),
        CONTROL("", 140, ControlClass::TabControl, WS_TABSTOP, 320, 5, 95, 118),
        CONTROL("", 150, ControlClass::ListView, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 128, 410,
                127),
    }};
// Defined after kGallery because objects of one file are initialised in the order of their
// definition: the template is complete when it is registered, before a test runs.
const DialogTemplateRegistrar kRegisterGallery(kGallery);

// A strip of small coloured squares, standing in for tab artwork.
HBITMAP IconStrip()
{
    // Three cells of 16 by 16 pixels side by side, the cell size OnInitDialog gives to m_tabIcons.
    QImage strip(48, 16, QImage::Format_RGB32);
    // The background is the colour that OnInitDialog passes to Add as the mask colour, so the two
    // must stay equal.
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    const QColor colours[] = {QColor(40, 90, 220), QColor(30, 180, 50), QColor(220, 30, 30)};
    // The squares keep 2 pixels of background around them. For i = 1 the square covers x 18 to 29
    // of the cell 16 to 31.
    for (int i = 0; i < 3; ++i)
        p.fillRect(i * 16 + 2, 2, 12, 12, colours[i]);
    // Painting ends before the image is handed over, so that no painter is still active on it.
    p.end();
    return static_cast<HBITMAP>(platform::detail::StoreBitmap(strip));
}

class GalleryDialog : public CDialog {
public:
    GalleryDialog() : CDialog(kGalleryTemplate) {}

    // The image lists and the bitmap are members because the controls are given them in
    // OnInitDialog and are painted after it has returned. Locals would be gone by then.
    CImageList m_tabIcons;
    CImageList m_rowHeight;
    CBitmap m_face;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_face.LoadBitmap(216);
        // These casts rest on the template: an id must keep the control class it has there, here
        // ControlClass::Button.
        static_cast<CButton*>(GetDlgItem(102))->SetBitmap(m_face);
        static_cast<CButton*>(GetDlgItem(103))->SetCheck(BST_CHECKED);
        // 104 starts a radio group with WS_GROUP and 105 follows without that style, so the two
        // belong to one group and this sets its first choice.
        static_cast<CButton*>(GetDlgItem(104))->SetCheck(BST_CHECKED);
        SetDlgItemText(120, "입력 输入 Input");
        SetDlgItemText(121, "4729");
        // The leading line break leaves the first line of the multi-line box empty, so the text
        // stands on the second.
        SetDlgItemText(122, "\r\n저장 완료 保存成功");

        auto* lb = static_cast<CListBox*>(GetDlgItem(130));
        for (const char* s : {"20240101,7TWA3,i00004096,Q5-C,", "잉크 보충 墨水", "Line 3"})
            lb->AddString(s);
        // Indices count from 0, so this selects the middle line, the one with Korean and Chinese
        // text.
        lb->SetCurSel(1);
        auto* drop = static_cast<CComboBox*>(GetDlgItem(131));
        for (const char* s : {"7TWA3 Q5-C ink", "한국어", "简体中文"})
            drop->AddString(s);
        drop->SetCurSel(1);
        auto* edit = static_cast<CComboBox*>(GetDlgItem(132));
        edit->AddString("English");
        // Box 132 has the style CBS_DROPDOWN, whose text can be edited, so it can show a text that
        // is not in its list.
        edit->SetWindowText("中文 입력");
        auto* bar = static_cast<CProgressCtrl*>(GetDlgItem(133));
        bar->SetRange(0, 100);
        // The position, 60 in a range of 0 to 100, matches the fixed "60%" in the text of label
        // 134.
        bar->SetPos(60);

        CBitmap strip;
        strip.Attach(IconStrip());
        m_tabIcons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
        // The mask colour is the strip's background, which leaves the coloured squares as the
        // visible part of the icons.
        m_tabIcons.Add(&strip, RGB(255, 0, 255));
        auto* tab = static_cast<CTabCtrl*>(GetDlgItem(140));
        tab->SetImageList(&m_tabIcons);
        // The last argument is the index of the icon in the strip: 0 is the blue square, 1 the
        // green one.
        tab->InsertItem(0, " 작업 ", 0);
        tab->InsertItem(1, " 设置 ", 1);
        tab->SetCurSel(1);

        auto* list = static_cast<CListCtrl*>(GetDlgItem(150));
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // No picture is added to this list. It is there for its height: as the small image list it
        // makes the rows 22 pixels high.
        m_rowHeight.Create(1, 22, ILC_COLORDDB, 1, 0);
        list->SetImageList(&m_rowHeight, LVSIL_SMALL);
        const struct {
            const char* title;
            int fmt;
            int width;
        } columns[] = {{"No.", LVCFMT_CENTER, 50},
                       {"파일 이름 文件名", LVCFMT_LEFT, 260},
                       {"상태 状态", LVCFMT_CENTER, 140},
                       {"진행 进度", LVCFMT_RIGHT, 130}};
        for (int c = 0; c < 4; ++c)
            list->InsertColumn(c, columns[c].title, columns[c].fmt, columns[c].width);
        LVCOLUMN col;
        // With this mask the read and the write below touch the format alone, so title and width
        // stay as inserted. The second step is needed because InsertColumn leaves column 0
        // left-aligned whatever format it is given. The OR works because LVCFMT_LEFT is 0.
        col.mask = LVCF_FMT;
        list->GetColumn(0, &col);
        col.fmt |= LVCFMT_CENTER;
        list->SetColumn(0, &col);
        const char* names[]
            = {"banner_A1.rtl", "간판 디자인.rtl", "海报设计.rtl", "test pattern.rtl", "로고.rtl", "最后.rtl"};
        const char* states[] = {"대기", "인쇄 중", "已完成", "Standby", "일시 정지", "中止"};
        // The row must be inserted before its other columns can be filled. For i = 3 the texts are
        // "4", the fourth name and state, and "60 %".
        for (int i = 0; i < 6; ++i) {
            CString n;
            n.Format("%d", i + 1);
            list->InsertItem(i, n);
            list->SetItemText(i, 1, names[i]);
            list->SetItemText(i, 2, states[i]);
            n.Format("%d %%", i * 20);
            list->SetItemText(i, 3, n);
        }
        // LVS_SHOWSELALWAYS in the template keeps this selection visible while another control has
        // the focus.
        list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        return TRUE;
    }

protected:
    const MessageMap* GetMessageMap() const override
    {
        // Built once, on the first call, and static because the caller gets a pointer to it. The
        // qualified call takes the base class's map; an unqualified one would come back to this
        // method.
        static const MessageMap map = CDialog::GetMessageMap()->With({
            ON_NOTIFY<&GalleryDialog::OnCustomDraw>(NM_CUSTOMDRAW, 150),
        });
        return &map;
    }

private:
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
        // The list asks about single rows only if this first stage is answered with
        // CDRF_NOTIFYITEMDRAW. Without it the branch below would not run.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
            *pResult = CDRF_NOTIFYITEMDRAW;
            return;
        }
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            cd->clrText = RGB(0, 0, 0);
            // Row indices count from 0, so the row numbered 1 is white, the row numbered 2 grey,
            // and so on in turn.
            cd->clrTextBk = cd->nmcd.dwItemSpec % 2 ? RGB(230, 230, 230) : RGB(255, 255, 255);
        }
        *pResult = CDRF_DODEFAULT;
    }
};

class GalleryTest : public UiTest {};

TEST_F(GalleryTest, EveryControlKindRendersWithKoreanAndChineseCaptions)
{
    GalleryDialog dlg;
    std::string path;
    bool saved = false;
    QSize shot;
    // Set up before DoModal, which does not return until the dialog ends. The action runs while
    // the dialog is open, saves the picture and then ends the dialog, which lets DoModal return
    // IDOK.
    platform::test::OnNextModal([&](CDialog& d) {
        path = platform::test::OutputFolder() + "/gallery.png";
        saved = platform::test::RenderToPng(d, path);
        // The size is read back from the saved file. A file that cannot be read gives an empty
        // size, which fails the comparison below.
        shot = QImage(QString::fromStdString(path)).size();
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(saved) << path;
    // The client area is the template's size in the font's dialog units.
    RECT r{0, 0, 420, 260};
    // DoModal has closed the gallery's window by now, so a second, modeless dialog from the same
    // template supplies the font and the unit conversion.
    CDialog probe(kGalleryTemplate);
    ASSERT_TRUE(probe.Create(kGalleryTemplate));
    probe.MapDialogRect(&r);
    EXPECT_EQ(shot, QSize(r.right, r.bottom));
    // Every character of every caption has a glyph in the dialog font: none shows as a box.
    const QFontMetrics fm(platform::test::WidgetOf(probe)->font());
    for (const DialogControl& c : kGallery.controls) {
        for (QChar ch : QString::fromStdString(c.text)) {
            // Spaces and the line break in "Take-up" draw nothing, and '#' marks the bitmap number
            // of control 113. Controls with an empty text add no checks.
            if (!ch.isSpace() && ch != QLatin1Char('#')) {
                EXPECT_TRUE(fm.inFont(ch)) << c.text;
            }
        }
    }
}

} // namespace
