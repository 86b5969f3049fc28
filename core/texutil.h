// String utilities: words and values off data lines, trimming, matching and
// message templates.  (Being completed: multibyte awareness and the rest of
// the toolkit arrive with the text module.)
#pragma once
#include <cstdint>
#include <string>

// Removes leading blanks (space, tab); returns how many were removed, except
// that an all-blank line returns its length minus 1.
int16_t DeleteWhiteSpace(std::string& line);
// Takes the first word off the line.
std::string ExtractWord(std::string& line);
// Takes the first word off the line as a signed 32-bit integer; 0 if none.
int32_t ExtractValue(std::string& line);
// Takes the first word off the line as a truth value; empty reads true.
bool ExtractTF(std::string& line);
// The truth value of the text's first word; the text is unchanged.
bool EvaluateTF(const std::string& text);
