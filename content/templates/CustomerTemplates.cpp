/*
 * Builds the restaurant's tables, each with chairs, plates, props, diners' templates and two offer
 * panels, and wires them into a CustomerBehaviour. RegisterCustomerTemplates() makes the shared
 * materials and names, registers the diners, then registers one template per table with that
 * table's prices and counts captured. BuildRestaurant() later finds these templates by name,
 * places an object for each table and returns the customer components. It relies on the
 * registration having run first. The build functions fill the lists of the customer in a fixed
 * order, so an index means the same diner, chair or level across them.
 */
#include "content/templates/CustomerTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/templates/ObjectTemplates.h"
#include "content/templates/TemplateParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/endarea/CustomerBehaviour.h"

namespace content {
namespace {

using Customers = CustomerTemplates;

// Canvas units are hundredths of a world unit.
constexpr float kOfferCanvasScale = 0.01f;
// At kOfferCanvasScale this is 2.2 x 1.2 world units. The centred button is 20 units smaller each
// way, which leaves a 10 unit border for the outline.
constexpr glm::vec2 kOfferSize{220.0f, 120.0f};
constexpr glm::vec2 kButtonSize{200.0f, 100.0f};
constexpr glm::vec2 kIconSize{40.0f, 40.0f};
constexpr glm::vec2 kTextSize{130.0f, 50.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
// Chairs at the table's corners, each turned to face its middle.
constexpr std::array<glm::vec3, Customers::ChairCount> kChairPlaces{
    glm::vec3{-0.55f, 0.0f, -0.45f}, glm::vec3{0.55f, 0.0f, -0.45f}, glm::vec3{-0.55f, 0.0f, 0.45f},
    glm::vec3{0.55f, 0.0f, 0.45f}};
// In the order of kChairPlaces: the chair at x = -0.55, z = -0.45 is turned by 45 degrees, towards
// +x and +z, where the middle lies.
constexpr std::array<float, Customers::ChairCount> kChairYaw{45.0f, -45.0f, 135.0f, -135.0f};

// Names the tables' parts take, made once: every level builds the restaurant anew.
struct PartNames {
    std::vector<std::string> chairs;
    std::vector<std::string> spots;
    std::vector<std::string> blasts;
    std::vector<std::string> props;
};

// Numbers start at 1 while the lists are indexed from 0, so names[0] for "Spot {0}" is "Spot 1".
std::vector<std::string> Numbered(std::string_view pattern, int32_t count) {
    std::vector<std::string> names;
    names.reserve(size_t(count));
    for (int32_t i = 1; i <= count; ++i) names.push_back(engine::Format(pattern, i));
    return names;
}

PartNames MakePartNames() {
    // Sized for the table with the most diners, so that the shared spot and blast names are enough
    // for every table.
    int32_t diners = 0;
    for (int32_t count : Customers::CharacterCounts) diners = std::max(diners, count);
    return {Numbered("Chair {0}", Customers::ChairCount), Numbered("Spot {0}", diners),
            Numbered("MoneyBlast {0}", diners), Numbered("Props {0}", Customers::PropLevelCount)};
}

// What all tables have in common. Each table's template keeps a copy, but the names and materials
// in it are pointers, so the copies refer to the same objects.
struct Look {
    std::shared_ptr<const PartNames> names;
    MaterialPtr table;
    MaterialPtr chair;
    MaterialPtr plate;
    std::array<MaterialPtr, Customers::PropLevelCount> props;
    std::vector<engine::TemplatePtr> characters;
};

// The settings of one table, taken from the arrays in CustomerTemplates and copied into its
// CustomerBehaviour when the table is built.
struct Values {
    std::string uniqueId;
    int32_t basePrice = 0;
    float multiplier = 1.0f;
    int32_t requiredVideos = 1;
    int32_t characterCount = 0;
};

engine::GameObject* Child(const std::string& name, engine::GameObject& parent,
                          glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject* child = engine::GameObject::Create(name, &parent);
    child->GetTransform().SetLocalPosition(position);
    return child;
}

// A UI element of `size` at `position` (canvas units) under `parent`.
engine::GameObject* Element(const std::string& name, engine::GameObject& parent, glm::vec2 size,
                            glm::vec2 position = glm::vec2(0.0f)) {
    engine::GameObject* element = engine::GameObject::Create(name, &parent);
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return element;
}

engine::Image* AddImage(engine::GameObject& object, const std::string& sprite,
                        glm::vec4 color = glm::vec4(1.0f)) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

// Leaves the text itself unset: captions are set by the caller, while prices, counts and levels
// are handed to the customer as text components.
engine::Text* AddText(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                      float fontSize) {
    auto* text = Element(name, parent, kTextSize, position)->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    return text;
}

// Hidden until the button cannot be taken.
engine::GameObject* AddMask(engine::GameObject& button, const std::string& name) {
    engine::GameObject* mask = Element(name, button, kButtonSize);
    // The mask is as large as the button it covers, so it is kept from being a pointer target
    // itself.
    AddImage(*mask, "OfferMask", kShade)->SetRaycastTarget(false);
    mask->SetActive(false);
    return mask;
}

engine::Button* AddButton(engine::GameObject& button, game::CustomerBehaviour& customer) {
    AddImage(button, "OfferButton");
    auto* pressed = button.AddComponent<engine::Button>();
    // The listener holds a reference that it tests before the call, so a click that finds no
    // customer does nothing.
    const engine::Ref<game::CustomerBehaviour> ref(&customer);
    pressed->OnClick.AddListener([ref] {
        if (ref) ref->Upgrade();
    });
    return pressed;
}

// ---- Table -------------------------------------------------------------------------------

void BuildTable(engine::GameObject& root, game::CustomerBehaviour& customer, const Values& values,
                const Look& look) {
    engine::GameObject* table = Child("Table", root);
    AddMesh(*Child("TableMesh", *table), "RestaurantTable", look.table);
    customer.m_PropParent = table;

    // All the chairs are built whatever the number of diners; it is the plates and blasts below
    // that follow characterCount.
    for (int32_t c = 0; c < Customers::ChairCount; ++c) {
        engine::GameObject* chair = Child(look.names->chairs[size_t(c)], *table, kChairPlaces[size_t(c)]);
        chair->GetTransform().SetLocalEulerAngles({0.0f, kChairYaw[size_t(c)], 0.0f});
        AddMesh(*chair, "RestaurantChair", look.chair);
        customer.m_Chairs.emplace_back(chair);
    }
    customer.m_CharacterPrefabs = look.characters;

    // One plate per diner, halfway from the table's middle to each chair.
    for (int32_t s = 0; s < values.characterCount; ++s) {
        // The remainder keeps the index inside the chair list: diner 3 uses the fourth place, and
        // a fifth diner would start again at the first.
        const glm::vec3 chair = kChairPlaces[size_t(s % Customers::ChairCount)];
        // Halving x and z moves the place towards the table's middle at the origin: chair 0 at
        // (-0.55, -0.45) gives a plate at (-0.275, -0.225), raised to the table top.
        const glm::vec3 place{chair.x * 0.5f, Customers::TableTop, chair.z * 0.5f};
        engine::GameObject* spot = Child(look.names->spots[size_t(s)], *table, place);
        AddMesh(*spot, "Plate", look.plate);
        customer.m_FoodTargets.emplace_back(spot);

        engine::GameObject* blast = Child(look.names->blasts[size_t(s)], *table, place);
        blast->AddComponent<engine::ParticleEffect>()->SetPlayOnAwake(true);
        // Blasts start switched off with play on awake set. They are added in the same loop as the
        // plates, so m_MoneyBlasts and m_FoodTargets have equal length and matching indices.
        blast->SetActive(false);
        customer.m_MoneyBlasts.emplace_back(blast);
    }

    // Richer props per level: a vase, then candles, then a lamp above the table.
    static constexpr std::array<const char*, Customers::PropLevelCount> kPropMeshes{"PropVase", "PropCandles",
                                                                                    "PropLamp"};
    // Each level holds its own copies of all props up to it, so one level object is complete by
    // itself and two active ones would double the lower props. Level 2 has the vase at the table
    // top, the candles 0.3 above it and the lamp 0.6 above it.
    for (int32_t level = 0; level < Customers::PropLevelCount; ++level) {
        engine::GameObject* props = Child(look.names->props[size_t(level)], *table);
        for (int32_t p = 0; p <= level; ++p)
            AddMesh(
                *Child(kPropMeshes[size_t(p)], *props, {0.0f, Customers::TableTop + 0.3f * float(p), 0.0f}),
                kPropMeshes[size_t(p)], look.props[size_t(p)]);
        // A new table starts with the vase alone.
        props->SetActive(level == 0);
        customer.m_PropLevels.emplace_back(props);
    }
}

// ---- Offers ------------------------------------------------------------------------------

void BuildUnlockOffer(engine::GameObject& root, game::CustomerBehaviour& customer) {
    engine::GameObject* offer = Child("UnlockOffer", root, Customers::OfferPosition);
    // BuildCustomer() builds this offer before the level-up offer, so this canvas is entry 0 of
    // m_Canvases and the other is entry 1.
    customer.m_Canvases.emplace_back(AddWorldCanvas(*offer, kOfferSize, kOfferCanvasScale));
    customer.m_UpgradeUIParent = offer;

    engine::GameObject* outline = Element("Outline", *offer, kOfferSize);
    customer.m_Outline = AddImage(*outline, "OfferOutline");
    // The outline is larger than the button and is decoration, so it takes no pointer input.
    customer.m_Outline->SetRaycastTarget(false);

    engine::GameObject* button = Element("Button", *offer, kButtonSize);
    customer.m_Button = AddButton(*button, customer);
    customer.m_ButtonParts.emplace_back(button);

    // The price text [1] sits in the coin part, the video count [0] in the video part.
    engine::GameObject* video =
        Element("Video", *button, kButtonSize / Customers::VideoBadgeScale, {0.0f, 10.0f});
    // The size and the font were divided by the same factor, so the scale brings them back to the
    // button's 200 x 100 and to 36. With a factor of 2, a part of 100 x 50 with font size 18 would
    // be drawn at twice that. Change the factor in one place and the others must follow.
    video->GetTransform().SetLocalScale(glm::vec3(Customers::VideoBadgeScale));
    AddImage(*video, "VideoBadge");
    engine::Text* count = AddText(*video, "VideoCount", {0.0f, 0.0f}, 36.0f / Customers::VideoBadgeScale);
    engine::GameObject* price = Element("Price", *button, kButtonSize, {0.0f, 10.0f});
    engine::Text* priceText = AddText(*price, "PriceText", {20.0f, 0.0f}, 36.0f);
    customer.m_VideoParent = video;
    customer.m_PriceParent = price;
    customer.m_PriceTexts = {count, priceText};

    // Both icons sit at the same spot left of the text, so showing the two together would overlap
    // them.
    engine::GameObject* coinIcon = Element("CoinIcon", *button, kIconSize, {-70.0f, 10.0f});
    AddImage(*coinIcon, "Coin");
    engine::GameObject* videoIcon = Element("VideoIcon", *button, kIconSize, {-70.0f, 10.0f});
    AddImage(*videoIcon, "Video");
    // Coin first, video second: the reverse of m_PriceTexts, where the video count comes first.
    // Mixing up the two orders would pair the coin with the video count.
    customer.m_PriceIcons = {coinIcon, videoIcon};
    AddText(*button, "Caption", {0.0f, -35.0f}, 24.0f)->SetText("UNLOCK");
    customer.m_Mask = AddMask(*button, "Mask");
}

// Simpler than the unlock offer: one text serves as the price for both icons, and there is no
// outline and no separate video part. The level text sits above the button as a child of the
// offer, so the button's mask does not belong to it.
void BuildLevelUpOffer(engine::GameObject& root, game::CustomerBehaviour& customer) {
    engine::GameObject* offer = Child("LevelUpOffer", root, Customers::OfferPosition);
    customer.m_Canvases.emplace_back(AddWorldCanvas(*offer, kOfferSize, kOfferCanvasScale));
    customer.m_Upgrade2UIParent = offer;

    engine::GameObject* button = Element("Button", *offer, kButtonSize);
    // Calls the same Upgrade() as the unlock button; the click does not say which offer it came
    // from.
    customer.m_Button2 = AddButton(*button, customer);
    customer.m_Price2Text = AddText(*button, "PriceText", {20.0f, 10.0f}, 36.0f);
    customer.m_Level2Text = AddText(*offer, "LevelText", {0.0f, 75.0f}, 30.0f);
    engine::GameObject* coinIcon = Element("CoinIcon", *button, kIconSize, {-70.0f, 10.0f});
    AddImage(*coinIcon, "Coin");
    engine::GameObject* videoIcon = Element("VideoIcon", *button, kIconSize, {-70.0f, 10.0f});
    AddImage(*videoIcon, "Video");
    customer.m_Price2Icons = {coinIcon, videoIcon};
    AddText(*button, "Caption", {0.0f, -35.0f}, 24.0f)->SetText("LEVEL UP");
    customer.m_Mask2 = AddMask(*button, "Mask");
    // Both offers stand at OfferPosition, so this one starts hidden to leave the place to the
    // unlock offer.
    offer->SetActive(false);
}

void BuildCustomer(engine::GameObject& root, const Values& values, const Look& look) {
    // Added before the parts because the three build functions write straight into its fields.
    auto* customer = root.AddComponent<game::CustomerBehaviour>();
    customer->m_UniqueID = values.uniqueId;
    // The same count drives the loop in BuildTable(), which keeps it equal to the number of plates
    // and blasts.
    customer->m_CharacterCount = values.characterCount;
    customer->m_BasePrice = values.basePrice;
    customer->m_Multiplier = values.multiplier;
    customer->m_RequiredRewardedCount = values.requiredVideos;
    BuildTable(root, *customer, values, look);
    BuildUnlockOffer(root, *customer);
    BuildLevelUpOffer(root, *customer);
}

// ---- Characters --------------------------------------------------------------------------

engine::AnimatorController CharacterController() {
    engine::AnimatorController controller;
    controller.defaultState = "Sit";
    // The state names on the right must match those in stateLengths below. The triggers are the
    // component's own constants, so they follow a change there.
    controller.triggerToState = {{game::CustomerBehaviour::Positive, "Cheer"},
                                 {game::CustomerBehaviour::Negative, "Upset"}};
    controller.stateLengths = {{"Sit", 2.0f}, {"Cheer", 1.0f}, {"Upset", 1.2f}};
    return controller;
}

// The name is used for the template and for its mesh, so a character needs a mesh called the same.
// The mesh and animator sit on a "Model" child, which leaves the root free of both.
engine::Template CharacterTemplate(const std::string& name, const MaterialPtr& skin) {
    return engine::Template(name, [name, skin](engine::GameObject& root) {
        engine::GameObject* model = Child("Model", root);
        AddMesh(*model, name, skin);
        model->AddComponent<engine::Animator>()->SetController(CharacterController());
    });
}

}  // namespace

// Tables stand in rows of two, even indices on the -x side and odd ones on the +x side. The
// whole-number division index / 2 gives the row: 0 and 1 share the first row, while 3 stands at
// +TableSideX, one RowSpacing further on.
glm::vec3 CustomerTemplates::TablePosition(int32_t index) {
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    return {side * TableSideX, 0.0f, FirstRowZ + RowSpacing * float(index / 2)};
}

void RegisterCustomerTemplates() {
    Look look;
    // Made once and shared, so building a table formats no names.
    look.names = std::make_shared<const PartNames>(MakePartNames());
    look.table = engine::Material::Create("RestaurantTable", {0.62f, 0.40f, 0.25f, 1.0f});
    look.chair = engine::Material::Create("RestaurantChair", {0.45f, 0.28f, 0.18f, 1.0f});
    look.plate = engine::Material::Create("Plate", {0.97f, 0.97f, 0.95f, 1.0f});
    look.props = {engine::Material::Create("PropVase", {0.30f, 0.55f, 0.85f, 1.0f}),
                  engine::Material::Create("PropCandles", {0.98f, 0.90f, 0.60f, 1.0f}),
                  engine::Material::Create("PropLamp", {0.95f, 0.75f, 0.30f, 1.0f})};

    static constexpr std::array<glm::vec4, 4> kSkins{
        glm::vec4{0.95f, 0.80f, 0.65f, 1.0f}, glm::vec4{0.80f, 0.60f, 0.45f, 1.0f},
        glm::vec4{0.60f, 0.42f, 0.30f, 1.0f}, glm::vec4{0.90f, 0.72f, 0.60f, 1.0f}};
    // Must run before the tables are registered: their templates copy `look`, so characters added
    // to it later would not reach them. kSkins is read by the same index, so a fifth character
    // needs a fifth colour.
    for (size_t i = 0; i < Customers::Characters.size(); ++i) {
        const std::string name(Customers::Characters[i]);
        ObjectTemplates::Register(name, CharacterTemplate(name, engine::Material::Create(name, kSkins[i])));
        look.characters.push_back(ObjectTemplates::Find(name));
    }

    // One index picks the same table from all the arrays, and BuildRestaurant() uses it for the
    // table's place too. Reordering one array alone would give a table another one's price or id.
    for (size_t i = 0; i < size_t(Customers::CustomerCount); ++i) {
        Values values;
        values.uniqueId = std::string(Customers::UniqueIds[i]);
        values.basePrice = Customers::BasePrices[i];
        values.multiplier = Customers::Multipliers[i];
        values.requiredVideos = Customers::RequiredVideos[i];
        values.characterCount = Customers::CharacterCounts[i];
        const std::string name(Customers::Names[i]);
        // Both captures are copies, as `values` ends with this pass of the loop and `look` with
        // the function.
        ObjectTemplates::Register(name, engine::Template(name, [values, look](engine::GameObject& root) {
                                      BuildCustomer(root, values, look);
                                  }));
    }
}

// Returns the customers in table order. A table whose template is missing is skipped, so the
// result can be shorter than CustomerCount and its indices need not equal table indices.
game::CustomerRefs BuildRestaurant(engine::GameObject& restaurant) {
    game::CustomerRefs customers;
    for (int32_t i = 0; i < Customers::CustomerCount; ++i) {
        const std::string name(Customers::Names[size_t(i)]);
        const engine::TemplatePtr source = ObjectTemplates::Find(name);
        if (!source) {
            engine::Debug::LogError("Restaurant: customer template " + name +
                                    " is not registered; its table is left out");
            continue;
        }
        // The place comes from i, not from the number built so far, so a skipped table leaves a
        // gap and the others stay where they belong.
        engine::GameObject* customer = Child(name, restaurant, Customers::TablePosition(i));
        source->Build(*customer);
        // Has to follow Build(), which is what adds the component to the new object.
        customers.emplace_back(customer->GetComponent<game::CustomerBehaviour>());
    }
    return customers;
}

}  // namespace content
