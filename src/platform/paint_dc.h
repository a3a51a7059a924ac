#pragma once
// CPaintDC: drawing on a window inside its OnPaint.

#include "platform/gdi_objects.h"
#include "platform/notifications.h"

class CWnd;
class QPainter;
class QWidget;

class CDC {
public:
    virtual ~CDC();
    BOOL DrawIcon(int x, int y, HICON hIcon);
    HDC GetSafeHdc() const { return reinterpret_cast<HDC>(m_painter); }

protected:
    QPainter* m_painter = nullptr;
};

class CPaintDC : public CDC {
public:
    // Valid while the window's paint is handled (OnPaint); draws nothing elsewhere.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
};

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
int GetSystemMetrics(int nIndex);

namespace platform::detail {
// Marks the widget being painted, for CPaintDC.
class PaintScope {
public:
    explicit PaintScope(QWidget* widget);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    QWidget* m_previous;
};
} // namespace platform::detail
