/*
 * Maps numeric handles to QImages in one table that bitmaps and icons share, guarded by g_lock.
 * Each entry records its kind, and lookups and deletions work only when the caller asks for that
 * same kind. The Store functions refuse null images, so a null image from a lookup always means
 * that the handle is unknown or of the other kind. The Win32-style functions at the end are thin
 * callers of Lookup and Erase.
 */
#include "platform/image_store.h"

#include <mutex>
#include <unordered_map>

namespace platform::detail {
namespace {

enum class Kind { Bitmap, Icon };
struct Entry {
    Kind kind;
    QImage image;
};

std::mutex g_lock;
std::unordered_map<std::uintptr_t, Entry> g_entries;
// Handle values are counters, never addresses: a stale handle cannot reach freed memory.
std::uintptr_t g_next = 0x10000;

std::uintptr_t Store(Kind kind, QImage image)
{
    std::lock_guard lock(g_lock);
    const std::uintptr_t h = g_next;
    // The counter never goes back when an entry is erased: after 0x10000 comes 0x10004, even if
    // the first is already gone.
    g_next += 4;
    g_entries.emplace(h, Entry{kind, std::move(image)});
    return h;
}

QImage Lookup(const void* h, Kind kind)
{
    std::lock_guard lock(g_lock);
    auto it = g_entries.find(reinterpret_cast<std::uintptr_t>(h));
    // The copy shares its pixels with the entry by reference count, so it stays usable after
    // another thread erases the handle.
    return it != g_entries.end() && it->second.kind == kind ? it->second.image : QImage();
}

bool Erase(const void* h, Kind kind)
{
    std::lock_guard lock(g_lock);
    auto it = g_entries.find(reinterpret_cast<std::uintptr_t>(h));
    // DeleteObject on an icon handle ends here: it returns FALSE and the icon stays.
    if (it == g_entries.end() || it->second.kind != kind)
        return false;
    g_entries.erase(it);
    return true;
}

} // namespace

HBITMAP StoreBitmap(QImage image)
{
    return image.isNull() ? nullptr : reinterpret_cast<HBITMAP>(Store(Kind::Bitmap, std::move(image)));
}

HICON StoreIcon(QImage image)
{
    return image.isNull() ? nullptr : reinterpret_cast<HICON>(Store(Kind::Icon, std::move(image)));
}

// clang-format off
QImage BitmapImage(HBITMAP h) { return Lookup(h, Kind::Bitmap); }
QImage IconImage(HICON h) { return Lookup(h, Kind::Icon); }
// clang-format on

bool IsLiveHandle(const void* h)
{
    // Either kind counts as live here, unlike in Lookup.
    std::lock_guard lock(g_lock);
    return g_entries.count(reinterpret_cast<std::uintptr_t>(h)) != 0;
}

} // namespace platform::detail

BOOL DeleteObject(HGDIOBJ hObject)
{
    return platform::detail::Erase(hObject, platform::detail::Kind::Bitmap) ? TRUE : FALSE;
}

BOOL DestroyIcon(HICON hIcon)
{
    return platform::detail::Erase(hIcon, platform::detail::Kind::Icon) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ hObject, int cbBuffer, void* lpvObject)
{
    const QImage img = platform::detail::Lookup(hObject, platform::detail::Kind::Bitmap);
    if (img.isNull() || !lpvObject || cbBuffer < static_cast<int>(sizeof(BITMAP)))
        return 0;
    BITMAP* bm = static_cast<BITMAP*>(lpvObject);
    *bm = BITMAP{};
    bm->bmWidth = img.width();
    bm->bmHeight = img.height();
    // This is the stride with Qt's padding, not width times pixel size: 10 pixels of 24 bits take
    // 30 bytes but normally report 32.
    bm->bmWidthBytes = static_cast<LONG>(img.bytesPerLine());
    bm->bmBitsPixel = static_cast<WORD>(img.depth());
    return static_cast<int>(sizeof(BITMAP));
}
