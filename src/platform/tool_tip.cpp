/*
 * Shows Qt tool tips for chosen widgets through an event filter that is a child of a hidden
 * widget, the tip window. AddTool puts the filter on a tool's widget and stores its text; the
 * setters change values in the same filter, and the next tip event reads them. Create must come
 * first, because without the filter the setters do nothing and AddTool fails.
 */
#include "platform/tool_tip.h"

#include "platform/control_widgets.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <map>

namespace platform::detail {

// Lives in the tip window; shows the tips of the tool widgets it watches.
class ToolTipFilter : public QObject {
public:
    explicit ToolTipFilter(QObject* parent) : QObject(parent) {}

    std::map<QWidget*, QString> tools;
    int maxWidth = -1;
    int autoPop = -1;
    QColor back = QColor(255, 255, 225);
    QColor text = Qt::black;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        auto it = tools.find(w);
        if (it == tools.end())
            return false;
        // The palette is shared by all tips of the application, so this control's colours are put
        // in just before each showing.
        QPalette pal = QToolTip::palette();
        pal.setColor(QPalette::ToolTipBase, back);
        pal.setColor(QPalette::ToolTipText, text);
        QToolTip::setPalette(pal);
        QString tip = it->second;
        // The initial -1, like 0, leaves the text unwrapped.
        if (maxWidth > 0)
            tip = WrapWords(tip, w->fontMetrics(), maxWidth);
        // With autoPop at -1 Qt works out the showing time from the text length. Returning true
        // afterwards keeps the widget from handling the event as well.
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), tip, w, QRect(), autoPop);
        return true;
    }
};

} // namespace platform::detail

using namespace platform::detail;

CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

ToolTipFilter* CToolTipCtrl::Filter() const
{
    WindowCore* core = Core();
    if (!core)
        return nullptr;
    // The filter class has no Q_OBJECT macro, so it is found by dynamic_cast; qobject_cast needs
    // that macro.
    for (QObject* o : core->Widget()->children())
        if (auto* f = dynamic_cast<ToolTipFilter*>(o))
            return f;
    return nullptr;
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD)
{
    WindowCore* parent = pParentWnd ? WindowCore::FromHandle(pParentWnd->m_hWnd) : nullptr;
    // A control that already has a window is refused, so it gets no second filter.
    if (!parent || m_hWnd)
        return FALSE;
    // An invisible child: the tips end with the window they belong to.
    auto* w = new QWidget(parent->Widget());
    w->hide();
    auto* core = new WindowCore(w, WindowKind::Generic, 0, WS_POPUP);
    new ToolTipFilter(w);
    return core->Attach(this) ? TRUE : FALSE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, const RECT*, UINT_PTR)
{
    ToolTipFilter* f = Filter();
    WindowCore* tool = pWnd ? WindowCore::FromHandle(pWnd->m_hWnd) : nullptr;
    if (!f || !tool)
        return FALSE;
    QWidget* w = tool->Widget();
    // The filter and the clean-up are set once for each widget; adding the same tool again only
    // replaces its text.
    if (!f->tools.count(w)) {
        w->installEventFilter(f);
        // A dead widget's entry has to go: a new widget at the same address would pass for a known
        // tool and never get the filter. With f as the context, the connection ends when the
        // filter does.
        QObject::connect(w, &QObject::destroyed, f, [f, w] { f->tools.erase(w); });
    }
    f->tools[w] = ToQ(lpszText);
    return TRUE;
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    ToolTipFilter* f = Filter();
    if (!f)
        return -1;
    const int previous = f->maxWidth;
    f->maxWidth = iWidth;
    return previous;
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    if (ToolTipFilter* f = Filter(); f && (dwDuration == TTDT_AUTOPOP || dwDuration == TTDT_AUTOMATIC))
        f->autoPop = iTime;
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    if (ToolTipFilter* f = Filter())
        f->back = QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    if (ToolTipFilter* f = Filter())
        f->text = QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (!lpMsg || !Filter())
        return;
    if (lpMsg->message == WM_LBUTTONDOWN || lpMsg->message == WM_LBUTTONUP || lpMsg->message == WM_LBUTTONDBLCLK)
        QToolTip::hideText();
}
