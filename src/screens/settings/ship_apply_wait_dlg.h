#pragma once
// CShipApplyWaitDlg: the factory settings Apply's one step, the factory settings sent from the
// applied settings: eleven blocks, the sixteen blocks of the feed-step table and one read, in
// the order of ShipApplyTransactions. IDOK when the controller took every one, else IDCANCEL
// after "Please retry the Ship Apply.".

#include "link/register_block.h"
#include "screens/machine/wait_step_dlg.h"

#include <vector>

class CScreenHost;

constexpr UINT IDD_SHIP_APPLY_WAIT_DLG = 475;

struct ShipApplyTransaction {
    RegisterBlock block; // for a read, its address and length
    bool bRead = false;
    // The table blocks are all sent even after a refused one; the others end the sequence.
    bool bTableBlock = false;
};

// Every transaction in the order it goes out.
std::vector<ShipApplyTransaction> ShipApplyTransactions(CScreenHost& host);

class CShipApplyWaitDlg : public CWaitStepDlg {
public:
    explicit CShipApplyWaitDlg(CWnd* pParent = nullptr);

protected:
    void RunStep() override;
};
