/*
 * Shows a modal folder chooser built around a Qt file dialog and hands the choice back as an
 * opaque item that the caller must free. SHBrowseForFolder runs the dialog, stores the chosen
 * Linux path in a new ITEMIDLIST and records its address in g_pidls. SHGetPathFromIDList looks a
 * pointer up there and gives its path in Windows form, until CoTaskMemFree takes the item out and
 * deletes it. The set is touched only under g_pidlLock.
 */
#include "platform/folder_browser.h"

#include "platform/dialog.h"
#include "platform/paths.h"
#include "platform/qt_text.h"
#include "platform/window_core.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

struct ITEMIDLIST {
    std::string path; // Linux path
};

using namespace platform::detail;

namespace {

std::mutex g_pidlLock;
std::set<const ITEMIDLIST*> g_pidls;

DialogTemplate BrowserTemplate()
{
    DialogTemplate tpl;
    tpl.id = 0;
    tpl.caption = "Browse For Folder";
    tpl.cx = 280;
    tpl.cy = 200;
    tpl.font = "Microsoft Sans Serif";
    tpl.pointSize = 9;
    tpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    return tpl;
}

class CFolderBrowserDialog : public CDialog {
public:
    explicit CFolderBrowserDialog(const BROWSEINFO& bi)
        : CDialog(BrowserTemplate(), CWnd::FromHandle(bi.hwndOwner)), m_bi(bi)
    {
    }

    std::string m_chosen;

    // Claims no message, so keys go on to the chooser rather than being taken as dialog keys.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Arrives from the caller's callback while OnInitDialog is still running. It is answered
        // with TRUE even when wParam or lParam is zero and the folder stays as it was.
        if (message == BFFM_SETSELECTION) {
            QFileDialog* chooser = Chooser();
            if (chooser && wParam && lParam)
                chooser->setDirectory(ToQ(platform::MapPath(CString(reinterpret_cast<const char*>(lParam))).c_str()));
            return TRUE;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        QWidget* host = Core()->Widget();
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(6, 6, 6, 6);
        if (m_bi.lpszTitle && *m_bi.lpszTitle)
            layout->addWidget(new QLabel(ToQ(m_bi.lpszTitle), host));
        auto* chooser = new QFileDialog(host);
        // Makes the chooser a plain child inside the layout; a QFileDialog is otherwise a window
        // of its own.
        chooser->setWindowFlags(Qt::Widget);
        chooser->setOption(QFileDialog::DontUseNativeDialog);
        chooser->setFileMode(QFileDialog::Directory);
        chooser->setOption(QFileDialog::ShowDirsOnly);
        chooser->setDirectory(QDir::currentPath());
        layout->addWidget(chooser);
        QObject::connect(chooser, &QFileDialog::accepted, host, [this, chooser] {
            const QStringList files = chooser->selectedFiles();
            // With nothing selected, the folder on display counts as the choice. The path is
            // stored before EndDialog because SHBrowseForFolder reads it once DoModal returns.
            m_chosen = (files.isEmpty() ? chooser->directory().absolutePath() : files.front()).toStdString();
            EndDialog(IDOK);
        });
        QObject::connect(chooser, &QFileDialog::rejected, host, [this] { EndDialog(IDCANCEL); });
        // Comes last: the chooser must already be a child of the host for Chooser() to find it,
        // and a folder set by the callback must override the current one set above.
        if (m_bi.lpfn)
            m_bi.lpfn(m_hWnd, BFFM_INITIALIZED, 0, m_bi.lParam);
        return TRUE;
    }

private:
    QFileDialog* Chooser() const
    {
        WindowCore* core = Core();
        return core ? core->Widget()->findChild<QFileDialog*>() : nullptr;
    }

    BROWSEINFO m_bi;
};

} // namespace

PIDLIST_ABSOLUTE SHBrowseForFolder(BROWSEINFO* lpbi)
{
    if (!lpbi)
        return nullptr;
    CFolderBrowserDialog dlg(*lpbi);
    if (dlg.DoModal() != IDOK || dlg.m_chosen.empty())
        return nullptr;
    if (lpbi->pszDisplayName) {
        const std::string name = platform::FileNameOf(CString(dlg.m_chosen)).str();
        // Cuts the name to 259 bytes, leaving the last of the MAX_PATH bytes for the terminator.
        const std::size_t n = std::min(name.size(), static_cast<std::size_t>(MAX_PATH - 1));
        std::memcpy(lpbi->pszDisplayName, name.data(), n);
        lpbi->pszDisplayName[n] = '\0';
    }
    auto* pidl = new ITEMIDLIST{dlg.m_chosen};
    std::lock_guard lock(g_pidlLock);
    g_pidls.insert(pidl);
    return pidl;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPTSTR pszPath)
{
    if (!pszPath)
        return FALSE;
    {
        std::lock_guard lock(g_pidlLock);
        if (!g_pidls.count(pidl)) {
            pszPath[0] = '\0';
            return FALSE;
        }
    }
    CString path = platform::ToWindowsPath(pidl->path);
    path.Replace('/', '\\');
    // A path of 259 bytes still fits with its terminator; one of 260 empties the buffer and fails.
    if (path.GetByteLength() >= MAX_PATH) {
        pszPath[0] = '\0';
        return FALSE;
    }
    std::memcpy(pszPath, path.GetString(), static_cast<std::size_t>(path.GetByteLength()) + 1);
    return TRUE;
}

void CoTaskMemFree(void* pv)
{
    auto* pidl = static_cast<ITEMIDLIST*>(pv);
    {
        std::lock_guard lock(g_pidlLock);
        // The pointer is only compared until it is found, so null or an address not in the set is
        // ignored.
        if (!g_pidls.erase(pidl))
            return;
    }
    delete pidl;
}
