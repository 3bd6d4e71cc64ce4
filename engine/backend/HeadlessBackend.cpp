#include "engine/backend/HeadlessBackend.h"

namespace engine {

bool HeadlessBackend::Init(const BackendConfig& config) {
    config_ = config;
    return true;
}

std::unique_ptr<FrameClock> HeadlessBackend::MakeClock() {
    return std::make_unique<FixedFrameClock>(config_.fixedFrameTime);
}

void HeadlessBackend::PollEvents() {}

}  // namespace engine
