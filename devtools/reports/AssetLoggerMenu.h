#pragma once
// "ASSET REPORT": shows the memory report, saves it to
// asset_report_<dd-MM-yy_HH.mm.ss>.txt in the persistent data folder, starts
// the unloading of unused assets, and keeps three snapshots to compare with
// the present state. The developer menu's built-in table makes it.

#include <memory>

#include "devtools/menu/TrelkDebugMenu.h"

namespace TrelkEngine {

std::shared_ptr<TrelkDebugMenu> AddAssetLoggerMenu();

}  // namespace TrelkEngine
