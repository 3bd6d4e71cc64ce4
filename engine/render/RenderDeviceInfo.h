#pragma once
// What the graphics device is and can do, for the device-information page.
// The installed render device fills it; headless runs report the null device.

#include <cstdint>
#include <string>

namespace engine {

struct RenderDeviceInfo {
    std::string deviceName = "Null Device";
    std::string deviceVendor = "Kelvo";
    std::string deviceVersion = "Null 1.0";
    std::string deviceType = "Null";  // "OpenGLCore" for the window renderer
    int deviceId = 0;
    int deviceVendorId = 0;
    int memorySizeMB = 0;
    int shaderLevel = 0;              // 33 for GLSL 3.30
    int maxTextureSize = 16384;
    int supportedRenderTargetCount = 1;
    bool multiThreaded = false;
    bool npotSupport = true;
    bool supports3DTextures = false;
    bool supportsComputeShaders = false;
    bool supportsImageEffects = false;
    bool supportsRenderTextures = false;
    bool supportsRenderToCubemap = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;

    // The installed device's information (the null device's when none is installed).
    static const RenderDeviceInfo& Current();
};

}  // namespace engine
