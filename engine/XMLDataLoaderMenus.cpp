// Menu screen files: ./data/GUI/menus/*.xml, read when a screen is shown.
#include <memory>
#include <new>

#include "common/XmlElementReader.h"
#include "engine/EngineError.h"
#include "engine/XMLDataLoader.h"

namespace {

// Colour keys are written by name in the menu files; a missing or unknown name is BLACK.
std::uint32_t ReadColourKey(const XmlElementReader& element, const char* name) {
    return XMLDataLoader::ColourKeyFromName(element.String(name));
}

// An empty or missing behaviour is BEHAVE_WAIT; any other text goes through the name table,
// which gives BEHAVE_WAIT for a word it does not know.
std::int32_t ReadBehaviour(const XmlElementReader& element) {
    const std::string name = element.String("behave");
    return name.empty() ? BEHAVE_WAIT : XMLDataLoader::BehaviourFromName(name);
}

// Every attribute is read first, raw, in the file's spelling: numbers as decimal text, alpha and
// message_color as colour-key names, behave as a behaviour name. Only then are the size fall-backs
// applied, so they see the values the file gave.
BoxItem ReadItem(const XmlElementReader& element) {
    BoxItem item;
    item.box_item_type = element.Int("box_item_type");
    item.image = element.String("image");
    item.down_image = element.String("down_image");
    item.coordX = element.Int("coordX");
    item.coordY = element.Int("coordY");
    item.width = element.Int("width");
    item.height = element.Int("height");
    item.framewidth = element.Int("framewidth");
    item.fps = element.Int("fps");
    item.alpha = ReadColourKey(element, "alpha");
    item.message_message = element.String("message_message");
    item.message_rel_posX = element.Int("message_rel_posX");
    item.message_rel_posY = element.Int("message_rel_posY");
    item.message_box_width = element.Int("message_box_width");
    item.message_box_height = element.Int("message_box_height");
    item.message_color = ReadColourKey(element, "message_color");
    item.button_type = element.Int("button_type");
    // The neighbours up, down, left and right are plain numbers; a missing one reads as 0.
    item.up = element.Int("up");
    item.down = element.Int("down");
    item.left = element.Int("left");
    item.right = element.Int("right");
    item.text_box_type = element.Int("text_box_type");
    item.veloX = element.Float("veloX");
    item.veloY = element.Float("veloY");
    item.behave = ReadBehaviour(element);
    // There is no fall-back here: a missing entrance stays empty, unlike the announcer's FADE.
    item.entrance = element.String("entrance");
    // In this order: each default builds on the one before.
    if (item.framewidth == 0) item.framewidth = item.width;
    if (item.message_box_width == 0) item.message_box_width = item.framewidth;
    if (item.message_box_height == 0) item.message_box_height = item.height;
    return item;
}

// A box has no framewidth fall-back, so a missing one stays 0; its items are appended in document
// order.
MenuBox ReadBox(const XmlElementReader& element) {
    MenuBox box;
    box.menu_box_type = element.Int("menu_box_type");
    box.unique_menu_box_type = element.Int("unique_menu_box_type");
    box.image = element.String("image");
    box.coordX = element.Int("coordX");
    box.coordY = element.Int("coordY");
    box.width = element.Int("width");
    box.height = element.Int("height");
    box.framewidth = element.Int("framewidth");
    box.fps = element.Int("fps");
    box.alpha = ReadColourKey(element, "alpha");
    for (const XmlElementReader item : element.Children("box_item")) box.items.push_back(ReadItem(item));
    return box;
}

}  // namespace

bool XMLDataLoader::LoadMenuScreen(MenuScreen& out, const std::string& path) {
    // A failed nothrow allocation gives null; it is reported and out is left as it was.
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        EngineError("could not load menu screen");
        return false;
    }
    const XmlElementReader root(file->GetRoot("menu_screen"));
    // Returns false silently, before any field is assigned, so a missing root never half-fills
    // out.
    if (!root.Exists()) return false;
    out.image = root.String("image");
    out.coordX = root.Int("coordX");
    out.coordY = root.Int("coordY");
    out.width = root.Int("width");
    out.height = root.Int("height");
    out.framewidth = root.Int("framewidth");
    out.fps = root.Int("fps");
    out.alpha = ReadColourKey(root, "alpha");
    out.what_escape_does = root.Int("what_escape_does");
    // Boxes are appended to out.boxes without clearing it: a reused record keeps its old boxes
    // ahead of the new ones.
    for (const XmlElementReader box : root.Children("menu_box")) out.boxes.push_back(ReadBox(box));
    return true;
}

#ifdef QUORVEL_DEVELOPER

namespace {

// Writes every attribute ReadItem reads, in the encoding it expects, so a load after a save gives
// the same record. Values the reader derived, such as a framewidth taken from width, are written
// as they stand and so become explicit in the file.
void WriteItem(XmlFile& file, XmlElement* element, const BoxItem& item) {
    file.SetAttribute(element, "box_item_type", XMLDataLoader::IntToText(item.box_item_type));
    file.SetAttribute(element, "image", item.image);
    file.SetAttribute(element, "down_image", item.down_image);
    file.SetAttribute(element, "coordX", XMLDataLoader::IntToText(item.coordX));
    file.SetAttribute(element, "coordY", XMLDataLoader::IntToText(item.coordY));
    file.SetAttribute(element, "width", XMLDataLoader::IntToText(item.width));
    file.SetAttribute(element, "height", XMLDataLoader::IntToText(item.height));
    file.SetAttribute(element, "framewidth", XMLDataLoader::IntToText(item.framewidth));
    file.SetAttribute(element, "fps", XMLDataLoader::IntToText(item.fps));
    // Colour keys are written by name, the spelling ReadColourKey reads; a value outside the name
    // table is written as BLACK.
    file.SetAttribute(element, "alpha", XMLDataLoader::ColourKeyName(item.alpha));
    file.SetAttribute(element, "message_message", item.message_message);
    file.SetAttribute(element, "message_rel_posX", XMLDataLoader::IntToText(item.message_rel_posX));
    file.SetAttribute(element, "message_rel_posY", XMLDataLoader::IntToText(item.message_rel_posY));
    file.SetAttribute(element, "message_box_width", XMLDataLoader::IntToText(item.message_box_width));
    file.SetAttribute(element, "message_box_height", XMLDataLoader::IntToText(item.message_box_height));
    file.SetAttribute(element, "message_color", XMLDataLoader::ColourKeyName(item.message_color));
    file.SetAttribute(element, "button_type", XMLDataLoader::IntToText(item.button_type));
    // Written too: a neighbour left out would read back as 0, a link to another button.
    file.SetAttribute(element, "up", XMLDataLoader::IntToText(item.up));
    file.SetAttribute(element, "down", XMLDataLoader::IntToText(item.down));
    file.SetAttribute(element, "left", XMLDataLoader::IntToText(item.left));
    file.SetAttribute(element, "right", XMLDataLoader::IntToText(item.right));
    file.SetAttribute(element, "text_box_type", XMLDataLoader::IntToText(item.text_box_type));
    // Six significant digits: a velocity of 0.1234567 is written "0.123457" and reads back
    // rounded, while 2.0 is written "2".
    file.SetAttribute(element, "veloX", XMLDataLoader::FloatToText(item.veloX));
    file.SetAttribute(element, "veloY", XMLDataLoader::FloatToText(item.veloY));
    // A behaviour outside the name table is written as BEHAVE_WAIT and reads back as that.
    file.SetAttribute(element, "behave", XMLDataLoader::BehaviourName(item.behave));
    file.SetAttribute(element, "entrance", item.entrance);
}

// Attributes come first, then the items: the box's old box_item children are replaced by one per
// item of the record.
void WriteBox(XmlFile& file, XmlElement* element, const MenuBox& box) {
    file.SetAttribute(element, "menu_box_type", XMLDataLoader::IntToText(box.menu_box_type));
    file.SetAttribute(element, "unique_menu_box_type", XMLDataLoader::IntToText(box.unique_menu_box_type));
    file.SetAttribute(element, "image", box.image);
    file.SetAttribute(element, "coordX", XMLDataLoader::IntToText(box.coordX));
    file.SetAttribute(element, "coordY", XMLDataLoader::IntToText(box.coordY));
    file.SetAttribute(element, "width", XMLDataLoader::IntToText(box.width));
    file.SetAttribute(element, "height", XMLDataLoader::IntToText(box.height));
    file.SetAttribute(element, "framewidth", XMLDataLoader::IntToText(box.framewidth));
    file.SetAttribute(element, "fps", XMLDataLoader::IntToText(box.fps));
    file.SetAttribute(element, "alpha", XMLDataLoader::ColourKeyName(box.alpha));
    const std::vector<XmlElement*> items = file.ReplaceChildren(element, "box_item", box.items.size());
    // The loop runs over the elements ReplaceChildren returned, indexing box.items in step, so
    // item i fills element i.
    for (std::size_t i = 0; i < items.size(); ++i) WriteItem(file, items[i], box.items[i]);
}

}  // namespace

// The order is root, then its attributes, then the boxes, then one save; children of the root
// other than menu_box are left in place.
void XMLDataLoader::SaveMenuScreen(const MenuScreen& screen, const std::string& path) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        EngineError("could not save menu screen");
        return;
    }
    if (!file->GetRoot("menu_screen")) file->AddRoot("menu_screen");
    // Fetched again so that it is the root whether it was found or just added.
    XmlElement* root = file->GetRoot("menu_screen");
    file->SetAttribute(root, "image", screen.image);
    file->SetAttribute(root, "coordX", IntToText(screen.coordX));
    file->SetAttribute(root, "coordY", IntToText(screen.coordY));
    file->SetAttribute(root, "width", IntToText(screen.width));
    file->SetAttribute(root, "height", IntToText(screen.height));
    file->SetAttribute(root, "framewidth", IntToText(screen.framewidth));
    file->SetAttribute(root, "fps", IntToText(screen.fps));
    file->SetAttribute(root, "alpha", ColourKeyName(screen.alpha));
    file->SetAttribute(root, "what_escape_does", IntToText(screen.what_escape_does));
    const std::vector<XmlElement*> boxes = file->ReplaceChildren(root, "menu_box", screen.boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) WriteBox(*file, boxes[i], screen.boxes[i]);
    // The outcome of the save is not passed on; the method returns nothing.
    file->Save();
}

#endif  // QUORVEL_DEVELOPER
