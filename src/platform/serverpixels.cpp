#include "platform/serverpixels.h"
#include "platform/windowmanager.h"

#include <QWidget>

#if defined(CANTIVA_XCB_SHM) && __has_include(<xcb/shm.h>) && __has_include(<xcb/res.h>)
#define CANTIVA_SERVER_PIXELS 1
#include <xcb/res.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace ServerPixels {

#ifdef CANTIVA_SERVER_PIXELS
namespace {

// The pages of the segment read in one request.
constexpr qsizetype kPagesARequest = 256;

// The resource type the server lists shared segments as (an atom named as
// the server names the type), or none when the server has the extensions
// this needs: X-Resource 1.2 (a client's resources and their types) and
// MIT-SHM. Asked once.
xcb_atom_t segmentType(xcb_connection_t *c)
{
    static xcb_connection_t *askedOn = nullptr;
    static xcb_atom_t type = XCB_ATOM_NONE;
    if (askedOn == c)
        return type;
    askedOn = c;
    type = XCB_ATOM_NONE;
    const xcb_query_extension_reply_t *res = xcb_get_extension_data(c, &xcb_res_id);
    const xcb_query_extension_reply_t *shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!res || !res->present || !shm || !shm->present)
        return type;
    xcb_res_query_version_reply_t *version =
        xcb_res_query_version_reply(c, xcb_res_query_version(c, 1, 2), nullptr);
    const bool listsResources = version && (version->server_major > 1
                                            || (version->server_major == 1 && version->server_minor >= 2));
    std::free(version);
    if (!listsResources)
        return type;
    static const char name[] = "ShmSeg";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    if (atom)
        type = atom->atom;
    std::free(atom);
    return type;
}

// Bits per pixel of the server's images of `depth`; 0 when it has none.
int bitsPerPixel(xcb_connection_t *c, uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == depth)
            return it.data->bits_per_pixel;
    }
    return 0;
}

} // namespace

QList<quint32> sharedSegments(const QWidget *window)
{
    QList<quint32> segments;
    xcb_connection_t *c = WindowManager::xcbConnection();
    if (!c || !window || !window->internalWinId())
        return segments;
    const xcb_atom_t type = segmentType(c);
    if (type == XCB_ATOM_NONE)
        return segments;
    // Every resource of the program's connection (the window is one of
    // them), of every type: asked for the segments' type alone, Xvfb
    // listed none.
    xcb_res_resource_id_spec_t every{0, 0};
    xcb_res_query_resource_bytes_reply_t *reply = xcb_res_query_resource_bytes_reply(
        c, xcb_res_query_resource_bytes(c, uint32_t(window->internalWinId()), 1, &every), nullptr);
    if (!reply)
        return segments;
    for (auto it = xcb_res_query_resource_bytes_sizes_iterator(reply); it.rem;
         xcb_res_resource_size_value_next(&it)) {
        if (it.data->size.spec.type == type)
            segments << it.data->size.spec.resource;
    }
    std::free(reply);
    return segments;
}

bool readAhead(const QWidget *window, const QList<quint32> &before, qsizetype bytes)
{
    xcb_connection_t *c = WindowManager::xcbConnection();
    if (!c || !window || !window->internalWinId() || bytes <= 0)
        return false;
    xcb_shm_seg_t segment = 0;
    for (const quint32 s : sharedSegments(window)) {
        if (before.contains(s))
            continue;
        if (segment != 0)
            return false; // two new ones: which is the window's is not known
        segment = s;
    }
    if (segment == 0)
        return false;
    const auto drawable = xcb_window_t(window->internalWinId());
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, drawable), nullptr);
    if (!geometry)
        return false;
    const uint8_t depth = geometry->depth;
    std::free(geometry);
    // The segment read as an image one page wide, each row a page: its
    // first column is a pixel of each page.
    const long page = sysconf(_SC_PAGESIZE);
    const int bpp = bitsPerPixel(c, depth);
    if (page <= 0 || bpp != 32 || page / 4 > 32767)
        return false;
    const qsizetype rows = std::min<qsizetype>(bytes / page, 32767);
    if (rows <= 0)
        return false;
    const xcb_pixmap_t column = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, column, drawable, 1, uint16_t(rows));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, column, 0, nullptr);
    // A request a few hundred pages at a time: the server handles other
    // programs' requests (the keyboard's, the window manager's) between
    // them.
    for (qsizetype row = 0; row < rows; row += kPagesARequest) {
        const qsizetype n = std::min<qsizetype>(kPagesARequest, rows - row);
        xcb_shm_put_image(c, column, gc, uint16_t(page / 4), uint16_t(rows), 0, uint16_t(row), 1, uint16_t(n), 0,
                          int16_t(row), depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, 0);
    }
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, column);
    xcb_flush(c);
    return true;
}

#else

QList<quint32> sharedSegments(const QWidget *)
{
    return {};
}

bool readAhead(const QWidget *, const QList<quint32> &, qsizetype)
{
    return false;
}

#endif

} // namespace ServerPixels
