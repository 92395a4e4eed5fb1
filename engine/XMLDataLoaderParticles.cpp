// The particle templates: "./data/particles/particles.xml".
#include <memory>
#include <new>

#include "common/XmlElementReader.h"
#include "engine/EngineError.h"
#include "engine/XMLDataLoader.h"

namespace {
const char* const kParticleFile = "./data/particles/particles.xml";

// The value, or the fall-back when the file gives 0 (which is also what absent text reads as).
template <class T>
T OrElse(T value, T fallback) {
    return value == T{} ? fallback : value;
}
}  // namespace

void XMLDataLoader::LoadParticles(std::vector<ParticleTemplate>& templates) {
    std::unique_ptr<XmlFile> file(new (std::nothrow) XmlFile(kParticleFile));
    if (!file) {
        EngineError("could not load node data");
        return;
    }
    for (const XmlElementReader element : XmlElementReader(file->GetRoot("particles")).Children("particle")) {
        ParticleTemplate record;
        record.type = element.String("type");
        record.image = element.String("image");
        record.width = element.Int("width");
        record.height = element.Int("height");
        // Left out, empty or 0: a frame is the whole picture, the pivot the middle of the
        // frame (whole pixels) and the scale 1.
        record.framewidth = OrElse(element.Int("framewidth"), record.width);
        record.frameheight = OrElse(element.Int("frameheight"), record.height);
        record.centerx = OrElse(element.Int("centerx"), record.framewidth / 2);
        record.centery = OrElse(element.Int("centery"), record.frameheight / 2);
        record.scalex = OrElse(element.Float("scalex"), 1.0f);
        record.scaley = OrElse(element.Float("scaley"), 1.0f);
        record.alpha = element.UInt("alpha");
        record.fps = element.Int("fps");
        templates.push_back(record);
    }
}
