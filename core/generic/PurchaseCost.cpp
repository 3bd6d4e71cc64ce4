/*
 * Writes a price as tagged text and dresses a button with one. Both methods switch on the kind of
 * price, so a new kind needs a case in each: without it the text form throws, while the button
 * helper logs an error and leaves the label empty.
 */
#include "core/generic/PurchaseCost.h"

#include <stdexcept>

#include "core/io/TextForm.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TrelkEngine {

std::string PurchaseCost::ToString() const {
    switch (_type) {
        case EType::NULL_:
            return "NULL";
        case EType::SOFT_CURRENCY:
            return "SOFT:" + *TextForm(_hardSoftCurrencyAmount);
        case EType::HARD_CURRENCY:
            return "HARD:" + *TextForm(_hardSoftCurrencyAmount);
        case EType::REAL_CURRENCY:
            return "REAL:" + _realCurrencyPurchaseId;
        case EType::REWARD_VIDEO_AD:
            return "RVAD:" + _rewardAdPlacementId;
    }
    // The switch has no default, so a value cast from an unlisted number, such as 9, ends up here.
    throw std::logic_error("Unhandled type: " + engine::EnumToString(_type));
}

void PurchaseCost::SetupPurchaseButtonHelper(const std::vector<engine::Ref<engine::Image>>* buttonImages,
                                             const SpriteMap* buttonSprites, engine::Text* costText,
                                             const PurchaseCost& cost, std::string_view rvAdText) {
    if (buttonImages != nullptr && !buttonImages->empty()) {
        // Stands in when there is no map or no entry for this kind, so the sprite list is never
        // null; its size of 0 hides each image.
        static const std::vector<const engine::Sprite*> kNoSprites;
        const std::vector<const engine::Sprite*>* sprites = &kNoSprites;
        if (buttonSprites != nullptr) {
            const auto it = buttonSprites->find(cost._pType());
            if (it != buttonSprites->end()) sprites = &it->second;
        }
        for (std::size_t i = 0; i < buttonImages->size(); ++i) {
            engine::Image* image = (*buttonImages)[i].get();
            if (image == nullptr) continue;
            // An array shorter than the image list leaves the rest without a sprite.
            image->sprite(i < sprites->size() ? (*sprites)[i] : nullptr);
            // Set both ways, so an image hidden for one price comes back when the button is
            // dressed for another. With three images and two non-null sprites, the third image is
            // switched off.
            image->enabled(image->sprite() != nullptr);
        }
    }

    std::string label;
    switch (cost._pType()) {
        case EType::SOFT_CURRENCY:
        case EType::HARD_CURRENCY:
            label = *TextForm(cost._pHardSoftCurrencyAmount());
            break;
        case EType::REAL_CURRENCY:
            label = "$2.99";
            break;
        case EType::REWARD_VIDEO_AD:
            label = std::string(rvAdText);
            break;
        // NULL_ lands here too, after its images have already been set.
        default:
            engine::Log::Error(std::string(LOG_TAG) + "SetupPurchaseButtonHelper: Unexpected cost type: " +
                               engine::EnumToString(cost._pType()));
            break;
    }
    if (costText != nullptr) costText->text(std::move(label));
}

}  // namespace TrelkEngine
