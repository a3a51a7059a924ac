/*
 * Writes a template as one line for the dialog, then an indented line for each control and each
 * caption row. They keep their stored order, so reordering controls changes the text.
 */
#include "template_description.h"

#include <sstream>

namespace {

// A null table and a null slot both give "-", as streaming a null char pointer is undefined.
const char* Slot(TextTable text, int nSlot)
{
    return text && text[nSlot] ? text[nSlot] : "-";
}

void Describe(std::ostream& os, TextTable text)
{
    for (int nSlot = 0; nSlot < 3; ++nSlot)
        os << ' ' << Slot(text, nSlot);
}

void Describe(std::ostream& os, const Caption& c)
{
    os << " caption " << int(c.kind);
    Describe(os, c.text);
    Describe(os, c.inch);
}

} // namespace

std::string Describe(const DialogTemplate& t)
{
    std::ostringstream os;
    // std::hex stays set on the stream; without std::dec a later id 1003 would print as 3eb.
    os << t.id << " [" << t.caption << "] " << t.x << ',' << t.y << ',' << t.cx << ',' << t.cy << " [" << t.font << "] "
       << t.pointSize << " style " << std::hex << t.style << std::dec << " swallow " << t.swallowEnterEscape;
    Describe(os, t.captionText);
    for (const DialogControl& c : t.controls) {
        os << "\n  " << int(c.cls) << ' ' << c.id << " [" << c.text << "] " << c.x << ',' << c.y << ',' << c.cx << ','
           << c.cy << std::hex << " style " << c.style << " off " << c.styleOff << " ex " << c.exStyle << std::dec;
        Describe(os, c.caption);
    }
    for (const CaptionRow& r : t.captions) {
        os << "\n  row " << r.nID;
        Describe(os, r.text);
        Describe(os, r.inch);
    }
    return os.str();
}
