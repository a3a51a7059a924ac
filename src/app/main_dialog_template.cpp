#include "app/main_dialog_template.h"

#include "app/helmo_dlg.h"
#include "text/texts.h"

namespace {

constexpr DWORD kLampStyle = SS_BITMAP;
constexpr DWORD kMachineButtonStyle = BS_BITMAP;

DialogControl Lamp(UINT nID, short x, short y)
{
    // Every lamp starts grey until the status panel paints it.
    return LTEXT("#210", nID, x, y, 10, 9, kLampStyle);
}

template <class Text>
DialogControl MachineButton(Text text, UINT nID, short nSlot)
{
    return PUSHBUTTON(text, nID, static_cast<short>(40 * nSlot), 33, 40, 20, kMachineButtonStyle);
}

DialogTemplate MakeMainDialogTemplate()
{
    DialogTemplate t;
    t.id = IDD_HELMO_DIALOG;
    t.caption = "PX-7362";
    // The model's edition names it.
    t.captionText = kDynamicCaption;
    t.cx = 566;
    t.cy = 396;
    // At 10 points the dialog with a window frame fits a 1280 x 1024 panel; the machine
    // buttons then show their 86 x 41 faces a little smaller.
    t.pointSize = 10;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_CENTER;
    // Enter and Escape would end the dialog, and with it the program.
    t.swallowEnterEscape = true;
    t.controls = {
        // Lamps with their labels.
        Lamp(IDC_RUN_LAMP, 39, 3),
        LTEXT(g_strRun, 1384, 47, 2, 15, 8),
        Lamp(1136, 39, 13),
        PUSHBUTTON(g_strError, 1003, 46, 11, 26, 11),
        Lamp(1324, 81, 3),
        // Wide enough for the Korean caption.
        LTEXT(g_strPause, 1385, 89, 2, 49, 8),
        Lamp(1323, 81, 11),
        LTEXT(g_strCapping, 1383, 89, 10, 49, 8),
        Lamp(1321, 81, 19),
        LTEXT(g_strCoverOpen, 1392, 89, 18, 52, 8),
        Lamp(1317, 150, 3),
        // The belt cleaning and roller labels follow their state.
        LTEXT("Belt Cleaning ...", 1386, 158, 2, 58, 8).Dynamic(),
        Lamp(1319, 150, 11),
        LTEXT("Roller...", 1388, 158, 10, 46, 8).Dynamic(),
        Lamp(1320, 150, 19),
        LTEXT(g_strSpiral, 1391, 158, 18, 46, 8),
        Lamp(1318, 219, 3),
        LTEXT(g_strMediaEnd, 1389, 227, 2, 52, 8),
        Lamp(1328, 219, 11),
        LTEXT(g_strWrinkle, 1394, 227, 10, 52, 8),
        Lamp(1327, 219, 19),
        LTEXT(g_strMiswinderSensor, 1393, 227, 18, 56, 8),
        Lamp(1322, 288, 3),
        LTEXT(g_strMainInkEmpty, 1387, 296, 2, 51, 8),
        Lamp(1325, 288, 11),
        LTEXT(g_strCollisionSensor, 1432, 296, 10, 55, 8),
        // The status text and the feed compensation read-out beside it.
        EDITTEXT(IDC_STATUS_EDIT, 352, 2, 78, 30, ES_CENTER | ES_READONLY | ES_MULTILINE),
        // Ink rows: sub tanks and main tanks, Y, R, O, M, K, B, Gy, C from the left.
        LTEXT(g_strSubTank, 1746, 434, 4, 32, 8),
        LTEXT("", 1125, 469, 2, 10, 9, kLampStyle),
        LTEXT("", 1126, 481, 2, 10, 9, kLampStyle),
        LTEXT("", 1127, 493, 2, 10, 9, kLampStyle),
        LTEXT("", 1128, 505, 2, 10, 9, kLampStyle),
        LTEXT("", 1587, 517, 2, 10, 9, kLampStyle),
        LTEXT("", 1588, 529, 2, 10, 9, kLampStyle),
        LTEXT("", 1589, 541, 2, 10, 9, kLampStyle),
        LTEXT("", 1133, 553, 2, 10, 9, kLampStyle),
        LTEXT(g_strMainTank, 1747, 434, 17, 32, 8),
        LTEXT("", 1564, 469, 14, 10, 9, kLampStyle),
        LTEXT("", 1565, 481, 14, 10, 9, kLampStyle),
        LTEXT("", 1566, 493, 14, 10, 9, kLampStyle),
        LTEXT("", 1567, 505, 14, 10, 9, kLampStyle),
        LTEXT("", 1568, 517, 14, 10, 9, kLampStyle),
        LTEXT("", 1569, 529, 14, 10, 9, kLampStyle),
        LTEXT("", 1570, 541, 14, 10, 9, kLampStyle),
        LTEXT("", 1572, 553, 14, 10, 9, kLampStyle),
        // A status picture that nothing shows; it keeps its place among the bound pictures.
        LTEXT("", 1132, 434, 26, 10, 9, kLampStyle).Not(WS_VISIBLE),
        // Machine buttons.
        MachineButton("Abort", 1017, 0),
        MachineButton("Pause", 1018, 1),
        MachineButton("Belt Cleaning", 1006, 2),
        MachineButton("Roller Up/Down", 1004, 3),
        MachineButton("Spiral On/Off", 1009, 4),
        MachineButton("Nozzle Test", 1617, 5),
        MachineButton(g_strHeadCleaning, 1011, 6),
        MachineButton("Purge Position", 1013, 7),
        MachineButton("Head Gap", 1014, 8),
        MachineButton("Carriage Release", 1026, 9),
        MachineButton("Belt Home", 1016, 10),
        MachineButton("Keyboard", 1618, 11),
        PUSHBUTTON("Exit", IDC_EXIT_BUTTON, 6, 4, 20, 20, kMachineButtonStyle),
        // Print speed, and the feed compensation read-out that the factory page turns on.
        LTEXT(g_strPrintSpeed, 1822, 482, 34, 84, 9),
        LTEXT("", 1844, 482, 44, 27, 8),
        LTEXT("", 1845, 510, 44, 27, 8),
        LTEXT("", 1846, 538, 44, 27, 8),
        LTEXT("", 1847, 482, 52, 27, 8),
        LTEXT("", 1848, 510, 52, 27, 8),
        LTEXT("", 1849, 538, 52, 27, 8),
        // The pages below the panel.
        CONTROL("", IDC_MAIN_TAB, ControlClass::TabControl, WS_TABSTOP, 0, 61, 566, 335),
    };
    return t;
}

} // namespace

const DialogTemplate& MainDialogTemplate()
{
    static const DialogTemplate t = MakeMainDialogTemplate();
    return t;
}
