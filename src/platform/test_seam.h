#pragma once
// The testing seam: tests drive real dialogs under Qt's offscreen platform. They open them
// as the program does (DoModal runs its loop) and act from inside through answers queued
// beforehand: each modal dialog whose loop starts takes the next answer, which runs inside
// its loop. A modal dialog with no answer waiting ends at once with -1 and is recorded, so
// a test never hangs on it. Input goes the program's way: synthetic Qt mouse and key events
// pass PreTranslateMessage before the control, as an operator's do.

#include "platform/dialog.h"
#include "platform/win_app.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QWidget;

namespace platform::test {

// The test program's application object with its Qt application (offscreen unless
// QT_QPA_PLATFORM says otherwise); made on the first call.
CWinApp& App();

// The innermost running modal dialog, nullptr when none runs.
CDialog* ActiveModal();
// Template ids of the modal dialogs whose loop started, oldest first (the layer's own boxes
// and choosers have id 0); emptied by the call.
std::vector<UINT> TakeOpenedModals();
// Modal dialogs that found no answer (the text of a message box, else "template N"), emptied.
std::vector<CString> TakeUnansweredModals();

// Answers for the modal dialogs that the code under test will open, first queued first used.
void OnNextModal(std::function<void(CDialog&)> action);
void AnswerNextModal(UINT nIDButton);             // clicks that button of it
void AnswerNextFileDialog(const CString& path);   // chooses the path (Windows form allowed); empty cancels
void AnswerNextFolderDialog(const CString& path); // chooses the folder; empty cancels
void ClearModalAnswers();
// Whether EndDialog was called on a running modal dialog (it ends once the handler returns).
bool EndRequested(const CDialog& dialog);
// The result that the requested end gives DoModal; -1 before an end was requested.
INT_PTR EndResult(const CDialog& dialog);
// The text of a message box shown by AfxMessageBox.
CString MessageBoxText(CWnd& box);

// Mouse input at the centre of control nID of parent, with MK_SHIFT / MK_CONTROL.
bool Click(CWnd& parent, UINT nID, WPARAM mkFlags = 0);
bool MouseDown(CWnd& parent, UINT nID, WPARAM mkFlags = 0);
bool MouseUp(CWnd& parent, UINT nID, WPARAM mkFlags = 0);
// A click in a list control: on a cell, or at a point of the list's client area; the list
// takes the keyboard focus, as from a press of the operator's.
bool ClickListItem(CWnd& parent, UINT nID, int nItem, int nSubItem, bool bDoubleClick = false);
bool ClickListAt(CWnd& parent, UINT nID, POINT client, bool bDoubleClick = false);
bool ClickListHeader(CWnd& parent, UINT nID, int nColumn);
// A click on tab nItem of a tab strip, after its scroll buttons brought the tab into view.
bool ClickTab(CWnd& parent, UINT nID, int nItem);
// A click on a tab strip's scroll button; false when the strip shows none (its tabs fit).
bool ClickTabScroll(CWnd& parent, UINT nID, bool bForward);
// The part of a tab strip where its tabs are seen, in its client coordinates.
RECT TabStripView(CWnd& parent, UINT nID);
// The title bar's close button.
bool CloseBox(CWnd& wnd);
// A key pressed (nRepeat key-downs, the later ones auto-repeated) and released, sent to the
// control that has the focus in wnd's window, with MK_SHIFT / MK_CONTROL held.
bool PressKey(CWnd& wnd, UINT vk, WPARAM mkFlags = 0, int nRepeat = 1);

// The system menu's ways in: a right-click at a point of wnd's client area, given to the
// window found there, and Alt with a key, given to the control that has the focus.
bool RightClickAt(CWnd& wnd, POINT client);
bool PressAltKey(CWnd& wnd, UINT vk);
// Chooses the item with that command id in the open pop-up menu as the operator does
// (highlighted, then Enter); false when no pop-up menu is open or it has no such item.
bool ChoosePopupMenuItem(UINT nID);
// Closes the open pop-up menu; false when none was open.
bool ClosePopupMenu();

// A caption that does not show whole: the control, its text, the pixels its text needs
// (wrapped as the control wraps it) and the pixels it has there.
struct CutCaption {
    UINT nID = 0;
    CString strText;
    int cxNeeded = 0;
    int cyNeeded = 0;
    int cx = 0;
    int cy = 0;
};
// The shown statics, buttons, check boxes, radio buttons and group boxes of wnd and of the
// pages inside it whose caption does not fit.
std::vector<CutCaption> CutCaptions(CWnd& wnd);
std::string Describe(const CutCaption& cut);
// The captions that the shown statics, buttons, check boxes, radio buttons and group boxes of
// wnd and of the pages inside it show, in the order of the controls.
std::vector<CString> ShownCaptions(CWnd& wnd);

// What a test checks beyond the layer's calls (a font, a geometry, Qt's own chooser inside a
// dialog): the Qt widget of a live window, else nullptr; the id of the window whose widget w
// is (0 for a dialog), none when w is no window of the layer.
QWidget* WidgetOf(const CWnd& wnd);
std::optional<UINT> WindowIdOf(const QWidget& w);
// Whether the window has the timer nIDEvent armed.
bool HasTimer(const CWnd& wnd, UINT_PTR nIDEvent);
// The picture that a live bitmap handle holds; a null image otherwise.
QImage BitmapImage(HBITMAP h);

// The window as a PNG file; false when it cannot be written.
bool RenderToPng(CWnd& wnd, const std::string& path);
// <folder of the test program>/ui-png, made when missing: pictures stay in the build tree.
std::string OutputFolder();
// How many busy cursors the program has shown so far.
int WaitCursorsShown();
// Runs the message loop for the time given.
void Pump(DWORD dwMilliseconds);
// After a test's quit signal: loops run normally again.
void ResetQuitSignal();

} // namespace platform::test
