#pragma once
// Internal to SaveDataGroup: key -> key data, an open-addressing table with
// linear probing over (hash, pointer) slots, so a known-key lookup touches one
// slot and the key data itself. The key text is the key data's own _key.

#include <cstdint>
#include <string_view>
#include <vector>

namespace TrelkEngine::detail {

template <class Data>
class KeyIndex {
public:
    Data* Find(std::string_view key) const {
        if (count_ == 0) return nullptr;
        const std::uint64_t h = Hash(key);
        for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (!s.data) return nullptr;
            if (s.hash == h && s.data->_key == key) return s.data;
        }
    }
    // The caller makes sure the key is not present yet.
    void Insert(Data* data) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(Slot{Hash(data->_key), data});
        ++count_;
    }
    bool Erase(std::string_view key) {
        if (count_ == 0) return false;
        const std::uint64_t h = Hash(key);
        std::size_t i = h & mask_;
        for (;; i = (i + 1) & mask_) {
            if (!slots_[i].data) return false;
            if (slots_[i].hash == h && slots_[i].data->_key == key) break;
        }
        // Backward-shift deletion: later slots of the same run move up, so no tombstones are needed.
        for (std::size_t j = (i + 1) & mask_; slots_[j].data; j = (j + 1) & mask_) {
            const std::size_t home = slots_[j].hash & mask_;
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --count_;
        return true;
    }
    void Clear() {
        slots_.clear();
        mask_ = 0;
        count_ = 0;
    }
    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        Data* data = nullptr;
    };

    static std::uint64_t Hash(std::string_view key) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a: keys are short
        for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    void Place(const Slot& slot) {
        for (std::size_t i = slot.hash & mask_;; i = (i + 1) & mask_) {
            if (!slots_[i].data) {
                slots_[i] = slot;
                return;
            }
        }
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& s : old)
            if (s.data) Place(s);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace TrelkEngine::detail
