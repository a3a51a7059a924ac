// The modal box behind AfxMessageBox: the text, an icon for the MB_ICON type and the
// buttons of the MB_ type, centred on the innermost modal dialog or the main window. It
// runs on the user-interface thread whatever thread asks.

#include "platform/dialog.h"
#include "platform/dialog_units.h"
#include "platform/event_loop.h"
#include "platform/image_store.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/static_ctrl.h"
#include "platform/win_app.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace platform::detail {
namespace {

constexpr UINT kTextId = 0xFFFF;
constexpr UINT kIconId = 0x0014;
constexpr const char* kFace = "Microsoft Sans Serif";
constexpr WORD kPoints = 9;

struct Button {
    UINT id;
    const char* caption;
};

std::vector<Button> ButtonsFor(UINT nType)
{
    switch (nType & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default: return {{IDOK, "OK"}};
    }
}

QStyle::StandardPixmap IconFor(UINT nType)
{
    switch (nType & 0xF0) {
    case MB_ICONERROR: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONWARNING: return QStyle::SP_MessageBoxWarning;
    case MB_ICONINFORMATION: return QStyle::SP_MessageBoxInformation;
    // Stands for "no icon"; OnInitDialog and BuildTemplate both test for it, so the icon control
    // is created and filled under the same condition.
    default: return QStyle::SP_CustomBase;
    }
}

class CMessageBoxDialog : public CDialog {
public:
    CMessageBoxDialog(const DialogTemplate& tpl, UINT nType) : CDialog(tpl), m_nType(nType) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        const QStyle::StandardPixmap icon = IconFor(m_nType);
        if (icon != QStyle::SP_CustomBase)
            if (auto* s = static_cast<CStatic*>(GetDlgItem(kIconId))) {
                const QPixmap px = QApplication::style()->standardIcon(icon).pixmap(32, 32);
                // The dialog keeps this handle for as long as the control shows it and deletes it
                // in OnDestroy.
                m_hIcon = StoreBitmap(px.toImage());
                s->SetBitmap(m_hIcon);
            }
        return TRUE;
    }

    // Escape and the close box: Cancel where there is one, OK for a box with OK alone.
    void OnCancel() override
    {
        switch (m_nType & 0x0F) {
        case MB_OK: EndDialog(IDOK); break;
        case MB_OKCANCEL: EndDialog(IDCANCEL); break;
        // A Yes/No box ignores Escape and stays open until one of its buttons is pressed.
        default: break;
        }
    }

protected:
    void OnDestroy() override
    {
        CDialog::OnDestroy();
        DeleteObject(m_hIcon);
        m_hIcon = nullptr;
    }

    const MessageMap* GetMessageMap() const override
    {
        // Only Yes and No get entries here; a click on OK or Cancel matches neither and is looked
        // up in the base map.
        static const MessageMap map = CDialog::GetMessageMap()->With({
            ON_BN_CLICKED<&CMessageBoxDialog::OnYes>(IDYES),
            ON_BN_CLICKED<&CMessageBoxDialog::OnNo>(IDNO),
        });
        return &map;
    }

private:
    void OnYes() { EndDialog(IDYES); }
    void OnNo() { EndDialog(IDNO); }
    UINT m_nType;
    HBITMAP m_hIcon = nullptr;
};

// Measures the text in pixels with the dialog's own font, converts the size to dialog units and
// places icon, text and a centred button row around it.
DialogTemplate BuildTemplate(const CString& text, UINT nType)
{
    const QFont font = DialogFont(kFace, kPoints);
    const BaseUnits u = DialogBaseUnits(font);
    QString body = ToQ(text);
    // Only the measured copy is changed; the control receives the original text.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QFontMetrics fm(font);
    // Lines wrap at 480 pixels, which bounds the width of a box with ordinary text.
    const QRect r = fm.boundingRect(QRect(0, 0, 480, 4000), Qt::TextWordWrap | Qt::AlignLeft, body);
    // A dialog unit is a quarter of the base width across and an eighth of the base height down.
    // Both conversions round up and add one spare unit, so the text is not cut off: with u.cx 7,
    // 100 pixels give 406 / 7 = 58, then 59.
    auto toX = [&](int px) { return static_cast<short>((px * 4 + u.cx - 1) / std::max(1, u.cx) + 1); };
    auto toY = [&](int px) { return static_cast<short>((px * 8 + u.cy - 1) / std::max(1, u.cy) + 1); };
    const bool icon = IconFor(nType) != QStyle::SP_CustomBase;
    // The icon spans 10 to 31, so text starting at 38 leaves a gap of 7.
    const short textX = icon ? 38 : 10;
    const short textW = std::max<short>(toX(r.width()), 40);
    // With an icon the text area is at least the icon's 20 units high, which keeps the buttons
    // below both.
    const short textH = std::max<short>(toY(r.height()), icon ? 20 : 8);
    const std::vector<Button> buttons = ButtonsFor(nType);
    // Buttons are 50 wide with gaps of 4: two take 104, so the box is at least 124 wide and they
    // start at 10 and 64.
    const short buttonsW = static_cast<short>(buttons.size() * 50 + (buttons.size() - 1) * 4);
    const short cx = std::max<short>(textX + textW + 10, buttonsW + 20);
    const short buttonsY = static_cast<short>(10 + textH + 10);

    DialogTemplate tpl;
    tpl.id = 0;
    tpl.caption = AfxGetAppName();
    tpl.cx = cx;
    tpl.cy = static_cast<short>(buttonsY + 14 + 7);
    tpl.font = kFace;
    tpl.pointSize = kPoints;
    // The close box appears just for the types that OnCancel can answer.
    const bool closable = (nType & 0x0F) == MB_OK || (nType & 0x0F) == MB_OKCANCEL;
    tpl.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (closable ? WS_SYSMENU : 0);
    if (icon)
        tpl.controls.push_back(CONTROL("", kIconId, ControlClass::Static, SS_BITMAP, 10, 10, 21, 20));
    tpl.controls.push_back(LTEXT(text.GetString(), kTextId, textX, 10, textW, textH));
    short x = static_cast<short>((cx - buttonsW) / 2);
    // The first button listed becomes the default one: OK or Yes.
    bool first = true;
    for (const Button& b : buttons) {
        tpl.controls.push_back(first ? DEFPUSHBUTTON(b.caption, b.id, x, buttonsY, 50, 14)
                                     : PUSHBUTTON(b.caption, b.id, x, buttonsY, 50, 14));
        first = false;
        x = static_cast<short>(x + 54);
    }
    return tpl;
}

int RunMessageBox(const CString& text, UINT nType)
{
    CMessageBoxDialog box(BuildTemplate(text, nType), nType);
    const INT_PTR r = box.DoModal();
    // A negative result, such as -1 when a quit request ends the loop, becomes 0, which matches
    // none of the button ids.
    return r < 0 ? 0 : static_cast<int>(r);
}

} // namespace

void InstallMessageBoxHandler()
{
    platform::SetMessageBoxHandler([](const CString& text, UINT nType) {
        // A worker's box with OK alone has nothing to answer: the worker goes on at once and
        // the box waits for the user-interface thread, which may itself be waiting for the
        // worker to end.
        if (!IsUiThread() && (nType & MB_TYPEMASK) == MB_OK) {
            // Text and type are captured by value because the worker has moved on by the time the
            // box runs.
            PostToUiThread([text, nType] { RunMessageBox(text, nType); });
            return IDOK;
        }
        int result = 0;
        // Capturing by reference works here because the caller waits for the answer. The result
        // stays 0 if there is no message queue to run the box on.
        RunOnUiThread([&] { result = RunMessageBox(text, nType); });
        return result;
    });
}

} // namespace platform::detail
