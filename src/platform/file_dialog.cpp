/*
 * Shows an open or save chooser by placing Qt's own file dialog inside a modal dialog of this
 * layer. DoModal copies the caller's strings, OnInitDialog builds the chooser from them, and
 * OnChosen checks the choice before it ends the dialog. A path is stored only when those checks
 * pass, in Linux form, and the getters cut or convert it when asked.
 */
#include "platform/file_dialog.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QVBoxLayout>

using namespace platform::detail;

namespace {

DialogTemplate ChooserTemplate(const char* caption)
{
    DialogTemplate tpl;
    tpl.id = 0;
    tpl.caption = caption;
    tpl.cx = 320;
    tpl.cy = 200;
    tpl.font = "Microsoft Sans Serif";
    tpl.pointSize = 9;
    tpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    return tpl;
}

// "Desc|*.a;*.b|Desc2|*.*||" as Qt's "Desc (*.a *.b)" entries.
QStringList NameFilters(const QString& mfc)
{
    // "CSV|*.csv;*.txt|All|*.*||" splits into six parts and gives "CSV (*.csv *.txt)" and "All
    // (*.*)"; the empty fifth part ends the loop. An empty filter gives no entries, and a last
    // description without patterns is dropped.
    QStringList parts = mfc.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

CString WindowsForm(const CString& linuxPath)
{
    // Slashes that remain after the drive mapping become backslashes.
    CString p = platform::ToWindowsPath(linuxPath.str());
    p.Replace('/', '\\');
    return p;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CDialog(ChooserTemplate(bOpenFileDialog ? "Open" : "Save As"), pParentWnd), m_bOpen(bOpenFileDialog != FALSE),
      m_strDefExt(lpszDefExt), m_strFileName(lpszFileName), m_strFilter(lpszFilter)
{
    m_ofn.Flags = dwFlags;
}

INT_PTR CFileDialog::DoModal()
{
    // The caller's strings may be temporaries that end before the dialog runs again.
    m_strInitialDir = CString(m_ofn.lpstrInitialDir);
    m_strTitle = CString(m_ofn.lpstrTitle);
    // Cleared so that a run ended by Cancel does not leave the path of the run before.
    m_strPath.Empty();
    return CDialog::DoModal();
}

BOOL CFileDialog::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    WindowCore* core = Core();
    QWidget* host = core->Widget();
    auto* chooser = new QFileDialog(host);
    // A QFileDialog is a window of its own by default; as a plain widget it can sit in the host's
    // layout. A native dialog could not be embedded like this.
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    // Qt's own question is turned off because OnChosen asks it, and only when OFN_OVERWRITEPROMPT
    // is set.
    chooser->setOption(QFileDialog::DontConfirmOverwrite);
    chooser->setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    chooser->setFileMode(m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
    const QStringList filters = NameFilters(ToQ(m_strFilter));
    if (!filters.isEmpty())
        chooser->setNameFilters(filters);
    if (!m_strDefExt.IsEmpty())
        chooser->setDefaultSuffix(ToQ(m_strDefExt));
    const QString dir
        = m_strInitialDir.IsEmpty() ? QDir::currentPath() : ToQ(platform::MapPath(m_strInitialDir).c_str());
    chooser->setDirectory(dir);
    if (!m_strFileName.IsEmpty())
        chooser->selectFile(ToQ(m_strFileName));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chooser);
    // The host is the context object of both connections, so they end with the window and cannot
    // call into this object through a chooser that is gone.
    QObject::connect(chooser, &QFileDialog::accepted, host, [this] { OnChosen(); });
    QObject::connect(chooser, &QFileDialog::rejected, host, [this] { EndDialog(IDCANCEL); });
    return TRUE;
}

void CFileDialog::OnChosen()
{
    // The chooser belongs to the window and is looked up there, so no pointer to it has to be kept
    // between runs.
    WindowCore* core = Core();
    auto* chooser = core ? core->Widget()->findChild<QFileDialog*>() : nullptr;
    if (!chooser)
        return;
    const QStringList files = chooser->selectedFiles();
    if (files.isEmpty()) {
        // Accepting hides a Qt dialog, so the chooser must be shown again or the host would stay
        // open and empty. The same holds after a No below.
        chooser->show();
        return;
    }
    const QString& path = files.front();
    if (!m_bOpen && m_acceptChosen && !m_acceptChosen(WindowsForm(FromQ(path)))) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!m_bOpen && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && QFileInfo::exists(path)) {
        CString question;
        question.Format("%s already exists.\nDo you want to replace it?",
                        FromQ(QFileInfo(path).fileName()).GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES) {
            chooser->show();
            return;
        }
    }
    m_strPath = FromQ(path);
    EndDialog(IDOK);
}

CString CFileDialog::GetPathName() const
{
    return m_strPath.IsEmpty() ? CString() : WindowsForm(m_strPath);
}

CString CFileDialog::GetFileName() const
{
    return platform::FileNameOf(m_strPath);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    // The last dot decides: "a.tar.gz" has the extension "gz" and the title "a.tar", while
    // ".profile" has the extension "profile" and an empty title.
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    if (m_strPath.IsEmpty())
        return CString();
    CString folder = platform::FolderOf(m_strPath);
    // A trailing slash is cut off, but a lone "/" stays, as the root would otherwise become an
    // empty string.
    if (folder.GetLength() > 1 && (folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    return WindowsForm(folder);
}
