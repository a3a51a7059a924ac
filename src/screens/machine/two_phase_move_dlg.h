#pragma once
// CTwoPhaseMoveDlg: a move in two phases, each a start write and the polling of its done
// register; a failed read polls again. The carriage and the feed move are rows of
// TwoPhaseMove with their own first start write.

#include "screens/machine/wait_step_dlg.h"

struct TwoPhaseMove {
    const char* const* pszMoveStart; // status while the first phase runs
    const char* const* pszMoveEnd;   // status while the second phase runs
    WORD wDone;
    WORD wStart2;
    WORD wDone2;
    int& (*pfnDone)(CGuiLinkHost& link);
    int& (*pfnDone2)(CGuiLinkHost& link);
    bool bAbortCheck;
};

class CTwoPhaseMoveDlg : public CWaitStepDlg {
public:
    CString m_strStatus;

protected:
    CTwoPhaseMoveDlg(UINT nIDTemplate, const TwoPhaseMove& move);

    void DoDataExchange(CDataExchange* pDX) override;
    void InitSteps() override;
    void RunStep() override;

    // Written before the first phase's status is shown; its result is not looked at.
    virtual void BeforeFirstPhase() {}
    // The first phase's start write; its result.
    virtual TransactionResult WriteFirstStart() = 0;

private:
    void ShowStatus(const char* const* pszText);

    const TwoPhaseMove& m_move;
};
