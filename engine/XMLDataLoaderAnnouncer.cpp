// The announcer's screen files.
#include <memory>
#include <new>

#include "common/XmlElementReader.h"
#include "engine/EngineError.h"
#include "engine/XMLDataLoader.h"

// Fields are set only after the root is found, so a file without it leaves the record as it was.
void XMLDataLoader::LoadAnnounceScreen(AnnounceScreen& screen, const std::string& path) {
    // With nothrow new, a failed allocation gives null instead of throwing; the check below
    // reports it and leaves the record untouched.
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(path));
    if (!file) {
        EngineError("could not load announcer screen");
        return;
    }
    const XmlElementReader root(file->GetRoot("announce"));
    // A missing root returns with no log line, before any field is set.
    if (!root.Exists()) return;
    screen.title = root.String("title");
    screen.displaytime = root.Float("displaytime");
    if (screen.displaytime < 0.0f) {
        // -1 would make the announcer take the screen for the resting strip, which never ends.
        XmlFile::LogError("Negative announcer displaytime read as 0 in " + path);
        screen.displaytime = 0.0f;
    }
    screen.canskip = root.Bool("canskip") ? 1 : 0;
    screen.auto_dis = root.Bool("auto_dis") ? 1 : 0;
    for (const XmlElementReader element : root.Children("element")) {
        AnnounceElement e;
        e.image = element.String("image");
        e.coordX = element.Int("coordX");
        e.coordY = element.Int("coordY");
        e.width = element.Int("width");
        e.height = element.Int("height");
        e.framewidth = element.Int("framewidth");
        // For example, width 128 with framewidth absent or 0 gives framewidth 128; the element's
        // own displaytime is not clamped like the screen's.
        if (e.framewidth == 0) e.framewidth = e.width;
        e.fps = element.Int("fps");
        e.alpha = element.UInt("alpha");
        e.displaystart = element.Float("displaystart");
        e.displaytime = element.Float("displaytime");
        e.type = element.String("type");
        e.text = element.String("text");
        e.entrance = element.String("entrance", "FADE");
        e.exit = element.String("exit", "FADE");
        // Each element is added once all its fields are set, so the list grows in file order.
        screen.elements.push_back(e);
    }
}
