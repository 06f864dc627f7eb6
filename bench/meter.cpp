// Times a program from outside, as a user waits for it: sends input through the X server's test
// extension and reports when the program (and the X server drawing for it) has gone idle.
//
//   bench_meter [--quiet MS] [--also PID] start -- PROGRAM [ARG...]   prints "PID MS"
//   bench_meter [--quiet MS] [--also PID] input PID ACTION...         prints MS
//   bench_meter [--quiet MS] [--also PID] settle PID                  waits, prints nothing
//
// --ignore NAME leaves out the program's threads named NAME (a worker that may run for seconds while
// the window has long shown the input: the recovery copy's).
//
// ACTION is key:[ctrl+|alt+|shift+]KEYSYM, click:X,Y or drag:X1,Y1,X2,Y2 (root coordinates).
//
// Idle: every 2 ms the meter reads, for each thread of the watched processes, the time it has run
// (/proc/PID/task/TID/schedstat, in nanoseconds) and its state. A sample is busy when that time
// grew since the previous sample, or a thread is runnable (R: it may be waiting for a core another
// process holds) or in uninterruptible sleep (D: reading or syncing a file). The figure is the time
// from just before the first input event to the last busy sample that is followed by QUIET ms
// (default 150) of idle samples. Resolution: the 2 ms sampling period. Input waits for the program
// to be idle for QUIET ms, then for the end of the next caret blink (see afterCaretBlink).
//
// The X server is best started without key autorepeat (Xvfb -r, as bench/run.sh does): a key press
// there arms a repeat timer that wakes the server the repeat delay (660 ms) later even when the key
// was let go at once, and an input sent within that time would count the wake as its own.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr long kSamplePeriodNs = 2'000'000;
constexpr double kGiveUpMs = 300'000;
// Before the input: a program that never settles is reported, not waited for.
constexpr double kSettleGiveUpMs = 30'000;

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// One thread's /proc files, kept open: reading again from offset 0 gives fresh values.
struct ThreadFiles
{
    int schedstat = -1;
    int stat = -1;
};

class ProcessWatch
{
public:
    ProcessWatch(std::vector<pid_t> pids, std::string ignored) : m_pids(std::move(pids)), m_ignored(std::move(ignored)) {}
    ~ProcessWatch()
    {
        for (auto &[key, files] : m_threads) {
            ::close(files.schedstat);
            ::close(files.stat);
        }
    }
    ProcessWatch(const ProcessWatch &) = delete;
    ProcessWatch &operator=(const ProcessWatch &) = delete;

    // False once the first watched process (the program) is gone, or is a zombie not yet reaped.
    bool alive() const
    {
        const std::string path = "/proc/" + std::to_string(m_pids.front()) + "/stat";
        FILE *file = std::fopen(path.c_str(), "r");
        if (!file)
            return false;
        char text[512] = {};
        const size_t got = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        const char *close = got > 0 ? std::strrchr(text, ')') : nullptr;
        return close && close[1] == ' ' && close[2] != 'Z' && close[2] != 'X';
    }

    // True when the processes ran, or wanted to run, since the previous call.
    bool busy()
    {
        // At every sample: a thread found later would bring in all the time it has run so far as
        // if it ran then (a worker Qt starts during a paint, found 50 ms on, read as work at 50 ms).
        findThreads();
        unsigned long long total = 0;
        bool waiting = false;
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            char text[1024];
            const ssize_t ran = ::pread(it->second.schedstat, text, sizeof text - 1, 0);
            const ssize_t got = ran > 0 ? ::pread(it->second.stat, text + ran + 1, sizeof text - ran - 2, 0) : -1;
            if (ran <= 0 || got <= 0) { // the thread has ended
                ::close(it->second.schedstat);
                ::close(it->second.stat);
                it = m_threads.erase(it);
                continue;
            }
            text[ran] = '\0';
            text[ran + 1 + got] = '\0';
            total += std::strtoull(text, nullptr, 10);
            // The state follows the command name, which is in parentheses and may hold anything.
            const char *close = std::strrchr(text + ran + 1, ')');
            if (close && close[1] == ' ' && (close[2] == 'R' || close[2] == 'D'))
                waiting = true;
            ++it;
        }
        const bool ran = total != m_lastTotal;
        m_lastTotal = total;
        return ran || waiting;
    }

private:
    static std::string threadName(const std::string &base)
    {
        char name[64] = {};
        FILE *file = std::fopen((base + "/comm").c_str(), "r");
        if (!file)
            return {};
        const bool read = std::fgets(name, sizeof name, file) != nullptr;
        std::fclose(file);
        std::string result = read ? name : "";
        if (!result.empty() && result.back() == '\n')
            result.pop_back();
        return result;
    }

    void findThreads()
    {
        for (const pid_t pid : m_pids) {
            const std::string folder = "/proc/" + std::to_string(pid) + "/task";
            DIR *dir = ::opendir(folder.c_str());
            if (!dir)
                continue;
            while (const dirent *entry = ::readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                const std::string key = std::to_string(pid) + "/" + entry->d_name;
                if (m_threads.count(key))
                    continue;
                const std::string base = folder + "/" + entry->d_name;
                if (!m_ignored.empty() && threadName(base) == m_ignored)
                    continue;
                ThreadFiles files;
                files.schedstat = ::open((base + "/schedstat").c_str(), O_RDONLY | O_CLOEXEC);
                files.stat = ::open((base + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
                if (files.schedstat < 0 || files.stat < 0) {
                    ::close(files.schedstat);
                    ::close(files.stat);
                    continue;
                }
                m_threads[key] = files;
            }
            ::closedir(dir);
        }
    }

    std::vector<pid_t> m_pids;
    std::string m_ignored;
    std::map<std::string, ThreadFiles> m_threads;
    unsigned long long m_lastTotal = 0;
};

// Waits for QUIET ms without a busy sample; returns the time of the last busy one (or `since`
// when there was none), or a negative value when the program ended or never settled.
double lastBusyBeforeQuiet(ProcessWatch &watch, double since, double quietMs, double giveUpMs = kGiveUpMs)
{
    double lastBusy = since;
    watch.busy(); // the baseline
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        next.tv_nsec += kSamplePeriodNs;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        const double now = nowMs();
        if (!watch.alive())
            return -1;
        if (watch.busy())
            lastBusy = now;
        else if (now - lastBusy >= quietMs)
            return lastBusy;
        if (now - since > giveUpMs)
            return -2;
    }
}

// A blinking caret wakes the program every half second. Sent just after a blink, the input has
// the most time before the next one, which would otherwise fall into the quiet window of a short
// operation and lengthen it. Waits at most one blink period (there is no caret without focus).
void afterCaretBlink(ProcessWatch &watch)
{
    constexpr double kBlinkPeriodMs = 600;
    constexpr double kBlinkEndMs = 10;
    const double start = nowMs();
    double lastBusy = -1;
    while (nowMs() - start < kBlinkPeriodMs) {
        timespec pause{0, kSamplePeriodNs};
        clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
        const double now = nowMs();
        if (watch.busy())
            lastBusy = now;
        else if (lastBusy >= 0 && now - lastBusy >= kBlinkEndMs)
            return;
    }
}

bool sendKey(Display *display, const std::string &combination)
{
    std::vector<KeyCode> codes;
    size_t start = 0;
    for (;;) {
        const size_t plus = combination.find('+', start);
        std::string name = combination.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (plus != std::string::npos && name.empty()) // "ctrl++" is the plus key
            name = "plus";
        if (name == "ctrl")
            name = "Control_L";
        else if (name == "alt")
            name = "Alt_L";
        else if (name == "shift")
            name = "Shift_L";
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
        if (code == 0) {
            std::fprintf(stderr, "bench_meter: no key for \"%s\"\n", name.c_str());
            return false;
        }
        codes.push_back(code);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (const KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    return true;
}

bool sendPointer(Display *display, const std::string &kind, const std::string &numbers)
{
    std::vector<int> at;
    const char *p = numbers.c_str();
    char *end = nullptr;
    for (;;) {
        at.push_back(int(std::strtol(p, &end, 10)));
        if (end == p)
            return false;
        if (*end != ',')
            break;
        p = end + 1;
    }
    if (kind == "click" && at.size() == 2) {
        XTestFakeMotionEvent(display, -1, at[0], at[1], CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        return true;
    }
    if (kind == "drag" && at.size() == 4) {
        XTestFakeMotionEvent(display, -1, at[0], at[1], CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        // One move: with several, the figure would depend on how many of them the program
        // happens to take together.
        XTestFakeMotionEvent(display, -1, at[2], at[3], CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        return true;
    }
    return false;
}

bool sendAction(Display *display, const std::string &action)
{
    const size_t colon = action.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string kind = action.substr(0, colon);
    const std::string rest = action.substr(colon + 1);
    if (kind == "key")
        return sendKey(display, rest);
    return sendPointer(display, kind, rest);
}

int usage()
{
    std::fprintf(stderr, "usage: bench_meter [--quiet MS] [--also PID] start -- PROGRAM [ARG...]\n"
                         "       bench_meter [--quiet MS] [--also PID] input PID ACTION...\n"
                         "       bench_meter [--quiet MS] [--also PID] settle PID\n");
    return 2;
}

void printResult(double ms)
{
    if (ms == -1)
        std::printf("died\n");
    else if (ms < 0)
        std::printf("timeout\n");
    else
        std::printf("%.1f\n", ms);
}

std::string g_ignored; // --ignore: the name of threads left out

int start(double quiet, const std::vector<pid_t> &also, char **program)
{
    const double t0 = nowMs();
    const pid_t child = ::fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(program[0], program);
        ::_exit(127);
    }
    std::vector<pid_t> pids{child};
    pids.insert(pids.end(), also.begin(), also.end());
    ProcessWatch watch(pids, g_ignored);
    const double end = lastBusyBeforeQuiet(watch, t0, quiet);
    std::printf("%d ", int(child));
    printResult(end < 0 ? end : end - t0);
    return end < 0 ? 1 : 0;
}

int input(double quiet, const std::vector<pid_t> &also, pid_t pid, int count, char **actions)
{
    std::vector<pid_t> pids{pid};
    pids.insert(pids.end(), also.begin(), also.end());
    ProcessWatch watch(pids, g_ignored);
    // Settle first, so that earlier work is not counted.
    const double settled = lastBusyBeforeQuiet(watch, nowMs(), quiet, kSettleGiveUpMs);
    if (settled < 0) {
        std::printf(settled == -1 ? "died\n" : "busy\n");
        return 1;
    }
    if (count == 0)
        return 0;
    afterCaretBlink(watch);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_meter: cannot open the display\n");
        return 1;
    }
    const double t0 = nowMs();
    for (int i = 0; i < count; ++i) {
        if (!sendAction(display, actions[i])) {
            std::fprintf(stderr, "bench_meter: bad action \"%s\"\n", actions[i]);
            XCloseDisplay(display);
            return 2;
        }
    }
    XFlush(display);
    const double end = lastBusyBeforeQuiet(watch, t0, quiet);
    XCloseDisplay(display);
    printResult(end < 0 ? end : end - t0);
    return end < 0 ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    double quiet = 150;
    std::vector<pid_t> also;
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; i += 2) {
        if (std::strcmp(argv[i], "--quiet") == 0)
            quiet = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--also") == 0)
            also.push_back(pid_t(std::atoi(argv[i + 1])));
        else if (std::strcmp(argv[i], "--ignore") == 0)
            g_ignored = argv[i + 1];
        else
            return usage();
    }
    if (i >= argc)
        return usage();
    const std::string command = argv[i];
    if (command == "start" && i + 2 < argc && std::strcmp(argv[i + 1], "--") == 0)
        return start(quiet, also, argv + i + 2);
    if ((command == "input" || command == "settle") && i + 1 < argc) {
        const pid_t pid = pid_t(std::atoi(argv[i + 1]));
        const int count = command == "input" ? argc - i - 2 : 0;
        return input(quiet, also, pid, count, argv + i + 2);
    }
    return usage();
}
