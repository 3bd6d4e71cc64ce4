/*
 * Runs the engine without a window. Init installs the null renderer, the GUI and loopback audio,
 * PollEvents feeds one frame of the input script before each World::Step, and Shutdown takes the
 * three systems down in reverse order.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/platform/Screen.h"

namespace engine {

bool HeadlessBackend::Init(const BackendConfig& config) {
    config_ = config;
    Screen::SetSize(config.width, config.height);
    if (config.hasSafeArea)
        Screen::SetSafeAreaInsets(config.safeArea[0], config.safeArea[1], config.safeArea[2], config.safeArea[3]);
    // Loaded before the installs, so a script that cannot be used leaves no system to uninstall.
    if (!script_.Load(config.inputScriptPath)) return false;
    // The same passes as a window, drawing nothing: tests see the same objects.
    RenderSystem::Install(std::make_unique<NullRenderDevice>());
    GuiSystem::Install();
    AudioSystem::Install(AudioSystem::Device::Loopback);
    return true;
}

void HeadlessBackend::Shutdown() {
    // Has to come before RenderSystem::Uninstall, which ends the renderer the frame is written
    // from.
    if (!config_.screenshotPath.empty()) RenderSystem::WriteLastFrame(config_.screenshotPath);
    AudioSystem::Uninstall();
    GuiSystem::Uninstall();
    RenderSystem::Uninstall();
}

std::unique_ptr<FrameClock> HeadlessBackend::MakeClock() {
    return std::make_unique<FixedFrameClock>(config_.fixedFrameTime);
}

void HeadlessBackend::PollEvents() { script_.PlayNextFrame(); }

}  // namespace engine
