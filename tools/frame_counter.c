/* Counts the frames a program puts on screen, on an X server or a Wayland
 * compositor. Loaded with LD_PRELOAD; the frame and request counts are kept
 * in the 16-byte file FRAME_COUNTER_FILE (made by the caller), which another
 * process reads while this one runs. With FRAME_LOG set, each request is
 * also written to that file as a line "nanoseconds x y width height", in
 * device pixels.
 *
 * X11: Qt's xcb backing store sends each rectangle of a flushed region as
 * one image request, shared memory or not, back to back; requests less than
 * a quarter of a millisecond apart are taken for one frame.
 * Wayland: a frame is a commit of a surface with a new buffer attached, and
 * a request is a damaged rectangle. Every request goes out through
 * wl_proxy_marshal_flags (libwayland 1.20 on), which is wrapped here.
 *
 * X11, with FRAME_CAPTURE set to a file: once that file exists, each frame
 * from the first that repaints the whole window on is read back from the X
 * server right after the toolkit flushed it (QBackingStore::flush, which Qt's
 * widgets call for each frame, is wrapped) and appended to the file: the
 * rows FRAME_CAPTURE_ROWS ("top count", device pixels) of the window, as
 * two 32-bit numbers, width and height, then the pixels, four bytes each.
 * The read-back is a request on the program's own connection, so the server
 * answers it with every image request of the frame already applied: the
 * record is what the screen showed between that frame and the next.
 *
 *   cc -shared -fPIC -O2 -o frame_counter.so tools/frame_counter.c -ldl
 */
#define _GNU_SOURCE
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <stdarg.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

static volatile uint64_t* counts(void) /* [0] frames, [1] image requests */
{
    static volatile uint64_t* mapped;
    static int tried;
    if (!tried) {
        tried = 1;
        const char* path = getenv("FRAME_COUNTER_FILE");
        int fd = path ? open(path, O_RDWR) : -1;
        if (fd >= 0) {
            void* p = mmap(NULL, 2 * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (p != MAP_FAILED)
                mapped = p;
            close(fd);
        }
    }
    return mapped;
}

/* The libraries come with Qt's platform plugin, loaded on their own, so
 * their functions are looked up in them rather than in the global scope. */
static void* realFunction(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return handle ? dlsym(handle, name) : NULL;
}

static uint64_t nowNs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000000000u + (uint64_t)now.tv_nsec;
}

/* The image requests of the frame being flushed, by the drawable they go
 * to: besides the window's, there may be others (Qt 6.8 puts the window's
 * icon into a pixmap of its own first). The flush names the window, and
 * the record follows that window's drawable. */
enum { drawableRoom = 8 };
static struct {
    xcb_connection_t* connection;
    xcb_drawable_t drawable;
    uint64_t area;
} frameRequests[drawableRoom];
static xcb_connection_t* windowConnection;
static xcb_drawable_t windowDrawable;

static void noteImageRequest(xcb_connection_t* c, xcb_drawable_t drawable, int width, int height)
{
    for (int i = 0; i < drawableRoom; ++i) {
        if (frameRequests[i].connection == NULL) {
            frameRequests[i].connection = c;
            frameRequests[i].drawable = drawable;
        }
        if (frameRequests[i].connection == c && frameRequests[i].drawable == drawable) {
            frameRequests[i].area += (uint64_t)width * (uint64_t)height;
            return;
        }
    }
}

/* How much of the window the frame just flushed covered; the window's
 * drawable and connection are taken from it. */
static uint64_t takeFrameArea(xcb_drawable_t window)
{
    uint64_t area = 0;
    for (int i = 0; i < drawableRoom; ++i) {
        if (frameRequests[i].connection != NULL && frameRequests[i].drawable == window) {
            windowConnection = frameRequests[i].connection;
            windowDrawable = window;
            area = frameRequests[i].area;
        }
        frameRequests[i].connection = NULL;
        frameRequests[i].area = 0;
    }
    return area;
}

/* After a flush: appends the frame to FRAME_CAPTURE, if asked for. */
static void captureFrame(xcb_drawable_t window)
{
    static int capturing;
    static FILE* out;
    const uint64_t area = takeFrameArea(window);
    const char* path = getenv("FRAME_CAPTURE");
    const char* rows = getenv("FRAME_CAPTURE_ROWS");
    if (path == NULL || rows == NULL || windowConnection == NULL)
        return;
    typedef xcb_get_geometry_cookie_t (*Geometry)(xcb_connection_t*, xcb_drawable_t);
    typedef xcb_get_geometry_reply_t* (*GeometryReply)(xcb_connection_t*, xcb_get_geometry_cookie_t,
                                                       xcb_generic_error_t**);
    typedef xcb_get_image_cookie_t (*Image)(xcb_connection_t*, uint8_t, xcb_drawable_t, int16_t, int16_t, uint16_t,
                                            uint16_t, uint32_t);
    typedef xcb_get_image_reply_t* (*ImageReply)(xcb_connection_t*, xcb_get_image_cookie_t, xcb_generic_error_t**);
    static Geometry geometry;
    static GeometryReply geometryReply;
    static Image image;
    static ImageReply imageReply;
    if (!geometry) {
        geometry = (Geometry)realFunction("libxcb.so.1", "xcb_get_geometry");
        geometryReply = (GeometryReply)realFunction("libxcb.so.1", "xcb_get_geometry_reply");
        image = (Image)realFunction("libxcb.so.1", "xcb_get_image");
        imageReply = (ImageReply)realFunction("libxcb.so.1", "xcb_get_image_reply");
    }
    if (!geometry || !geometryReply || !image || !imageReply)
        return;
    xcb_get_geometry_reply_t* size = geometryReply(windowConnection, geometry(windowConnection, windowDrawable), NULL);
    if (size == NULL)
        return;
    const uint32_t width = size->width;
    const uint32_t height = size->height;
    free(size);
    if (!capturing) {
        /* The file is made when the frames start to matter; the first
         * frame that covers the whole window starts the record. */
        if (area < (uint64_t)width * height)
            return;
        out = fopen(path, "r+");
        if (out == NULL)
            return;
        fseek(out, 0, SEEK_END);
        capturing = 1;
    }
    int top = 0, count = 0;
    if (sscanf(rows, "%d %d", &top, &count) != 2 || top < 0 || count <= 0 || (uint32_t)(top + count) > height)
        return;
    xcb_get_image_reply_t* pixels = imageReply(
        windowConnection,
        image(windowConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, windowDrawable, 0, (int16_t)top, (uint16_t)width,
              (uint16_t)count, ~0u),
        NULL);
    if (pixels == NULL)
        return;
    const uint32_t header[2] = {width, (uint32_t)count};
    const size_t bytes = (size_t)width * (size_t)count * 4;
    /* The reply's pixels follow it, its length counted in 4-byte units (as
     * xcb_get_image_data has it, which is not in reach from here). */
    if ((size_t)pixels->length * 4 >= bytes) {
        fwrite(header, sizeof header, 1, out);
        fwrite(pixels + 1, 1, bytes, out);
        fflush(out);
    }
    free(pixels);
}

/* QBackingStore::flush(const QRegion&, QWindow*, const QPoint&): the end of
 * a frame of Qt's widgets. */
void _ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint(void* self, const void* region, void* window,
                                                           const void* offset)
{
    typedef void (*Real)(void*, const void*, void*, const void*);
    typedef uintptr_t (*WinId)(const void*);
    static Real real;
    static WinId winId;
    if (!real) {
        real = (Real)dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint");
        winId = (WinId)dlsym(RTLD_NEXT, "_ZNK7QWindow5winIdEv"); /* QWindow::winId() const */
    }
    real(self, region, window, offset);
    if (window != NULL && winId != NULL)
        captureFrame((xcb_drawable_t)winId(window));
}

/* A request; on X11 it starts a frame when it comes after a pause. */
static void counted(int x, int y, int width, int height, int framesByPause)
{
    static uint64_t last;
    const uint64_t ns = nowNs();
    volatile uint64_t* c = counts();
    if (c) {
        if (framesByPause && (last == 0 || ns - last > 250000))
            ++c[0];
        ++c[1];
    }
    last = ns;
    static FILE* log;
    static int opened;
    if (!opened) {
        opened = 1;
        const char* path = getenv("FRAME_LOG");
        log = path ? fopen(path, "a") : NULL;
    }
    if (log) {
        fprintf(log, "%llu %d %d %d %d\n", (unsigned long long)ns, x, y, width, height);
        fflush(log);
    }
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x, uint16_t src_y,
                                    uint16_t src_width, uint16_t src_height, int16_t dst_x, int16_t dst_y,
                                    uint8_t depth, uint8_t format, uint8_t send_event, uint32_t shmseg,
                                    uint32_t offset)
{
    typedef xcb_void_cookie_t (*Real)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t,
                                      uint16_t, uint16_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                                      uint8_t, uint32_t, uint32_t);
    static Real real;
    if (!real)
        real = (Real)realFunction("libxcb-shm.so.0", "xcb_shm_put_image");
    counted(dst_x, dst_y, src_width, src_height, 1);
    noteImageRequest(c, drawable, src_width, src_height);
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y,
                depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t* data)
{
    typedef xcb_void_cookie_t (*Real)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                      uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*);
    static Real real;
    if (!real)
        real = (Real)realFunction("libxcb.so.1", "xcb_put_image");
    counted(dst_x, dst_y, width, height, 1);
    noteImageRequest(c, drawable, width, height);
    return real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}

/* The arguments of a request, read by its signature as libwayland reads
 * them: a version number and '?' (may be null) are no arguments. */
static int readArguments(const char* signature, va_list ap, union wl_argument* arguments, int room)
{
    int count = 0;
    for (; *signature != '\0' && count < room; ++signature) {
        union wl_argument* argument = &arguments[count];
        switch (*signature) {
        case 'i': argument->i = va_arg(ap, int32_t); break;
        case 'u': argument->u = va_arg(ap, uint32_t); break;
        case 'f': argument->f = va_arg(ap, wl_fixed_t); break;
        case 's': argument->s = va_arg(ap, const char*); break;
        case 'o': argument->o = va_arg(ap, struct wl_object*); break;
        case 'n': argument->o = va_arg(ap, struct wl_object*); break;
        case 'a': argument->a = va_arg(ap, struct wl_array*); break;
        case 'h': argument->h = va_arg(ap, int32_t); break;
        default: continue;
        }
        ++count;
    }
    return count;
}

enum { maxArguments = 20 }; /* libwayland's own limit */
enum { surfaceAttach = 1, surfaceDamage = 2, surfaceCommit = 6, surfaceDamageBuffer = 9 };

struct wl_proxy* wl_proxy_marshal_flags(struct wl_proxy* proxy, uint32_t opcode, const struct wl_interface* interface,
                                        uint32_t version, uint32_t flags, ...)
{
    typedef struct wl_proxy* (*Real)(struct wl_proxy*, uint32_t, const struct wl_interface*, uint32_t, uint32_t,
                                     union wl_argument*);
    static Real real;
    if (!real)
        real = (Real)realFunction("libwayland-client.so.0", "wl_proxy_marshal_array_flags");
    /* A proxy starts with its object, which starts with its interface. */
    const struct wl_interface* own = *(const struct wl_interface* const*)proxy;
    union wl_argument arguments[maxArguments];
    va_list ap;
    va_start(ap, flags);
    readArguments(own->methods[opcode].signature, ap, arguments, maxArguments);
    va_end(ap);

    if (strcmp(own->name, "wl_surface") == 0) {
        /* Only one surface is followed: the first given a buffer, which is
         * the window's (its title bar drawn into the same buffer). */
        static struct wl_proxy* followed;
        static int attached;
        if (opcode == surfaceAttach && arguments[0].o != NULL && followed == NULL)
            followed = proxy;
        if (proxy == followed) {
            if (opcode == surfaceAttach) {
                attached = arguments[0].o != NULL;
            } else if (opcode == surfaceDamage || opcode == surfaceDamageBuffer) {
                counted(arguments[0].i, arguments[1].i, arguments[2].i, arguments[3].i, 0);
            } else if (opcode == surfaceCommit && attached) {
                attached = 0;
                volatile uint64_t* c = counts();
                if (c)
                    ++c[0];
            }
        }
    }
    return real(proxy, opcode, interface, version, flags, arguments);
}
