// Prices: their text form, and dressing a price button (one sprite per image
// for the price's kind, the label by kind), also with fewer sprites than
// images and with missing pieces.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/generic/PurchaseCost.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"

using TrelkEngine::PurchaseCost;
using EType = PurchaseCost::EType;

namespace {

// Gives each test a label, three images and three sprites, the pieces of a price button.
class PurchaseCostTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Has to be called by hand, because this override hides the base version.
        EngineFixture::SetUp();
        texture = std::make_shared<engine::Texture2D>(8, 8);
        // All three share one texture but are separate objects, so the tests can tell them apart
        // by address.
        for (int i = 0; i < 3; ++i) sprites.push_back(engine::Sprite::Create(texture));
        label = engine::UI::CreateObject("Label")->AddComponent<engine::Text>();
        // A known earlier text, so a test can tell that the label was rewritten and not left as it
        // was.
        label->text("old");
        for (int i = 0; i < 3; ++i)
            images.emplace_back(engine::UI::CreateObject("Image" + std::to_string(i))->AddComponent<engine::Image>());
    }
    // The pointer is borrowed from the sprites list, which has to keep its elements while a test
    // compares or shows them.
    const engine::Sprite* S(int i) const { return sprites[static_cast<std::size_t>(i)].get(); }
    // Which images carry a sprite and show.
    std::vector<const engine::Sprite*> Shown() const {
        std::vector<const engine::Sprite*> out;
        // An image counts as empty when it is disabled, whatever sprite it still holds, and also
        // when it is enabled without a sprite.
        for (const auto& image : images) out.push_back(image->enabled() ? image->sprite() : nullptr);
        return out;
    }
    std::shared_ptr<engine::Texture2D> texture;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<engine::Ref<engine::Image>> images;
    // Not owned here: the component belongs to the game object made in SetUp.
    engine::Text* label = nullptr;
};

// A prefix for the kind is followed by the one field that kind uses: the amount for soft and hard
// currency, the third argument for real currency and the fourth for an ad.
TEST_F(PurchaseCostTest, TextFormNamesTheKindAndItsAmountOrId) {
    struct Case {
        PurchaseCost cost;
        const char* text;
    };
    // The amount is printed as given, even when negative; the kind NULL has no second part.
    const Case cases[] = {
        {PurchaseCost::NULL_, "NULL"},
        {PurchaseCost(EType::SOFT_CURRENCY, 40), "SOFT:40"},
        {PurchaseCost(EType::HARD_CURRENCY, 250), "HARD:250"},
        {PurchaseCost(EType::HARD_CURRENCY, -3), "HARD:-3"},
        {PurchaseCost(EType::REAL_CURRENCY, 0, "com.kelvo.gems"), "REAL:com.kelvo.gems"},
        {PurchaseCost(EType::REWARD_VIDEO_AD, 0, "", "rv_shop"), "RVAD:rv_shop"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cost.ToString(), c.text);
    EXPECT_EQ(PurchaseCost::NULL_._pType(), EType::NULL_);
    EXPECT_EQ(PurchaseCost::NULL_._pHardSoftCurrencyAmount(), 0);
    // 9 matches no enumerator. ToString throws for it instead of returning a made-up name, and the
    // message carries the raw number.
    try {
        (void)PurchaseCost(static_cast<EType>(9), 1).ToString();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unhandled type: 9");
    }
}

// Currency shows its amount, an ad shows the text passed as the last argument, and real currency
// shows a price that is neither its amount nor its id.
TEST_F(PurchaseCostTest, TheLabelFollowsTheKindOfPrice) {
    struct Case {
        PurchaseCost cost;
        const char* label;
        const char* error;  // logged, or null
    };
    // An unexpected kind clears the label and logs an error instead of throwing. That holds for
    // the value 9 too, although ToString throws on it.
    const Case cases[] = {
        {PurchaseCost(EType::HARD_CURRENCY, 250), "250", nullptr},
        {PurchaseCost(EType::SOFT_CURRENCY, 12), "12", nullptr},
        {PurchaseCost(EType::REAL_CURRENCY, 0, "com.kelvo.gems"), "$2.99", nullptr},
        {PurchaseCost(EType::REWARD_VIDEO_AD, 0, "", "rv"), "Watch", nullptr},
        {PurchaseCost::NULL_, "", "[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: NULL"},
        {PurchaseCost(static_cast<EType>(9), 5), "",
         "[PurchaseCost] SetupPurchaseButtonHelper: Unexpected cost type: 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The log gathers across the cases of one test, so it is emptied for the error check to
        // speak of this case alone.
        ClearLogs();
        label->text("old");
        // Null for both the image list and the sprite map is accepted; the label is still set.
        PurchaseCost::SetupPurchaseButtonHelper(nullptr, nullptr, label, c.cost, "Watch");
        EXPECT_EQ(label->text(), c.label);
        if (c.error)
            EXPECT_TRUE(HasLog(engine::LogType::Error, c.error));
        else
            EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    }
}

// The sprites come from the map entry for the price's kind and go to the images by position. An
// image without a sprite, be it null, missing or past the end of the array, is switched off.
TEST_F(PurchaseCostTest, EachImageTakesTheSpriteAtItsPositionAndShowsOnlyWithOne) {
    const PurchaseCost hard(EType::HARD_CURRENCY, 250);
    using Sprites = std::vector<const engine::Sprite*>;
    struct Case {
        const char* what;
        PurchaseCost::SpriteMap map;
        bool mapPresent;
        Sprites shown;
    };
    // Surplus sprites are ignored: in the last case the fourth has no image to go to. A missing
    // map, a missing entry and an empty array all give the same result.
    const Case cases[] = {
        {"one sprite per image", {{EType::HARD_CURRENCY, {S(0), nullptr, S(2)}}}, true, {S(0), nullptr, S(2)}},
        // Fewer sprites than images: the rest are left empty, nothing read past the array.
        {"fewer sprites than images", {{EType::HARD_CURRENCY, {S(1)}}}, true, {S(1), nullptr, nullptr}},
        {"an empty sprite array", {{EType::HARD_CURRENCY, {}}}, true, {nullptr, nullptr, nullptr}},
        {"no entry for the kind", {{EType::SOFT_CURRENCY, {S(0), S(1), S(2)}}}, true, {nullptr, nullptr, nullptr}},
        {"no sprite map", {}, false, {nullptr, nullptr, nullptr}},
        {"more sprites than images", {{EType::HARD_CURRENCY, {S(2), S(1), S(0), S(0)}}}, true, {S(2), S(1), S(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every image starts with a sprite and enabled, so an empty result shows that the call
        // cleared it and was not just left from set-up.
        for (const auto& image : images) {  // start from a dressed button
            image->sprite(S(0));
            image->enabled(true);
        }
        PurchaseCost::SetupPurchaseButtonHelper(&images, c.mapPresent ? &c.map : nullptr, label, hard, "");
        EXPECT_EQ(Shown(), c.shown);
        // The label is filled whatever became of the images.
        EXPECT_EQ(label->text(), "250");
    }
}

// Gaps in the image list still use up a position, so the sprites after them do not move forward.
TEST_F(PurchaseCostTest, MissingImagesAndLabelAreSkipped) {
    const PurchaseCost::SpriteMap map{{EType::SOFT_CURRENCY, {S(0), S(1), S(2)}}};
    // Destroys the object behind the second entry while the entry itself stays in the list, which
    // gives a dead reference next to the plain null added below.
    engine::Object::DestroyImmediate(images[1].get()->gameObject());
    std::vector<engine::Ref<engine::Image>> withGaps = images;
    withGaps.insert(withGaps.begin(), nullptr);  // shifts the sprites by one
    // The positions are null, image 0, the destroyed one and image 2. They match S(0), S(1), S(2)
    // and nothing, so only image 0 gets a sprite. The null label is skipped as well.
    PurchaseCost::SetupPurchaseButtonHelper(&withGaps, &map, nullptr, PurchaseCost(EType::SOFT_CURRENCY, 1), "");
    EXPECT_EQ(images[0]->sprite(), S(1));
    EXPECT_EQ(images[2]->sprite(), nullptr);  // its position is past the three sprites
    EXPECT_FALSE(images[2]->enabled());
    // An empty image list does not keep the label from being set.
    const std::vector<engine::Ref<engine::Image>> none;
    PurchaseCost::SetupPurchaseButtonHelper(&none, &map, label, PurchaseCost(EType::SOFT_CURRENCY, 7), "");
    EXPECT_EQ(label->text(), "7");
}

}  // namespace
