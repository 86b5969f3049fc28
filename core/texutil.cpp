// Interim single-byte forms of the word readers.
#include "core/texutil.h"

#include <cstdlib>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    }
    return s;
}
}  // namespace

int16_t DeleteWhiteSpace(std::string& line) {
    if (line.empty()) return 0;
    size_t p = 0;
    while (p + 1 < line.size() && IsBlank(line[p])) ++p;
    if (!IsBlank(line[p])) {
        line.erase(0, p);
        return (int16_t)p;
    }
    line.clear();
    return (int16_t)p;
}

std::string ExtractWord(std::string& line) {
    DeleteWhiteSpace(line);
    size_t p = 0;
    while (p < line.size() && !IsBlank(line[p])) ++p;
    std::string word = line.substr(0, p);
    line.erase(0, p);
    return word;
}

int32_t ExtractValue(std::string& line) {
    const std::string word = ExtractWord(line);
    if (word.empty()) return 0;
    char* end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return 0;
    return (int32_t)v;
}

bool ExtractTF(std::string& line) {
    const std::string w = Upper(ExtractWord(line));
    if (w.empty()) return true;
    if (w == "TRUE") return true;
    if (w == "FALSE") return false;
    if (w[0] == 'T') return true;
    if (w[0] == 'F') return false;
    if (w == "YES") return true;
    if (w == "NO") return false;
    if (w[0] == 'Y') return true;
    if (w[0] == 'N') return false;
    return w == "-1" || w == "1";
}

bool EvaluateTF(const std::string& text) {
    std::string copy = text;
    return ExtractTF(copy);
}
