#pragma once
// ShellExecute: starts a program without waiting for it. "osk.exe", the Windows on-screen
// keyboard, starts the program named by the installation setting OnScreenKeyboard. The
// result is above 32 when the program started, else an error code (SE_ERR_FNF).

#include "platform/gdi_objects.h"
#include "platform/messages.h"

constexpr int SE_ERR_FNF = 2;

HINSTANCE ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters, LPCTSTR lpDirectory,
                       int nShowCmd);
