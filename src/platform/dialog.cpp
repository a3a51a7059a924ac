/*
 * Builds a window and its controls from a dialog template and runs it modeless or in a nested
 * event loop. DoModal and Create both go through CreateFromTemplate, which scales the layout by
 * the dialog's font, attaches the object and then calls OnInitDialog. For a modal dialog EndDialog
 * only records the result, asks the loop to exit and hides the window; DoModal destroys the window
 * after the loop has returned. PreTranslateMessage turns Enter and Escape into WM_COMMAND, which
 * the message map leads to OnOK and OnCancel.
 */
#include "platform/dialog.h"

#include "platform/control_factory.h"
#include "platform/dialog_units.h"
#include "platform/event_loop.h"
#include "platform/font.h"
#include "platform/held_input.h"
#include "platform/modal_hook.h"
#include "platform/qt_text.h"
#include "platform/virtual_keys.h"
#include "platform/win_app.h"
#include "platform/window_core.h"
#include "platform/window_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

using namespace platform::detail;

namespace {

// A dialog without a parent belongs to the innermost modal dialog, else the main window.
WindowCore* OwnerFor(CWnd* pParentWnd, const CDialog* self)
{
    WindowCore* owner = pParentWnd ? WindowCore::FromHandle(pParentWnd->m_hWnd) : nullptr;
    if (!owner) {
        // The self test keeps a dialog that is itself the main window from becoming its own owner.
        if (CDialog* modal = InnermostModal())
            owner = WindowCore::FromHandle(modal->m_hWnd);
        else if (CWnd* main = AfxGetMainWnd(); main && main != self)
            owner = WindowCore::FromHandle(main->m_hWnd);
    }
    // Only a top-level window can be the owner, so a page or control given as parent is replaced
    // by the window that holds it.
    while (owner && !owner->IsTopLevel())
        owner = WindowCore::Owning(owner->Widget()->window());
    return owner;
}

Qt::WindowFlags FlagsFor(DWORD style, bool owned)
{
    Qt::WindowFlags f = owned ? Qt::Dialog : Qt::Window;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits are compared; a plain bit
    // test would take a merely bordered window for one with a caption.
    if ((style & WS_CAPTION) != WS_CAPTION)
        return f | Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        f |= Qt::WindowMinimizeButtonHint;
    return f;
}

bool IsPushButton(WindowCore* c)
{
    return c && c->Kind() == WindowKind::Button && qobject_cast<QPushButton*>(c->Widget());
}

bool IsWithin(WindowCore* inner, WindowCore* outer)
{
    // A window counts as within itself. The walk stops at the first top-level window, so a control
    // of another dialog owned by outer is not within outer.
    for (WindowCore* c = inner; c; c = c->IsTopLevel() ? nullptr : c->Parent())
        if (c == outer)
            return true;
    return false;
}

void FocusFirstTabStop(QWidget* dialog)
{
    // Only direct children are tried; the search does not go down into a page inside the dialog.
    for (QObject* o : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        WindowCore* c = w && !w->isWindow() ? WindowCore::Of(w) : nullptr;
        if (!c || !(c->Style() & WS_TABSTOP) || w->isHidden() || !w->isEnabled())
            continue;
        w->setFocus(Qt::TabFocusReason);
        // The dialog manager selects the text of an edit it gives the focus.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        return;
    }
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate)
{
}

// Keeps its own copy, so tpl may be a temporary, and Template() prefers that copy to a registered
// template with the same number.
CDialog::CDialog(const DialogTemplate& tpl, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_nIDTemplate(tpl.id), m_pOwnTemplate(std::make_unique<DialogTemplate>(tpl))
{
}

// CWnd's destructor destroys a window that is still there.
CDialog::~CDialog() = default;

const DialogTemplate* CDialog::Template() const
{
    return m_pOwnTemplate ? m_pOwnTemplate.get() : FindDialogTemplate(m_nIDTemplate);
}

const MessageMap* CDialog::GetMessageMap() const
{
    // Built at the first call and shared by all dialogs. OnOK and OnCancel are virtual, so these
    // two entries also reach a derived class's overrides.
    static const MessageMap map = CWnd::GetMessageMap()->With({
        ON_BN_CLICKED<&CDialog::OnOK>(IDOK),
        ON_BN_CLICKED<&CDialog::OnCancel>(IDCANCEL),
    });
    return &map;
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& tpl, CWnd* pParentWnd, bool bModal)
{
    const bool child = (tpl.style & WS_CHILD) != 0;
    WindowCore* parent = pParentWnd ? WindowCore::FromHandle(pParentWnd->m_hWnd) : nullptr;
    // A page cannot exist without a parent window, while a top-level dialog can do without an
    // owner.
    if (child && !parent)
        return FALSE;
    WindowCore* owner = child ? nullptr : OwnerFor(pParentWnd, this);

    const QFont font = DialogFont(tpl.font.c_str(), tpl.pointSize);
    const BaseUnits units = DialogBaseUnits(font);
    m_nBaseX = units.cx;
    m_nBaseY = units.cy;

    // A top-level dialog gets no Qt parent even when it has an owner; SetOwner links the two
    // further down.
    auto* w
        = new QWidget(child ? parent->Widget() : nullptr, child ? Qt::Widget : FlagsFor(tpl.style, owner != nullptr));
    w->setFont(font);
    // A page paints the dialog colour over the frame it is placed in.
    w->setAutoFillBackground(child);
    const RECT size = platform::detail::MapDialogRect(RECT{0, 0, tpl.cx, tpl.cy}, units);
    w->resize(size.right, size.bottom);
    if (child) {
        const RECT pos = platform::detail::MapDialogRect(RECT{tpl.x, tpl.y, tpl.x, tpl.y}, units);
        w->move(pos.left, pos.top);
    } else {
        w->setWindowTitle(ToQ(tpl.caption.c_str()));
    }

    auto* core = new WindowCore(w, WindowKind::Dialog, 0, tpl.style);
    core->m_pOwnFont = std::make_unique<CFont>();
    core->m_pOwnFont->SetFont(font);
    core->RouteWindowEvents();
    if (owner)
        core->SetOwner(owner);
    core->Attach(this);

    m_nDefaultId = IDOK;
    m_bSwallowEnterEscape = tpl.swallowEnterEscape;
    m_ahTemplateControls.clear();
    bool defaultFound = false;
    for (const DialogControl& c : tpl.controls) {
        // The far edge is mapped rather than the size: x 10 with cx 70 goes in as left 10 and
        // right 80. A neighbour starting at 80 maps the same coordinate, so rounding opens no gap
        // between them.
        const RECT r = platform::detail::MapDialogRect(RECT{c.x, c.y, c.x + c.cx, c.y + c.cy}, units);
        QWidget* control = CreateControl(c, w, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        WindowCore* controlCore = control ? WindowCore::Of(control) : nullptr;
        // A control that could not be made still takes a place, as null, so index i here keeps
        // matching controls[i] in ApplyOwnCaptions.
        m_ahTemplateControls.push_back(controlCore ? controlCore->Handle() : nullptr);
        // The button type is a number in the low style bits, not a flag, hence mask and compare.
        // The first default button wins; without one, Enter keeps to IDOK.
        if (!defaultFound && c.cls == ControlClass::Button && (c.EffectiveStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            m_nDefaultId = c.id;
            defaultFound = true;
        }
    }

    // OnInitDialog may destroy the window. The guard puts the destruction off until the call is
    // over, and the QPointer then tells whether the core still exists.
    QPointer<WindowCore> alive(core);
    BOOL focusFirst = FALSE;
    {
        DispatchGuard guard(core);
        focusFirst = OnInitDialog();
    }
    // A window that is doomed but still there counts as created; DoModal checks IsDoomed again
    // before it runs the loop.
    if (!alive || alive->IsDoomed())
        return alive ? TRUE : FALSE;
    // A hidden page takes no focus, as a hidden window cannot have it.
    if (focusFirst && (bModal || (tpl.style & WS_VISIBLE)))
        FocusFirstTabStop(w);
    // DoModal places and shows its dialog itself, so a modal one leaves this function without
    // being shown.
    if (!bModal && !child)
        core->m_bPlaceAtFirstShow = true;
    if (!bModal && (tpl.style & WS_VISIBLE)) {
        if (!child)
            core->PlaceOverOwner();
        w->show();
    } else if (child) {
        // Qt shows a child that was never hidden together with its parent; a page without
        // WS_VISIBLE stays hidden until it is shown.
        w->hide();
    }
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* tpl = Template();
    if (!tpl || m_hWnd || !qApp)
        return -1;
    // Set before creation because OnInitDialog may already call EndDialog, which must then record
    // a request instead of just hiding the window.
    m_bModal = true;
    m_bEndRequested = false;
    m_nResult = -1;
    if (!CreateFromTemplate(*tpl, m_pParentWnd, true)) {
        m_bModal = false;
        return -1;
    }
    QPointer<WindowCore> core(Core());
    WindowCore* owner = core ? core->Owner() : nullptr;
    // Either window may be destroyed while the nested loop runs, so both are held by QPointer and
    // tested again afterwards.
    QPointer<QWidget> ownerWidget(owner ? owner->Widget() : nullptr);
    HeldInput held;
    {
        // Destroyed from inside its own loop, the window goes once the loop is over.
        DispatchGuard guard(core);
        PushModal(this);
        // An EndDialog made in OnInitDialog skips the loop: the dialog never appears and its
        // result is returned as usual.
        if (core && !core->IsDoomed() && !m_bEndRequested) {
            core->m_endModalLoop = [this] { EndDialog(-1); };
            QWidget* w = core->Widget();
            w->setWindowModality(Qt::ApplicationModal);
            core->PlaceOverOwner();
            w->show();
            w->activateWindow();
            QEventLoop loop;
            // Both pointers refer to locals of this call. They are set only while the loop runs,
            // and EndDialog tests them before use.
            m_pLoop = &loop;
            m_pHeldInput = &held;
            ModalLoopStarting(*this);
            const bool endedForQuit = ExecLoop(loop);
            m_pLoop = nullptr;
            m_pHeldInput = nullptr;
            // A quit overrides a result that EndDialog may have stored already.
            if (endedForQuit)
                m_nResult = -1;
        }
        PopModal(this);
        if (core) {
            // The callback captures this, so it is dropped as soon as the loop is over.
            core->m_endModalLoop = nullptr;
            core->Widget()->hide();
        }
    }
    // Copied before DestroyWindow, so nothing that runs during destruction can change the returned
    // value.
    const INT_PTR result = m_nResult;
    if (m_hWnd)
        DestroyWindow();
    m_bModal = false;
    if (ownerWidget && ownerWidget->isVisible())
        ownerWidget->window()->activateWindow();
    // Held input is let go last, when the dialog's window is gone and its owner has been
    // activated.
    held.Release();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (m_hWnd || !qApp)
        return FALSE;
    // The arguments replace those of the constructor, but an object made from its own template
    // keeps using that one whatever number is passed.
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* tpl = Template();
    if (!tpl)
        return FALSE;
    m_bModal = false;
    m_bEndRequested = false;
    return CreateFromTemplate(*tpl, pParentWnd, false);
}

void CDialog::EndDialog(int nResult)
{
    // A later call overwrites the result as long as DoModal has not read it.
    m_nResult = nResult;
    if (m_bModal) {
        m_bEndRequested = true;
        // Without a running loop, as during OnInitDialog, only the flag is set, and DoModal looks
        // at it before starting one.
        if (m_pLoop) {
            m_pLoop->exit(0);
            // Hidden, the dialog no longer blocks the windows whose input is now held.
            if (WindowCore* core = Core(); core && m_pHeldInput) {
                m_pHeldInput->Start(this, core->Widget()->windowHandle());
                core->Widget()->hide();
            }
        }
    } else if (WindowCore* core = Core()) {
        core->Widget()->hide();
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // Runs after the exchange, so a control with both a bound caption and a DDX_Text member ends
    // up showing the caption.
    ApplyOwnCaptions();
    return TRUE;
}

void CDialog::ApplyOwnCaptions()
{
    const DialogTemplate* tpl = Template();
    WindowCore* self = Core();
    if (!tpl || !self)
        return;
    if (tpl->captionText.kind == CaptionKind::Bound)
        SetWindowTextOf(self, platform::CaptionText(tpl->captionText.text, tpl->captionText.inch));
    // Controls are matched by position, not by id, because ids such as IDC_STATIC may occur many
    // times.
    for (std::size_t i = 0; i < tpl->controls.size() && i < m_ahTemplateControls.size(); ++i) {
        const Caption& caption = tpl->controls[i].caption;
        if (caption.kind != CaptionKind::Bound)
            continue;
        if (WindowCore* control = WindowCore::FromHandle(m_ahTemplateControls[i]))
            SetWindowTextOf(control, platform::CaptionText(caption.text, caption.inch));
    }
    // Rows go by id and come last, so a row overrides a caption bound where the control is
    // declared. An id without a control is skipped.
    for (const CaptionRow& row : tpl->captions)
        if (WindowCore* control = self->Child(row.nID))
            SetWindowTextOf(control, platform::CaptionText(row.text, row.inch));
}

void CDialog::ApplyCaptions()
{
    WindowCore* self = Core();
    if (!self)
        return;
    ApplyOwnCaptions();
    for (WindowCore* c : self->Descendants())
        if (auto* page = c->Kind() == WindowKind::Dialog ? dynamic_cast<CDialog*>(c->Permanent()) : nullptr)
            page->ApplyOwnCaptions();
}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE))
        return FALSE;
    const bool bEscape = pMsg->wParam == VK_ESCAPE;
    if (m_bSwallowEnterEscape && !bEscape)
        return TRUE;
    // An open drop-down list takes its own Enter and Escape.
    if (QApplication::activePopupWidget())
        return FALSE;
    WindowCore* self = Core();
    WindowCore* target = WindowCore::FromHandle(pMsg->hwnd);
    if (!self || !target || !IsWithin(target, self))
        return FALSE;
    if (!bEscape) {
        if (target->Kind() == WindowKind::Edit && (target->Style() & ES_MULTILINE) && (target->Style() & ES_WANTRETURN))
            return FALSE;
        // With the focus on the dialog's own Cancel button, Enter presses Cancel; from an edit it
        // presses the default button. A button inside a nested page is not a direct child, so its
        // id is not used here.
        const UINT id = IsPushButton(target) && target->Parent() == self ? target->Id() : m_nDefaultId;
        WindowCore* button = self->Child(id);
        // Enter for a disabled button is eaten. WA_ForceDisabled marks a widget disabled in its
        // own right, not merely through its parent.
        if (button && button->Widget()->testAttribute(Qt::WA_ForceDisabled))
            return TRUE;
        // The command is sent even when no such button exists, with 0 as its handle. For IDOK (1)
        // and BN_CLICKED (0), wParam is 1.
        Dispatch(self, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 button ? reinterpret_cast<LPARAM>(button->Handle()) : 0);
        return TRUE;
    }
    // Escape is the Cancel button's wherever it is enabled: a page that swallows keys leaves
    // it to the dialog it lies in, and a dialog that swallows keys keeps it only when it has
    // no Cancel button to press.
    if (m_bSwallowEnterEscape && !self->IsTopLevel())
        return FALSE;
    WindowCore* cancel = self->Child(IDCANCEL);
    // With a Cancel button its enabled state decides; without one, the swallow setting does. A
    // dialog with neither still gets IDCANCEL, so OnCancel runs.
    if (cancel ? cancel->Widget()->testAttribute(Qt::WA_ForceDisabled) : m_bSwallowEnterEscape)
        return TRUE;
    Dispatch(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
             cancel ? reinterpret_cast<LPARAM>(cancel->Handle()) : 0);
    return TRUE;
}

void CDialog::MapDialogRect(RECT* lpRect) const
{
    // Meaningful only after creation: both base units are 0 until CreateFromTemplate sets them.
    if (lpRect)
        *lpRect = platform::detail::MapDialogRect(*lpRect, BaseUnits{m_nBaseX, m_nBaseY});
}
