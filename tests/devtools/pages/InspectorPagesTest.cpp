// The inspector pages: the hierarchy's roots and navigation, the component
// inspector's levels, the system-information texts and the asset-report page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "devtools/pages/TrelkDebugMenu_SceneHierarchy.h"
#include "devtools/pages/TrelkDebugMenu_SystemInfo.h"
#include "devtools/pages/TrelkDebugMenu_SystemObject.h"
#include "devtools/reports/AssetLoggerMenu.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/Reflect.h"
#include "tests/devtools/menu/MenuTestSupport.h"

using engine::GameObject;
using TrelkEngine::TrelkDebugMenu_SceneHierarchy;
using TrelkEngine::TrelkDebugMenu_SystemInfo;
using TrelkEngine::TrelkDebugMenu_SystemObject;

namespace pages_test {

// A component with a list, a number, a text and a handle, for the inspector.
class Inspected : public engine::Script {
public:
    // Two elements give the inspector two entries to list, and the second value, 20, is the one
    // read back.
    std::vector<int> numbers = {10, 20};
    float speed = 2.5f;
    std::string label = "hello";
    engine::Ref<engine::GameObject> other;
};

}  // namespace pages_test

// The inspector's button labels are these names in this order, with the base class's "enabled" in
// front. Renaming or reordering the fields changes the lists expected below.
KELVO_REFLECT(pages_test::Inspected) {
    r.Base<engine::Script>();
    r.Field("numbers", &pages_test::Inspected::numbers);
    r.Field("speed", &pages_test::Inspected::speed);
    r.Field("label", &pages_test::Inspected::label);
    r.Field("other", &pages_test::Inspected::other);
}

namespace pages_test {

// Presses buttons by label instead of by grid position, so a page can be driven without drawing
// it. Some tests therefore run without a manager.
class InspectorPagesTest : public menu_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Makes the component's description available to the inspector, which finds its fields
        // through reflection.
        engine::reflect::Register<Inspected>();
    }
    // The labels of a page's buttons after the back button.
    static std::vector<std::string> Labels(const TrelkEngine::TrelkDebugMenu& page) {
        std::vector<std::string> out;
        // Starts at 1, so position 0 of the result is the page's button 1.
        for (std::size_t i = 1; i < page._pButtons().size(); ++i) {
            // Computed labels stay blank until something refreshes them, and these pages may not
            // have been shown.
            page._pButtons()[i]->RefreshButtonText();
            out.push_back(page._pButtons()[i]->_buttonText);
        }
        return out;
    }
    // Runs the handler of the first button whose current label matches. A button without a handler
    // still counts as found.
    static void Press(const TrelkEngine::TrelkDebugMenu& page, const std::string& label) {
        for (const auto& b : page._pButtons()) {
            b->RefreshButtonText();
            if (b->_buttonText == label) {
                // The handler may rebuild the page and drop this button from the list being
                // walked. The copy keeps the button alive during the call, and the return right
                // after it means the loop does not go on over a changed list.
                auto keep = b;
                if (keep->_onPress) keep->_onPress();
                return;
            }
        }
        // Marks the test as failed but lets it continue, so later checks may fail as a
        // consequence.
        ADD_FAILURE() << "no button " << label;
    }
    // The hierarchy page as a show prepares it.
    std::shared_ptr<TrelkDebugMenu_SceneHierarchy> Hierarchy() {
        auto page = std::make_shared<TrelkDebugMenu_SceneHierarchy>("SCENE HIERARCHY");
        // Shown directly instead of through the manager. The page is new on each call, so it
        // starts at the list of roots.
        page->Show(1);
        return page;
    }
    // Drops roots that the test did not create. The result keeps the page's order and not that of
    // `keep`, so it can still check the sorting.
    static std::vector<std::string> Only(std::vector<std::string> labels, const std::vector<std::string>& keep) {
        std::vector<std::string> out;
        for (auto& l : labels)
            if (std::find(keep.begin(), keep.end(), l) != keep.end()) out.push_back(l);
        return out;
    }
};

// With case taken into account, "Door" and "Zed" would come before "apple". "door" and "Door"
// compare equal and stay in the order they were created. "kid" has a parent and must not appear.
TEST_F(InspectorPagesTest, RootsAreParentlessSceneObjectsSortedWithoutCase) {
    GameObject::Create("door");
    GameObject::Create("apple");
    GameObject::Create("Door");
    GameObject::Create("kid")->transform()->SetParent(GameObject::Create("Zed")->transform());
    Step();
    auto page = Hierarchy();
    EXPECT_EQ(Only(Labels(*page), {"apple", "door", "Door", "kid", "Zed"}),
              (std::vector<std::string>{"apple", "door", "Door", "Zed"}));
}

// An object's page lists its on/off switch, the step up, its children and then its components
// marked with "#". The title is the page's name followed by the path.
TEST_F(InspectorPagesTest, BrowsingDownAndUpAndSwitchingObjects) {
    GameObject* root = GameObject::Create("Level");
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetParent(root->transform());
    // An inactive child must still be listed, or it could not be switched on from this page.
    door->SetActive(false);
    Step();
    auto page = Hierarchy();
    Press(*page, "Level");
    EXPECT_EQ(page->_debugMenuName, "SCENE HIERARCHY: /Level");
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"[ON]", "^", "Door", "# Transform"}));
    Press(*page, "Door");
    EXPECT_EQ(page->_debugMenuName, "SCENE HIERARCHY: /Level/Door");
    EXPECT_EQ(Labels(*page)[0], "[OFF]");
    // The label shows the present state and the press reverses it, so the next press has to look
    // for "[ON]".
    Press(*page, "[OFF]");
    EXPECT_TRUE(door->activeSelf());
    EXPECT_EQ(Labels(*page)[0], "[ON]");
    Press(*page, "[ON]");
    EXPECT_FALSE(door->activeSelf());
    Press(*page, "^");
    EXPECT_EQ(page->_debugMenuName, "SCENE HIERARCHY: /Level");
    Press(*page, "^");  // from a root back to the list
    EXPECT_EQ(page->_pCurrObj(), nullptr);
    EXPECT_EQ(page->_debugMenuName, "SCENE HIERARCHY");
    EXPECT_FALSE(Only(Labels(*page), {"Level"}).empty());
}

// The page was looking at the object when it was destroyed. The next show must notice this and
// fall back to the roots, where there is no step up.
TEST_F(InspectorPagesTest, ADestroyedObjectShowsTheRootsAtTheNextRefresh) {
    GameObject* gone = GameObject::Create("Gone");
    Step();
    auto page = Hierarchy();
    Press(*page, "Gone");
    GameObject::DestroyImmediate(gone);
    page->Hide();
    page->Show(1);
    EXPECT_EQ(page->_pCurrObj(), nullptr);
    EXPECT_TRUE(Only(Labels(*page), {"Gone", "^"}).empty());
}

// Follows one path down and back up: component, list, element, then a text and an object handle.
// Each level pushes an entry onto the inspector's stack and adds to the path, ".numbers" for a
// field and "[1]" for an element.
TEST_F(InspectorPagesTest, TheInspectorWalksFieldsAndElements) {
    // Needed because pressing a component opens the inspector as a second page through the
    // manager.
    MakeManager();
    GameObject* go = GameObject::Create("Thing");
    auto* comp = go->AddComponent<Inspected>();
    // The handle points back at its own object, so destroying that object later empties both the
    // handle's level and the component's level.
    comp->other = go;
    Step();
    auto page = Hierarchy();
    Press(*page, "Thing");
    Press(*page, "# Inspected");
    auto inspector = page->_pComponentMenu();
    EXPECT_EQ(Top(), inspector);
    EXPECT_EQ(inspector->_debugMenuName, "/Thing/Inspected (Inspected)");
    EXPECT_EQ(inspector->GetInfoText(), "Thing (Inspected)");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"Refresh Info", "enabled", "numbers", "speed", "label", "other"}));

    Press(*inspector, "numbers");
    EXPECT_EQ(inspector->_debugMenuName, "/Thing/Inspected.numbers (List<int>)");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"Refresh Info", "<--", "Element 0", "Element 1"}));
    Press(*inspector, "Element 1");
    EXPECT_EQ(inspector->_pCurrentPath(), "/Thing/Inspected.numbers[1]");
    EXPECT_EQ(inspector->GetInfoText(), "20");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"Refresh Info", "<--"}));  // a number is a leaf
    // The path alone decides whether a level is new: the type and value passed here are empty, yet
    // the current level stays as it is.
    inspector->SetTarget("/Thing/Inspected.numbers[1]", nullptr, {});  // the same path pushes nothing
    // Component, list and element make three levels.
    EXPECT_EQ(inspector->_pDepthOfStack(), 3);
    Press(*inspector, "<--");
    Press(*inspector, "<--");
    Press(*inspector, "label");
    EXPECT_EQ(inspector->GetInfoText(), "hello");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"Refresh Info", "<--"}));  // texts are leaves too
    Press(*inspector, "<--");
    Press(*inspector, "other");
    EXPECT_EQ(inspector->GetInfoText(), "Thing (GameObject)");

    // The object goes away: its level reads "null" and offers nothing below "<--".
    GameObject::DestroyImmediate(go);
    // Makes the inspector read its target again directly, as no frame runs after the destruction.
    inspector->OnTargetChanged();
    EXPECT_EQ(inspector->GetInfoText(), "null");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"Refresh Info", "<--"}));
    // The component was destroyed together with its object, so the first level reads "null" as
    // well. It is the bottom of the stack and offers no step back.
    Press(*inspector, "<--");
    EXPECT_EQ(inspector->GetInfoText(), "null");
    EXPECT_EQ(Labels(*inspector), (std::vector<std::string>{"Refresh Info"}));
}

// The inspector can also be given a target directly, without the hierarchy page. The names are
// searched for one by one, so the test does not depend on the full list or its order.
TEST_F(InspectorPagesTest, ARigidbodyListsItsMembers) {
    GameObject* go = GameObject::Create("Body");
    go->AddComponent<engine::Rigidbody>()->mass(3.0f);
    Step();
    TrelkDebugMenu_SystemObject inspector("COMPONENT");
    auto* body = go->GetComponent<engine::Rigidbody>();
    inspector.SetTarget("/Body/Rigidbody", engine::reflect::Type::OfObject(body), engine::reflect::Value::FromObject(body));
    auto labels = Labels(inspector);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "mass"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "velocity"), labels.end());
    Press(inspector, "mass");
    EXPECT_EQ(inspector.GetInfoText(), "3");
}

// Each entry is a name, a colon, a value and a line end of "\n\r". The last entry of the left text
// has its line end too, so text appended to it starts on a new line.
TEST_F(InspectorPagesTest, SystemInfoTextsInOrderWithTheirLineEnds) {
    // Changes a copy of the current data and writes it back, which leaves the other fields as they
    // were.
    engine::GraphicsInfo g = engine::SystemInfo::graphics();
    g.graphicsDeviceVendor = "Vendor X";
    g.graphicsDeviceName = "Renderer Y";
    g.supportsShadows = true;
    engine::SystemInfo::SetGraphicsInfo(g);
    const std::string left = TrelkDebugMenu_SystemInfo::GetLeftDebugText();
    const std::string right = TrelkDebugMenu_SystemInfo::GetRightDebugText();
    // A reverse search limited to position 0 can only match at the start, so a result of 0 means
    // "begins with".
    EXPECT_EQ(left.rfind("DeviceModel: ", 0), 0u);
    EXPECT_NE(left.find("\n\rDeviceName: "), std::string::npos);
    EXPECT_NE(left.find("MaxTextureSize: 16384\n\rNpotSupport: Full\n\r"), std::string::npos);
    EXPECT_EQ(left.substr(left.size() - 2), "\n\r");
    EXPECT_NE(right.find("SupportsShadows: True\n\r"), std::string::npos);
    EXPECT_NE(right.find("GraphicsDeviceName: Renderer Y\n\rGraphicsDeviceType: "), std::string::npos);
    EXPECT_NE(right.find("GraphicsDeviceVendor: Vendor X\n\r"), std::string::npos);
    EXPECT_EQ(right.rfind("SupportsImageEffects: ", 0), 0u);

    TrelkDebugMenu_SystemInfo page("SYSTEM INFO");
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"QUALITY", "DEVICE ANALYSER"}));
    auto quality = page._pQualityMenu();
    EXPECT_EQ(Labels(*quality)[0], "Refresh Info");
    // One button for each quality level, plus the refresh button.
    EXPECT_EQ(Labels(*quality).size(), engine::QualitySettings::names().size() + 1);
    Press(*quality, engine::QualitySettings::names().front());
    // The buttons follow the order of the names, so the first one selects level 0.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(TrelkDebugMenu_SystemInfo::GetQualityOutput(), "Level:\t" + engine::QualitySettings::names().front());
}

// The overall score is the mean of the three parts: (1000 + 250 + 1000) / 3 = 750.
TEST_F(InspectorPagesTest, TheDeviceAnalyserPageScoresOnceAndKeepsTheScores) {
    engine::DeviceInfo d = engine::SystemInfo::device();
    d.processorCount = 8;
    d.systemMemorySize = 500;
    engine::SystemInfo::SetDeviceInfo(d);
    engine::GraphicsInfo g = engine::SystemInfo::graphics();
    g.graphicsMemorySize = 1024;
    engine::SystemInfo::SetGraphicsInfo(g);

    auto page = std::make_shared<TrelkDebugMenu_SystemInfo>("SYSTEM INFO");
    auto analyser = page->_pDeviceAnalyserMenu();
    EXPECT_EQ(analyser->_debugMenuName, "DEVICE ANALYSER");
    EXPECT_EQ(Labels(*analyser), (std::vector<std::string>{"Refresh Info"}));
    const std::string expected = "OVERALL SCORE: 750\n\rProcessor Score: 1000\n\rRAM Score: 250\n\rGraphics RAM Score: 1000";
    analyser->Show(2);
    EXPECT_EQ(analyser->_pDebugText(), expected);

    // A changed device is not re-rated: "Refresh Info" shows the kept scores,
    // also once the system page itself is gone.
    d.processorCount = 2;
    engine::SystemInfo::SetDeviceInfo(d);
    // The analyser page must hold what it needs itself, because its refresh button is pressed
    // after the page that made it is gone.
    page.reset();
    Press(*analyser, "Refresh Info");
    EXPECT_EQ(analyser->_pDebugText(), expected);
}

// The page answers each action through its debug text, so the steps below read that text after a
// press. The order matters: the comparison with snapshot 2 needs the save before it.
TEST_F(InspectorPagesTest, TheAssetReportPageSavesShowsAndCompares) {
    auto page = TrelkEngine::AddAssetLoggerMenu();
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"Show asset report", "Save asset report to file",
                                                        "Unload unused assets", "Save snapshot 1", "Diff with snapshot 1",
                                                        "Save snapshot 2", "Diff with snapshot 2", "Save snapshot 3",
                                                        "Diff with snapshot 3"}));
    Press(*page, "Show asset report");
    EXPECT_EQ(page->_pDebugText().rfind("Texture:", 0), 0u);

    Press(*page, "Save asset report to file");
    // Kept in a named string because the match results point into it; matching against a temporary
    // would leave them dangling.
    const std::string saved = page->_pDebugText();
    std::smatch m;
    // The whole message must match, and group 1 captures the path that is opened next. It is an
    // ASSERT because without a match there is no file to read.
    ASSERT_TRUE(std::regex_match(saved, m, std::regex("File saved to \"(.*/asset_report_\\d\\d-\\d\\d-\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d\\.txt)\"")))
        << saved;
    std::ifstream file(m[1].str());
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first.rfind("Texture:", 0), 0u);

    // A data folder that cannot take the file: the page says so.
    const std::string blocker = dataDir() + "/not-a-folder";
    // A regular file stands where a folder would be needed, so nothing can be created below it.
    // The temporary stream closes at the end of the statement, so the file exists before the paths
    // change.
    std::ofstream(blocker) << "x";
    engine::Application::InitPaths(blocker + "/inner");
    ClearLogs();
    Press(*page, "Save asset report to file");
    EXPECT_EQ(page->_pDebugText().rfind("Failed to save file to \"" + blocker + "/inner/asset_report_", 0), 0u)
        << page->_pDebugText();
    // Puts the data folder back, so the remaining steps do not run with the blocked path.
    engine::Application::InitPaths(dataDir());

    Press(*page, "Unload unused assets");
    EXPECT_EQ(page->_pDebugText(), "Assets unloaded: 0");

    Press(*page, "Save snapshot 2");
    // Saving adds a second line to that slot's own label, so only the start is compared. Position
    // 5 is the save button of snapshot 2; position 3, that of snapshot 1, stays unchanged.
    EXPECT_EQ(Labels(*page)[5].rfind("Save snapshot 2\n", 0), 0u);
    EXPECT_EQ(Labels(*page)[3], "Save snapshot 1");
    Press(*page, "Diff with snapshot 1");
    EXPECT_EQ(page->_pDebugText(), "");
    Press(*page, "Diff with snapshot 2");
    // A comparison with a saved snapshot produces text with colour markup, even though nothing was
    // loaded in between.
    EXPECT_NE(page->_pDebugText().find("<color="), std::string::npos);
}

}  // namespace pages_test
