#pragma once
// One XML data file: opened from a path, read and changed element by element, saved back to
// the same path. Every reader and writer of a data file makes one per call and deletes it
// before returning; nothing is cached between calls, so a writer keeps whatever it does not
// touch. A file that does not load leaves an empty document and two lines in the parser log.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

using XmlElement = tinyxml2::XMLElement;

class XmlFile {
public:
    // What loading found. A writer may put a document where there was none (Absent: no file, or
    // nothing in it but blanks); over text that did not parse (Damaged: cut short, garbage, or a
    // file that could not be read) a save would destroy what a person could still mend.
    enum class LoadState { Loaded, Absent, Damaged };

    // Loads the file; on any failure (missing, unreadable, empty, not well-formed) logs
    // "File failed to load:" and the path, and the document is left empty but usable.
    explicit XmlFile(const std::string& path);
    // As above, naming the file in the log by logName instead of its path.
    XmlFile(const std::string& path, const std::string& logName);
    virtual ~XmlFile();
    XmlFile(const XmlFile&) = delete;
    XmlFile& operator=(const XmlFile&) = delete;

    // The first top-level element of that name, or null.
    XmlElement* GetRoot(const std::string& name);
    // Appends an empty top-level element; fetch it with GetRoot. Always true.
    bool AddRoot(const std::string& name);

    // Element look-ups by name; a null element has no children and no siblings.
    XmlElement* FirstChild(XmlElement* element, const std::string& name);
    XmlElement* NextSibling(XmlElement* element, const std::string& name);
    // Appends an empty child at the end of the parent's children; fetch it with FirstChild or
    // NextSibling. A null parent gets nothing. Always true.
    bool AddChild(XmlElement* parent, const std::string& name);
    // Removes every child element of that name from the parent (null: nothing).
    void RemoveChildren(XmlElement* parent, const std::string& name);
    // How a writer puts its records in: removes every child of that name, appends count new empty
    // ones after the parent's other children and answers them in order, one per record to fill.
    // Other children, attributes and comments stay as they were. A null parent gets nothing and
    // answers count nulls, which take no attributes, so a writer walking them changes nothing.
    std::vector<XmlElement*> ReplaceChildren(XmlElement* parent, const std::string& name, std::size_t count);

    // The attribute's text with entities decoded; "" when absent, so absent and empty read the
    // same. A null element has no attributes.
    std::string GetAttribute(const XmlElement* element, const std::string& name) const;
    // An existing attribute keeps its place; a new one goes after the others, so a writer's
    // call order is the saved order. A null element is left alone. Always true.
    bool SetAttribute(XmlElement* element, const std::string& name, const std::string& value);

    LoadState GetLoadState() const { return loadState_; }

    // Writes the whole document to a temporary file beside the path and renames it over the old
    // file, so a save that fails half way leaves the old file whole. A file marked read-only (no
    // write permission for its owner) is left as it is: the rename would replace it regardless.
    // A failure is logged in the parser log, naming the file and the system's reason
    // ("File failed to save: ./maps/a.xml: Permission denied"); the result says whether the file
    // was written.
    bool Save();
    // The same, to another path: a document read from one file written as another.
    bool SaveAs(const std::string& path);
    // The system's error number (errno) of the last save that failed, 0 after one that wrote.
    int GetSaveError() const { return saveError_; }

    // Appends the text and a line end to "./logs/XMLParserLog.txt".
    static void LogError(const std::string& text);
    // The parser log's line for a file not saved, and why: the system's reason, or the writer's.
    static void LogSaveFailure(const std::string& path, const std::string& reason);

    const std::string& GetPath() const { return path_; }

private:
    std::unique_ptr<tinyxml2::XMLDocument> document_;
    std::string path_;
    LoadState loadState_ = LoadState::Loaded;
    int saveError_ = 0;
};
