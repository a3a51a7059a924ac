#include "screens/jobs/job_list.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "screens/host/screen_host.h"
#include "screens/jobs/job_set_reader.h"
#include "text/texts.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

CJobList::~CJobList()
{
    CloseJobSet();
}

int CJobList::CreateJobSetFolder()
{
    // The parent folders too: a new machine's D: may not have them yet.
    if (PathIsDirectory(kJobSetFolder) || platform::CreateDirectories(kJobSetFolder))
        return 0;
    CString strText;
    strText.Format("Can not create a directory. - %s", kJobSetFolder);
    AfxMessageBox(strText, MB_OK);
    return -1;
}

int CJobList::OpenJobSetForRead(platform::LoadResult* pResult)
{
    CloseJobSet();
    platform::LoadResult result = platform::LoadResult::Missing;
    m_pJobSetFile = platform::OpenFileForLoad(kJobSetPath, result);
    if (pResult)
        *pResult = result;
    return m_pJobSetFile ? 0 : -1;
}

void CJobList::CloseJobSet()
{
    if (m_pJobSetFile) {
        std::fclose(m_pJobSetFile);
        m_pJobSetFile = nullptr;
    }
}

int CJobList::LoadJobSet()
{
    platform::LoadResult opened = platform::LoadResult::Missing;
    if (OpenJobSetForRead(&opened) != 0) {
        // Nothing there is nothing to keep; a file there that cannot be read is set aside
        // before a save could write over it.
        if (opened == platform::LoadResult::Unreadable)
            KeepRefusedJobSet("could not be read: " + platform::OpenFailureText(kJobSetPath, errno));
        return -1;
    }
    std::vector<BYTE> bytes(kJobSetMaxBytes);
    const std::size_t nRead = std::fread(bytes.data(), 1, bytes.size(), m_pJobSetFile);
    const bool bReadError = std::ferror(m_pJobSetFile) != 0;
    const int nReadErrno = errno;
    CloseJobSet();

    JobSetContent content;
    if (bReadError) {
        KeepRefusedJobSet(std::string("could not be read: ") + std::strerror(nReadErrno));
        return -1;
    }
    if (!ReadJobSetImage(bytes.data(), nRead, content)) {
        KeepRefusedJobSet("count or length");
        return -1;
    }

    const std::size_t nRows = content.rows.size();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kJobTableRows); ++i) {
        if (i < nRows) {
            g_arrJobSet[i] = content.records[i];
            g_arrJobTable[i] = std::move(content.rows[i]);
        } else {
            g_arrJobSet[i].fill(0);
        }
    }
    m_nJobSetCount = content.nRecordCount;
    m_nJobCount = static_cast<int>(nRows);
    m_nOrderCount = 0;
    return 0;
}

void CJobList::KeepRefusedJobSet(const std::string& strWhy)
{
    // Set beside it before any save replaces it, the settings and memos stay to be had; with
    // the file gone the next load is silent, so this is said once. A file that stays (it
    // could not be moved) is still never replaced by a save while it cannot be read.
    DeleteFile(kRefusedJobSetPath);
    const bool bKept = MoveFile(kJobSetPath, kRefusedJobSetPath) != FALSE;
    if (g_pScreenHost)
        Host().Log(bKept ? "JobSet.bin refused (%s); kept as JobSet.bin.bad.\n"
                         : "JobSet.bin refused (%s); it could not be kept as JobSet.bin.bad.\n",
                   strWhy.c_str());
    AfxMessageBox(g_strJobsetBinCanNotOpen[g_nLanguage], MB_OK);
}

int CJobList::SaveJobSet()
{
    CloseJobSet();
    const int nRows = m_nJobCount < 0 ? 0 : (m_nJobCount > kJobTableRows ? kJobTableRows : m_nJobCount);
    std::string image(kJobSetCountBytes + static_cast<std::size_t>(nRows) * kJobSetRecordSize, '\0');
    for (int i = 0; i < 4; ++i)
        image[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<unsigned>(nRows) >> (8 * i));
    for (int i = 0; i < nRows; ++i) {
        g_arrJobSet[i] = RecordFromJobItem(g_arrJobTable[i]);
        std::memcpy(image.data() + kJobSetCountBytes + static_cast<std::size_t>(i) * kJobSetRecordSize,
                    g_arrJobSet[i].data(), kJobSetRecordSize);
    }
    if (!platform::WriteFileAtomic(kJobSetPath, image.data(), image.size())) {
        AfxMessageBox(g_strJobsetBinCanNotOpen[g_nLanguage], MB_OK);
        return -1;
    }
    return 0;
}
