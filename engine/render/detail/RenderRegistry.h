#pragma once
// Every camera, renderer and light that exists (template copies included: the
// render pass skips what is not active and enabled). Kept in creation order so
// that drawing order is stable from run to run. Render module use only.

#include <algorithm>
#include <vector>

namespace engine {
class Camera;
class Renderer;
class Light;

namespace detail {

template <typename T>
class Registry {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

Registry<Camera>& Cameras();
Registry<Renderer>& Renderers();
Registry<Light>& Lights();

}  // namespace detail
}  // namespace engine
