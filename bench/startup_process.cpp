// Start-up of the real program, timed from outside: process start to the
// "Start-up finished" line of `kelvo --headless --frames 120`, and that whole
// process, beside the `kelvo --help` process (which only loads the shared
// libraries and prints). The runs alternate; the figures are medians.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double untilLineMs = -1.0;  // to the first output line containing the marker; -1 when none
    double wholeMs = 0.0;
    bool ok = false;
};

// Runs the program with its output on a pipe, watching for `marker`.
Run Time(const std::vector<std::string>& args, const std::string& marker, const std::string& dataDir) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("KELVO_DATA_DIR", dataDir.c_str(), 1);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return r;
    }
    std::string seen;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
        if (r.untilLineMs < 0.0 && !marker.empty() && seen.find(marker) != std::string::npos)
            r.untilLineMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.wholeMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main() {
    const std::string kelvo = KELVO_BINARY;
    char dirTemplate[] = "/tmp/kelvo-startup-bench-XXXXXX";
    const char* dir = mkdtemp(dirTemplate);
    if (!dir) {
        std::fprintf(stderr, "startup bench: no temporary folder\n");
        return 1;
    }
    constexpr int kRuns = 15;
    std::vector<double> untilLine, whole, help;
    for (int i = 0; i < kRuns + 1; ++i) {
        const Run h = Time({kelvo, "--help"}, "", dir);
        const Run g = Time({kelvo, "--headless", "--frames", "120", "--data-dir", dir}, "Start-up finished", dir);
        if (!h.ok || !g.ok || g.untilLineMs < 0.0) {
            std::fprintf(stderr, "startup bench: a run failed (help %d, headless %d, line %s)\n", h.ok, g.ok,
                         g.untilLineMs < 0.0 ? "missing" : "seen");
            return 1;
        }
        if (i == 0) continue;  // the first pair warms the page cache
        help.push_back(h.wholeMs);
        untilLine.push_back(g.untilLineMs);
        whole.push_back(g.wholeMs);
    }
    const double h = Median(help), u = Median(untilLine), w = Median(whole);
    std::printf("start-up (median of %d): process start to \"Start-up finished\" %.1f ms, kelvo --help process %.1f ms, "
                "ratio %.2f (target <= 1.5); whole --headless --frames 120 process %.1f ms\n",
                kRuns, u, h, u / h, w);
    std::string rm = std::string("rm -rf '") + dir + "'";
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "startup bench: %s left behind\n", dir);
    return 0;
}
