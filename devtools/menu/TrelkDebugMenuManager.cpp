// Index
//   1. The registry of root pages
//   2. Life cycle and the opening gesture
//   3. Navigation
//   4. Layout
//   5. Drawing

#include "devtools/menu/TrelkDebugMenuManager.h"

#include <algorithm>
#include <cmath>

#include "devtools/menu/BuiltInRootMenus.h"
#include "devtools/menu/TrelkDebugMenuButton.h"
#include "devtools/menu/TrelkDebugMenu_TwoInfoColumns.h"
#include "devtools/profiling/MainProfiler.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/loop/Time.h"
#include "engine/object/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"

namespace TrelkEngine {

namespace {

constexpr const char* kMainMenuName = "MAIN DEBUG MENU";
constexpr int kLaunchTouchCount = 3;
constexpr float kDarkLayerAlpha = 0.75f;

// The function-local static is built on the first call, so other static code can ask for the slot
// at any point during start-up. The registered reset empties it.
engine::Ref<TrelkDebugMenuManager>& InstanceSlot() {
    static engine::Ref<TrelkDebugMenuManager> slot;
    KELVO_REGISTER_STATIC_RESET("TrelkDebugMenuManager._pInstance", [] { slot.Reset(); });
    return slot;
}

// Owns the registered pages through shared pointers, so a page stays alive while it is listed even
// if its creator lets go of it.
std::vector<std::shared_ptr<TrelkDebugMenu>>& RootMenus() {
    static std::vector<std::shared_ptr<TrelkDebugMenu>> menus;
    KELVO_REGISTER_STATIC_RESET("TrelkDebugMenuManager._rootMenus", [] { menus.clear(); });
    return menus;
}

}  // namespace

// ---------------------------------------------------------------------------
// 1. The registry of root pages
// ---------------------------------------------------------------------------

TrelkDebugMenuManager* TrelkDebugMenuManager::_pInstance() { return InstanceSlot().get(); }

// Returns the live list, not a copy: registering or unregistering during a loop over it can
// invalidate the iterators.
const std::vector<std::shared_ptr<TrelkDebugMenu>>& TrelkDebugMenuManager::_pRootMenus() { return RootMenus(); }

// Null is ignored, and so is a page already listed. Duplicates are found by pointer, so two
// different pages with the same name can both be listed.
void TrelkDebugMenuManager::RegisterRootDebugMenu(const std::shared_ptr<TrelkDebugMenu>& newRootMenu) {
    if (!newRootMenu) return;
    auto& menus = RootMenus();
    if (std::find(menus.begin(), menus.end(), newRootMenu) == menus.end()) menus.push_back(newRootMenu);
}

void TrelkDebugMenuManager::UnregisterRootDebugMenu(const std::string& menuName) {
    auto& menus = RootMenus();
    // Pages are dereferenced without a null check here and in HasRootDebugMenu; that relies on
    // registration refusing null. Only the first page with the name is removed, and an unknown
    // name changes nothing.
    auto it = std::find_if(menus.begin(), menus.end(),
                           [&](const std::shared_ptr<TrelkDebugMenu>& m) { return m->_debugMenuName == menuName; });
    if (it != menus.end()) menus.erase(it);
}

void TrelkDebugMenuManager::UnregisterRootDebugMenu(const std::shared_ptr<TrelkDebugMenu>& rootMenu) {
    auto& menus = RootMenus();
    auto it = std::find(menus.begin(), menus.end(), rootMenu);
    if (it != menus.end()) menus.erase(it);
}

bool TrelkDebugMenuManager::HasRootDebugMenu(const std::string& menuName) {
    const auto& menus = RootMenus();
    return std::any_of(menus.begin(), menus.end(),
                       [&](const std::shared_ptr<TrelkDebugMenu>& m) { return m->_debugMenuName == menuName; });
}

void TrelkDebugMenuManager::NavigateBack() {
    if (TrelkDebugMenuManager* m = _pInstance()) m->NavigateToPrevious();
}

// ---------------------------------------------------------------------------
// 2. Life cycle and the opening gesture
// ---------------------------------------------------------------------------

void TrelkDebugMenuManager::Awake() {
    // The first manager to wake keeps the slot. A later one returns before touching it, and the
    // other callbacks compare themselves with the slot, so the refused one stays idle until it is
    // gone.
    if (TrelkDebugMenuManager* existing = _pInstance(); existing && existing != this) {
        engine::Log::Error(std::string(LOG_TAG) + "Singleton instance already exists", this);
        engine::Object::Destroy(this);
        return;
    }
    InstanceSlot() = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void TrelkDebugMenuManager::OnStart() {
    if (_pInstance() == this) Initialise();
}

// Runs once, for the manager that holds the slot. Until it has built the main page, OnUpdate
// returns early and the gesture cannot open anything.
void TrelkDebugMenuManager::Initialise() {
    _monoSpaceFont = engine::GUIFont::CreateDynamicFontFromOSFont(MONOSPACE_FONT_NAME, _infoTextStyle.fontSize);
    _infoTextStyle.font = _monoSpaceFont;
    // Kept outside the registry, so the main page never appears as a button on itself.
    _mainMenu = std::make_shared<TrelkDebugMenu_MainMenu>(kMainMenuName);
    for (const BuiltInRootMenu& slot : BuiltInRootMenus())
        if (slot.make) RegisterRootDebugMenu(slot.make());
    // One black texel is enough: OnGUI stretches it over the whole screen and sets the
    // transparency through the GUI colour.
    _blackPixel = std::make_shared<engine::Texture2D>(1, 1);
    _blackPixel->Fill(engine::Color::black());
    _blackPixel->Apply();
    // The sizes set by the scene must be saved before RecalculateMenuSizes, which overwrites the
    // styles' font sizes with scaled ones. Read afterwards, the base would already be scaled and
    // would grow or shrink again at each resize.
    _titleTextFontHeight = static_cast<float>(_titleTextStyle.fontSize);
    _infoTextFontHeight = static_cast<float>(_infoTextStyle.fontSize);
    _buttonTextFont = static_cast<float>(_buttonTextStyle.fontSize);
    RecalculateMenuSizes();
}

void TrelkDebugMenuManager::OnDestroy() {
    // A refused second manager is destroyed too, and must not empty the slot that belongs to the
    // live one.
    if (InstanceSlot().identity() != static_cast<const void*>(this)) return;
    InstanceSlot().Reset();
    // If the menu is still open at this point, the pointer claim has to be given back here, since
    // no navigation will follow to release it.
    if (_claimsPointer) engine::GuiSystem::pointerExclusive(false);
    _claimsPointer = false;
}

void TrelkDebugMenuManager::OnUpdate() {
    // A refused second manager lives until the end of its frame: it must not open a menu.
    if (_pInstance() != this || !_mainMenu) return;
    // While a page shows, only the screen size is watched. The timer is held at zero, so after
    // closing, the gesture has to be held for the full time again.
    if (_pIsShowing()) {
        if (static_cast<float>(engine::Screen::height()) != _lastScreenHeight ||
            static_cast<float>(engine::Screen::width()) != _lastScreenWidth)
            RecalculateMenuSizes();
        _menuTimer = 0.0f;
        return;
    }
    // Time is added first and wiped if neither gesture is held, so one frame without it restarts
    // the count. The comparison is strict: with a hold time of 1 s and frames of 0.25 s, the
    // fourth frame reaches exactly 1.0 and the fifth opens the menu.
    _menuTimer += engine::Time::unscaledDeltaTime();
    if (!IsMenuLaunchInputHeld_TouchScreen() && !IsMenuLaunchInputHeld_Keyboard()) _menuTimer = 0.0f;
    if (_menuTimer > _holdTimeToShowMenu) OnShow();
}

bool TrelkDebugMenuManager::IsMenuLaunchInputHeld_TouchScreen() const {
    // An exact match, so a fourth finger breaks the hold just as lifting one does.
    return engine::Input::touchCount() == kLaunchTouchCount;
}

bool TrelkDebugMenuManager::IsMenuLaunchInputHeld_Keyboard() const {
    return engine::Input::GetKey(engine::KeyCode::F12);
}

// No gyroscope on this platform: the tilt gesture never holds.
bool TrelkDebugMenuManager::IsMenuLaunchInputHeld_AppleTV() const { return false; }

// The main page's buttons are rebuilt at each opening, which is how pages registered or removed
// since the last one are picked up.
void TrelkDebugMenuManager::OnShow() {
    _mainMenu->RemoveAllButtons();
    // The label is a function rather than a fixed string, so it can reflect the profiler state
    // that the press action flips.
    _mainMenu->AddButton(std::make_shared<TrelkDebugMenuButton>(
        *_mainMenu,
        [] { return std::string(MainProfiler::_pInstance()->_pIsEnabled() ? "PROFILER [X]" : "PROFILER [ ]"); },
        [] {
            MainProfiler* p = MainProfiler::_pInstance();
            p->_pIsEnabled(!p->_pIsEnabled());
        }));
    // A copy: a page's construction may register further pages.
    const std::vector<std::shared_ptr<TrelkDebugMenu>> roots = RootMenus();
    for (const auto& root : roots) _mainMenu->AddButton(std::make_shared<TrelkDebugMenuButton>(*_mainMenu, root));
    NavigateTo(_mainMenu);
}

// ---------------------------------------------------------------------------
// 3. Navigation
// ---------------------------------------------------------------------------

int TrelkDebugMenuManager::DepthOf(const TrelkDebugMenu* menu) const {
    // Gives the index from the bottom of the stack, 0 for the first page opened, or -1 for a page
    // that is not on it.
    for (std::size_t i = 0; i < _navigationStack.size(); ++i)
        if (_navigationStack[i].get() == menu) return static_cast<int>(i);
    return -1;
}

// Derives the claim from the stack, so it must be called after the stack has changed. The GUI
// system is told only when the answer differs from the last one, so moving between pages makes no
// call.
void TrelkDebugMenuManager::ClaimPointer() {
    const bool want = _pIsShowing();
    if (want == _claimsPointer) return;
    _claimsPointer = want;
    engine::GuiSystem::pointerExclusive(want);
}

void TrelkDebugMenuManager::NavigateTo(const std::shared_ptr<TrelkDebugMenu>& newDebugMenu) {
    if (!newDebugMenu) return;
    // Pushed before showing, because ShowMenu looks up the page's depth in the stack. The page
    // below is not hidden; it merely stops being drawn, as OnGUI draws the top page alone.
    _navigationStack.push_back(newDebugMenu);
    ClaimPointer();
    ShowMenu(newDebugMenu, false);
}

void TrelkDebugMenuManager::NavigateToPrevious() {
    if (_navigationStack.empty()) return;
    // Held: the page being hidden may be the one whose button is running.
    const std::shared_ptr<TrelkDebugMenu> top = _navigationStack.back();
    // Hidden while still on the stack, then popped. With the main page and one other open, going
    // back shows the main page again at depth 0; going back once more empties the stack and
    // ClaimPointer releases the pointer.
    top->Hide();
    _navigationStack.pop_back();
    if (!_navigationStack.empty()) ShowMenu(_navigationStack.back(), true);
    ClaimPointer();
}

void TrelkDebugMenuManager::ExitAllMenus() {
    while (!_navigationStack.empty()) NavigateToPrevious();
}

void TrelkDebugMenuManager::ShowMenu(const std::shared_ptr<TrelkDebugMenu>& menu, bool isNavigateBack) {
    // The argument may refer to an element of the navigation stack itself, as it does when going
    // back. Show may change that stack, so a copy keeps the page alive and the pointer valid.
    const std::shared_ptr<TrelkDebugMenu> held = menu;
    held->Show(DepthOf(held.get()));
}

void TrelkDebugMenuManager::HideMenu(const std::shared_ptr<TrelkDebugMenu>& menu, bool isNavigateBack) {
    if (isNavigateBack && menu) menu->Hide();
}

// ---------------------------------------------------------------------------
// 4. Layout
// ---------------------------------------------------------------------------

float TrelkDebugMenuManager::_pVirtualSizeScale() const {
    return static_cast<float>(engine::Screen::height()) / _virtualScreenHeight;
}

int TrelkDebugMenuManager::_pScrollBarWidth() const {
    // Rounded down to whole pixels: at a screen height of 1080 and a virtual height of 768 the
    // scale is 1.40625, so a width of 20 becomes 28.
    return static_cast<int>(std::floor(_pVirtualSizeScale() * _scrollBarWidth));
}

engine::Rect TrelkDebugMenuManager::DecimaltoScreenRect(const engine::Rect& d) const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {d.x * w, d.y * h, d.width * w, d.height * h};
}

// Recomputes everything from the scene's fractions and the saved font sizes, never from earlier
// results, so repeated calls do not drift. A base font size of 20 becomes 40 on a screen twice the
// virtual height.
void TrelkDebugMenuManager::RecalculateMenuSizes() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    _menuTitleArea_ = DecimaltoScreenRect(_titleArea);
    _menuInfoDisplayArea_ = DecimaltoScreenRect(_infoDisplayArea);
    _menuButtonArea_ = DecimaltoScreenRect(_buttonArea);
    const float pad = static_cast<float>(TEXT_AREA_PADDING);
    _infoTextDisplayArea = {_menuInfoDisplayArea_.x + pad, _menuInfoDisplayArea_.y + pad,
                            _menuInfoDisplayArea_.width - 2.0f * pad, _menuInfoDisplayArea_.height - 2.0f * pad};
    const float scale = h / _virtualScreenHeight;
    _titleTextStyle.fontSize = static_cast<int>(std::floor(scale * _titleTextFontHeight));
    _infoTextStyle.fontSize = static_cast<int>(std::floor(scale * _infoTextFontHeight));
    _buttonTextStyle.fontSize = static_cast<int>(std::floor(scale * _buttonTextFont));
    if (_debugMenuSkin) {
        const float s = static_cast<float>(_pScrollBarWidth());
        for (engine::GUIStyle* st : {&_debugMenuSkin->verticalScrollbar, &_debugMenuSkin->verticalScrollbarThumb,
                                     &_debugMenuSkin->verticalSlider, &_debugMenuSkin->verticalSliderThumb})
            st->fixedWidth = s;
        for (engine::GUIStyle* st : {&_debugMenuSkin->horizontalScrollbar, &_debugMenuSkin->horizontalScrollbarThumb,
                                     &_debugMenuSkin->horizontalSlider, &_debugMenuSkin->horizontalSliderThumb})
            st->fixedHeight = s;
    }
    // A copy: a page's refresh may navigate.
    const std::vector<std::shared_ptr<TrelkDebugMenu>> stack = _navigationStack;
    // The pages come after the areas, fonts and scroll bars, since they may measure their content
    // with them.
    for (const auto& page : stack) page->RecalculateSizes();
    _lastScreenWidth = w;
    _lastScreenHeight = h;
}

float TrelkDebugMenuManager::GetButtonWidth(const TrelkDebugMenu* menu) const {
    const int c = menu ? menu->_pColumnCount() : _buttonColoumns;
    // Each row has one gap more than it has columns, counting both edges. An area 635 wide with 6
    // columns and a spacing of 5 gives (635 - 35) / 6 = 100.
    return (_menuButtonArea_.width - _buttonSpacing * static_cast<float>(c + 1)) / static_cast<float>(c);
}

float TrelkDebugMenuManager::GetButtonHeight(const TrelkDebugMenu* menu) const {
    // The column count can differ by page, but the row count is the manager's own, so buttons are
    // equally high on all pages.
    const int r = _buttonRows;
    return (_menuButtonArea_.height - _buttonSpacing * static_cast<float>(r + 1)) / static_cast<float>(r);
}

// Fills the grid row by row. With 6 columns, cells of 100 by 50 and a spacing of 5, position 8 is
// column 2 of row 1, at x = 5 + 105 * 2 = 215 and y = 5 + 55 = 60. Positions beyond the last row
// continue below the area.
engine::Rect TrelkDebugMenuManager::GetButtonPosition(int position, const TrelkDebugMenu* menu) const {
    const int c = std::max(1, menu ? menu->_pColumnCount() : _buttonColoumns);
    const float w = GetButtonWidth(menu), h = GetButtonHeight(menu);
    const float x = _buttonSpacing + (w + _buttonSpacing) * static_cast<float>(position % c);
    const float y = _buttonSpacing + (h + _buttonSpacing) * static_cast<float>(position / c);
    return {x, y, w, h};
}

// ---------------------------------------------------------------------------
// 5. Drawing
// ---------------------------------------------------------------------------

void TrelkDebugMenuManager::OnGUI() {
    if (_pInstance() != this || _navigationStack.empty()) return;
    // Depth, colour and skin are shared GUI state. They are saved before being changed and put
    // back at the end, so that other GUI code does not inherit the menu's settings.
    const int previousDepth = engine::GUI::depth();
    engine::GUI::depth(GUI_DEPTH);
    const engine::Color colour = engine::GUI::color();
    engine::GUI::color({colour.r, colour.g, colour.b, kDarkLayerAlpha});
    engine::GUI::DrawTexture({0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())},
                             _blackPixel.get());
    // Back to full opacity, or the boxes and the page would be as translucent as the dark layer.
    engine::GUI::color({colour.r, colour.g, colour.b, 1.0f});
    engine::GUISkin* previousSkin = engine::GUI::skin();
    engine::GUI::skin(_debugMenuSkin.get());
    engine::GUI::Box(_menuTitleArea_, "");
    engine::GUI::Box(_menuInfoDisplayArea_, "");
    engine::GUI::Box(_menuButtonArea_, "");
    // Held for the whole pass: a press may pop it.
    const std::shared_ptr<TrelkDebugMenu> top = _navigationStack.back();
    top->OnGUI();
    engine::GUI::skin(previousSkin);
    engine::GUI::color(colour);
    engine::GUI::depth(previousDepth);
}

}  // namespace TrelkEngine
