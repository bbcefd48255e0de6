// The built-in skin's description read into a skin: the skin's name and
// properties, colours, groups with their properties and elements; every
// image and glyph drawn by its recipe.
#include "userskin_description.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ui/foundation/graphics/png_image.h"
#include "userskin_drawing.h"

namespace userskin {

using namespace skins;

namespace {

// Turns the line-based text description into a filled skin. BuildSkin() reads line by line and
// lets the first word choose the command; a "group" line sets the group that the following
// properties and elements go into. ReadElement() gathers the image and glyph settings from
// key=value words into two ImageSpec values, and only then has DrawImage() lay out and draw the
// frames. A fault thrown at any depth passes through BuildSkin(), which adds the line number.
// Sorting comes last, once the lists are full.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

// Base 0 takes decimal, 0x for hexadecimal and a leading 0 for octal, so "010" is 8. Text that
// does not start with a number throws.
int Int(const std::string& text) { return static_cast<int>(std::stol(text, nullptr, 0)); }
// Base 16 with or without "0x". The value is stored as written, in the order 0x00BBGGRR, with no
// swap of red and blue.
TColor Color(const std::string& text) { return static_cast<TColor>(std::stoul(text, nullptr, 16)); }

platform::TRect Rect(const std::string& text) {
    const auto v = Split(text, ',');
    // Split() drops an empty part at the end, so "1,2,3,4," still passes while "1,2,3," does not.
    if (v.size() != 4) throw std::runtime_error("a rectangle needs four numbers: " + text);
    return {Int(v[0]), Int(v[1]), Int(v[2]), Int(v[3])};
}

platform::TSize Size(const std::string& text, char separator = ',') {
    const auto v = Split(text, separator);
    if (v.size() != 2) throw std::runtime_error("a size needs two numbers: " + text);
    return {Int(v[0]), Int(v[1])};
}

// The type word picks the property class. A bool is true only for the exact word "true" and false
// for anything else, while an unknown type throws.
void AddProperty(TdxSkinPersistent& owner, const std::string& type, const std::string& name, const std::string& value) {
    TdxSkinProperties& list = owner.Properties();
    if (type == "color") list.AddColor(name, Color(value));
    else if (type == "int") list.Add<TdxSkinIntegerProperty>(name)->SetValue(Int(value));
    else if (type == "bool") list.Add<TdxSkinBooleanProperty>(name)->SetValue(value == "true");
    else if (type == "rect") list.Add<TdxSkinRectProperty>(name)->Value().StoreRect(Rect(value));
    else if (type == "size") list.Add<TdxSkinSizeProperty>(name)->SetValue(Size(value));
    else if (type == "string") list.Add<TdxSkinStringProperty>(name)->SetValue(value);
    else if (type == "wstring") list.Add<TdxSkinWideStringProperty>(name)->SetValue(value);
    else throw std::runtime_error("unknown property type " + type);
}

TdxSkinElementStates States(const std::string& text) {
    static const std::map<std::string, TdxSkinElementState> names = {
        {"N", esNormal},   {"H", esHot},      {"P", esPressed},  {"D", esDisabled},
        {"A", esActive},   {"F", esFocused},  {"DD", esDroppedDown}, {"C", esChecked},
        {"HC", esHotCheck}, {"AD", esActiveDisabled}, {"CP", esCheckPressed}};
    TdxSkinElementStates states = 0;
    for (const std::string& name : Split(text, ',')) {
        auto it = names.find(name);
        if (it == names.end()) throw std::runtime_error("unknown state " + name);
        states |= StateBit(it->second);
    }
    return states;
}

// The settings of one image or glyph before it is drawn.
struct ImageSpec {
    std::string recipe;
    platform::TSize frame;
    TdxSkinImageLayout layout = ilVertical;
    // Without a "states" key there is one frame per image, for the normal state.
    TdxSkinElementStates states = StateBit(esNormal);
    TdxSkinStretchMode stretch = smStretch;
    platform::TRect margins;
    TColor gradientBegin = clNone, gradientEnd = clNone;
    TdxSkinGradientMode gradient = gmVertical;
};

// Sizes the bitmap for all frames in one row or column: a frame of 17 by 17 with 4 states and 4
// images gives 16 frames, so 17 by 272 when vertical and 272 by 17 when horizontal.
void DrawImage(TdxSkinImage& image, const ImageSpec& spec, int imageCount) {
    image.SetImageLayout(spec.layout);
    image.SetStates(spec.states);
    image.SetStretch(spec.stretch);
    image.Margins().StoreRect(spec.margins);
    image.SetGradientBeginColor(spec.gradientBegin);
    image.SetGradientEndColor(spec.gradientEnd);
    image.SetGradient(spec.gradient);
    // The settings above are stored even when no recipe was given; the image then gets no picture.
    if (spec.recipe.empty()) return;
    std::vector<int> states;
    for (int s = 0; s < SkinStateCount; ++s)
        if (HasState(spec.states, s)) states.push_back(s);
    const int frames = static_cast<int>(states.size()) * imageCount;
    const bool vertical = spec.layout == ilVertical;
    const int width = vertical ? spec.frame.cx : spec.frame.cx * frames;
    const int height = vertical ? spec.frame.cy * frames : spec.frame.cy;
    userskin::Pixels pixels(width, height);
    const userskin::Recipe recipe = userskin::ParseRecipe(spec.recipe);
    int n = 0;
    // All states of image 0 come first, then those of image 1. With 4 states, the third state of
    // image 2 is frame 2 * 4 + 2 = 10 and starts at y = 170 for frames 17 high.
    for (int index = 0; index < imageCount; ++index)
        for (int state : states) {
            const int x = vertical ? 0 : n * spec.frame.cx, y = vertical ? n * spec.frame.cy : 0;
            userskin::DrawFrame(pixels, {x, y, x + spec.frame.cx, y + spec.frame.cy}, recipe, state, index);
            ++n;
        }
    image.Texture().SetImage(foundation::TdxGPImage::CreateFromBits(width, height, pixels.Data(), true));
}

// The key is what follows "image." or "glyph.", and is empty for the bare word, whose value is
// split at the last '@': "button@34x21" gives the recipe "button" and a frame of 34 by 21. Unknown
// layout and stretch words fall back to vertical and smStretch.
void ApplyImageKey(ImageSpec& spec, const std::string& key, const std::string& value) {
    if (key.empty()) {
        const std::size_t at = value.rfind('@');
        if (at == std::string::npos) throw std::runtime_error("an image needs recipe@WxH: " + value);
        spec.recipe = value.substr(0, at);
        spec.frame = Size(value.substr(at + 1), 'x');
    } else if (key == "layout") {
        spec.layout = value == "h" ? ilHorizontal : ilVertical;
    } else if (key == "states") {
        spec.states = States(value);
    } else if (key == "stretch") {
        spec.stretch = value == "tile" ? smTile : value == "noresize" ? smNoResize : smStretch;
    } else if (key == "margins") {
        spec.margins = Rect(value);
    } else if (key == "gradient") {
        const auto v = Split(value, ',');
        spec.gradientBegin = Color(v.at(0));
        if (v.size() > 1) spec.gradientEnd = Color(v[1]);
        if (v.size() > 2) spec.gradient = static_cast<TdxSkinGradientMode>(Int(v[2]));
    } else {
        throw std::runtime_error("unknown image key " + key);
    }
}

void ReadElement(TdxSkinControlGroup& group, std::istringstream& words) {
    std::string name;
    words >> name;
    TdxSkinElement* element = group.AddElement(name);
    ImageSpec image, glyph;
    std::string word;
    while (words >> word) {
        // Splits at the first "=", so a value may contain another. Words end at white space, so a
        // value, and a recipe with parameters too, must be written without spaces.
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos) throw std::runtime_error("expected key=value: " + word);
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "color") element->SetColor(Color(value));
        else if (key == "alpha") element->SetAlpha(static_cast<std::uint8_t>(Int(value)));
        else if (key == "textcolor") element->SetTextColor(Color(value));
        else if (key == "imagecount") element->SetImageCount(Int(value));
        else if (key == "offset") element->ContentOffset().StoreRect(Rect(value));
        else if (key == "minsize") element->MinSize().SetSize(Size(value));
        else if (key == "borders" || key.rfind("border.", 0) == 0) {
            const auto v = Split(value, ',');
            static const std::map<std::string, int> sides = {{"left", 0}, {"top", 1}, {"right", 2}, {"bottom", 3}};
            for (int side = 0; side < 4; ++side) {
                // "borders" sets all four sides, "border.left" only the side that matches the text
                // after the first 7 characters. Another side name throws.
                if (key != "borders" && sides.at(key.substr(7)) != side) continue;
                element->Borders().Items(side).SetColor(Color(v.at(0)));
                if (v.size() > 1) element->Borders().Items(side).SetThin(Int(v[1]));
            }
        } else if (key == "image" || key.rfind("image.", 0) == 0) {
            ApplyImageKey(image, key == "image" ? "" : key.substr(6), value);
        } else if (key == "glyph" || key.rfind("glyph.", 0) == 0) {
            ApplyImageKey(glyph, key == "glyph" ? "" : key.substr(6), value);
        } else if (key.rfind("prop.", 0) == 0) {
            const auto parts = Split(key, '.');
            AddProperty(*element, parts.at(1), parts.at(2), value);
        } else {
            throw std::runtime_error("unknown element key " + key);
        }
    }
    // Drawn only after the last word, because "states" and "imagecount" decide the number of
    // frames and may follow the recipe.
    DrawImage(element->Image(), image, element->ImageCount());
    DrawImage(element->Glyph(), glyph, element->ImageCount());
}

}  // namespace

void BuildSkin(TdxSkin& skin, std::istream& input) {
    // Null until the first "group" line: properties before it belong to the skin itself, and an
    // element there is a fault.
    TdxSkinControlGroup* group = nullptr;
    std::string line;
    int number = 0;
    while (std::getline(input, line)) {
        ++number;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        try {
            if (command == "skin") {
                std::string name;
                words >> name;
                skin.SetName(name);
            } else if (command == "color") {
                std::string name, value;
                words >> name >> value;
                skin.Colors().AddColor(name, Color(value));
            } else if (command == "group") {
                std::string name;
                words >> name;
                group = skin.AddGroup(name);
            } else if (command == "property") {
                std::string type, name, value;
                words >> type >> name;
                // The value is the rest of the line, so unlike the "prop." keys of an element it
                // may contain spaces.
                std::getline(words >> std::ws, value);
                if (group) AddProperty(*group, type, name, value);
                else AddProperty(skin, type, name, value);
            } else if (command == "element") {
                if (!group) throw std::runtime_error("an element outside a group");
                ReadElement(*group, words);
            } else {
                throw std::runtime_error("unknown command " + command);
            }
        } catch (const std::exception& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
    }
    // Stored as a search leaves them: every list sorted by name.
    skin.Sort();
    for (int i = 0; i < skin.GroupCount(); ++i) {
        skin.Groups(i)->Sort();
        for (int e = 0; e < skin.Groups(i)->Count(); ++e) skin.Groups(i)->Items(e)->Sort();
    }
}

}  // namespace userskin
