#pragma once
// The game's sounds: the "SoundFacade" template (mixer, music and effect
// groups), the clips it plays (synthesised by kelvo-soundgen into
// StreamingAssets/Sounds), and a plain way to play an effect by name.
//
//   content::GameSounds::Play(content::GameSounds::kDoorSlide);
//
// Mixer: Master > Music > Music1, Music2; Master > SFX > GUI, Game, with the
// sound facade's seven exposed parameters. Clips are assets named
// "Sounds/<file stem>" (the music groups find theirs by that path).

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace content::GameSounds {

constexpr const char* kTemplateName = "SoundFacade";

// Effect groups.
constexpr const char* kButtonClick = "ButtonClick";
constexpr const char* kDoorSlide = "DoorSlide";
constexpr const char* kGrab = "Grab";
constexpr const char* kSlingshotLaunch = "SlingshotLaunch";
constexpr const char* kPopupChime = "PopupChime";
constexpr const char* kUITap = "UITap";
constexpr const char* kLeverPull = "LeverPull";
constexpr const char* kReceiverPowerUp = "ReceiverPowerUp";
// Music groups.
constexpr const char* kMusicFrontEnd = "FrontEnd";
constexpr const char* kMusicLevel = "Level";

// How long Play takes to cross-fade from the front end's loop to the level's (seconds).
constexpr float kLevelMusicCrossFade = 2.0f;

void RegisterTemplates();

// Starts loader threads (one per music file, two for the effects) that open,
// check and set decoding every sound file the sound facade uses (music and effects), so neither the first scene's music
// nor the effects hold the start-up back; the clips are made, and refusals
// logged, on the main thread when the facade first asks for them (files that are
// not there are left to the facade, which reports them).
void OpenSoundsEarly();
// Waits for those loaders and drops what nobody took (before the program returns).
void DropEarlySounds();

// Places the sound facade in the scene being built unless one exists already.
void PlaceSoundFacade();

// A clip of the game's sound files, loaded once and registered as "Sounds/<stem>"; null (logged) when missing.
std::shared_ptr<engine::AudioClip> Clip(const std::string& fileName);

// Plays one of the effect groups above once; false when there is no sound facade or no such group.
bool Play(std::string_view effect);
bool PlayAt(std::string_view effect, const engine::Vector3& position);

// A component that starts a music group once the sound facade is ready.
engine::GameObject* PlaceMusic(const char* musicGroup, float crossFade);

}  // namespace content::GameSounds
