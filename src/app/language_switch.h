#pragma once
// The Language buttons' common handler: the language dialog, then on a confirmed change the
// new language saved and the main dialog re-captioned. The factory and manager settings tabs'
// button then also returns the console to operator level 0 and asks for a restart.

class CHelmoDlg;

enum class LanguageOpener { ControlTab, FactorySettingsTab };

void RunLanguageSelection(CHelmoDlg& dlg, LanguageOpener opener);
