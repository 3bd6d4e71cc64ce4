#pragma once
// No window: the null renderer, scripted input and a fixed frame time, so a
// run repeats exactly.

#include "engine/backend/Backend.h"
#include "engine/backend/ScriptedInputPlayer.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    bool Init(const BackendConfig& config) override;
    std::unique_ptr<FrameClock> MakeClock() override;
    void PollEvents() override;
    void Shutdown() override;
    bool headless() const override { return true; }

private:
    BackendConfig config_;
    ScriptedInputPlayer script_;
};

}  // namespace engine
