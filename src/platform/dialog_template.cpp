/*
 * Keeps the table of dialog templates by number and provides the functions that write a template's
 * controls like resource-script statements. Registrar objects fill the table through
 * RegisterDialogTemplate, and CDialog looks its template up by number when it creates a window.
 * The text-table overloads call their plain counterparts with an empty text and then attach the
 * caption through Bound. One mutex guards each access to the table.
 */
#include "platform/dialog_template.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    std::map<UINT, DialogTemplate> templates;
};

Registry& TheRegistry()
{
    // Constructed at first use, so registrars that are static objects in other source files can
    // run in any initialisation order.
    static Registry r;
    return r;
}

DialogControl Make(ControlClass cls, const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    DialogControl c;
    c.cls = cls;
    c.id = id;
    // A null text becomes an empty one, since a std::string must not be built from a null pointer.
    c.text = text ? text : "";
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style;
    return c;
}

// A bound caption's template text is its English slot.
DialogControl Bound(DialogControl c, TextTable text)
{
    c.text = text[0];
    c.caption = Caption(text);
    return c;
}

} // namespace

DialogTemplate ToDialogTemplate(PageTemplate page)
{
    // Members not named here keep the DialogTemplate defaults, such as position 0, 0 and the font
    // name. WS_CHILD stands without WS_VISIBLE, so CreateFromTemplate leaves the page hidden.
    return {
        .id = page.id,
        .cx = page.cx,
        .cy = page.cy,
        .pointSize = 8,
        .style = WS_CHILD,
        .swallowEnterEscape = true,
        .controls = std::move(page.controls),
        .captions = std::move(page.captions),
    };
}

bool RegisterDialogTemplate(const DialogTemplate& tpl)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    DialogTemplate copy = tpl;
    // A caption given as plain text wins over the bound title's first slot. Only the stored copy
    // is filled in, not the caller's template.
    if (copy.caption.empty() && copy.captionText.kind == CaptionKind::Bound)
        copy.caption = copy.captionText.text[0];
    // emplace leaves an existing entry untouched, so the first registration of a number stays in
    // force.
    if (!r.templates.emplace(tpl.id, std::move(copy)).second) {
        std::fprintf(stderr, "dialog template %u registered twice\n", tpl.id);
        return false;
    }
    return true;
}

const DialogTemplate* FindDialogTemplate(UINT nID)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    auto it = r.templates.find(nID);
    // The pointer is used after the lock is released. That holds because map entries do not move
    // when others are added, and no function here removes or changes one.
    return it == r.templates.end() ? nullptr : &it->second;
}

std::vector<UINT> RegisteredDialogTemplates()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    std::vector<UINT> ids;
    ids.reserve(r.templates.size());
    for (const auto& [nID, tpl] : r.templates)
        ids.push_back(nID);
    return ids;
}

DialogControl PUSHBUTTON(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    // The style argument is added to the defaults and cannot remove one; Not() on the returned
    // control does that.
    return Make(ControlClass::Button, text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | style);
}

DialogControl DEFPUSHBUTTON(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Make(ControlClass::Button, text, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | style);
}

DialogControl LTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Make(ControlClass::Static, text, id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}

DialogControl CTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Make(ControlClass::Static, text, id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}

DialogControl RTEXT(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Make(ControlClass::Static, text, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}

DialogControl EDITTEXT(UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Make(ControlClass::Edit, "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | style);
}

DialogControl GROUPBOX(const char* text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    // No WS_TABSTOP here, so FocusFirstTabStop passes over a group box.
    return Make(ControlClass::Button, text, id, x, y, cx, cy, BS_GROUPBOX | style);
}

DialogControl CONTROL(const char* text, UINT id, ControlClass cls, DWORD style, short x, short y, short cx, short cy)
{
    // Adds no default styles, unlike the statements above: a button made this way is a tab stop
    // only if style says so.
    return Make(cls, text, id, x, y, cx, cy, style);
}

DialogControl PUSHBUTTON(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    // The plain overload supplies the default styles; its empty text is then replaced from the
    // table.
    return Bound(PUSHBUTTON("", id, x, y, cx, cy, style), text);
}

DialogControl DEFPUSHBUTTON(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Bound(DEFPUSHBUTTON("", id, x, y, cx, cy, style), text);
}

DialogControl LTEXT(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Bound(LTEXT("", id, x, y, cx, cy, style), text);
}

DialogControl CTEXT(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Bound(CTEXT("", id, x, y, cx, cy, style), text);
}

DialogControl RTEXT(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Bound(RTEXT("", id, x, y, cx, cy, style), text);
}

DialogControl GROUPBOX(TextTable text, UINT id, short x, short y, short cx, short cy, DWORD style)
{
    return Bound(GROUPBOX("", id, x, y, cx, cy, style), text);
}

DialogControl CONTROL(TextTable text, UINT id, ControlClass cls, DWORD style, short x, short y, short cx, short cy)
{
    // Binding the caption is the only addition; the caller still states every style beyond those
    // EffectiveStyle adds.
    return Bound(CONTROL("", id, cls, style, x, y, cx, cy), text);
}
