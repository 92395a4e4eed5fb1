#pragma once
// Text as the game keeps it: UTF-8, in which one character may take several bytes (a map's name
// read from its file, letters typed on any keyboard). Whatever parts, counts or shortens a text
// does so a whole character at a time, so that no half of one is ever kept or shown.
#include <cstddef>
#include <string>

// Whether the byte starts a character, rather than continuing the one before it.
bool StartsCharacter(unsigned char byte);
// The characters of the text (bytes that start one).
std::size_t CountCharacters(const std::string& text);
// Where the character after the one that starts at i starts; the text's size after the last.
std::size_t NextCharacter(const std::string& text, std::size_t i);
// Takes the last character off, its whole sequence; stray continuation bytes without their lead
// byte go one at a time. An empty text stays empty.
void EraseLastCharacter(std::string& text);
