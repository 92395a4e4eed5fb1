#pragma once
// A typed view of one element of an XmlFile: its attributes read as texts, numbers and flags,
// each with the value to give when the file does not say, and its children by name. A reader of
// no element (a root or child that is not there) is as good as any other: every read gives its
// default and it has no children, so a loader walks from the file to its records without a
// null check on the way.
//
//     XmlElementReader root(file->GetRoot("hud"));
//     for (const XmlElementReader image : root.Children("hud_image")) {
//         record.width = image.Int("width");
//         record.alpha = image.UInt("alpha", 0xFF000000);
//     }
//
// How text becomes a number: stream extraction in the classic locale from the start of the
// text, so leading blanks are skipped and reading stops at the first other character ("12px" is
// 12; "3.9" is 3 for the whole-number reads), decimal only ("0x10" is 0). The default stands in
// whenever the text gives no number of the type: an absent or empty attribute, text that does
// not begin with a number, a number outside the type's range, and a negative number read as
// unsigned (the stream would wrap "-1" round to 4294967295). With the default 0 these are the
// data files' own conversions.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "common/XmlFile.h"

class XmlElementReader {
public:
    // Reads the element; null gives the reader of no element.
    explicit XmlElementReader(const XmlElement* element) : element_(element) {}

    // Whether there is an element behind the reader.
    bool Exists() const { return element_ != nullptr; }
    const XmlElement* GetElement() const { return element_; }

    // Whether the attribute is written with some text (absent and empty read the same).
    bool Has(const std::string& name) const;

    // The attribute's text with entities decoded; the default when it is absent or empty.
    std::string String(const std::string& name, const std::string& fallback = std::string()) const;
    std::int32_t Int(const std::string& name, std::int32_t fallback = 0) const;
    // Colours are written as decimal ARGB: 4278190080 is 0xFF000000.
    std::uint32_t UInt(const std::string& name, std::uint32_t fallback = 0) const;
    float Float(const std::string& name, float fallback = 0.0f) const;
    // A flag is a number: any value other than 0 is true ("0.5" too).
    bool Bool(const std::string& name, bool fallback = false) const;

    // The first child of that name, or the reader of no element.
    XmlElementReader Child(const std::string& name) const;

    // The children of one name in document order, for a range-for.
    class ChildIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = XmlElementReader;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = XmlElementReader;

        ChildIterator() = default;
        ChildIterator(const XmlElement* element, const std::string* name) : element_(element), name_(name) {}
        XmlElementReader operator*() const { return XmlElementReader(element_); }
        ChildIterator& operator++();
        ChildIterator operator++(int) {
            ChildIterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const ChildIterator& other) const { return element_ == other.element_; }

    private:
        const XmlElement* element_ = nullptr;
        const std::string* name_ = nullptr;
    };
    class ChildRange {
    public:
        ChildRange(const XmlElement* first, std::string name) : first_(first), name_(std::move(name)) {}
        ChildIterator begin() const { return ChildIterator(first_, &name_); }
        ChildIterator end() const { return ChildIterator(); }

    private:
        const XmlElement* first_;
        std::string name_;  // the iterators point here: use the range while it lives (a range-for does)
    };
    ChildRange Children(const std::string& name) const;

    // The conversions behind the typed reads, for text that does not come from an attribute:
    // the number, or nothing when the text gives none (see above).
    static std::optional<std::int32_t> ParseInt(const std::string& text);
    static std::optional<std::uint32_t> ParseUInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);

private:
    // The attribute's text, "" when absent or when there is no element.
    std::string Text(const std::string& name) const;

    const XmlElement* element_;
};
