/*
 * Keeps the program's run state in one shared State object, which the plain getters and setters
 * read and write directly. Reading the data or cache path runs InitPaths first if it has not run
 * yet, while the cache folder, the asset path and the executable's folder are worked out at first
 * use and then remembered. String getters return references into that state, so a later setter,
 * InitPaths or ResetForTests changes what they show. OpenURL checks the address, then gives an
 * argument list to the installed launcher or, without one, to a double fork that executes the
 * opener.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/PrivateFiles.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[Application] ";

// Two flags describe the paths: pathsResolved means the strings are set, pathsReady means the data
// folder also exists and accepted a test file. After a failed InitPaths the first is true and the
// second false.
struct State {
    bool pathsResolved = false;
    bool pathsReady = false;
    bool explicitDataDir = false;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    bool cacheCreated = false;
    std::optional<std::string> streamingAssetsPath;
    std::string dataPath;
    std::string version = "0.1.0";
    std::string identifier = "org.kelvo.kelvo";
    std::string productName = "kelvo";
    std::string companyName = "Kelvo";
    RuntimePlatform platform = RuntimePlatform::Linux;
    bool isPlaying = false;
    bool isFocused = true;
    bool runInBackground = true;
    int targetFrameRate = -1;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quitRequested = false;
    int exitCode = 0;
    Application::Launcher launcher;
};

State& S() {
    static State s;
    return s;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// HOME wins, then the password database, then /tmp. getpwuid_r can return 0 with a null result
// when the user has no entry, so both are tested. The folder string lives in buf and is copied
// into the returned string before buf goes away.
std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    struct passwd pw {};
    struct passwd* result = nullptr;
    char buf[4096];
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &result) == 0 && result && result->pw_dir) return result->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback under home.
std::string XdgFolder(const char* variable, const char* homeRelative) {
    std::string v = Env(variable);
    if (!v.empty() && v[0] == '/') return v;
    return HomeFolder() + "/" + homeRelative;
}

// Normalizes by text alone, so symbolic links are not followed and the path need not exist:
// "/a/b/../c/" becomes "/a/c/" and then "/a/c". Dropping the trailing slash lets callers append
// "/Cache" without doubling it; the root "/" is kept.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    if (ec) return path;
    std::string out = abs.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string ExecutableFolder() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return Absolute(".");
    std::string exe(buf, static_cast<std::size_t>(n));
    auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? Absolute(".") : exe.substr(0, slash);
}

// Runs the opener detached: the intermediate child exits at once so no zombie
// is left, and a close-on-exec pipe reports whether exec itself failed.
bool LaunchDetached(const std::vector<std::string>& args) {
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv;
    // The pointers refer into args, which must stay alive and unchanged until the exec; the null
    // added after them marks the end of the list for execvp.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipefd[0]);
        ::setsid();
        // The second fork leaves the opener without a waiting parent, so the system adopts and
        // reaps it. The intermediate child's exit code tells only whether this fork worked.
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execvp(argv[0], argv.data());
        // Reached only when execvp failed, since a successful one does not return. The error
        // number goes into the pipe, which makes the parent's read return more than 0 bytes.
        int err = errno;
        [[maybe_unused]] ssize_t w = ::write(pipefd[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(pipefd[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The parent has closed its own write end by now; otherwise this read would never see end of
    // file. A successful exec closes the last write end through O_CLOEXEC, so the read gives 0.
    int err = 0;
    ssize_t n;
    do {
        n = ::read(pipefd[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(pipefd[0]);
    // Both tests are needed. If the second fork fails, nobody writes to the pipe and n is 0 as on
    // success, and only the exit code 1 shows the failure.
    bool childOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return childOk && n == 0;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

void EnsureResolved() {
    if (!S().pathsResolved) Application::InitPaths();
}

}  // namespace

// Each call chooses afresh, so a second call can move the folders. An empty override counts as
// none. With override "/tmp/k/" the data path is "/tmp/k" and the cache "/tmp/k/Cache"; with no
// override or variables set and home "/home/u" they are "/home/u/.local/share/kelvo" and
// "/home/u/.cache/kelvo".
bool Application::InitPaths(std::optional<std::string> dataDirOverride) {
    State& s = S();
    std::string chosen;
    s.explicitDataDir = true;
    if (dataDirOverride && !dataDirOverride->empty()) {
        chosen = *dataDirOverride;
    } else if (std::string env = Env("KELVO_DATA_DIR"); !env.empty()) {
        chosen = env;
    } else {
        chosen = XdgFolder("XDG_DATA_HOME", ".local/share") + "/kelvo";
        s.explicitDataDir = false;
    }
    s.persistentDataPath = Absolute(chosen);
    s.temporaryCachePath = s.explicitDataDir ? s.persistentDataPath + "/Cache" : XdgFolder("XDG_CACHE_HOME", ".cache") + "/kelvo";
    s.cacheCreated = false;
    // Set before the folder is tried, so after a failure the getters still return the chosen path
    // and do not repeat the attempt and its error message.
    s.pathsResolved = true;
    s.pathsReady = false;

    std::string error;
    if (!PrivateFiles::EnsureDirectory(s.persistentDataPath, error) ||
        !PrivateFiles::IsWritableDirectory(s.persistentDataPath, error)) {
        Log::Error(std::string(LOG_TAG) + "The data folder " + s.persistentDataPath + " cannot be used: " + error);
        return false;
    }
    s.pathsReady = true;
    return true;
}

bool Application::pathsReady() {
    EnsureResolved();
    return S().pathsReady;
}

const std::string& Application::persistentDataPath() {
    EnsureResolved();
    return S().persistentDataPath;
}

const std::string& Application::temporaryCachePath() {
    EnsureResolved();
    State& s = S();
    // The flag is set even when creation fails, so the warning appears once and the path is
    // returned regardless. InitPaths clears it because the cache may then be elsewhere.
    if (!s.cacheCreated) {
        std::string error;
        if (!PrivateFiles::EnsureDirectory(s.temporaryCachePath, error))
            Log::Warning(std::string(LOG_TAG) + "The cache folder cannot be created: " + error);
        s.cacheCreated = true;
    }
    return s.temporaryCachePath;
}

// Independent of InitPaths, which neither runs here nor changes this value. Once computed or set,
// the path stays until the setter or ResetForTests; a path given to the setter is stored as it is,
// without being made absolute.
const std::string& Application::streamingAssetsPath() {
    State& s = S();
    if (!s.streamingAssetsPath) {
        std::string env = Env("KELVO_STREAMING_ASSETS");
        s.streamingAssetsPath = env.empty() ? dataPath() + "/StreamingAssets" : Absolute(env);
    }
    return *s.streamingAssetsPath;
}
void Application::streamingAssetsPath(std::string path) { S().streamingAssetsPath = std::move(path); }

const std::string& Application::dataPath() {
    State& s = S();
    if (s.dataPath.empty()) s.dataPath = ExecutableFolder();
    return s.dataPath;
}

const std::string& Application::version() { return S().version; }
void Application::version(std::string v) { S().version = std::move(v); }
const std::string& Application::identifier() { return S().identifier; }
void Application::identifier(std::string id) { S().identifier = std::move(id); }
const std::string& Application::productName() { return S().productName; }
void Application::productName(std::string name) { S().productName = std::move(name); }
const std::string& Application::companyName() { return S().companyName; }
void Application::companyName(std::string name) { S().companyName = std::move(name); }

RuntimePlatform Application::platform() { return S().platform; }
void Application::platform(RuntimePlatform p) { S().platform = p; }
bool Application::isEditor() { return false; }
bool Application::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IOS;
}

bool Application::isPlaying() { return S().isPlaying; }
void Application::isPlaying(bool playing) { S().isPlaying = playing; }
bool Application::isFocused() { return S().isFocused; }
void Application::isFocused(bool focused) { S().isFocused = focused; }
bool Application::runInBackground() { return S().runInBackground; }
void Application::runInBackground(bool run) { S().runInBackground = run; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::targetFrameRate(int fps) { S().targetFrameRate = fps; }
NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::internetReachability(NetworkReachability r) { S().reachability = r; }

// Only records the request and returns, so the caller keeps running until the flag is read. A
// second call overwrites the exit code.
void Application::Quit(int exitCode) {
    S().quitRequested = true;
    S().exitCode = exitCode;
}
bool Application::quitRequested() { return S().quitRequested; }
int Application::exitCode() { return S().exitCode; }

bool Application::IsOpenableURL(std::string_view url) {
    std::size_t rest;
    if (StartsWithIgnoreCase(url, "https://"))
        rest = 8;
    else if (StartsWithIgnoreCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest) return false;
    char first = url[rest];
    if (first == '/' || first == '?' || first == '#') return false;  // no host
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test;
        // the cast lets UTF-8 bytes pass.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Error(std::string(LOG_TAG) + "OpenURL refused (only http and https addresses open): " + std::string(url));
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    bool ok = S().launcher ? S().launcher(argv) : LaunchDetached(argv);
    if (!ok) Log::Error(std::string(LOG_TAG) + "OpenURL could not start xdg-open for " + std::string(url));
    return ok;
}

void Application::SetLauncherForTests(Launcher launcher) { S().launcher = std::move(launcher); }

// Also removes the launcher and forgets the paths, so the next path getter reads the environment
// again.
void Application::ResetForTests() { S() = State{}; }

}  // namespace engine
