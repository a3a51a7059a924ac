// helmo-artgen FOLDER: draws the main dialog's artwork and the logo page's picture into FOLDER
// (resources/bitmaps).

#include "face_art.h"
#include "logo_art.h"
#include "panel_art.h"
#include "tab_icon_art.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Returns 2 for wrong usage, 1 when the folder or a picture cannot be written, and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: helmo-artgen FOLDER\n");
        return 2;
    }
    // Must come before the QGuiApplication, which picks its platform when constructed. Offscreen
    // needs no display; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    // && stops at the first group that fails, so later groups are not drawn.
    const bool bOk = artgen::DrawPanelImages(folder) && artgen::DrawFaces(folder) && artgen::DrawTabIcons(folder)
                     && artgen::DrawLogo(folder);
    return bOk ? 0 : 1;
}
