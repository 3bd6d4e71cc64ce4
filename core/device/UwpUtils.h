#pragma once
// Device-family questions of a platform the system does not run on: both false here.

namespace TrelkEngine {

struct UwpUtils {
    static constexpr const char* PRODUCT_CODE = "VRTKOD";
    static constexpr const char* EXE_NAME = "VRTKOD.exe";
    static constexpr const char* LOG_TAG = "[UwpUtils] ";
    static bool _pIsDeviceMobile() { return false; }
    static bool _pIsDeviceDesktop() { return false; }
};

}  // namespace TrelkEngine
