#pragma once
// The Language buttons' common handler: the language dialog, then on a confirmed change the
// new language saved and the main dialog re-captioned, which returns it to operator level 0.
// The factory and manager settings tabs' button then also asks for a restart.

class CHelmoDlg;

enum class LanguageOpener { ControlTab, FactorySettingsTab };

void RunLanguageSelection(CHelmoDlg& dlg, LanguageOpener opener);
