#pragma once
// The settings screens' Firmware Update: the main dialog's download dialog, then, after a
// download that ran to its end, the settings saved and the program closed without asking; a
// command link found down closes it after asking.

class CWnd;

// pCloseFirst, the page or dialog of the button, is posted WM_CLOSE 100 ms before the program
// closes.
void RunControllerFirmwareUpdate(CWnd* pCloseFirst);
