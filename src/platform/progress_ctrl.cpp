/*
 * Maps the progress control's calls onto the QProgressBar behind the window handle. The bar itself
 * holds all the state: range, position and, as a dynamic property, the step. Without such a bar
 * the calls do nothing, and those with a result return 0.
 */
#include "platform/progress_ctrl.h"

#include "platform/window_core.h"

#include <QProgressBar>
#include <QVariant>

using namespace platform::detail;

namespace {
QProgressBar* BarOf(const CProgressCtrl* p)
{
    WindowCore* core = WindowCore::FromHandle(p->m_hWnd);
    return core ? qobject_cast<QProgressBar*>(core->Widget()) : nullptr;
}
const char* const kStep = "helmoStep";
} // namespace

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (QProgressBar* b = BarOf(this))
        b->setRange(nLower, std::max(nLower, nUpper));
}

int CProgressCtrl::SetPos(int nPos)
{
    QProgressBar* b = BarOf(this);
    if (!b)
        return 0;
    // A bar that has been given no value yet reports minimum - 1, hence the lower bound.
    const int previous = std::max(b->value(), b->minimum());
    // setValue ignores a value outside the range, so it is clamped first.
    b->setValue(std::clamp(nPos, b->minimum(), b->maximum()));
    return previous;
}

int CProgressCtrl::GetPos() const
{
    QProgressBar* b = BarOf(this);
    return b ? std::max(b->value(), b->minimum()) : 0;
}

int CProgressCtrl::SetStep(int nStep)
{
    QProgressBar* b = BarOf(this);
    if (!b)
        return 0;
    const QVariant v = b->property(kStep);
    const int previous = v.isValid() ? v.toInt() : 10;
    b->setProperty(kStep, nStep);
    return previous;
}

int CProgressCtrl::StepIt()
{
    QProgressBar* b = BarOf(this);
    if (!b)
        return 0;
    const QVariant v = b->property(kStep);
    const int step = v.isValid() ? v.toInt() : 10;
    const int previous = GetPos();
    // In 0 to 100 with step 10, 95 gives 105 and wraps to 5, while 90 stops at 100.
    int next = previous + step;
    if (next > b->maximum())
        next = b->minimum() + (next - b->maximum());
    b->setValue(std::clamp(next, b->minimum(), b->maximum()));
    return previous;
}
