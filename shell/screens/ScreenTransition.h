#pragma once
// One move of a screen flow from a leaving screen to an arriving one, in two
// stages: OUT (the leaving screen and its layers exit) and IN (the arriving
// screen and its layers show). Order OUT_IN starts the arriving screen once
// the leaving ones have finished their blocking exit animations; IN_OUT shows
// the arriving screen over the old one, which leaves once the new one's
// blocking show animations are done. Layers both screens carry stay up.
//
// The first stage ends when every screen in it has released it (screens call
// BlockSecondStage/UnblockSecondStage); the second when every screen in it has
// fully completed. Screens signal through a StageRef: it names the stage by a
// process-wide token and the transition by a registry slot, so a signal that
// arrives after its stage ended, after the transition was reset for another
// move (a screen of an abandoned move finishing its exit later), or after the
// transition itself was destroyed, does nothing. A StageRef is small and
// trivially copyable, so the callbacks that carry it allocate nothing.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Ref.h"

namespace TrelkEngine {

class ScreenBase;
class ScreenFlow;

class ScreenTransition {
public:
    static constexpr const char* LOG_TAG = "[ScreenTransition] ";
    using Callback = std::function<void()>;

    enum class EOrder : std::int32_t { NULL_ = 0, OUT_IN = 1, IN_OUT = 2 };
    enum class EStage : std::int32_t { NULL_ = 0, OUT = 1, IN = 2 };
    static const char* OrderName(EOrder order);  // "NULL", "OUT_IN", "IN_OUT"
    static const char* StageName(EStage stage);  // "NULL", "OUT", "IN"

    // One stage of one transition, as seen by the screens that signal it.
    struct StageRef {
        std::uint32_t slot = 0;
        std::uint64_t token = 0;
        // The transition while it is alive and still in that stage, else null.
        ScreenTransition* Get() const;
    };

    ScreenTransition();
    ~ScreenTransition();
    ScreenTransition(const ScreenTransition&) = delete;
    ScreenTransition& operator=(const ScreenTransition&) = delete;

    // Forgets flow, screens, order, kept layers, completion and stage.
    void Reset();
    // A move from screenOut (its flow is the transition's flow) to screenIn (may be null).
    void Init(ScreenBase* screenOut, ScreenBase* screenIn, EOrder order, Callback onComplete);
    // A move into an empty flow: only stage IN runs.
    void Init(ScreenFlow* screenFlow, ScreenBase* screenIn, Callback onComplete);

    // Stage OUT only: a new arriving screen (and completion); the earlier completion is dropped.
    void Modify(ScreenBase* screenIn, Callback onComplete);
    void Modify(ScreenBase* screenIn);
    // Any stage: a new completion only.
    void Modify(Callback onComplete) { ModifyOnComplete(std::move(onComplete)); }
    void ModifyOnComplete(Callback onComplete);
    // Stage IN only: the arriving screens exit at once; the completion never runs.
    void Cancel();

    // Called by screens of the first stage: each block holds the second stage back until unblocked.
    void BlockSecondStage();
    void UnblockSecondStage();
    // The unblock a screen queued when it blocked: dropped when its stage is over.
    static void UnblockSecondStage(StageRef stage);
    StageRef _pStageRef() const { return StageRef{_slot, _stageToken}; }

    EOrder _pOrder() const { return _order; }
    EStage _pCurrentStage() const { return _currStage; }
    ScreenBase* _pScreenOut() const { return _screenOut.get(); }
    ScreenBase* _pScreenIn() const { return _screenIn.get(); }
    ScreenFlow* _pScreenFlow() const { return _screenFlow; }
    EStage _pFirstStage() const;
    EStage _pSecondStage() const;
    bool _pIsInFirstStage() const { return _currStage == _pFirstStage(); }
    bool _pIsInSecondStage() const { return _currStage == _pSecondStage(); }
    // The screen the move stands on: the leaving one in stage OUT of OUT_IN, else the arriving one.
    ScreenBase* _pCurrentScreen() const;
    const std::vector<engine::Ref<ScreenBase>>& _pKeepLayers() const { return _keepLayers; }

private:
    friend class ScreenFlow;
    void BeginStageOut();
    void EndStageOut();
    void BeginStageIn();
    void EndStageIn();
    void CancelStageIn();
    void ModifyScreenIn(ScreenBase* screenIn);
    void FindPersistantLayers();

    // Stage bookkeeping: a fresh count and token per stage.
    void OpenStage(EStage stage);
    void CloseStage();
    void BeginJob() { ++_jobCount; }
    void EndJob(std::uint64_t stageToken);
    static void EndJob(StageRef stage);
    void EndCurrentStage();
    bool IsKept(const ScreenBase* layer) const;
    // The screen, then each of its non-null layers that is not kept; stops if the stage is abandoned.
    template <typename F>
    void ForEachStageScreen(ScreenBase* screen, std::uint64_t token, F&& action);

    ScreenFlow* _screenFlow = nullptr;
    ScreenFlow* _ownerFlow = nullptr;  // the flow this transition belongs to
    engine::Ref<ScreenBase> _screenOut;
    engine::Ref<ScreenBase> _screenIn;
    EOrder _order = EOrder::NULL_;
    std::vector<engine::Ref<ScreenBase>> _keepLayers;
    std::vector<engine::Ref<ScreenBase>> _oldKeepLayers;  // scratch of ModifyScreenIn
    Callback _onComplete;
    EStage _currStage = EStage::NULL_;
    bool _hasJobs = false;  // a stage's job count is open (the counter exists)
    std::int32_t _jobCount = 0;
    std::uint64_t _stageToken = 0;
    std::uint32_t _slot = 0;
};

}  // namespace TrelkEngine
