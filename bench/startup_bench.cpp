// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game against a bare Qt window of the same size, and
// against that window showing one line of text, on the X display in DISPLAY
// (an Xvfb without a window manager):
//   startup_bench GAME BARE_WINDOW [ROUNDS]
// Each round starts the three in turn, in a rotating order, and takes the
// time from the start of the process to the map of its top-level window,
// and the resident memory once the window has had time to paint. Prints the
// medians, and the medians of each round's ratios of the game's to the
// yardsticks'; absolute times vary with the machine's load, the ratios less.
#include "median.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

using stellhof::bench::Median;

namespace {

using Clock = std::chrono::steady_clock;

// How long a started program may take to map its window before the run fails.
constexpr auto MapTimeout = std::chrono::seconds(20);
// Time after the map for the first paint, before the memory is read.
constexpr auto SettleTime = std::chrono::milliseconds(400);

struct Launch {
    double MapMs = 0;
    double RssKiB = 0;
    int Width = 0;
    int Height = 0;
};

double ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

class Display {
public:
    Display() : Connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(Connection) != 0) {
            std::fprintf(stderr, "startup_bench: cannot open the display in DISPLAY\n");
            std::exit(2);
        }
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
        // Top-level windows are children of the root: their maps arrive here.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(Connection, Root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(Connection);
    }
    ~Display() { xcb_disconnect(Connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    void DropPendingEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(Connection))
            std::free(event);
    }

    // The next top-level window mapped before the deadline.
    std::optional<xcb_window_t> WaitForMap(Clock::time_point deadline)
    {
        pollfd fd{xcb_get_file_descriptor(Connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(Connection)) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                const bool topLevel = (event->response_type & 0x7f) == XCB_MAP_NOTIFY && map->event == Root;
                const xcb_window_t window = map->window;
                std::free(event);
                if (topLevel)
                    return window;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) < 0)
                return std::nullopt;
        }
    }

    std::pair<int, int> Size(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, window), nullptr);
        if (reply == nullptr)
            return {0, 0};
        const std::pair<int, int> size{reply->width, reply->height};
        std::free(reply);
        return size;
    }

private:
    xcb_connection_t* Connection;
    xcb_window_t Root = 0;
};

std::optional<Launch> Start(Display& display, const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    display.DropPendingEvents();
    const Clock::time_point started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", argv[0]);
        return std::nullopt;
    }
    const std::optional<xcb_window_t> window = display.WaitForMap(started + MapTimeout);
    const Clock::time_point mapped = Clock::now();
    std::optional<Launch> launch;
    if (window) {
        std::this_thread::sleep_for(SettleTime);
        const auto [width, height] = display.Size(*window);
        launch = Launch{std::chrono::duration<double, std::milli>(mapped - started).count(), ResidentKiB(pid), width,
                        height};
    } else {
        std::fprintf(stderr, "startup_bench: %s mapped no window\n", argv[0]);
    }
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return launch;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: startup_bench GAME BARE_WINDOW [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 4 ? std::atoi(argv[3]) : 20;
    if (rounds < 1) {
        std::fprintf(stderr, "startup_bench: ROUNDS must be a whole number above 0\n");
        return 2;
    }
    Display display;

    // One start of each warms the file cache; the game's also gives the size.
    const std::optional<Launch> warm = Start(display, {argv[1]});
    if (!warm)
        return 1;
    const std::string size = std::to_string(warm->Width) + "x" + std::to_string(warm->Height);
    const std::vector<std::vector<std::string>> commands{{argv[1]}, {argv[2], size}, {argv[2], size, "Spielstufe"}};
    const char* const names[] = {"game", "bare Qt window", "bare Qt window with text"};
    const std::size_t count = commands.size();
    for (std::size_t i = 1; i < count; ++i)
        if (!Start(display, commands[i]))
            return 1;

    std::vector<std::vector<double>> ms(count), kib(count);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < count; ++turn) {
            const std::size_t which = (static_cast<std::size_t>(round) + turn) % count;
            const std::optional<Launch> launch = Start(display, commands[which]);
            if (!launch)
                return 1;
            ms[which].push_back(launch->MapMs);
            kib[which].push_back(launch->RssKiB);
        }
    }
    std::printf("window %s, %d rounds, medians\n", size.c_str(), rounds);
    for (std::size_t i = 0; i < count; ++i)
        std::printf("%-25s start to map %6.1f ms, resident memory %6.0f KiB\n", names[i], Median(ms[i]),
                    Median(kib[i]));
    // The ratios are taken round by round, of starts made one right after
    // the other, so that a spell of load on the machine weighs on both sides.
    const auto ratioOfRounds = [](const std::vector<double>& game, const std::vector<double>& yardstick) {
        std::vector<double> each;
        for (std::size_t round = 0; round < game.size(); ++round)
            each.push_back(game[round] / yardstick[round]);
        return Median(each);
    };
    for (std::size_t i = 1; i < count; ++i)
        std::printf("game / %-25s start-up %.2f, memory %.2f\n", names[i], ratioOfRounds(ms[0], ms[i]),
                    ratioOfRounds(kib[0], kib[i]));
    return 0;
}
