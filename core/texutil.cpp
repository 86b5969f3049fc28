// String utilities and the file-name encoding.
#include "core/texutil.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/errmsg.h"
#include "core/i18nmsg.h"
#include "core/termenc.h"

// Cuts lines into words, turns them into numbers and truth values, fills message templates,
// encodes file names and reads streams line by line. The word routines consume the caller's string
// from the front, so repeated calls walk through a line, while PeekWord only looks. Character
// boundaries come from LengthMBChar and IsMBCharLeadByte, so results depend on SENC, and the
// encoding has to be chosen before multibyte text is split or cut. The flag below is shared state:
// module start sets it and ExtractWordForPrint reads it. Line reading goes through a
// TextLineSource in a fixed order: OpenTextLines, NextTextLine until it returns false or the
// caller has enough, then ReleaseTextLines.
bool END_OF_WORD_CONTAINS_WHITESPACE = true;

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes of the character starting at pos: at least one, so that scans over
// lead bytes of length 0 still move on.
size_t StepAt(const std::string& s, size_t pos) {
    const int16_t n = LengthMBChar((uint8_t)s[pos]);
    return n > 0 ? (size_t)n : 1;
}

// End of the word that starts the line at a non-lead byte: the first blank,
// or, when stopAtLead is set, the first lead byte before it.
size_t PlainWordEnd(const std::string& line, bool stopAtLead) {
    size_t p = 0;
    while (p < line.size() && !IsBlank(line[p])) {
        if (stopAtLead && IsMBCharLeadByte((uint8_t)line[p])) break;
        ++p;
    }
    return p;
}

// Removes the first n bytes and returns them. An n at or past the end takes the whole line, which
// covers a multibyte character cut short at the end of the text; the swap then hands the buffer
// over without copying.
std::string TakeFront(std::string& line, size_t n) {
    if (n >= line.size()) {
        std::string word;
        word.swap(line);
        return word;
    }
    std::string word = line.substr(0, n);
    line.erase(0, n);
    return word;
}

// A whole signed decimal number within [lo, hi]; false for anything else.
bool ParseWhole(std::string_view word, int64_t lo, int64_t hi, int64_t& out) {
    size_t p = 0;
    bool negative = false;
    if (p < word.size() && (word[p] == '-' || word[p] == '+')) {
        negative = word[p] == '-';
        ++p;
    }
    if (p == word.size()) return false;
    int64_t v = 0;
    for (; p < word.size(); ++p) {
        if (word[p] < '0' || word[p] > '9') return false;
        v = v * 10 + (word[p] - '0');
        // Stops long digit strings before v can overflow. The limit is hi + 1 because a negative
        // number may be one larger in magnitude: for 16 bits, "-32768" reaches 32768 here and
        // passes the range test below, while "+32768" fails there.
        if (v > hi + 1) return false;
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Blanks go first, and hadBlank tells the caller about them. With blanksOnly the word runs to the
// next blank, straight through multibyte characters, and isMultibyte stays false. Otherwise plain
// bytes form a word up to a blank or lead byte, and a multibyte character is a word of its own: in
// UTF-8, "ab" followed by two kanji comes out as three words.
std::string SplitWord(std::string& line, bool& hadBlank, bool& isMultibyte, bool blanksOnly) {
    hadBlank = DeleteWhiteSpace(line) > 0;
    isMultibyte = false;
    if (line.empty()) return std::string();
    if (blanksOnly || !IsMBCharLeadByte((uint8_t)line[0])) {
        return TakeFront(line, PlainWordEnd(line, !blanksOnly));
    }
    isMultibyte = true;
    return TakeFront(line, StepAt(line, 0));
}

// Windows opens these names as devices whatever extension follows.
bool IsReservedDeviceName(const std::string& text) {
    // Only the part before the first dot counts, so "com1.txt" is reserved. COM and LPT need
    // exactly one digit from 1 to 9; "COM0" and "COM10" are ordinary names.
    const std::string base = UpCase(text.substr(0, text.find('.')));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
           base[3] <= '9';
}

bool IsFileNameByte(char c) {
    static constexpr const char* ALLOWED =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890()-=_.";
    // strchr also finds the terminator of ALLOWED, so a zero byte must be ruled out first.
    return c != '\0' && std::strchr(ALLOWED, c) != nullptr;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Escape(uint8_t b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%%%02X", (unsigned)b);
    return buf;
}
}  // namespace

// Changes ASCII letters only, whatever the locale, and keeps the length, so a position found in
// the upper-cased copy is also valid in the original. AStringHasBStringNum relies on this.
std::string UpCase(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    }
    return s;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Cuts at a character boundary by stepping from the start, since a trail byte cannot be recognised
// reliably from the middle. Two 3-byte characters with maxBytes 5 leave 3 bytes, because the
// second would end at 6.
std::string CutText(std::string s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    size_t p = 0;
    while (p < s.size()) {
        const size_t n = StepAt(s, p);
        if (p + n > maxBytes) break;
        p += n;
    }
    s.resize(p);
    return s;
}

// Returns the number of bytes skipped before the first non-blank. The scan stops at the last byte
// at the latest, which is why that byte gets its own test. An all-blank line becomes empty and its
// last blank is not counted: three blanks return 2, a single one returns 0.
int16_t DeleteWhiteSpace(std::string& line) {
    if (line.empty()) return 0;
    size_t p = 0;
    while (p + 1 < line.size() && IsBlank(line[p])) ++p;
    if (IsBlank(line[p])) {
        line.clear();
        return (int16_t)p;
    }
    if (p > 0) line.erase(0, p);
    return (int16_t)p;
}

void DeleteFirstChar(std::string& line) {
    if (line.size() < 2) {
        line.clear();
        return;
    }
    TakeFront(line, StepAt(line, 0));
}

// Takes the word PeekWord sees, with the blanks before it, off the line in
// one step (an all-blank line becomes empty).
std::string ExtractWord(std::string& line) {
    const std::string_view view = PeekWord(line);
    if (view.empty()) {
        line.clear();
        return std::string();
    }
    // The view points into line, so its end must be worked out, and the word copied, before line
    // is changed.
    const size_t end = static_cast<size_t>(view.data() - line.data()) + view.size();
    if (end >= line.size() && view.data() == line.data()) {
        std::string word;
        word.swap(line);
        return word;
    }
    std::string word(view);
    line.erase(0, end);
    return word;
}

// Unlike SplitWord, this takes a whole run of multibyte characters as one word; the run ends at a
// blank or a plain byte. The result points into the caller's text and is valid only while that
// text stays unchanged. It is empty when nothing but blanks is left.
std::string_view PeekWord(std::string_view line) {
    size_t p = 0;
    while (p < line.size() && IsBlank(line[p])) ++p;
    if (p >= line.size()) return {};
    size_t q = p;
    if (!IsMBCharLeadByte((uint8_t)line[p])) {
        while (q < line.size() && !IsBlank(line[q]) && !IsMBCharLeadByte((uint8_t)line[q])) ++q;
    } else {
        while (q < line.size() && IsMBCharLeadByte((uint8_t)line[q])) {
            const int16_t n = LengthMBChar((uint8_t)line[q]);
            q += n > 0 ? (size_t)n : 1;
        }
    }
    // A truncated last character can carry q past the end, hence the clamp.
    return line.substr(p, std::min(q, line.size()) - p);
}

std::string ExtractWordForParse(std::string& line, bool& hadBlank, bool& isMultibyte) {
    return SplitWord(line, hadBlank, isMultibyte, false);
}

std::string ExtractWordForPrint(std::string& line, bool& hadBlank, bool& isMultibyte) {
    return SplitWord(line, hadBlank, isMultibyte, END_OF_WORD_CONTAINS_WHITESPACE);
}

// The word is consumed even when it is no number: "12abc" and "2147483648" are both taken off the
// line and give 0, so a caller cannot tell them from a real "0".
int32_t ExtractValue(std::string& line) {
    // ExtractWord without making the word: the blanks and the word are taken
    // off the line in one step.
    const std::string_view word = PeekWord(line);
    int64_t v = 0;
    const bool whole = ParseWhole(word, INT32_MIN, INT32_MAX, v);
    // An empty view has no pointer into line to compute an offset from.
    if (word.empty()) {
        line.clear();
    } else {
        line.erase(0, static_cast<size_t>(word.data() - line.data()) + word.size());
    }
    return whole ? (int32_t)v : 0;
}

// The order of tests matters: an empty line is true, then whole words and first letters decide for
// T, F, Y and N. Whatever is left is true only as "1" or "-1", so "0" and "2" are false.
bool ExtractTF(std::string& line) {
    const std::string w = UpCase(ExtractWord(line));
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
    // ExtractTF consumes its argument, so it works on a copy.
    std::string copy = text;
    return ExtractTF(copy);
}

// Pairs the first "(" with the first ")" in the text, without nesting: "a(b(c)d)" gives "b(c".
// With no ")" the rest of the text is returned; a ")" ahead of the "(" gives an empty result.
std::string RetrieveBracketString(const std::string& text) {
    const size_t open = text.find('(');
    if (open == std::string::npos) return std::string();
    const size_t close = text.find(')');
    if (close == std::string::npos) return text.substr(open + 1);
    if (close < open) return std::string();
    return text.substr(open + 1, close - open - 1);
}

// Also drops the byte just before "<", normally the separating blank: in "name <x>" the "<" is at
// 5 and the first 4 bytes are returned. A "<" at position 0 or 1 leaves nothing.
std::string RetrieveAPreamble(const std::string& text) {
    const size_t lt = text.find('<');
    if (lt == std::string::npos || lt < 2) return std::string();
    return text.substr(0, lt - 1);
}

std::string BStr(int64_t v) { return std::to_string(v); }

std::string BStr(double v) {
    std::ostringstream out;
    out << std::scientific << v;
    return out.str();
}

std::string BStr(bool v) { return v ? "True" : "False"; }

std::string BStr(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIXPTR, (uintptr_t)p);
    return buf;
}

std::string SgnStr(int16_t v) {
    std::string text = std::to_string(v);
    if (v >= 0) text.insert(0, 1, '+');
    return text;
}

// Zeros are added before the sign, so width counts digits only: -5 with width 3 becomes "-005".
std::string WideStr(int16_t v, int16_t width) {
    std::string digits = std::to_string(v < 0 ? -(int32_t)v : (int32_t)v);
    while (WidthMBCharStr(digits) < width) digits.insert(0, 1, '0');
    if (v < 0) digits.insert(0, 1, '-');
    return digits;
}

int16_t Sgn(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Each word of the criteria must occur somewhere in desc, in any order and also inside longer
// words, ignoring case. Criteria without words match everything.
bool PartMatchesCriteria(const std::string& desc, const std::string& criteria) {
    const std::string d = UpCase(desc);
    std::string rest = UpCase(criteria);
    for (std::string word = ExtractWord(rest); !word.empty(); word = ExtractWord(rest)) {
        if (d.find(word) == std::string::npos) return false;
    }
    return true;
}

bool AStringHasBString(const std::string& a, const std::string& b) {
    return !b.empty() && UpCase(a).find(UpCase(b)) != std::string::npos;
}

// Reads the number after the first occurrence of b, skipping one separator byte: "Speed 12 x" with
// "speed" continues at offset 6 and gives 12. The result 0 also stands for no match, no number or
// a value outside 16 bits. A leading "+" is not accepted here, although ParseWhole would take it.
int16_t AStringHasBStringNum(const std::string& a, const std::string& b) {
    if (b.empty()) return 0;
    const size_t p = UpCase(a).find(UpCase(b));
    if (p == std::string::npos) return 0;
    const size_t from = p + b.size() + 1;
    if (from >= a.size()) return 0;
    std::string rest = a.substr(from);
    const std::string word = ExtractWord(rest);
    if (word.empty() || (word[0] != '-' && (word[0] < '0' || word[0] > '9'))) return 0;
    int64_t v = 0;
    return ParseWhole(word, INT16_MIN, INT16_MAX, v) ? (int16_t)v : 0;
}

// A text shorter than head cannot match, and an empty head matches any text.
bool HeadMatchesString(const std::string& head, const std::string& text) {
    return UpCase(text.substr(0, head.size())) == UpCase(head);
}

std::unique_ptr<char[]> QuickPCopy(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

bool IsPunctuation(uint8_t b) {
    switch (b) {
        case '!':
        case '\'':
        case ',':
        case '.':
        case '/':
        case ':':
        case ';':
        case '?':
        case '@': return true;
        default: return false;
    }
}

// Replaces "#1" to "#4" in one pass, so a "#" inside an inserted value is not expanded again.
// Other uses of "#" stay as they are.
std::string ReplaceHash(const std::string& tmpl, const std::string& p1, const std::string& p2,
                        const std::string& p3, const std::string& p4) {
    const std::string* values[4] = {&p1, &p2, &p3, &p4};
    std::string out;
    size_t i = 0;
    while (i < tmpl.size()) {
        const int16_t n = LengthMBChar((uint8_t)tmpl[i]);
        if (n > 0) {
            // append stops at the end of tmpl if the last character is truncated; i then lies past
            // the end and the loop finishes.
            out.append(tmpl, i, (size_t)n);
            i += (size_t)n;
            continue;
        }
        if (tmpl[i] == '#' && i + 1 < tmpl.size()) {
            const char sel = tmpl[i + 1];
            const std::string* value = (sel >= '1' && sel <= '4') ? values[sel - '1'] : nullptr;
            // An empty value leaves its placeholder in the text, so it can be filled by a later
            // call. To remove a placeholder, pass a value whose first byte is zero.
            if (value != nullptr && !value->empty()) {
                if ((*value)[0] != '\0') out += *value;
                i += 2;
                continue;
            }
        }
        out += tmpl[i];
        ++i;
    }
    return CutText(std::move(out));
}

std::string ReplaceHash(const std::string& tmpl, const std::string& p1, const std::string& p2,
                        const std::string& p3) {
    return ReplaceHash(tmpl, p1, p2, p3, std::string());
}

std::string ReplaceHash(const std::string& tmpl, const std::string& p1, const std::string& p2) {
    return ReplaceHash(tmpl, p1, p2, std::string(), std::string());
}

// This form replaces the first "#" alone and ignores any digit after it: "#1" with "x" gives "x1".
// Here an empty p1 does remove the "#".
std::string ReplaceHash(const std::string& tmpl, const std::string& p1) {
    const size_t p = tmpl.find('#');
    if (p == std::string::npos) return tmpl;
    return CutText(tmpl.substr(0, p) + p1 + tmpl.substr(p + 1));
}

// A reserved device name gets its first byte escaped although that byte is allowed: "CON" becomes
// "%43ON", which Windows does not treat as a device and TextDecode turns back. "%" is not an
// allowed byte either, so it is written as "%25" and cannot be mistaken for an escape.
std::string TextEncode(const std::string& text) {
    std::string out;
    const bool device = IsReservedDeviceName(text);
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsFileNameByte(text[i]) && !(i == 0 && device)) {
            out += text[i];
        } else {
            out += Escape((uint8_t)text[i]);
        }
    }
    if (out.size() > MAX_TEXT_LENGTH) out.resize(MAX_TEXT_LENGTH);
    return out;
}

// One-way: different texts can give the same name, and a 3-byte character becomes three
// underscores.
std::string TextEncode_(const std::string& text) {
    std::string out;
    for (char c : text) out += IsFileNameByte(c) ? c : '_';
    if (out.size() > MAX_TEXT_LENGTH) out.resize(MAX_TEXT_LENGTH);
    return out;
}

// A "%" whose digits are missing or not hexadecimal (TextEncode never writes
// one) is kept as an ordinary byte.
std::string TextDecode(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        const size_t left = text.size() - i - 1;
        const int hi = left >= 1 ? HexDigit(text[i + 1]) : -1;
        const int lo = left >= 2 ? HexDigit(text[i + 2]) : -1;
        if (left >= 2 && hi >= 0 && lo >= 0) {
            out += (char)(hi * 16 + lo);
            i += 3;
        } else if (left == 1 && hi >= 0) {
            // A single hex digit that ends the text is decoded alone: a final "%A" gives byte 10,
            // whereas "%AZ" keeps its "%".
            out += (char)hi;
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool TextISO646_AllowableCheck(uint8_t b) { return b >= 32 && b <= 126 && b != '%' && b != '<' && b != '>'; }

void InitTextUtilModule() {
    LogModuleStart("textutil");
    END_OF_WORD_CONTAINS_WHITESPACE = EvaluateTF(I18N_Settings("END_OF_WORD_CONTAINS_WHITESPACE", ""));
}

void FinishTextUtilModule() { LogModuleFinish("textutil"); }

void ResetTextUtilModule() { END_OF_WORD_CONTAINS_WHITESPACE = true; }

std::string MaskControlBytes(std::string text) {
    for (char& ch : text) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and multibyte text would be masked too.
        if (static_cast<unsigned char>(ch) < 32) ch = '?';
    }
    return text;
}

// ---------------------------------------------------------------------------
// Reading text files line by line

namespace {

constexpr size_t kTextBlock = 65536;

// Refills the block with the next bytes of the stream; false at its end.
bool FillTextBlock(TextLineSource& src) {
    if (src.atEnd) return false;
    // Drops the bytes already handed out and keeps the unread ones, so pos restarts at 0 and
    // pointers into the block become invalid.
    src.block.erase(0, src.pos);
    src.pos = 0;
    // Bytes read ahead can be given back only by seeking. A stream that cannot seek is therefore
    // read one byte at a time, to keep the look-ahead as short as possible.
    const size_t want = src.seekable ? kTextBlock : 1;
    const size_t old = src.block.size();
    src.block.resize(old + want);
    std::streamsize got = 0;
    try {
        got = src.buf->sgetn(src.block.data() + old, static_cast<std::streamsize>(want));
    } catch (...) {
        // A file stream reports a read error (a folder, a device) by throwing.
        src.failed = true;
        got = 0;
    }
    src.block.resize(old + static_cast<size_t>(std::max<std::streamsize>(got, 0)));
    if (got <= 0) {
        src.atEnd = true;
        return false;
    }
    return true;
}

}  // namespace

// The source reads the stream's buffer directly and keeps pointers to it, so the stream must
// outlive the source and should not be read by others until ReleaseTextLines. A stream that is not
// good yields a source already at its end.
TextLineSource OpenTextLines(std::istream& in, size_t cap, bool crEnds) {
    TextLineSource src;
    src.in = &in;
    src.buf = in.rdbuf();
    src.cap = cap;
    src.crEnds = crEnds;
    if (src.buf == nullptr || !in.good()) {
        src.atEnd = true;
        return src;
    }
    try {
        // Seeking by 0 moves nothing; it only shows whether the stream can report a position.
        src.seekable = src.buf->pubseekoff(0, std::ios::cur, std::ios::in) != std::streampos(std::streamoff(-1));
    } catch (...) {
        src.seekable = false;
    }
    return src;
}

// Returns true for an empty line and for a last line without a line end; false means no byte was
// left. Bytes beyond cap are dropped but still consumed: with cap 4, "abcdef" gives "abcd" with
// cut set, and the next call starts on the following line.
bool NextTextLine(TextLineSource& src, std::string& line, bool* cut) {
    line.clear();
    bool skipped = false;
    bool any = false;
    for (;;) {
        if (src.pos >= src.block.size() && !FillTextBlock(src)) {
            if (cut != nullptr) *cut = skipped;
            return any;
        }
        any = true;
        const char* data = src.block.data();
        const size_t size = src.block.size();
        const void* lf = std::memchr(data + src.pos, '\n', size - src.pos);
        size_t end = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - data) : size;
        if (src.crEnds) {
            const void* cr = std::memchr(data + src.pos, '\r', end - src.pos);
            if (cr != nullptr) end = static_cast<size_t>(static_cast<const char*>(cr) - data);
        }
        const size_t room = src.cap > line.size() ? src.cap - line.size() : 0;
        const size_t take = std::min(room, end - src.pos);
        line.append(data + src.pos, take);
        if (end - src.pos > take) skipped = true;
        src.pos = end;
        if (end >= size) continue;  // the line goes on in the next block
        // Taken before the refill below, which can move the block and leave data dangling.
        const char endChar = data[end];
        ++src.pos;
        if (endChar == '\r') {
            // CR LF is one line end: look at the byte after the CR.
            if (src.pos >= src.block.size()) FillTextBlock(src);
            if (src.pos < src.block.size() && src.block[src.pos] == '\n') ++src.pos;
        } else if (!src.crEnds && !line.empty() && line.back() == '\r' && !skipped) {
            // With only LF ending lines, the CR of a CR LF pair has been copied into the line and
            // is removed here. After dropped bytes, the last byte kept is not the one before the
            // LF, so it stays.
            line.pop_back();
        }
        if (cut != nullptr) *cut = skipped;
        return true;
    }
}

// Moves the stream back over the unread bytes, so the next reader continues right after the last
// line returned. Errors and the end of the stream, noted in the source until now, are passed on to
// the stream. A second call does nothing.
void ReleaseTextLines(TextLineSource& src) {
    if (src.in == nullptr) return;
    const size_t ahead = src.block.size() - src.pos;
    if (ahead > 0 && src.seekable) {
        try {
            src.buf->pubseekoff(-static_cast<std::streamoff>(ahead), std::ios::cur, std::ios::in);
        } catch (...) {
        }
    }
    src.block.clear();
    src.pos = 0;
    if (src.failed) src.in->setstate(std::ios::badbit);
    // End of file is reported only if no fetched bytes were left unread.
    if (src.atEnd && ahead == 0) src.in->setstate(std::ios::eofbit);
    src.in = nullptr;
}

// Checks the whole sequence, unlike LengthUTF8Char, which looks at the first byte only. The result
// 0 means i is past the end, the lead byte is invalid, the sequence is cut short or a continuation
// byte is wrong; scanning callers must then step on by themselves.
size_t Utf8Length(const std::string& text, size_t i) {
    if (i >= text.size()) return 0;
    const auto b = (uint8_t)text[i];
    size_t n = 0;
    if (b < 0x80) {
        n = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
    } else {
        // Covers stray continuation bytes, 0xC0 and 0xC1, which could only begin overlong forms of
        // ASCII, and 0xF5 upward, which would lie above U+10FFFF.
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if (((uint8_t)text[i + k] & 0xC0) != 0x80) return 0;
    }
    return n;
}
