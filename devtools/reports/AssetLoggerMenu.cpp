/*
 * Builds a debug menu page whose buttons report on assets, unload unused ones and compare memory
 * snapshots. The work sits in lambdas handed to the buttons, which reach AssetLogger and
 * engine::Resources when they run. Most results come back as text through the page's own
 * _pInfoText, while a saved snapshot shows up in its button's label.
 */
#include "devtools/reports/AssetLoggerMenu.h"

#include "core/io/FileHelper.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/reports/AssetLogger.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"

namespace TrelkEngine {

std::shared_ptr<TrelkDebugMenu> AddAssetLoggerMenu() {
    auto page = std::make_shared<TrelkDebugMenu>("ASSET REPORT", false);
    // Capturing the shared_ptr instead would make the page own itself through its buttons, so it
    // would never be freed.
    TrelkDebugMenu* p = page.get();  // buttons live on the page, so it outlives their presses

    page->AddButton(std::make_shared<TrelkDebugMenuButton>(
        *page, "Show asset report", [p] { p->_pInfoText(AssetLogger::CreateSnapshot()->ToString(false)); }));

    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "Save asset report to file", [p] {
        // Dots separate the time parts, since a colon is not valid in a Windows file name. The
        // name resolves to one second, so two saves within the same second share it.
        const std::string name = "asset_report_" + engine::DateTime::Now().ToString("dd-MM-yy_HH.mm.ss") + ".txt";
        const FileHelper::Path path = FileHelper::Path(engine::Application::persistentDataPath()) / name;
        const bool saved = FileHelper::WriteTextFile(path, AssetLogger::CreateSnapshot()->ToString(false));
        p->_pInfoText((saved ? "File saved to \"" : "Failed to save file to \"") + path.string() + "\"");
    }));

    page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "Unload unused assets", [p] {
        const int before = engine::Resources::LiveObjectCount();
        engine::Resources::UnloadUnusedAssets();
        const int after = engine::Resources::LiveObjectCount();
        // This is the net change between the two counts: 120 before and 90 after shows 30.
        p->_pInfoText("Assets unloaded: " + std::to_string(before - after));
    }));

    for (int k = 1; k <= 3; ++k) {
        // Labels count from 1 and slots from 0, so "snapshot 1" is slot 0. Both are captured by
        // value because the loop variables are gone when the lambdas run.
        const int slot = k - 1;
        page->AddButton(std::make_shared<TrelkDebugMenuButton>(
            *page,
            [k, slot] {
                std::string label = "Save snapshot " + std::to_string(k);
                // The label is a callback, so a slot's time stamp can appear once it holds a
                // snapshot, without rebuilding the page.
                if (auto s = AssetLogger::GetSavedSnapshot(slot)) label += "\n" + s->_timeStamp.ToString();
                return label;
            },
            [slot] { AssetLogger::SaveSnapshot(slot); }));
        page->AddButton(std::make_shared<TrelkDebugMenuButton>(*page, "Diff with snapshot " + std::to_string(k), [p, slot] {
            auto diff = AssetLogger::GetDiffWithSavedSnapshot(slot);
            p->_pInfoText(diff ? std::optional<std::string>(diff->ToString(true)) : std::nullopt);
        }));
    }
    return page;
}

}  // namespace TrelkEngine
