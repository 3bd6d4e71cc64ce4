#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrivateFiles.h"
#include "engine/text/Guid.h"
#include "engine/text/Md5.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

struct State {
    std::optional<DeviceInfo> device;
    GraphicsInfo graphics;
    std::optional<std::string> uniqueId;
    std::string machineIdPath;  // empty: the system's files
};

State& S() {
    static State s;
    return s;
}

std::string ReadSmallFile(const std::string& path) {
    std::string out, error;
    if (!PrivateFiles::ReadAll(path, out, error)) return {};
    return out;
}

std::string FirstLine(std::string_view text) {
    auto nl = text.find('\n');
    return std::string(TrimBlanks(text.substr(0, nl)));
}

// The value after "key" and ':' on the first line that starts with key.
std::string FieldOf(std::string_view text, std::string_view key) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (line.substr(0, key.size()) == key) {
            auto colon = line.find(':');
            if (colon != std::string_view::npos) return std::string(TrimBlanks(line.substr(colon + 1)));
        }
        pos = end + 1;
    }
    return {};
}

std::string OsReleaseName() {
    std::string text = ReadSmallFile("/etc/os-release");
    std::size_t pos = text.find("PRETTY_NAME=");
    if (pos == std::string::npos) return {};
    std::string value = FirstLine(std::string_view(text).substr(pos + 12));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

DeviceInfo ReadDevice() {
    DeviceInfo d;
    unsigned hw = std::thread::hardware_concurrency();
    long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    d.processorCount = hw > 0 ? static_cast<int>(hw) : (online > 0 ? static_cast<int>(online) : 1);

    std::string cpuinfo = ReadSmallFile("/proc/cpuinfo");
    d.processorType = FieldOf(cpuinfo, "model name");
    double mhz = 0;
    if (TryParseDouble(FieldOf(cpuinfo, "cpu MHz"), mhz, CultureInfo::Invariant()) && mhz > 0 && mhz < 1e6)
        d.processorFrequency = static_cast<int>(mhz);
    d.systemMemorySize = SystemInfo::ParseMemTotalMB(ReadSmallFile("/proc/meminfo"));

    struct utsname u {};
    bool haveUname = ::uname(&u) == 0;
    if (d.processorType.empty() && haveUname) d.processorType = u.machine;
    d.deviceModel = FirstLine(ReadSmallFile("/sys/devices/virtual/dmi/id/product_name"));
    if (d.deviceModel.empty()) d.deviceModel = haveUname ? std::string(u.machine) : "PC";
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) d.deviceName = host;
    std::string os = haveUname ? std::string(u.sysname) + " " + u.release : "Linux";
    std::string distro = OsReleaseName();
    if (!distro.empty()) os += " " + distro;
    os += sizeof(void*) == 8 ? " 64bit" : " 32bit";
    d.operatingSystem = os;
    return d;
}

const DeviceInfo& Device() {
    State& s = S();
    if (!s.device) s.device = ReadDevice();
    return *s.device;
}

std::string LoadOrMakeStoredId() {
    const std::string path = Application::persistentDataPath() + "/device-id";
    std::string stored = FirstLine(ReadSmallFile(path));
    Guid g;
    if (Guid::TryParse(stored, g) && !g.IsEmpty()) return g.ToString("N");
    std::string id = Guid::NewGuid().ToString("N");
    std::string error;
    if (!PrivateFiles::WriteAtomic(path, id + "\n", error))
        Log::Warning("[SystemInfo] The device id cannot be stored, so it will change next run: " + error);
    return id;
}

}  // namespace

int SystemInfo::ParseMemTotalMB(std::string_view meminfo) {
    std::string value = FieldOf(meminfo, "MemTotal");
    std::string_view v = value;
    auto space = v.find(' ');
    std::string_view number = v.substr(0, space);
    std::string_view unit = space == std::string_view::npos ? std::string_view{} : TrimBlanks(v.substr(space));
    uint64_t n = 0;
    if (!TryParseUInt64(number, n, CultureInfo::Invariant())) return 0;
    uint64_t mb = unit == "kB" || unit.empty() ? n / 1024 : (unit == "MB" ? n : n / (1024 * 1024));
    return mb > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(mb);
}

std::string SystemInfo::IdentifierFromMachineId(std::string_view machineId, std::string_view appIdentifier) {
    std::string key(TrimBlanks(machineId));
    key += ':';
    key += appIdentifier;
    return Md5::HexDigest(key);
}

int SystemInfo::processorCount() { return Device().processorCount; }
const std::string& SystemInfo::processorType() { return Device().processorType; }
int SystemInfo::processorFrequency() { return Device().processorFrequency; }
int SystemInfo::systemMemorySize() { return Device().systemMemorySize; }
const std::string& SystemInfo::deviceModel() { return Device().deviceModel; }
const std::string& SystemInfo::deviceName() { return Device().deviceName; }
DeviceType SystemInfo::deviceType() { return Device().deviceType; }
const std::string& SystemInfo::operatingSystem() { return Device().operatingSystem; }
OperatingSystemFamily SystemInfo::operatingSystemFamily() { return Device().operatingSystemFamily; }
bool SystemInfo::supportsAccelerometer() { return Device().supportsAccelerometer; }
bool SystemInfo::supportsGyroscope() { return Device().supportsGyroscope; }
bool SystemInfo::supportsLocationService() { return Device().supportsLocationService; }
bool SystemInfo::supportsVibration() { return Device().supportsVibration; }

const std::string& SystemInfo::deviceUniqueIdentifier() {
    State& s = S();
    if (!s.uniqueId) {
        std::string machine;
        if (!s.machineIdPath.empty()) {
            machine = FirstLine(ReadSmallFile(s.machineIdPath));
        } else {
            machine = FirstLine(ReadSmallFile("/etc/machine-id"));
            if (machine.empty()) machine = FirstLine(ReadSmallFile("/var/lib/dbus/machine-id"));
        }
        s.uniqueId = machine.empty() ? LoadOrMakeStoredId() : IdentifierFromMachineId(machine, Application::identifier());
    }
    return *s.uniqueId;
}

const std::string& SystemInfo::graphicsDeviceName() { return S().graphics.graphicsDeviceName; }
const std::string& SystemInfo::graphicsDeviceVendor() { return S().graphics.graphicsDeviceVendor; }
const std::string& SystemInfo::graphicsDeviceVersion() { return S().graphics.graphicsDeviceVersion; }
int SystemInfo::graphicsDeviceID() { return S().graphics.graphicsDeviceID; }
int SystemInfo::graphicsDeviceVendorID() { return S().graphics.graphicsDeviceVendorID; }
GraphicsDeviceType SystemInfo::graphicsDeviceType() { return S().graphics.graphicsDeviceType; }
int SystemInfo::graphicsMemorySize() { return S().graphics.graphicsMemorySize; }
bool SystemInfo::graphicsMultiThreaded() { return S().graphics.graphicsMultiThreaded; }
int SystemInfo::graphicsShaderLevel() { return S().graphics.graphicsShaderLevel; }
int SystemInfo::maxTextureSize() { return S().graphics.maxTextureSize; }
NPOTSupport SystemInfo::npotSupport() { return S().graphics.npotSupport; }
int SystemInfo::supportedRenderTargetCount() { return S().graphics.supportedRenderTargetCount; }
bool SystemInfo::supports3DTextures() { return S().graphics.supports3DTextures; }
bool SystemInfo::supportsComputeShaders() { return S().graphics.supportsComputeShaders; }
bool SystemInfo::supportsImageEffects() { return S().graphics.supportsImageEffects; }
bool SystemInfo::supportsRenderTextures() { return S().graphics.supportsRenderTextures; }
bool SystemInfo::supportsRenderToCubemap() { return S().graphics.supportsRenderToCubemap; }
bool SystemInfo::supportsShadows() { return S().graphics.supportsShadows; }
bool SystemInfo::supportsSparseTextures() { return S().graphics.supportsSparseTextures; }

const DeviceInfo& SystemInfo::device() { return Device(); }
const GraphicsInfo& SystemInfo::graphics() { return S().graphics; }
void SystemInfo::SetDeviceInfo(const DeviceInfo& info) { S().device = info; }
void SystemInfo::SetGraphicsInfo(const GraphicsInfo& info) { S().graphics = info; }

void SystemInfo::SetMachineIdPathForTests(std::string path) {
    S().machineIdPath = std::move(path);
    S().uniqueId.reset();
}

void SystemInfo::ResetForTests() { S() = State{}; }

}  // namespace engine
