#pragma once
// Dialog templates: caption, size and position in dialog units, font, styles and the controls
// in template order (which is the tab order). A screen's template lives beside its class and
// registers itself by number from the class's own source file:
//
//   const DialogTemplate kMessageDlgTemplate{
//       .id = 208, .caption = "Message Box", .cx = 160, .cy = 80,
//       .font = "Microsoft Sans Serif", .pointSize = 14, .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME,
//       .controls = {
//           DEFPUSHBUTTON("OK", IDOK, 21, 58, 50, 14),
//           PUSHBUTTON("Cancel", IDCANCEL, 90, 58, 50, 14),
//           EDITTEXT(1009, 0, 0, 160, 50, ES_CENTER | ES_MULTILINE | ES_AUTOHSCROLL | ES_READONLY),
//       }};
//   static const DialogTemplateRegistrar kRegisterMessageDlg(kMessageDlgTemplate);
//
// Put the registrar in the file that defines the class's constructor, so the linker keeps it.

#include "platform/window_styles.h"

#include <string>
#include <vector>

enum class ControlClass { Button, Static, Edit, ListBox, ComboBox, ListView, TabControl, ProgressBar };

struct DialogControl {
    ControlClass cls = ControlClass::Static;
    UINT id = 0;
    // Template text; a bitmap static's text "#387" shows bitmap resource 387.
    std::string text;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    // Styles besides WS_CHILD | WS_VISIBLE, which every control has unless taken away.
    DWORD style = 0;
    // Styles taken away, as the resource compiler's NOT: Not(WS_VISIBLE) starts hidden.
    DWORD styleOff = 0;
    DWORD exStyle = 0;

    DialogControl& Not(DWORD dwStyle)
    {
        styleOff |= dwStyle;
        return *this;
    }
    DWORD EffectiveStyle() const { return (WS_CHILD | WS_VISIBLE | style) & ~styleOff; }
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    std::string font = "Microsoft Sans Serif";
    WORD pointSize = 8;
    // WS_POPUP | WS_CAPTION [| WS_SYSMENU for a close box] for dialogs, WS_CHILD for pages;
    // WS_VISIBLE makes a page show when created.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    std::vector<DialogControl> controls;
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

// The resource script's control statements, with their default styles.
DialogControl PUSHBUTTON(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl DEFPUSHBUTTON(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl LTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl CTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl RTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl EDITTEXT(UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl GROUPBOX(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style = 0);
DialogControl CONTROL(const char* text, UINT id, ControlClass cls, DWORD style, short x, short y, short cx, short cy);
