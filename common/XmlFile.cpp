#include "common/XmlFile.h"

#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/GameLog.h"

namespace {
const char* const kParserLog = "./logs/XMLParserLog.txt";

// Text outside the root is no XML, yet the parser keeps it when markup follows it; written back,
// it ends the file and the parser refuses the file it wrote. Such a document counts as damaged,
// so that a save never turns a file that loaded into one that does not.
bool HasTextOutsideElements(const tinyxml2::XMLDocument& document) {
    for (const tinyxml2::XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        const tinyxml2::XMLText* text = node->ToText();
        if (!text) continue;
        for (const char* c = text->Value(); c && *c; ++c) {
            if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return true;
        }
    }
    return false;
}
// The reason the last system call gave; a failure that gave none counts as an input/output error.
int SystemError() { return errno != 0 ? errno : EIO; }
}  // namespace

XmlFile::XmlFile(const std::string& path) : XmlFile(path, path) {}

XmlFile::XmlFile(const std::string& path, const std::string& logName)
    : document_(std::make_unique<tinyxml2::XMLDocument>()), path_(path) {
    tinyxml2::XMLError result = document_->LoadFile(path.c_str());
    if (result == tinyxml2::XML_SUCCESS && HasTextOutsideElements(*document_)) result = tinyxml2::XML_ERROR_PARSING_TEXT;
    if (result != tinyxml2::XML_SUCCESS) {
        loadState_ = result == tinyxml2::XML_ERROR_FILE_NOT_FOUND || result == tinyxml2::XML_ERROR_EMPTY_DOCUMENT
                         ? LoadState::Absent
                         : LoadState::Damaged;
        // A half-parsed tree is no document: callers must see no elements at all.
        document_->Clear();
        LogError("File failed to load:" + logName + "\n");
    }
}

XmlFile::~XmlFile() {
    if (document_) document_->Clear();
}

XmlElement* XmlFile::GetRoot(const std::string& name) { return document_->FirstChildElement(name.c_str()); }

bool XmlFile::AddRoot(const std::string& name) {
    document_->InsertEndChild(document_->NewElement(name.c_str()));
    return true;
}

XmlElement* XmlFile::FirstChild(XmlElement* element, const std::string& name) {
    return element ? element->FirstChildElement(name.c_str()) : nullptr;
}

XmlElement* XmlFile::NextSibling(XmlElement* element, const std::string& name) {
    return element ? element->NextSiblingElement(name.c_str()) : nullptr;
}

bool XmlFile::AddChild(XmlElement* parent, const std::string& name) {
    if (parent) parent->InsertEndChild(document_->NewElement(name.c_str()));
    return true;
}

void XmlFile::RemoveChildren(XmlElement* parent, const std::string& name) {
    if (!parent) return;
    XmlElement* child = parent->FirstChildElement(name.c_str());
    while (child) {
        XmlElement* next = child->NextSiblingElement(name.c_str());
        parent->DeleteChild(child);
        child = next;
    }
}

std::vector<XmlElement*> XmlFile::ReplaceChildren(XmlElement* parent, const std::string& name, std::size_t count) {
    std::vector<XmlElement*> children(count, nullptr);
    if (!parent) return children;
    RemoveChildren(parent, name);
    for (XmlElement*& child : children) {
        child = document_->NewElement(name.c_str());
        parent->InsertEndChild(child);
    }
    return children;
}

std::string XmlFile::GetAttribute(const XmlElement* element, const std::string& name) const {
    if (!element) return std::string();
    const char* value = element->Attribute(name.c_str());
    return value ? std::string(value) : std::string();
}

bool XmlFile::SetAttribute(XmlElement* element, const std::string& name, const std::string& value) {
    if (element) element->SetAttribute(name.c_str(), value.c_str());
    return true;
}

bool XmlFile::Save() { return SaveAs(path_); }

bool XmlFile::SaveAs(const std::string& path) {
    // Written beside the old file and renamed over it: the rename is atomic on one file system,
    // so the player's file is either the old one or the new one, never a torn mix. The system's
    // reason for the first step that fails goes into the log line.
    const std::string temporary = path + ".tmp";
    struct stat target {};
    // Refused as the system refuses to open such a file: the rename would replace it regardless.
    saveError_ = 0;
    if (stat(path.c_str(), &target) == 0 && (target.st_mode & S_IWUSR) == 0) saveError_ = EACCES;
    std::FILE* file = nullptr;
    if (saveError_ == 0 && !(file = std::fopen(temporary.c_str(), "w"))) saveError_ = SystemError();
    if (file) {
        // From here on errno is the writes' own.
        errno = 0;
        tinyxml2::XMLPrinter printer(file);
        document_->Print(&printer);
        if (std::fflush(file) != 0 || std::ferror(file) || fsync(fileno(file)) != 0) saveError_ = SystemError();
        if (std::fclose(file) != 0 && saveError_ == 0) saveError_ = SystemError();
        if (saveError_ == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) saveError_ = SystemError();
        if (saveError_ != 0) std::remove(temporary.c_str());
    }
    if (saveError_ == 0) return true;
    LogSaveFailure(path, std::strerror(saveError_));
    return false;
}

void XmlFile::LogError(const std::string& text) { AppendLogLine(kParserLog, text); }

void XmlFile::LogSaveFailure(const std::string& path, const std::string& reason) {
    LogError("File failed to save: " + path + ": " + reason);
}
