#pragma once
// Applies queued GUI input to ImGui's io once per frame. GUI module use only.

struct ImGuiIO;

namespace engine::gui_detail {

void ApplyInput(ImGuiIO& io);
void AfterFrame(const ImGuiIO& io);

}  // namespace engine::gui_detail
