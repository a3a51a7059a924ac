#pragma once
// The operator's clicks and keys that a modal dialog's loop meets after the dialog was ended
// (queued behind the click that ended it, while the program was busy) belong to what comes
// after the dialog: delivered then, they would reach windows the dialog still blocks, or
// buttons its caller enables only once DoModal has returned, and be lost. HeldInput keeps
// them from the moment it starts holding and posts them again when released, so that they
// are handled after the caller's handler, in the order they came. The window system aimed
// each click at the window under the pointer when it was made, which may have been the
// ended dialog: a held click goes to the window under it when it is delivered. A box that
// opens before DoModal returns (the caller's handler, a timer of another window) is the
// operator's to answer: while a newer modal dialog runs, its input is not held.

#include <QObject>
#include <QPointer>

#include <vector>

class CDialog;
class QEvent;
class QWindow;

namespace platform::detail {

class HeldInput : public QObject {
public:
    HeldInput();
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    // Holds the input of every window, pEnding (the window of pDialog, ended) among them,
    // while pDialog is the innermost modal dialog; calling it again changes nothing.
    void Start(const CDialog* pDialog, QWindow* pEnding);
    // Stops holding and posts what was held: a click to the window under it once its turn
    // comes, other input to its window unless that was pEnding. A window that is gone,
    // hidden or blocked by a modal dialog by then does not get it.
    void Release();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct Event;
    static void Deliver(const std::vector<Event>& held, const QPointer<QWindow>& ending);

    bool m_bHolding = false;
    const CDialog* m_pDialog = nullptr;
    QPointer<QWindow> m_pEnding;
    std::vector<Event> m_held;
};

} // namespace platform::detail
