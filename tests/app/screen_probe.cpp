// helmo-screen-probe: looks at an X display as the window system shows it to the operator.
//
//   helmo-screen-probe --title TEXT [--timeout-ms N] [--png FILE]
//
// Waits until a top-level window whose title contains TEXT is shown, then checks that every
// shown top-level window (with its frame, when a window manager draws one) lies wholly on the
// screen and got the size it asked for, and writes the whole screen to FILE. Exit 0: all
// whole on the screen; 1: a window reaches past the screen or is cut; 2: no display, or no
// such window in time.

#include <QImage>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Take(T* p)
{
    return Reply<T>(p, &std::free);
}

struct Window {
    std::string title;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // The size the program asked for and the size its window has; a window manager may give
    // less, and then cuts the window.
    int cxAsked = 0;
    int cyAsked = 0;
    int cxGiven = 0;
    int cyGiven = 0;

    bool operator==(const Window&) const = default;
};

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    auto r = Take(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    auto r = Take(xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr));
    if (!r || r->type == XCB_ATOM_NONE)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
}

// A window manager puts the client inside a frame of its own: the title is the client's.
std::string TitleBelow(xcb_connection_t* c, xcb_window_t w, int depth)
{
    static const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    std::string title = Property(c, w, netName, utf8);
    if (title.empty())
        title = Property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    if (!title.empty() || depth == 0)
        return title;
    auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (std::string t = TitleBelow(c, kids[i], depth - 1); !t.empty())
            return t;
    return {};
}

// The window that a window manager manages, inside its frame: it carries WM_STATE.
xcb_window_t ManagedBelow(xcb_connection_t* c, xcb_window_t w, int depth)
{
    static const xcb_atom_t state = Atom(c, "WM_STATE");
    auto r
        = Take(xcb_get_property_reply(c, xcb_get_property(c, 0, w, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 2), nullptr));
    if (r && r->type != XCB_ATOM_NONE)
        return w;
    if (depth == 0)
        return XCB_WINDOW_NONE;
    auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (xcb_window_t m = ManagedBelow(c, kids[i], depth - 1); m != XCB_WINDOW_NONE)
            return m;
    return XCB_WINDOW_NONE;
}

// The size a program asks for stands in its WM_NORMAL_HINTS (fields 3 and 4, flagged by
// USSize or PSize).
void AskedSize(xcb_connection_t* c, xcb_window_t w, Window& out)
{
    auto r = Take(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 5 * 4)
        return;
    const auto* f = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    if (f[0] & (1u | 2u)) {
        out.cxAsked = static_cast<int>(f[3]);
        out.cyAsked = static_cast<int>(f[4]);
    }
}

std::vector<Window> ShownTopLevels(xcb_connection_t* c, xcb_window_t root)
{
    std::vector<Window> out;
    auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return out;
    const xcb_window_t* kids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        auto attr = Take(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, kids[i]), nullptr));
        // Pop-up menus and tool tips place themselves and are not checked; a window manager's
        // frame also places itself, but holds a managed window.
        const xcb_window_t managed = attr ? ManagedBelow(c, kids[i], 3) : xcb_window_t{XCB_WINDOW_NONE};
        if (!attr || attr->map_state != XCB_MAP_STATE_VIEWABLE
            || (attr->override_redirect && managed == XCB_WINDOW_NONE))
            continue;
        auto g = Take(xcb_get_geometry_reply(c, xcb_get_geometry(c, kids[i]), nullptr));
        if (!g)
            continue;
        Window w{TitleBelow(c, kids[i], 3), g->x, g->y, g->width + 2 * g->border_width,
                 g->height + 2 * g->border_width};
        const xcb_window_t client = managed != XCB_WINDOW_NONE ? managed : kids[i];
        if (auto cg = Take(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr))) {
            w.cxGiven = cg->width;
            w.cyGiven = cg->height;
        }
        AskedSize(c, client, w);
        out.push_back(w);
    }
    return out;
}

bool Has(const std::vector<Window>& windows, const std::string& title)
{
    for (const Window& w : windows)
        if (w.title.find(title) != std::string::npos)
            return true;
    return false;
}

bool WriteScreen(xcb_connection_t* c, const xcb_screen_t* s, const std::string& path)
{
    auto img = Take(xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0, s->width_in_pixels, s->height_in_pixels, ~0u),
        nullptr));
    const int cx = s->width_in_pixels;
    const int cy = s->height_in_pixels;
    if (!img || xcb_get_image_data_length(img.get()) < cx * cy * 4)
        return false;
    const QImage view(xcb_get_image_data(img.get()), cx, cy, cx * 4, QImage::Format_RGB32);
    return view.save(QString::fromStdString(path), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    std::string title;
    std::string png;
    int nTimeoutMs = 20000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--title")
            title = argv[i + 1];
        else if (opt == "--png")
            png = argv[i + 1];
        else if (opt == "--timeout-ms")
            nTimeoutMs = std::atoi(argv[i + 1]);
    }
    if (title.empty()) {
        std::fputs("usage: helmo-screen-probe --title TEXT [--timeout-ms N] [--png FILE]\n", stderr);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fputs("helmo-screen-probe: cannot open the display\n", stderr);
        return 2;
    }
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    // The window counts once it has kept its place for a moment: a window manager moves it
    // after it is mapped.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
    std::vector<Window> windows;
    int nSteady = 0;
    while (nSteady < 5) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "helmo-screen-probe: no window \"%s\" within %d ms; shown:\n", title.c_str(),
                         nTimeoutMs);
            for (const Window& w : windows)
                std::fprintf(stderr, "  \"%s\" at %d, %d, %d x %d\n", w.title.c_str(), w.x, w.y, w.cx, w.cy);
            xcb_disconnect(c);
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<Window> now = ShownTopLevels(c, s->root);
        nSteady = Has(now, title) && now == windows ? nSteady + 1 : 0;
        windows = std::move(now);
    }

    int rc = 0;
    std::printf("screen %d x %d\n", s->width_in_pixels, s->height_in_pixels);
    for (const Window& w : windows) {
        const bool bOn = w.x >= 0 && w.y >= 0 && w.x + w.cx <= s->width_in_pixels && w.y + w.cy <= s->height_in_pixels;
        const bool bWhole = w.cxGiven >= w.cxAsked && w.cyGiven >= w.cyAsked;
        std::printf("%s \"%s\" at %d, %d, %d x %d; asked %d x %d, given %d x %d\n",
                    !bOn      ? "OFF SCREEN"
                    : !bWhole ? "CUT"
                              : "on screen",
                    w.title.c_str(), w.x, w.y, w.cx, w.cy, w.cxAsked, w.cyAsked, w.cxGiven, w.cyGiven);
        if (!bOn || !bWhole)
            rc = 1;
    }
    if (!png.empty() && !WriteScreen(c, s, png)) {
        std::fprintf(stderr, "helmo-screen-probe: cannot write %s\n", png.c_str());
        rc = 2;
    }
    xcb_disconnect(c);
    return rc;
}
