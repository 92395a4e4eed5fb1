#include "common/XmlElementReader.h"

#include <tinyxml2.h>

#include <locale>
#include <sstream>

namespace {

// Stream extraction from the start of the text in the classic locale, so a player's locale can
// never turn "0.5" into 0. A failed or overflowing read gives nothing.
template <class T>
std::optional<T> ReadNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    if (in.fail()) return std::nullopt;
    return value;
}

}  // namespace

XmlElementReader::ChildIterator& XmlElementReader::ChildIterator::operator++() {
    if (element_) element_ = element_->NextSiblingElement(name_->c_str());
    return *this;
}

std::string XmlElementReader::Text(const std::string& name) const {
    if (!element_) return std::string();
    const char* value = element_->Attribute(name.c_str());
    return value ? std::string(value) : std::string();
}

bool XmlElementReader::Has(const std::string& name) const { return !Text(name).empty(); }

std::string XmlElementReader::String(const std::string& name, const std::string& fallback) const {
    std::string text = Text(name);
    return text.empty() ? fallback : text;
}

std::int32_t XmlElementReader::Int(const std::string& name, std::int32_t fallback) const {
    return ParseInt(Text(name)).value_or(fallback);
}

std::uint32_t XmlElementReader::UInt(const std::string& name, std::uint32_t fallback) const {
    return ParseUInt(Text(name)).value_or(fallback);
}

float XmlElementReader::Float(const std::string& name, float fallback) const {
    return ParseFloat(Text(name)).value_or(fallback);
}

bool XmlElementReader::Bool(const std::string& name, bool fallback) const {
    const std::optional<float> value = ParseFloat(Text(name));
    return value ? *value != 0.0f : fallback;
}

XmlElementReader XmlElementReader::Child(const std::string& name) const {
    return XmlElementReader(element_ ? element_->FirstChildElement(name.c_str()) : nullptr);
}

XmlElementReader::ChildRange XmlElementReader::Children(const std::string& name) const {
    return ChildRange(Child(name).GetElement(), name);
}

std::optional<std::int32_t> XmlElementReader::ParseInt(const std::string& text) {
    return ReadNumber<std::int32_t>(text);
}

std::optional<std::uint32_t> XmlElementReader::ParseUInt(const std::string& text) {
    // The stream would wrap "-1" round to 4294967295, an opaque white colour or a pad code out of
    // nowhere: a negative number is no unsigned number.
    const std::string::size_type first = text.find_first_not_of(" \t\n\r\f\v");
    if (first != std::string::npos && text[first] == '-') return std::nullopt;
    return ReadNumber<std::uint32_t>(text);
}

std::optional<float> XmlElementReader::ParseFloat(const std::string& text) { return ReadNumber<float>(text); }
