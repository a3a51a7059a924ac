/*
 * Gives a test a dialog whose clicks, timers, messages and initialization run functions the test
 * assigns, while counters and a message list record what reached it. The message map and the
 * virtual overrides pass each event on to its function; an empty one is skipped, so a test assigns
 * only what it needs. The inline registrars at the end add the three templates during static
 * initialization, once per program however many sources include this header.
 */
#pragma once
// A dialog whose handlers a test supplies, on small templates of its own.

#include "platform/data_exchange.h"
#include "platform/dialog.h"

#include <functional>
#include <vector>

namespace helmo_test {

constexpr UINT kScriptedTemplate = 9001;         // pop-up with OK, Cancel, button 1003, edit 1004
constexpr UINT kScriptedNoCancelTemplate = 9002; // pop-up with button 1003 and OK only
constexpr UINT kScriptedPageTemplate = 9003;     // child page with button 1003
constexpr UINT IDC_ACT = 1003;
constexpr UINT IDC_EDIT = 1004;
constexpr UINT WM_TEST_MESSAGE = WM_USER + 1;

class ScriptedDialog : public CDialog {
public:
    explicit ScriptedDialog(UINT nIDTemplate = kScriptedTemplate, CWnd* pParent = nullptr)
        : CDialog(nIDTemplate, pParent)
    {
    }

    std::function<void(ScriptedDialog&)> onAct;
    std::function<void(ScriptedDialog&, UINT_PTR)> onTimer;
    std::function<LRESULT(ScriptedDialog&, WPARAM, LPARAM)> onMessage;
    std::function<BOOL(ScriptedDialog&, MSG*)> preTranslate;
    std::function<void(ScriptedDialog&)> onInit;

    int nOk = 0;
    int nCancel = 0;
    int nDestroy = 0;
    std::vector<MSG> seen; // messages PreTranslateMessage saw
    CString strEdit;
    bool bExchangeEdit = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Copied before the hook runs, so the list also holds messages that the hook swallows by
        // returning TRUE.
        seen.push_back(*pMsg);
        if (preTranslate && preTranslate(*this, pMsg))
            return TRUE;
        return CDialog::PreTranslateMessage(pMsg);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Runs after the base class's initialization; the test must assign onInit before the
        // dialog is created.
        if (onInit)
            onInit(*this);
        return TRUE;
    }
    void OnOK() override
    {
        ++nOk;
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++nCancel;
        CDialog::OnCancel();
    }
    using CWnd::Core;

protected:
    const MessageMap* GetMessageMap() const override
    {
        // Built on the first call and shared by all instances. That works because it names member
        // functions, while the behaviour of a single dialog sits in its own std::function members.
        static const MessageMap map = CDialog::GetMessageMap()->With({
            ON_BN_CLICKED<&ScriptedDialog::OnAct>(IDC_ACT),
            ON_MESSAGE<&ScriptedDialog::OnTestMessage>(WM_TEST_MESSAGE),
        });
        return &map;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // Off by default, so strEdit and the edit control stay independent until a test asks for
        // the exchange.
        if (bExchangeEdit)
            DDX_Text(pDX, IDC_EDIT, strEdit);
    }
    void OnTimer(UINT_PTR nIDEvent) override
    {
        if (onTimer)
            onTimer(*this, nIDEvent);
    }
    void OnDestroy() override
    {
        CDialog::OnDestroy();
        ++nDestroy;
    }

private:
    void OnAct()
    {
        if (onAct)
            onAct(*this);
    }
    LRESULT OnTestMessage(WPARAM wParam, LPARAM lParam) { return onMessage ? onMessage(*this, wParam, lParam) : 0; }
};

// Both pop-ups get OK, Act and the edit; withCancel decides only whether a control with IDCANCEL
// exists.
inline DialogTemplate ScriptedPopup(UINT id, bool withCancel)
{
    DialogTemplate t;
    t.id = id;
    t.caption = "Scripted";
    t.cx = 160;
    t.cy = 80;
    t.pointSize = 9;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.controls = {DEFPUSHBUTTON("OK", IDOK, 10, 60, 40, 14), PUSHBUTTON("Act", IDC_ACT, 100, 60, 40, 14),
                  EDITTEXT(IDC_EDIT, 10, 10, 140, 14)};
    if (withCancel)
        t.controls.push_back(PUSHBUTTON("Cancel", IDCANCEL, 55, 60, 40, 14));
    return t;
}

inline DialogTemplate ScriptedPage()
{
    DialogTemplate t;
    t.id = kScriptedPageTemplate;
    t.cx = 120;
    t.cy = 60;
    t.pointSize = 9;
    t.style = WS_CHILD;
    t.controls = {PUSHBUTTON("Act", IDC_ACT, 10, 10, 40, 14), EDITTEXT(IDC_EDIT, 10, 30, 80, 14)};
    return t;
}

inline const DialogTemplateRegistrar kRegisterScripted(ScriptedPopup(kScriptedTemplate, true));
inline const DialogTemplateRegistrar kRegisterNoCancel(ScriptedPopup(kScriptedNoCancelTemplate, false));
inline const DialogTemplateRegistrar kRegisterPage(ScriptedPage());

} // namespace helmo_test
