#pragma once
// Dialog templates: caption, size and position in dialog units, font, styles and the controls
// in template order (which is the tab order). A screen's template lives beside its class and
// registers itself by number from the class's own source file. The defaults are the
// console's: "Microsoft Sans Serif" 14 point, a modal frame with a caption bar and no close
// box (kConsoleFrame; add WS_SYSMENU for one).
//
//   const DialogTemplateRegistrar kRegisterMediaThickness({
//       .id = IDD_MEDIA_THICKNESS_DLG,
//       .captionText = g_strMediaThickness_2,
//       .cx = 160, .cy = 80,
//       .swallowEnterEscape = true,
//       .controls = {
//           LTEXT(g_strMediaThickness_2, 1553, 10, 10, 70, 10),
//           PUSHBUTTON("", 1003, 85, 8, 40, 14).Dynamic(),
//           LTEXT("mm", IDC_STATIC, 130, 10, 20, 10).Kept(),
//           DEFPUSHBUTTON(g_strOk, IDOK, 21, 58, 50, 16),
//           PUSHBUTTON(g_strCancel, IDCANCEL, 90, 58, 50, 16),
//       }});
//
// A text table given for the title or a control is its bound caption: the template's text is
// its English slot, and the layer shows the current language's at creation and at every
// language switch. A control whose text is not bound says why: Kept() (the same text in every
// language) or Dynamic() (the dialog sets it). A dialog that binds controls it does not
// declare itself (a page whose controls come with its screen) lists them in `captions`.
//
// Put the registrar in the file that defines the class's constructor, so the linker keeps it.

#include "platform/captions.h"
#include "platform/window_styles.h"

#include <string>
#include <utility>
#include <vector>

enum class ControlClass { Button, Static, Edit, ListBox, ComboBox, ListView, TabControl, ProgressBar };

// The console's dialog frame: a pop-up with a caption bar and a modal frame.
inline constexpr DWORD kConsoleFrame = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// The id of controls that no code addresses (labels, frames, lines); it may stand many times.
constexpr UINT IDC_STATIC = 0xFFFF;

struct DialogControl {
    ControlClass cls = ControlClass::Static;
    UINT id = 0;
    // Template text; a bitmap static's text "#387" shows bitmap resource 387.
    std::string text{};
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    // Styles besides WS_CHILD | WS_VISIBLE, which every control has unless taken away.
    DWORD style = 0;
    // Styles taken away, as the resource compiler's NOT: Not(WS_VISIBLE) starts hidden.
    DWORD styleOff = 0;
    DWORD exStyle = 0;
    Caption caption{};

    DialogControl& Not(DWORD dwStyle)
    {
        styleOff |= dwStyle;
        return *this;
    }
    // The text of the bound caption while the unit system is imperial.
    DialogControl& Inch(TextTable pszInch)
    {
        caption.inch = pszInch;
        return *this;
    }
    DialogControl& Kept()
    {
        caption = kKeptCaption;
        return *this;
    }
    DialogControl& Dynamic()
    {
        caption = kDynamicCaption;
        return *this;
    }
    DWORD EffectiveStyle() const { return (WS_CHILD | WS_VISIBLE | style) & ~styleOff; }
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption{};
    // The title's bound caption; the template's caption is then its English slot.
    Caption captionText{};
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    std::string font = "Microsoft Sans Serif";
    WORD pointSize = 14;
    // kConsoleFrame [| WS_SYSMENU for a close box] for dialogs, WS_CHILD for pages;
    // WS_VISIBLE makes a page show when created.
    DWORD style = kConsoleFrame;
    // Enter key-downs are eaten before the dialog's keyboard handling, and so is Escape in a
    // dialog without a Cancel button: Escape only ever does what an enabled Cancel does.
    bool swallowEnterEscape = false;
    std::vector<DialogControl> controls{};
    // Bound captions of controls by id, besides those bound where a control is declared.
    std::vector<CaptionRow> captions{};
};

// Registers a copy under its number; false (and nothing changes) when the number is taken.
bool RegisterDialogTemplate(const DialogTemplate& tpl);
const DialogTemplate* FindDialogTemplate(UINT nID);
// The numbers of every registered template, in ascending order.
std::vector<UINT> RegisteredDialogTemplates();

class DialogTemplateRegistrar {
public:
    explicit DialogTemplateRegistrar(const DialogTemplate& tpl) { RegisterDialogTemplate(tpl); }
};

// A tab page states only its number, its controls and its caption rows, and its size when it
// is not the main dialog's page area: every page is a child window in 8 point that swallows
// Enter and leaves Escape to the dialog it lies in.
//
//   const PageTemplateRegistrar kRegisterMyTab({
//       .id = IDD_MY_TAB,
//       .controls = {...},
//   });
inline constexpr short kPageWidth = 556;
inline constexpr short kPageHeight = 296;

struct PageTemplate {
    UINT id = 0;
    short cx = kPageWidth;
    short cy = kPageHeight;
    std::vector<DialogControl> controls{};
    std::vector<CaptionRow> captions{};
};

DialogTemplate ToDialogTemplate(PageTemplate page);

class PageTemplateRegistrar {
public:
    explicit PageTemplateRegistrar(PageTemplate page) { RegisterDialogTemplate(ToDialogTemplate(std::move(page))); }
};

// The resource script's control statements, with their default styles. A text table in place
// of the text binds the control's caption to it.
DialogControl PUSHBUTTON(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl DEFPUSHBUTTON(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl LTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl CTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl RTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl EDITTEXT(UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl GROUPBOX(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl CONTROL(const char* text, UINT id, ControlClass cls, DWORD style, short x, short y, short cx, short cy);

DialogControl PUSHBUTTON(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl DEFPUSHBUTTON(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl LTEXT(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl CTEXT(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl RTEXT(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl GROUPBOX(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl CONTROL(TextTable text, UINT id, ControlClass cls, DWORD style, short x, short y, short cx, short cy);
