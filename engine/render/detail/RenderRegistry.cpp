#include "engine/render/detail/RenderRegistry.h"

namespace engine::detail {

// Components unregister themselves when torn down, so these need no reset.
Registry<Camera>& Cameras() {
    static Registry<Camera> r;
    return r;
}
Registry<Renderer>& Renderers() {
    static Registry<Renderer> r;
    return r;
}
Registry<Light>& Lights() {
    static Registry<Light> r;
    return r;
}

}  // namespace engine::detail
