#pragma once
// The running application: its folders, identity, platform and run state.
//
// Folders. The persistent data path is, in this order: the folder given to
// InitPaths (the program's --data-dir), the environment variable
// KELVO_DATA_DIR, $XDG_DATA_HOME/kelvo, ~/.local/share/kelvo. It is created
// with mode 0700 and must be writable; files written there are 0600. The
// temporary cache path is <data>/Cache when the data folder was chosen
// explicitly (so tests and portable runs stay in one place), else
// $XDG_CACHE_HOME/kelvo (or ~/.cache/kelvo). The streaming-assets path (the
// packaged read-only files) is KELVO_STREAMING_ASSETS, else the folder
// "StreamingAssets" next to the executable; the program may set it.
//
// OpenURL opens only http and https addresses, by running the desktop opener
// "xdg-open" with the address as its one argument (fork and exec, no shell),
// so no address can run a command.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/EnumNames.h"

namespace engine {

enum class RuntimePlatform { Linux, Android, Windows, MacOS, IOS, Web };
KELVO_ENUM_NAMES(RuntimePlatform, Linux, Android, Windows, MacOS, IOS, Web)

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
KELVO_ENUM_NAMES(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

class Application {
public:
    // Resolves and prepares the persistent data folder (see above). False, with
    // an error logged, when it cannot be created or written.
    static bool InitPaths(std::optional<std::string> dataDirOverride = std::nullopt);
    static bool pathsReady();

    // Resolved lazily (InitPaths with no override) when read before InitPaths.
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static const std::string& streamingAssetsPath();
    static void streamingAssetsPath(std::string path);
    // The folder of the executable.
    static const std::string& dataPath();

    static const std::string& version();
    static void version(std::string v);
    static const std::string& identifier();
    static void identifier(std::string id);
    static const std::string& productName();
    static void productName(std::string name);
    static const std::string& companyName();
    static void companyName(std::string name);

    static RuntimePlatform platform();
    static void platform(RuntimePlatform p);
    static bool isEditor();  // always false: there is no editor
    static bool isMobilePlatform();

    static bool isPlaying();
    static void isPlaying(bool playing);
    static bool isFocused();
    static void isFocused(bool focused);
    static bool runInBackground();
    static void runInBackground(bool run);
    // -1: the platform's default rate.
    static int targetFrameRate();
    static void targetFrameRate(int fps);
    static NetworkReachability internetReachability();
    static void internetReachability(NetworkReachability r);

    // Asks the loop to quit at the end of the frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    // True when the address was handed to the desktop opener.
    static bool OpenURL(std::string_view url);
    // The address rule of OpenURL: http or https, a host, no blanks or control characters.
    static bool IsOpenableURL(std::string_view url);
    // Tests replace the launcher, which receives the argument vector.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncherForTests(Launcher launcher);

    static void ResetForTests();
};

}  // namespace engine
