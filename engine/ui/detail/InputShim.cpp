/*
 * Reports no touches and answers any index with a default record.
 */
#include "engine/ui/detail/InputShim.h"

namespace engine::input_shim {

int DeviceTouchCount() { return 0; }
Touch DeviceTouch(int) { return Touch{}; }

}  // namespace engine::input_shim
