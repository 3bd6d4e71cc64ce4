#pragma once
// Scene bundles in content: the Level1 pieces allowed in bundles, and the
// scene "BundleDemo", whose start-up loader reads the room "BundleRoom" from
// StreamingAssets/Android/BundleRoom.assetbundle (written by the build's
// pack tool from content/bundles/BundleRoom.scene.json).

namespace content {

inline constexpr const char* kBundleDemoSceneName = "BundleDemo";
inline constexpr const char* kBundleRoomName = "BundleRoom";
inline constexpr const char* kBundleRoomLoadedText = "[BundleDemo] Room loaded from its bundle";
inline constexpr const char* kBundleRoomNotLoadedText = "[BundleDemo] Room not loaded";

// The piece kinds a bundle may use, with their typed settings.
void RegisterBundleKinds();
void RegisterBundleDemoScene();

}  // namespace content
