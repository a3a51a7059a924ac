#pragma once
// CProgressCtrl: a progress bar, range 0 to 100 until set.

#include "platform/wnd.h"

class CProgressCtrl : public CWnd {
public:
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    int SetPos(int nPos); // the previous position; clamped into the range
    int GetPos() const;
    int SetStep(int nStep); // the previous step (10 until set)
    // Advances by the step, starting again at the lower bound past the upper; the previous position.
    int StepIt();
};
