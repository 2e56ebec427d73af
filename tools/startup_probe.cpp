// Starts a program under an X server or a Wayland compositor and reports how
// long its first window took to show a painted frame, and the most memory
// the program held.
//
//   startup_probe SETTLE_MS PROGRAM [ARGUMENTS...]
//
// Time runs from just before the program is started until
// - X11: the middle of its first mapped top-level window holds anything but
//   black (the X server runs with a black root, and a window shows black
//   until the program paints it);
// - Wayland (WAYLAND_DISPLAY set): the program hands the compositor its
//   first frame, a surface committed with a buffer, as counted by
//   tools/frame_counter.c, which FRAME_COUNTER_LIBRARY names (built) and
//   which is preloaded into the program.
// The program then runs on for SETTLE_MS milliseconds, is asked to end, and
// its peak resident memory is read from the kernel's account of it.
// The processor time the program had used by then (all its threads) is read
// too: unlike the time on the clock it hardly depends on what else the
// machine is doing.
// The pages the program touched for the first time (minor page faults) are
// counted until it ends: each costs the kernel a moment, and on a virtual
// machine a long one.
// Output: "<milliseconds> <peak kilobytes> <processor milliseconds> <page faults>"
// on one line.
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T* pointer)
{
    return {pointer, &std::free};
}

bool showsAnything(xcb_connection_t* connection, xcb_window_t window)
{
    auto geometry = owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || geometry->width < 2 || geometry->height < 2)
        return false;
    const std::uint16_t side = 16;
    const auto x = static_cast<std::int16_t>(geometry->width / 2 - side / 2);
    const auto y = static_cast<std::int16_t>(geometry->height / 2 - side / 2);
    auto image = owned(xcb_get_image_reply(
        connection, xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, side, side, ~0u), nullptr));
    if (!image)
        return false;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    for (int i = 0; i < length; ++i) {
        if (data[i] != 0)
            return true;
    }
    return false;
}

// Processor time of every thread of a process so far, from the scheduler's
// account in nanoseconds.
double processorMs(pid_t process)
{
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    double total = 0;
    if (DIR* folder = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            if (FILE* file = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
                unsigned long long running = 0;
                if (std::fscanf(file, "%llu", &running) == 1)
                    total += static_cast<double>(running) / 1e6;
                std::fclose(file);
            }
        }
        closedir(folder);
    }
    return total;
}

// The frames the preloaded counter has seen so far, in a file of its own.
class FrameCount {
public:
    FrameCount()
    {
        char path[] = "/tmp/startup-probe-XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0 || ftruncate(fd, 2 * sizeof(std::uint64_t)) != 0)
            return;
        path_ = path;
        void* mapped = mmap(nullptr, 2 * sizeof(std::uint64_t), PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (mapped != MAP_FAILED)
            counts_ = static_cast<const volatile std::uint64_t*>(mapped);
    }
    ~FrameCount()
    {
        if (counts_ != nullptr)
            munmap(const_cast<std::uint64_t*>(counts_), 2 * sizeof(std::uint64_t));
        if (!path_.empty())
            unlink(path_.c_str());
    }
    bool ready() const { return counts_ != nullptr; }
    const std::string& path() const { return path_; }
    std::uint64_t frames() const { return counts_[0]; }

private:
    std::string path_;
    const volatile std::uint64_t* counts_ = nullptr;
};

} // namespace

namespace {

// Ends the program after the settling time and prints what was measured.
int report(pid_t child, int settleMs, double elapsedMs, double cpuMs, const char* program)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (elapsedMs < 0) {
        std::fprintf(stderr, "no painted window from %s\n", program);
        return 1;
    }
    std::printf("%.1f %ld %.1f %ld\n", elapsedMs, usage.ru_maxrss, cpuMs, usage.ru_minflt);
    return 0;
}

int probeWayland(int settleMs, char* program[])
{
    const char* library = std::getenv("FRAME_COUNTER_LIBRARY");
    FrameCount count;
    if (library == nullptr || !count.ready()) {
        std::fprintf(stderr, "FRAME_COUNTER_LIBRARY must name the built tools/frame_counter.c\n");
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("FRAME_COUNTER_FILE", count.path().c_str(), 1);
        setenv("LD_PRELOAD", library, 1);
        execvp(program[0], program);
        std::perror("exec");
        _exit(127);
    }
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    double elapsedMs = -1;
    double cpuMs = -1;
    while (Clock::now() < deadline) {
        if (count.frames() > 0) {
            elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            cpuMs = processorMs(child);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return report(child, settleMs, elapsedMs, cpuMs, program[0]);
}

int probeX11(int settleMs, char* program[])
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        std::perror("exec");
        _exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::seconds(20);
    xcb_window_t window = XCB_NONE;
    while (window == XCB_NONE && Clock::now() < deadline) {
        auto event = owned(xcb_poll_for_event(connection));
        if (!event) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (!map->override_redirect)
                window = map->window;
        }
    }
    double elapsedMs = -1;
    double cpuMs = -1;
    while (window != XCB_NONE && Clock::now() < deadline) {
        if (showsAnything(connection, window)) {
            elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            cpuMs = processorMs(child);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    xcb_disconnect(connection);
    return report(child, settleMs, elapsedMs, cpuMs, program[0]);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    const bool wayland = waylandDisplay != nullptr && *waylandDisplay != '\0';
    return wayland ? probeWayland(settleMs, argv + 2) : probeX11(settleMs, argv + 2);
}
