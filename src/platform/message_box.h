#pragma once
// AfxMessageBox for every layer. The window layer installs the handler that shows a real
// modal box; without one (tools, plain tests) the text goes to standard error and the
// answer is IDOK. Tests may install their own handler to see and answer every box.

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <functional>

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int AfxMessageBox(const CString& text, UINT nType = MB_OK);

namespace platform {
using MessageBoxHandler = std::function<int(const CString& text, UINT nType)>;
// Installs a handler and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
} // namespace platform
