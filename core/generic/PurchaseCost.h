#pragma once
// A price: one of two in-game currencies with an amount, a real-money store
// product, or a rewarded video, with its text form ("HARD:250") and a helper
// that dresses a price button: one sprite per button image for the kind of
// price, and the price as the button's label.
//
// The sprite arrays come from the editor, one sprite per image. An array
// shorter than the image list leaves the images past its end without a
// sprite (hidden), never reading past the array.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/EnumNames.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace TrelkEngine {

class PurchaseCost {
public:
    static constexpr const char* LOG_TAG = "[PurchaseCost] ";

    enum class EType : int32_t {
        NULL_ = 0,
        SOFT_CURRENCY = 1,
        HARD_CURRENCY = 2,
        REAL_CURRENCY = 3,
        REWARD_VIDEO_AD = 4,
    };
    // Sprites per kind of price, one per button image; a null entry is no sprite.
    using SpriteMap = std::map<EType, std::vector<const engine::Sprite*>>;

    // Kind NULL_, amount 0, no ids.
    static const PurchaseCost NULL_;

    PurchaseCost() = default;
    PurchaseCost(EType type, int32_t hardSoftCurrencyAmount, std::string realCurrencyPurchaseId = {},
                 std::string rewardAdPlacementId = {})
        : _type(type),
          _hardSoftCurrencyAmount(hardSoftCurrencyAmount),
          _realCurrencyPurchaseId(std::move(realCurrencyPurchaseId)),
          _rewardAdPlacementId(std::move(rewardAdPlacementId)) {}

    EType _pType() const { return _type; }
    int32_t _pHardSoftCurrencyAmount() const { return _hardSoftCurrencyAmount; }
    const std::string& _pRealCurrencyPurchaseId() const { return _realCurrencyPurchaseId; }
    const std::string& _pRewardAdPlacementId() const { return _rewardAdPlacementId; }

    // "NULL", "SOFT:<amount>", "HARD:<amount>", "REAL:<id>", "RVAD:<id>"; a kind
    // outside the list raises std::logic_error "Unhandled type: <kind>".
    std::string ToString() const;

    // buttonImages and buttonSprites may be null (no images, no sprites); so
    // may the images in the list and costText. An unknown kind of price logs
    // an error and clears the label.
    static void SetupPurchaseButtonHelper(const std::vector<engine::Ref<engine::Image>>* buttonImages,
                                          const SpriteMap* buttonSprites, engine::Text* costText,
                                          const PurchaseCost& cost, std::string_view rvAdText);

private:
    EType _type = EType::NULL_;
    int32_t _hardSoftCurrencyAmount = 0;
    std::string _realCurrencyPurchaseId;
    std::string _rewardAdPlacementId;
};

KELVO_ENUM_NAMES(PurchaseCost::EType, NULL_, SOFT_CURRENCY, HARD_CURRENCY, REAL_CURRENCY, REWARD_VIDEO_AD)

inline const PurchaseCost PurchaseCost::NULL_{};

}  // namespace TrelkEngine
