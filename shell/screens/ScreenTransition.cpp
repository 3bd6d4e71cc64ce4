#include "shell/screens/ScreenTransition.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "shell/screens/ScreenBase.h"
#include "shell/screens/ScreenFlow.h"

namespace TrelkEngine {

using EOrder = ScreenTransition::EOrder;
using EStage = ScreenTransition::EStage;

const char* ScreenTransition::OrderName(EOrder order) {
    switch (order) {
        case EOrder::NULL_: return "NULL";
        case EOrder::OUT_IN: return "OUT_IN";
        case EOrder::IN_OUT: return "IN_OUT";
    }
    return "?";
}

const char* ScreenTransition::StageName(EStage stage) {
    switch (stage) {
        case EStage::NULL_: return "NULL";
        case EStage::OUT: return "OUT";
        case EStage::IN: return "IN";
    }
    return "?";
}

// ---------------------------------------------------------------------------
// Registry of live transitions, so a stage signal can tell that its transition
// is gone. It mirrors the transitions' own lifetimes (each removes itself when
// destroyed), so it holds nothing a reset between tests would need to clear;
// the token counter only ever grows, so a token is never handed out twice.
// ---------------------------------------------------------------------------

namespace {
struct Registry {
    std::vector<ScreenTransition*> slots{nullptr};  // slot 0 is never used
    std::vector<std::uint32_t> free;
    std::uint64_t lastToken = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

ScreenTransition* ScreenTransition::StageRef::Get() const {
    const Registry& r = Reg();
    if (slot == 0 || slot >= r.slots.size()) return nullptr;
    ScreenTransition* t = r.slots[slot];
    return t && t->_stageToken == token ? t : nullptr;
}

ScreenTransition::ScreenTransition() {
    Registry& r = Reg();
    if (!r.free.empty()) {
        _slot = r.free.back();
        r.free.pop_back();
        r.slots[_slot] = this;
    } else {
        _slot = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(this);
    }
    _stageToken = ++r.lastToken;
    // Room for a few layers, so moves between screens with layers do not allocate.
    _keepLayers.reserve(8);
    _oldKeepLayers.reserve(8);
}

ScreenTransition::~ScreenTransition() {
    Registry& r = Reg();
    r.slots[_slot] = nullptr;
    r.free.push_back(_slot);
}

void ScreenTransition::Reset() {
    _screenFlow = nullptr;
    _screenOut.Reset();
    _screenIn.Reset();
    _order = EOrder::NULL_;
    _keepLayers.clear();
    _onComplete = nullptr;
    CloseStage();
}

EStage ScreenTransition::_pFirstStage() const {
    switch (_order) {
        case EOrder::OUT_IN: return EStage::OUT;
        case EOrder::IN_OUT: return EStage::IN;
        default: return EStage::NULL_;
    }
}

EStage ScreenTransition::_pSecondStage() const {
    switch (_order) {
        case EOrder::OUT_IN: return EStage::IN;
        case EOrder::IN_OUT: return EStage::OUT;
        default: return EStage::NULL_;
    }
}

ScreenBase* ScreenTransition::_pCurrentScreen() const {
    if (_order == EOrder::OUT_IN) {
        if (_currStage == EStage::OUT) return _screenOut.get();
        if (_currStage == EStage::IN) return _screenIn.get();
        return nullptr;
    }
    if (_order == EOrder::IN_OUT) return _screenIn.get();
    return nullptr;
}

void ScreenTransition::Init(ScreenBase* screenOut, ScreenBase* screenIn, EOrder order, Callback onComplete) {
    Reset();
    if (!screenOut) {
        engine::Log::Error(std::string(LOG_TAG) + "Init: Null screenOut");
        return;
    }
    if (order == EOrder::NULL_) {
        engine::Log::Error(std::string(LOG_TAG) + "Init: Unexpected order: " + OrderName(order));
        return;
    }
    _screenOut = screenOut;
    _screenIn = screenIn;
    _order = order;
    _screenFlow = screenOut->_pScreenFlow();
    // A leaving screen that was hidden behind the flow's back has no flow any more; the
    // arriving screens still belong to the flow that moves.
    if (!_screenFlow) _screenFlow = _ownerFlow;
    FindPersistantLayers();
    _onComplete = std::move(onComplete);
    if (order == EOrder::IN_OUT) BeginStageIn();
    else BeginStageOut();
}

void ScreenTransition::Init(ScreenFlow* screenFlow, ScreenBase* screenIn, Callback onComplete) {
    Reset();
    _screenFlow = screenFlow;
    _screenIn = screenIn;
    _order = EOrder::OUT_IN;
    _onComplete = std::move(onComplete);
    BeginStageIn();
}

void ScreenTransition::Modify(ScreenBase* screenIn, Callback onComplete) {
    if (_currStage != EStage::OUT) {
        engine::Log::Error(std::string(LOG_TAG) + "Can only modify transition in OUT stage!");
        return;
    }
    ModifyScreenIn(screenIn);
    _onComplete = std::move(onComplete);
}

void ScreenTransition::Modify(ScreenBase* screenIn) {
    if (_currStage != EStage::OUT) {
        engine::Log::Error(std::string(LOG_TAG) + "Can only modify transition in OUT stage!");
        return;
    }
    ModifyScreenIn(screenIn);
}

void ScreenTransition::ModifyOnComplete(Callback onComplete) { _onComplete = std::move(onComplete); }

void ScreenTransition::Cancel() {
    if (_currStage != EStage::IN) {
        engine::Log::Error(std::string(LOG_TAG) + "Can only cancel transition in IN stage!");
        return;
    }
    CancelStageIn();
}

// ---------------------------------------------------------------------------
// Blocking by first-stage screens
// ---------------------------------------------------------------------------

void ScreenTransition::BlockSecondStage() {
    if (_currStage != _pFirstStage()) {
        engine::Log::Error(std::string(LOG_TAG) + "BlockSecondStage: Unexpected stage: " + StageName(_currStage));
        return;
    }
    if (!_hasJobs) {
        engine::Log::Error(std::string(LOG_TAG) + "BlockSecondStage: Unexpected call");
        return;
    }
    BeginJob();
}

void ScreenTransition::UnblockSecondStage() {
    if (_currStage != _pFirstStage()) {
        engine::Log::Error(std::string(LOG_TAG) + "UnblockSecondStage: Unexpected stage: " + StageName(_currStage));
        return;
    }
    if (!_hasJobs) {
        engine::Log::Error(std::string(LOG_TAG) + "UnblockSecondStage: Unexpected call");
        return;
    }
    EndJob(_stageToken);
}

void ScreenTransition::UnblockSecondStage(StageRef stage) {
    // Null when its stage is over: a late signal of an earlier move, or of a gone transition.
    if (ScreenTransition* t = stage.Get()) t->UnblockSecondStage();
}

// ---------------------------------------------------------------------------
// Stage bookkeeping
// ---------------------------------------------------------------------------

void ScreenTransition::OpenStage(EStage stage) {
    _currStage = stage;
    _hasJobs = true;
    _jobCount = 0;
    _stageToken = ++Reg().lastToken;
}

void ScreenTransition::CloseStage() {
    _currStage = EStage::NULL_;
    _hasJobs = false;
    _jobCount = 0;
    _stageToken = ++Reg().lastToken;
}

void ScreenTransition::EndJob(StageRef stage) {
    if (ScreenTransition* t = stage.Get()) t->EndJob(stage.token);
}

void ScreenTransition::EndJob(std::uint64_t stageToken) {
    if (stageToken != _stageToken || !_hasJobs || _jobCount <= 0) return;
    // Last statement: ending the stage may begin the next one or a whole new move.
    if (--_jobCount == 0) EndCurrentStage();
}

void ScreenTransition::EndCurrentStage() {
    if (_currStage == EStage::OUT) EndStageOut();
    else if (_currStage == EStage::IN) EndStageIn();
}

bool ScreenTransition::IsKept(const ScreenBase* layer) const {
    for (const auto& k : _keepLayers)
        if (k.get() == layer) return true;
    return false;
}

template <typename F>
void ScreenTransition::ForEachStageScreen(ScreenBase* screen, std::uint64_t token, F&& action) {
    action(screen);
    // Walk by index, re-reading the list: a screen's hooks may change layers.
    for (std::size_t i = 0; token == _stageToken; ++i) {
        ScreenBase::LayerList* layers = screen->_pLayers();
        if (!layers || i >= layers->size()) break;
        ScreenBase* layer = (*layers)[i].get();
        if (layer && !IsKept(layer)) action(layer);
    }
}

// ---------------------------------------------------------------------------
// Stages
// ---------------------------------------------------------------------------

void ScreenTransition::BeginStageOut() {
    OpenStage(EStage::OUT);
    ScreenBase* out = _screenOut.get();
    if (!out) {
        EndStageOut();
        return;
    }
    const std::uint64_t token = _stageToken;
    const StageRef stage = _pStageRef();
    const bool isFirst = _pFirstStage() == EStage::OUT;
    BeginJob();  // guard: the stage cannot end while its screens are still being told
    ForEachStageScreen(out, token, [this, stage, isFirst](ScreenBase* s) {
        if (isFirst) {
            // Each exiting screen blocks the second stage until its soft exit completion.
            s->ExitScreen(true, false);
        } else {
            BeginJob();
            s->ExitScreen(true, false, [stage] { EndJob(stage); });
        }
    });
    EndJob(token);
}

void ScreenTransition::BeginStageIn() {
    OpenStage(EStage::IN);
    ScreenBase* in = _screenIn.get();
    if (!in) {
        EndStageIn();
        return;
    }
    const std::uint64_t token = _stageToken;
    const StageRef stage = _pStageRef();
    const bool isFirst = _pFirstStage() == EStage::IN;
    ScreenFlow* flow = _screenFlow;
    BeginJob();
    ForEachStageScreen(in, token, [this, stage, isFirst, flow](ScreenBase* s) {
        if (isFirst) {
            s->ShowScreen(flow, true);
        } else {
            BeginJob();
            s->ShowScreen(flow, true, [stage] { EndJob(stage); });
        }
    });
    EndJob(token);
}

void ScreenTransition::EndStageOut() {
    const bool wasFirst = _pFirstStage() == EStage::OUT;
    CloseStage();
    if (wasFirst) {
        BeginStageIn();
        return;
    }
    Callback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void ScreenTransition::EndStageIn() {
    const bool wasFirst = _pFirstStage() == EStage::IN;
    CloseStage();
    if (wasFirst) {
        BeginStageOut();
        return;
    }
    Callback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

void ScreenTransition::CancelStageIn() {
    ScreenBase* in = _screenIn.get();
    // Closing first drops every signal the cancelled screens still send.
    CloseStage();
    _onComplete = nullptr;
    if (!in) return;
    const std::uint64_t token = _stageToken;
    ForEachStageScreen(in, token, [](ScreenBase* s) { s->CancelShowScreen(); });
}

void ScreenTransition::FindPersistantLayers() {
    _keepLayers.clear();
    ScreenBase* out = _screenOut.get();
    ScreenBase* in = _screenIn.get();
    if (!out || !in) return;
    ScreenBase::LayerList* outLayers = out->_pLayers();
    ScreenBase::LayerList* inLayers = in->_pLayers();
    if (!outLayers || !inLayers) return;
    for (const auto& l : *outLayers) {
        ScreenBase* layer = l.get();
        if (!layer) continue;
        if (std::any_of(inLayers->begin(), inLayers->end(), [layer](const auto& r) { return r.get() == layer; }))
            _keepLayers.push_back(layer);
    }
}

void ScreenTransition::ModifyScreenIn(ScreenBase* screenIn) {
    _screenIn = screenIn;
    _oldKeepLayers.clear();
    for (const auto& k : _keepLayers) _oldKeepLayers.push_back(k);
    FindPersistantLayers();
    // A layer the new screen shares with the leaving one stays kept only if it was kept
    // before: the others have already been sent out in this stage, so stage IN must show
    // them again rather than leave them hidden.
    _keepLayers.erase(std::remove_if(_keepLayers.begin(), _keepLayers.end(),
                                     [this](const auto& k) {
                                         return std::none_of(_oldKeepLayers.begin(), _oldKeepLayers.end(),
                                                             [&](const auto& o) { return o.get() == k.get(); });
                                     }),
                      _keepLayers.end());
    const std::uint64_t token = _stageToken;
    for (std::size_t i = 0; i < _oldKeepLayers.size() && token == _stageToken; ++i) {
        ScreenBase* layer = _oldKeepLayers[i].get();
        if (layer && !IsKept(layer)) layer->ExitScreen(true);
    }
    _oldKeepLayers.clear();
}

}  // namespace TrelkEngine
