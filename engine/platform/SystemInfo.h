#pragma once
// Facts about the device: read once from the system (processor, memory,
// names), graphics facts filled in by the renderer (the null device's until
// then), and a stable per-device identifier.
//
// deviceUniqueIdentifier: the MD5 (hex) of /etc/machine-id joined with the
// application identifier, so the raw machine id never leaves the machine and
// two applications see different ids; where no machine id exists, a random id
// kept in <persistent data path>/device-id (0600) is used instead.

#include <string>
#include <string_view>

#include "engine/text/EnumNames.h"

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
KELVO_ENUM_NAMES(DeviceType, Unknown, Handheld, Console, Desktop)

enum class NPOTSupport { None, Restricted, Full };
KELVO_ENUM_NAMES(NPOTSupport, None, Restricted, Full)

enum class GraphicsDeviceType { Null, OpenGLCore, OpenGLES2, OpenGLES3, Vulkan };
KELVO_ENUM_NAMES(GraphicsDeviceType, Null, OpenGLCore, OpenGLES2, OpenGLES3, Vulkan)

enum class OperatingSystemFamily { Other, MacOSX, Windows, Linux };
KELVO_ENUM_NAMES(OperatingSystemFamily, Other, MacOSX, Windows, Linux)

struct DeviceInfo {
    int processorCount = 1;
    std::string processorType;
    int processorFrequency = 0;  // MHz
    int systemMemorySize = 0;    // MB
    std::string deviceModel;
    std::string deviceName;
    DeviceType deviceType = DeviceType::Desktop;
    std::string operatingSystem;
    OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Linux;
    bool supportsAccelerometer = false;
    bool supportsGyroscope = false;
    bool supportsLocationService = false;
    bool supportsVibration = false;
};

struct GraphicsInfo {
    std::string graphicsDeviceName = "Null Device";
    std::string graphicsDeviceVendor = "Kelvo";
    std::string graphicsDeviceVersion = "NULL 1.0";
    int graphicsDeviceID = 0;
    int graphicsDeviceVendorID = 0;
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
    int graphicsMemorySize = 0;  // MB
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
    int maxTextureSize = 16384;
    NPOTSupport npotSupport = NPOTSupport::Full;
    int supportedRenderTargetCount = 1;
    bool supports3DTextures = false;
    bool supportsComputeShaders = false;
    bool supportsImageEffects = true;
    bool supportsRenderTextures = true;
    bool supportsRenderToCubemap = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;
};

class SystemInfo {
public:
    static int processorCount();
    static const std::string& processorType();
    static int processorFrequency();
    static int systemMemorySize();
    static const std::string& deviceModel();
    static const std::string& deviceName();
    static DeviceType deviceType();
    static const std::string& operatingSystem();
    static OperatingSystemFamily operatingSystemFamily();
    static bool supportsAccelerometer();
    static bool supportsGyroscope();
    static bool supportsLocationService();
    static bool supportsVibration();
    static const std::string& deviceUniqueIdentifier();

    static const std::string& graphicsDeviceName();
    static const std::string& graphicsDeviceVendor();
    static const std::string& graphicsDeviceVersion();
    static int graphicsDeviceID();
    static int graphicsDeviceVendorID();
    static GraphicsDeviceType graphicsDeviceType();
    static int graphicsMemorySize();
    static bool graphicsMultiThreaded();
    static int graphicsShaderLevel();
    static int maxTextureSize();
    static NPOTSupport npotSupport();
    static int supportedRenderTargetCount();
    static bool supports3DTextures();
    static bool supportsComputeShaders();
    static bool supportsImageEffects();
    static bool supportsRenderTextures();
    static bool supportsRenderToCubemap();
    static bool supportsShadows();
    static bool supportsSparseTextures();

    // The renderer reports what it drives; tests set either part.
    static const DeviceInfo& device();
    static const GraphicsInfo& graphics();
    static void SetDeviceInfo(const DeviceInfo& info);
    static void SetGraphicsInfo(const GraphicsInfo& info);

    // "MemTotal: 16314664 kB" and friends -> 15932 (MB); 0 when absent.
    static int ParseMemTotalMB(std::string_view meminfo);
    // The identifier for a machine id and application identifier (see above).
    static std::string IdentifierFromMachineId(std::string_view machineId, std::string_view appIdentifier);

    // Where the machine id is read from ("" restores /etc/machine-id).
    static void SetMachineIdPathForTests(std::string path);
    static void ResetForTests();
};

}  // namespace engine
