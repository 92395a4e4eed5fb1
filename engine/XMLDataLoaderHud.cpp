// In-game display layouts: "./data/hud/*.xml" and the modes' own, read at every match start.
#include <memory>
#include <new>

#include "common/XmlElementReader.h"
#include "engine/EngineError.h"
#include "engine/XMLDataLoader.h"

namespace {

// Each attribute is read on its own with no derived defaults: unlike a menu item, a missing
// framewidth stays 0, and alpha is a decimal number, not a colour-key name.
HudImage ReadHudImage(const XmlElementReader& element) {
    HudImage image;
    image.image = element.String("image");
    image.coordX = element.Int("coordX");
    image.coordY = element.Int("coordY");
    image.width = element.Int("width");
    image.height = element.Int("height");
    image.framewidth = element.Int("framewidth");
    image.fps = element.Int("fps");
    image.alpha = element.UInt("alpha");
    image.type = element.String("type");
    return image;
}

}  // namespace

bool XMLDataLoader::LoadHud(std::vector<HudImage>& images, const std::string& path) {
    // A failed nothrow allocation gives null; it is reported and nothing is appended.
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        EngineError("could not hud details");
        return false;
    }
    const XmlElementReader root(file->GetRoot("hud"));
    if (!root.Exists()) {
        // The box is shown before returning false; images is left as it was.
        ShowMessageBox("xml file not found", "hud xml filename not found");
        return false;
    }
    // Earlier entries stay; each hud_image adds one record after them.
    for (const XmlElementReader element : root.Children("hud_image")) images.push_back(ReadHudImage(element));
    return true;
}

void XMLDataLoader::SaveHud(const std::vector<HudImage>& images, const std::string& path) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        EngineError("could save hud details");
        return;
    }
    // The root is made first so ReplaceChildren has a parent; the next line fetches it again,
    // whether it was found or just added.
    if (!file->GetRoot("hud")) file->AddRoot("hud");
    // The loop indexes the result by record, so record i fills element i.
    const std::vector<XmlElement*> elements = file->ReplaceChildren(file->GetRoot("hud"), "hud_image", images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const HudImage& image = images[i];
        XmlElement* element = elements[i];
        file->SetAttribute(element, "image", image.image);
        file->SetAttribute(element, "coordX", IntToText(image.coordX));
        file->SetAttribute(element, "coordY", IntToText(image.coordY));
        file->SetAttribute(element, "width", IntToText(image.width));
        file->SetAttribute(element, "height", IntToText(image.height));
        file->SetAttribute(element, "framewidth", IntToText(image.framewidth));
        file->SetAttribute(element, "fps", IntToText(image.fps));
        // The reader takes a number; a colour-key name would read back as 0.
        file->SetAttribute(element, "alpha", UnsignedToText(image.alpha));
        file->SetAttribute(element, "type", image.type);
    }
    // The file is saved once, after every record is set; the method returns nothing, so the caller
    // learns nothing of the outcome.
    file->Save();
}
