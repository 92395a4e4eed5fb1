/*
 * Tells UTF-8 lead bytes from continuation bytes (10xxxxxx) to count, step over and erase whole
 * characters.
 */
#include "common/Utf8.h"

bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

std::size_t CountCharacters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) count += StartsCharacter(static_cast<unsigned char>(c)) ? 1 : 0;
    return count;
}

std::size_t NextCharacter(const std::string& text, std::size_t i) {
    ++i;
    while (i < text.size() && !StartsCharacter(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

void EraseLastCharacter(std::string& text) {
    if (text.empty()) return;
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t start = text.size() - 1;
    while (start > 0 && !StartsCharacter(byte(start))) --start;
    // Stopping on an ASCII byte, or on a continuation byte at 0, means the trailing bytes had no
    // lead, so only the last byte goes.
    if (byte(start) < 0xC0) start = text.size() - 1;
    text.erase(start);
}
