#pragma once
// Spawn behaviours: what a new request for a sound group does when the group
// may already be playing: make a new sound, or modify the playing one (and
// whether that restarts it). Registered by name in _allBehaviours;
// SoundSpawnBehaviourRegistrar::Register() puts the four standard ones there.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioSource;
}

namespace TrelkEngine {

class SoundSpawnBehaviourBase {
public:
    enum class CREATION_BEHAVIOUR : int32_t { CREATE_NEW = 0, MODIFY_THEN_CREATE_IF_NONE_EXIST = 1, ALWAYS_MODIFY = 2 };
    using Registry = std::map<std::string, std::unique_ptr<SoundSpawnBehaviourBase>, std::less<>>;

    virtual ~SoundSpawnBehaviourBase() = default;
    virtual std::string_view _pBehaviourName() const { return "SoundSpawnBehaviourBase"; }
    virtual CREATION_BEHAVIOUR _pCreationBehaviour() const { return CREATION_BEHAVIOUR::CREATE_NEW; }
    // A modified sound restarts.
    virtual bool _pRetrigger() const { return true; }
    virtual void OnSoundPlay(engine::AudioSource* source) {}
    virtual void OnSoundContinue(engine::AudioSource* source) {}

    static Registry& _allBehaviours();
    // Null when no behaviour has that name.
    static SoundSpawnBehaviourBase* Find(std::string_view name);
    static void Register();

protected:
    static void Store(std::unique_ptr<SoundSpawnBehaviourBase> behaviour);
};

class SoundSpawnBehaviourRetrigger final : public SoundSpawnBehaviourBase {
public:
    std::string_view _pBehaviourName() const override { return "SoundSpawnBehaviourRetrigger"; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override { return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST; }
    static void Register();
};

class SoundSpawnBehaviourIncreaseExistingVolume final : public SoundSpawnBehaviourBase {
public:
    std::string_view _pBehaviourName() const override { return "SoundSpawnBehaviourIncreaseExistingVolume"; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override { return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST; }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(engine::AudioSource* source) override;
    static void Register();
};

class SoundSpawnBehaviourIncreasePitch final : public SoundSpawnBehaviourBase {
public:
    std::string_view _pBehaviourName() const override { return "SoundSpawnBehaviourIncreasePitch"; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override { return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST; }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(engine::AudioSource* source) override;
    static void Register();
};

struct SoundSpawnBehaviourRegistrar {
    // The four behaviours above, in this order.
    static void Register();
};

}  // namespace TrelkEngine
