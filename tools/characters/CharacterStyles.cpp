// The twenty skins. Positions of accessories are in the body's frame: the head's origin is the
// neck base, +y up, the face towards -z.
#include "AllStyles.h"

namespace characters {
namespace {
using engine::Color;
using engine::PrimitiveShape;
using engine::Vec3;

// Builds the list of skins, each from body proportions, five colours and a set of primitive
// meshes. Scaled derives the proportions from a height, Style fills in the colours, and a Kit made
// from the resulting head size places what is worn on the head. The order matters within a skin:
// the Kit needs the finished proportions, and changes to the hands come after Style. Colours are
// given as 0 to 255 and stored as 0 to 1, except alpha, which is 0 to 1 already.
Color Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Resizes the default body to a height. Limbs grow in proportion, but the head only by the square
// root: from the 1.45 frog to the 2.2 giant limbs grow 1.52 times and heads 1.23 times. Width is
// an extra factor for shoulders and hips.
engine::HumanoidProportions Scaled(float height, float width = 1.0f) {
    engine::HumanoidProportions p;
    // Taken before the height is overwritten, since it compares the new height with the default
    // one.
    const float k = height / p.height;
    p.height = height;
    p.shoulderWidth *= k * width;
    p.hipWidth *= k * width;
    p.upperArm *= k;
    p.lowerArm *= k;
    // Extra width reaches the hands only up to 1.15 and the head up to 1.1. At the bear's 1.35 the
    // shoulders widen by 35%, the hands by 15% and the head by 10%.
    p.hand *= k * std::min(width, 1.15f);
    p.upperLeg *= k;
    p.lowerLeg *= k;
    p.ankleHeight *= k;
    p.foot *= k;
    p.headSize *= std::sqrt(k) * std::min(width, 1.1f);
    return p;
}

// Accessory makers, sized from the head.
struct Kit {
    float h;  // head size
    Vec3 Top() const { return {0, h * 1.0f, 0}; }
    // Uses position and scale as given, without the head size, so parts on the chest and hips keep
    // the same size on every skin. Colour comes before rotation here, so that rotation can be left
    // out; Accessory stores them the other way round.
    Accessory On(const char* bone, const char* name, PrimitiveShape s, Vec3 pos, Vec3 scale, Color c, Vec3 rot = {}) const {
        return {bone, name, s, pos, scale, rot, c};
    }
    // Position and scale are in head sizes: y = 0.5 is half a head above the neck base, whatever
    // the skin's height. This lets the same numbers fit a small and a large head.
    Accessory Head(const char* name, PrimitiveShape s, Vec3 pos, Vec3 scale, Color c, Vec3 rot = {}) const {
        return On("Head", name, s, pos * h, scale * h, c, rot);
    }
    // Centred slightly behind the neck axis, as +z is the back, which leaves more of the face
    // free. Returns a list so that it can go straight to Add.
    std::vector<Accessory> Hair(Color c) const {
        return {Head("Hair", PrimitiveShape::Sphere, {0, 0.66f, 0.07f}, {1.08f, 0.82f, 1.08f}, c)};
    }
};

void Add(std::vector<Accessory>& to, const std::vector<Accessory>& more) { to.insert(to.end(), more.begin(), more.end()); }

// The hands start in the skin colour; a skin with gloves or paws changes them afterwards.
// Accessories start empty.
CharacterStyle Style(const char* name, engine::HumanoidProportions p, Color skin, Color top, Color bottom, Color shoes) {
    CharacterStyle s;
    s.name = name;
    s.proportions = p;
    s.skin = skin;
    s.top = top;
    s.bottom = bottom;
    s.shoes = shoes;
    s.hands = skin;
    return s;
}
}  // namespace

std::vector<CharacterStyle> AllStyles() {
    const Color skinLight = Rgb(255, 214, 170), skinTan = Rgb(231, 175, 125), skinDark = Rgb(150, 100, 70);
    const Color black = Rgb(35, 35, 40), white = Rgb(245, 245, 245), red = Rgb(220, 50, 47), gold = Rgb(250, 200, 40);
    // The order of the push_back calls is the skin number. A skin inserted in the middle would
    // renumber all those after it, so new ones belong at the end.
    std::vector<CharacterStyle> all;

    {  // 0: the classic doll
        CharacterStyle s = Style("Classic", Scaled(1.6f), skinLight, red, Rgb(50, 90, 200), black);
        // The head size comes from the finished style, so the hair fits the scaled head.
        Add(s.accessories, Kit{s.proportions.headSize}.Hair(Rgb(110, 70, 40)));
        all.push_back(s);
    }
    {  // 1: a little taller, in blue
        CharacterStyle s = Style("Runner", Scaled(1.75f), skinTan, Rgb(40, 140, 230), white, Rgb(230, 60, 60));
        Kit k{s.proportions.headSize};
        Add(s.accessories, k.Hair(black));
        // A thin disc, 0.08 of a head high, slightly above the centre of the hair.
        s.accessories.push_back(k.Head("Band", PrimitiveShape::Cylinder, {0, 0.72f, 0}, {0.98f, 0.08f, 0.98f}, white));
        all.push_back(s);
    }
    {  // 2: cap
        CharacterStyle s = Style("Cap", Scaled(1.6f), skinLight, Rgb(255, 170, 30), Rgb(60, 60, 70), white);
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("Cap", PrimitiveShape::Sphere, {0, 0.7f, 0.02f}, {0.96f, 0.6f, 0.96f}, red));
        // Set at z = -0.5, on the face side, and in the same red as the cap so that the two look
        // like one piece.
        s.accessories.push_back(k.Head("Brim", PrimitiveShape::Box, {0, 0.72f, -0.5f}, {0.7f, 0.06f, 0.45f}, red));
        all.push_back(s);
    }
    {  // 3: ninja
        CharacterStyle s = Style("Ninja", Scaled(1.55f), skinLight, black, black, black);
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("Hood", PrimitiveShape::Sphere, {0, 0.5f, 0.02f}, {0.97f, 0.97f, 0.97f}, black));
        // Painted in the skin colour and set forward of the hood's centre, so it looks like an
        // opening in the black. It has to match the skin passed to Style above.
        s.accessories.push_back(k.Head("Eyes", PrimitiveShape::Box, {0, 0.55f, -0.42f}, {0.7f, 0.16f, 0.1f}, skinLight));
        s.accessories.push_back(k.Head("Band", PrimitiveShape::Cylinder, {0, 0.8f, 0}, {1.0f, 0.07f, 1.0f}, red));
        // Sits at the back, at the same height as the band, as if tied there.
        s.accessories.push_back(k.Head("Knot", PrimitiveShape::Capsule, {0.1f, 0.8f, 0.55f}, {0.12f, 0.25f, 0.12f}, red, {60, 0, 30}));
        all.push_back(s);
    }
    {  // 4: cat
        CharacterStyle s = Style("Cat", Scaled(1.5f), Rgb(250, 160, 60), Rgb(250, 160, 60), Rgb(250, 160, 60), white);
        Kit k{s.proportions.headSize};
        // White paws, replacing the orange that Style copied from the skin.
        s.hands = white;
        // The tilt takes the opposite sign to x, so the ears mirror each other: -0.28 gets 25
        // degrees and 0.28 gets -25.
        for (float x : {-0.28f, 0.28f})
            s.accessories.push_back(k.Head("Ear", PrimitiveShape::Box, {x, 0.92f, 0.05f}, {0.22f, 0.3f, 0.08f}, Rgb(240, 140, 40), {0, 0, x > 0 ? -25.0f : 25.0f}));
        s.accessories.push_back(k.Head("Nose", PrimitiveShape::Sphere, {0, 0.42f, -0.45f}, {0.1f, 0.08f, 0.08f}, Rgb(240, 110, 130)));
        // Placed on the hips in body units, not head sizes, and behind them at positive z.
        s.accessories.push_back(k.On("Hips", "Tail", PrimitiveShape::Capsule, {0, 0.05f, 0.22f}, {0.07f, 0.22f, 0.07f}, Rgb(240, 140, 40), {-55, 0, 0}));
        all.push_back(s);
    }
    {  // 5: bunny
        CharacterStyle s = Style("Bunny", Scaled(1.5f), white, white, Rgb(255, 190, 210), Rgb(255, 150, 180));
        Kit k{s.proportions.headSize};
        // Mirrored like the cat's ears, but set higher and tilted by only 10 degrees.
        for (float x : {-0.2f, 0.2f})
            s.accessories.push_back(k.Head("Ear", PrimitiveShape::Capsule, {x, 1.2f, 0.05f}, {0.18f, 0.35f, 0.1f}, white, {0, 0, x > 0 ? -10.0f : 10.0f}));
        s.accessories.push_back(k.Head("Nose", PrimitiveShape::Sphere, {0, 0.42f, -0.45f}, {0.1f, 0.08f, 0.08f}, Rgb(255, 140, 170)));
        s.accessories.push_back(k.On("Hips", "Tail", PrimitiveShape::Sphere, {0, 0.04f, 0.15f}, {0.1f, 0.1f, 0.1f}, white));
        all.push_back(s);
    }
    {  // 6: robot
        // Used for both the skin and the casing, so the box around the head matches the rest of
        // the bare body. The hands get it too, through Style.
        const Color metal = Rgb(170, 180, 195);
        CharacterStyle s = Style("Robot", Scaled(1.6f), metal, Rgb(120, 130, 150), Rgb(90, 100, 120), Rgb(60, 65, 80));
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("Casing", PrimitiveShape::Box, {0, 0.5f, 0}, {0.95f, 0.85f, 0.9f}, metal));
        s.accessories.push_back(k.Head("Visor", PrimitiveShape::Box, {0, 0.55f, -0.44f}, {0.75f, 0.2f, 0.06f}, Rgb(60, 230, 255)));
        s.accessories.push_back(k.Head("Antenna", PrimitiveShape::Cylinder, {0, 1.05f, 0}, {0.05f, 0.2f, 0.05f}, black));
        // Stacked over the antenna: its centre is at 1.28, the antenna's at 1.05. Moving one means
        // moving the other.
        s.accessories.push_back(k.Head("Bulb", PrimitiveShape::Sphere, {0, 1.28f, 0}, {0.14f, 0.14f, 0.14f}, red));
        all.push_back(s);
    }
    {  // 7: frog
        const Color green = Rgb(90, 200, 80);
        CharacterStyle s = Style("Frog", Scaled(1.45f), green, green, Rgb(230, 240, 150), Rgb(60, 150, 50));
        Kit k{s.proportions.headSize};
        // Each pupil sits further forward than its eye, at z = -0.33 against -0.2, so that it
        // shows on the front of the white instead of being buried in it.
        for (float x : {-0.25f, 0.25f}) {
            s.accessories.push_back(k.Head("Eye", PrimitiveShape::Sphere, {x, 0.9f, -0.2f}, {0.3f, 0.3f, 0.3f}, white));
            s.accessories.push_back(k.Head("Pupil", PrimitiveShape::Sphere, {x, 0.92f, -0.33f}, {0.13f, 0.13f, 0.1f}, black));
        }
        all.push_back(s);
    }
    {  // 8: big
        // The one skin that passes a width, so its shoulders and hips grow by 1.35 on top of the
        // height.
        CharacterStyle s = Style("Bear", Scaled(1.9f, 1.35f), Rgb(140, 90, 50), Rgb(140, 90, 50), Rgb(140, 90, 50), Rgb(90, 55, 30));
        Kit k{s.proportions.headSize};
        for (float x : {-0.33f, 0.33f})
            s.accessories.push_back(k.Head("Ear", PrimitiveShape::Sphere, {x, 0.88f, 0.05f}, {0.25f, 0.25f, 0.12f}, Rgb(120, 75, 40)));
        s.accessories.push_back(k.Head("Snout", PrimitiveShape::Sphere, {0, 0.35f, -0.42f}, {0.35f, 0.25f, 0.2f}, Rgb(210, 170, 120)));
        // In body units, so it does not follow the bear's height or width; a change to Scaled
        // above may need new numbers here.
        s.accessories.push_back(k.On("Chest", "Belly", PrimitiveShape::Sphere, {0, 0.12f, -0.08f}, {0.3f, 0.3f, 0.1f}, Rgb(210, 170, 120)));
        all.push_back(s);
    }
    {  // 9: wizard, a little taller
        const Color purple = Rgb(110, 60, 180);
        CharacterStyle s = Style("Wizard", Scaled(1.75f), skinLight, purple, purple, Rgb(70, 40, 120));
        Kit k{s.proportions.headSize};
        // The hat is a stack that narrows as it rises: widths 1.5, 0.8, 0.5 and 0.25 at heights
        // 0.85, 1.05, 1.35 and 1.62. The upper two also move back, to z = 0.05 and 0.1, which
        // makes the tip lean.
        s.accessories.push_back(k.Head("HatBrim", PrimitiveShape::Cylinder, {0, 0.85f, 0}, {1.5f, 0.05f, 1.5f}, purple));
        s.accessories.push_back(k.Head("HatLow", PrimitiveShape::Cylinder, {0, 1.05f, 0}, {0.8f, 0.2f, 0.8f}, purple));
        s.accessories.push_back(k.Head("HatHigh", PrimitiveShape::Cylinder, {0, 1.35f, 0.05f}, {0.5f, 0.2f, 0.5f}, purple));
        s.accessories.push_back(k.Head("HatTip", PrimitiveShape::Sphere, {0, 1.62f, 0.1f}, {0.25f, 0.25f, 0.25f}, gold));
        s.accessories.push_back(k.Head("Beard", PrimitiveShape::Sphere, {0, 0.2f, -0.32f}, {0.55f, 0.6f, 0.35f}, white));
        all.push_back(s);
    }
    {  // 10: chef
        CharacterStyle s = Style("Chef", Scaled(1.6f), skinTan, white, black, black);
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("HatBand", PrimitiveShape::Cylinder, {0, 0.95f, 0}, {0.9f, 0.18f, 0.9f}, white));
        // Wider than the band below it, 1.15 against 0.9, so the top bulges over.
        s.accessories.push_back(k.Head("HatPuff", PrimitiveShape::Sphere, {0, 1.3f, 0}, {1.15f, 0.7f, 1.15f}, white));
        // The quarter turn about z lays the capsule's longer side, 0.22, across the face.
        s.accessories.push_back(k.Head("Moustache", PrimitiveShape::Capsule, {0, 0.35f, -0.47f}, {0.12f, 0.22f, 0.08f}, black, {0, 0, 90}));
        all.push_back(s);
    }
    {  // 11: knight, taller with a plume
        const Color steel = Rgb(190, 195, 205);
        CharacterStyle s = Style("Knight", Scaled(1.85f), steel, steel, Rgb(150, 155, 165), Rgb(110, 115, 125));
        Kit k{s.proportions.headSize};
        // Slightly larger than the head in every direction, so it encloses it; the slit is set
        // near its front to stay visible.
        s.accessories.push_back(k.Head("Helmet", PrimitiveShape::Sphere, {0, 0.5f, 0}, {1.02f, 1.05f, 1.02f}, steel));
        s.accessories.push_back(k.Head("Slit", PrimitiveShape::Box, {0, 0.55f, -0.47f}, {0.6f, 0.07f, 0.06f}, black));
        s.accessories.push_back(k.Head("Plume", PrimitiveShape::Capsule, {0, 1.15f, 0.15f}, {0.15f, 0.3f, 0.4f}, red, {-20, 0, 0}));
        // A thin plate at the front of the chest, in body units.
        s.accessories.push_back(k.On("Chest", "Tabard", PrimitiveShape::Box, {0, 0.1f, -0.09f}, {0.22f, 0.3f, 0.02f}, Rgb(40, 80, 200)));
        all.push_back(s);
    }
    {  // 12: the tall one
        // The tallest skin. Its head grows only by the square root of the height, so it looks
        // small for the body.
        CharacterStyle s = Style("Giant", Scaled(2.2f), Rgb(130, 190, 110), Rgb(150, 110, 60), Rgb(100, 80, 50), Rgb(70, 50, 30));
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("Brow", PrimitiveShape::Box, {0, 0.68f, -0.4f}, {0.8f, 0.12f, 0.15f}, Rgb(90, 140, 80)));
        // Boxes need no mirrored tilt here, so only x changes between the two teeth.
        for (float x : {-0.2f, 0.2f})
            s.accessories.push_back(k.Head("Tooth", PrimitiveShape::Box, {x, 0.22f, -0.43f}, {0.1f, 0.18f, 0.06f}, white));
        all.push_back(s);
    }
    {  // 13: pirate
        CharacterStyle s = Style("Pirate", Scaled(1.6f), skinDark, Rgb(240, 240, 240), Rgb(40, 40, 60), black);
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("Bandana", PrimitiveShape::Sphere, {0, 0.68f, 0.03f}, {1.0f, 0.62f, 1.0f}, red));
        // Off centre at x = 0.18, so it covers one eye only.
        s.accessories.push_back(k.Head("Patch", PrimitiveShape::Box, {0.18f, 0.55f, -0.44f}, {0.22f, 0.2f, 0.05f}, black));
        // Crosses the face at a slant and lies just behind the patch, at z = -0.43 against -0.44,
        // so the patch stays in front.
        s.accessories.push_back(k.Head("Strap", PrimitiveShape::Box, {0, 0.6f, -0.43f}, {0.9f, 0.04f, 0.03f}, black, {0, 0, -15}));
        s.accessories.push_back(k.On("Chest", "Sash", PrimitiveShape::Box, {0, 0.1f, -0.09f}, {0.3f, 0.05f, 0.02f}, red, {0, 0, 30}));
        all.push_back(s);
    }
    {  // 14: astronaut
        CharacterStyle s = Style("Astronaut", Scaled(1.6f), skinLight, white, white, Rgb(120, 120, 130));
        Kit k{s.proportions.headSize};
        // Gloves in the same grey as the shoes, set after Style has copied the skin colour.
        s.hands = Rgb(120, 120, 130);
        // The only colour with an alpha below 1: the sphere surrounds the whole head, and the face
        // has to show through.
        s.accessories.push_back(k.Head("Glass", PrimitiveShape::Sphere, {0, 0.5f, 0}, {1.35f, 1.35f, 1.35f}, Rgb(150, 220, 255, 0.35f)));
        // The pack is at positive z, on the back; the badge is at negative z, on the front.
        s.accessories.push_back(k.On("Chest", "Pack", PrimitiveShape::Box, {0, 0.1f, 0.12f}, {0.25f, 0.3f, 0.12f}, Rgb(200, 200, 210)));
        s.accessories.push_back(k.On("Chest", "Badge", PrimitiveShape::Box, {0.06f, 0.15f, -0.085f}, {0.06f, 0.04f, 0.01f}, red));
        all.push_back(s);
    }
    {  // 15: clown
        CharacterStyle s = Style("Clown", Scaled(1.55f), white, Rgb(255, 220, 0), Rgb(40, 180, 255), red);
        Kit k{s.proportions.headSize};
        // Further forward than the cat's and bunny's noses, and about twice as wide.
        s.accessories.push_back(k.Head("Nose", PrimitiveShape::Sphere, {0, 0.45f, -0.5f}, {0.22f, 0.22f, 0.22f}, red));
        for (float x : {-0.45f, 0.45f})
            s.accessories.push_back(k.Head("Curl", PrimitiveShape::Sphere, {x, 0.65f, 0.05f}, {0.4f, 0.4f, 0.4f}, Rgb(255, 90, 160)));
        s.accessories.push_back(k.Head("Hat", PrimitiveShape::Cylinder, {0, 1.05f, 0}, {0.35f, 0.2f, 0.35f}, Rgb(60, 200, 90)));
        all.push_back(s);
    }
    {  // 16: punk
        CharacterStyle s = Style("Punk", Scaled(1.6f), skinLight, black, Rgb(80, 80, 90), Rgb(140, 30, 30));
        Kit k{s.proportions.headSize};
        // Five spikes from front to back along the middle of the head: z goes -0.3, -0.15, 0,
        // 0.15, 0.3, and y alternates between 0.95 and 0.98 for an uneven crest.
        for (int i = 0; i < 5; ++i)
            s.accessories.push_back(k.Head("Spike", PrimitiveShape::Box, {0, 0.95f + 0.03f * (i % 2), -0.3f + 0.15f * i}, {0.08f, 0.35f, 0.12f}, Rgb(255, 40, 200)));
        s.accessories.push_back(k.On("Chest", "Studs", PrimitiveShape::Box, {0, 0.18f, -0.085f}, {0.18f, 0.03f, 0.01f}, Rgb(200, 200, 200)));
        all.push_back(s);
    }
    {  // 17: angel
        CharacterStyle s = Style("Angel", Scaled(1.55f), skinLight, white, white, Rgb(230, 230, 240));
        Kit k{s.proportions.headSize};
        Add(s.accessories, k.Hair(gold));
        // A flat disc well above the hair, with nothing joining it to the head.
        s.accessories.push_back(k.Head("Halo", PrimitiveShape::Cylinder, {0, 1.3f, 0}, {0.9f, 0.04f, 0.9f}, Rgb(255, 230, 80)));
        // Behind the chest, in body units. Both the turn about y and the tilt about z change sign
        // with x, so the wings mirror each other.
        for (float x : {-0.16f, 0.16f})
            s.accessories.push_back(k.On("Chest", "Wing", PrimitiveShape::Sphere, {x, 0.15f, 0.12f}, {0.25f, 0.32f, 0.04f}, white, {0, x > 0 ? -25.0f : 25.0f, x > 0 ? -20.0f : 20.0f}));
        all.push_back(s);
    }
    {  // 18: devil
        const Color crimson = Rgb(200, 30, 40);
        CharacterStyle s = Style("Devil", Scaled(1.6f), crimson, crimson, black, black);
        Kit k{s.proportions.headSize};
        for (float x : {-0.25f, 0.25f})
            s.accessories.push_back(k.Head("Horn", PrimitiveShape::Capsule, {x, 0.95f, 0}, {0.12f, 0.22f, 0.12f}, Rgb(250, 240, 220), {0, 0, x > 0 ? -25.0f : 25.0f}));
        s.accessories.push_back(k.On("Hips", "Tail", PrimitiveShape::Capsule, {0, 0.0f, 0.25f}, {0.04f, 0.25f, 0.04f}, black, {-60, 0, 0}));
        // A separate mesh placed by hand behind and above the tail's centre, turned to stand on a
        // corner. It does not follow the tail, so both need changing together.
        s.accessories.push_back(k.On("Hips", "TailTip", PrimitiveShape::Box, {0, 0.2f, 0.45f}, {0.07f, 0.07f, 0.07f}, black, {45, 0, 45}));
        all.push_back(s);
    }
    {  // 19: golden
        // Skin, top and bottom share one gold, and Style gives it to the hands as well; only the
        // shoes are darker.
        CharacterStyle s = Style("Golden", Scaled(1.6f), gold, gold, gold, Rgb(200, 150, 20));
        Kit k{s.proportions.headSize};
        s.accessories.push_back(k.Head("Crown", PrimitiveShape::Cylinder, {0, 1.0f, 0}, {0.8f, 0.2f, 0.8f}, Rgb(255, 215, 60)));
        // Four jewels a quarter turn apart on a circle of radius 0.38. The first is at 45 degrees,
        // so x and z are both 0.38 * 0.707 = 0.27; the others change only the signs. Colours
        // alternate, blue for even i and red for odd.
        for (int i = 0; i < 4; ++i) {
            const float a = glm::radians(45.0f + 90.0f * i);
            s.accessories.push_back(k.Head("Jewel", PrimitiveShape::Sphere, {0.38f * std::sin(a), 1.12f, 0.38f * std::cos(a)}, {0.12f, 0.12f, 0.12f}, i % 2 ? red : Rgb(40, 120, 255)));
        }
        all.push_back(s);
    }
    return all;
}

}  // namespace characters
