#pragma once
// Captions bound to text tables of ten language slots. A dialog template binds a table to its
// title and to a control where the control is declared, or lists controls with their tables
// in the dialog's caption table; the layer shows each at the current language when the dialog
// is created and again at every CDialog::ApplyCaptions (the language switch). A caption can
// have an inch variant, shown instead while the unit system is imperial.

#include "platform/win_types.h"

// A text table: one text per language slot (the console's g_str... tables).
using TextTable = const char* const*;

enum class CaptionKind : BYTE {
    Template, // the template's own text, not declared otherwise: an unbound caption
    Bound,    // the text table's text at the current language
    Kept,     // the template's text in every language, on purpose
    Dynamic,  // the dialog sets the text itself while it runs
};

struct Caption {
    CaptionKind kind = CaptionKind::Template;
    TextTable text = nullptr;
    TextTable inch = nullptr;

    constexpr Caption() = default;
    constexpr Caption(TextTable pszText, TextTable pszInch = nullptr)
        : kind(CaptionKind::Bound), text(pszText), inch(pszInch)
    {
    }
    constexpr explicit Caption(CaptionKind k) : kind(k) {}
};

inline constexpr Caption kKeptCaption{CaptionKind::Kept};
inline constexpr Caption kDynamicCaption{CaptionKind::Dynamic};

// A row of a dialog's caption table: the control nID shows the table's text.
struct CaptionRow {
    UINT nID = 0;
    TextTable text = nullptr;
    TextTable inch = nullptr;
};

namespace platform {

// Where the layer reads the language slot and the unit system (1 imperial) of the captions:
// the text tables and the program settings bind their globals. Unbound: slot 0, metric.
void BindCaptionLanguage(const int* pnLanguage);
void BindCaptionUnits(const int* pnUnitSystem);

// The text that a caption bound to the tables shows now.
const char* CaptionText(TextTable text, TextTable inch = nullptr);

} // namespace platform
