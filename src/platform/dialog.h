#pragma once
// CDialog: a window built from a numbered dialog template. DoModal runs it in a nested
// message loop and returns the EndDialog result (IDOK, IDCANCEL, ...; -1 when the template
// is unknown, the window was destroyed or a quit request ended the loop). Create makes a
// modeless dialog, or a page inside another window when the template has WS_CHILD.
//
// EndDialog takes effect when the handler that calls it returns; calling it again is
// harmless. A modal dialog hides at once, and the clicks and keys its loop still meets for
// other windows are handled after DoModal's caller has returned to the loop; a modal box
// opened meanwhile (by that handler, or by a timer of another window) takes its own at once.
//
// The close box gives IDCANCEL and does nothing while the IDCANCEL button is disabled;
// Escape does the same, and Enter presses the focused push button or the default one
// (BS_DEFPUSHBUTTON, else IDOK), unless PreTranslateMessage swallows the key first. A
// template with swallowEnterEscape swallows Enter, and Escape where there is no Cancel
// button: a page of it leaves Escape to the dialog around it, a dialog without Cancel keeps it.
//
// The captions its template binds to text tables are shown at the current language by
// OnInitDialog, after its data exchange; ApplyCaptions shows them again (the language switch).

#include "platform/dialog_template.h"
#include "platform/wnd.h"

#include <memory>
#include <vector>

class QEventLoop;
class CDialog;

namespace platform::detail {
class HeldInput;
}

namespace platform::test {
bool EndRequested(const CDialog& dialog);
INT_PTR EndResult(const CDialog& dialog);
} // namespace platform::test

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A dialog from a template that is not registered (the layer's own boxes, tests).
    explicit CDialog(const DialogTemplate& tpl, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A modal dialog ends once the current handler has returned; a modeless one hides.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    // The bound captions of this dialog and of every dialog page inside it, at the current
    // language and unit system.
    void ApplyCaptions();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(RECT* lpRect) const;
    UINT GetTemplateID() const { return m_nIDTemplate; }

protected:
    const MessageMap* GetMessageMap() const override;

    CWnd* m_pParentWnd;
    UINT m_nIDTemplate;

private:
    friend bool platform::test::EndRequested(const CDialog& dialog);
    friend INT_PTR platform::test::EndResult(const CDialog& dialog);
    const DialogTemplate* Template() const;
    BOOL CreateFromTemplate(const DialogTemplate& tpl, CWnd* pParentWnd, bool bModal);
    void ApplyOwnCaptions();

    std::unique_ptr<DialogTemplate> m_pOwnTemplate;
    QEventLoop* m_pLoop = nullptr;
    // The input queued behind the end of the running modal loop, for after DoModal.
    platform::detail::HeldInput* m_pHeldInput = nullptr;
    bool m_bModal = false;
    bool m_bEndRequested = false;
    int m_nResult = -1;
    UINT m_nDefaultId = IDOK;
    bool m_bSwallowEnterEscape = false;
    // The windows of the template's controls, by their place in the template.
    std::vector<HWND> m_ahTemplateControls;
    int m_nBaseX = 0;
    int m_nBaseY = 0;
};
