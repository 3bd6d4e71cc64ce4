#include "engine/resources/Asset.h"

namespace engine {
namespace {
// Never destroyed: assets held by statics may outlive any static list.
std::vector<Asset*>& LiveList() {
    static auto* list = new std::vector<Asset*>();
    return *list;
}
}  // namespace

Asset::Asset(std::string name) : Object(std::move(name)), liveIndex_(LiveList().size()) { LiveList().push_back(this); }

Asset::~Asset() {
    auto& list = LiveList();
    Asset* last = list.back();
    list[liveIndex_] = last;
    last->liveIndex_ = liveIndex_;
    list.pop_back();
}

const std::vector<Asset*>& Asset::Live() { return LiveList(); }

}  // namespace engine
