// The string library's pattern functions for chips: find, match, gmatch and
// gsub with the usual pattern language (character classes, sets, the
// quantifiers * + - ?, captures, back references, %b and %f).  Matching runs
// in C where the count hook never looks, and a backtracking pattern can take
// exponential time, so every matching step is charged to the chip's
// instruction budget: a chip that matches for too long passes its limit like
// one that loops.
//
// Plain records only: an error raised here unwinds with longjmp under Lua 5.3.
#include <cctype>
#include <cstring>

#include "chips/qrl.h"
#include "chips/qrl_lua.h"

namespace {

// Size of the capture array; StartCapture refuses to open more.
constexpr int MAX_CAPTURES = 32;
// Allowed nesting of Match calls, which bounds the use of the C stack.
constexpr int MAX_DEPTH = 200;
// Both marks are negative so that they can't be mistaken for a real capture length, which is 0 or
// more.
constexpr int CAP_UNFINISHED = -1;
constexpr int CAP_POSITION = -2;
constexpr char ESC = '%';
// A pattern with none of these bytes matches only itself, so find may take the plain search.
constexpr const char* SPECIALS = "^$*+?.([%-";
// Steps between two charges to the chip's budget.
constexpr int CHARGE_EVERY = 1024;

// State of one find, match, gsub or gmatch step. The pointers lead into Lua strings that must stay
// reachable on the stack or as upvalues. Ends are kept as pointers, so zero bytes may occur within
// subject and pattern. Level counts the captures opened so far, Depth the Match calls still
// allowed, Uncharged the steps not yet reported. A capture's Len is a length or one of the two
// CAP_ marks.
struct MatchState {
    const char* SrcInit;
    const char* SrcEnd;
    const char* PatEnd;
    lua_State* L;
    int Level;
    int Depth;
    int Uncharged;
    struct {
        const char* Init;
        ptrdiff_t Len;
    } Capture[MAX_CAPTURES];
};

// Bytes one compared unit stands for: a step that compares a whole text (a
// plain needle, a back reference) is charged by its length.
constexpr size_t BYTES_PER_STEP = 16;

// Counts one step plus one for each full 16 bytes compared: a 40-byte needle costs 1 + 2 = 3.
void Step(MatchState* ms, size_t compared = 0) {
    // A chip's text is far below 2^31 bytes (its memory limit).
    ms->Uncharged += 1 + static_cast<int>(compared / BYTES_PER_STEP);
    // Charging in batches keeps the single step cheap; the count carries over from one start
    // position to the next within a call.
    if (ms->Uncharged >= CHARGE_EVERY) {
        QRL_ChargeWork(ms->L, ms->Uncharged);
        ms->Uncharged = 0;
    }
}

// Matches the pattern from p to its end against the text at s and returns the end of the matched
// text, or nullptr. It is declared early because the helpers below call it for the rest of the
// pattern, and it calls them in turn.
const char* Match(MatchState* ms, const char* s, const char* p);

// Turns the digit of a back reference into an array index, '1' giving 0. A capture not yet opened
// or still open raises an error, and so does %0; luaL_error does not return.
int CheckCapture(MatchState* ms, int l) {
    l -= '1';
    if (l < 0 || l >= ms->Level || ms->Capture[l].Len == CAP_UNFINISHED) {
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    }
    return l;
}

// Finds the innermost capture still open by searching from the newest: in "(a(b))" the first ')'
// closes index 1, the second index 0.
int CaptureToClose(MatchState* ms) {
    int level = ms->Level;
    for (level--; level >= 0; level--) {
        if (ms->Capture[level].Len == CAP_UNFINISHED) return level;
    }
    return luaL_error(ms->L, "invalid pattern capture");
}

// Returns the position just after one pattern item, which is where a quantifier would stand: for
// "%a+" that is the '+'. Reading a byte at PatEnd is allowed since Lua ends its strings with a
// zero byte.
const char* ClassEnd(MatchState* ms, const char* p) {
    switch (*p++) {
        case ESC:
            if (p == ms->PatEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (*p == '^') p++;
            // The first byte is consumed before ']' is looked for, so a ']' right after '[' or
            // '[^' belongs to the set, as in "[]]".
            do {
                if (p == ms->PatEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
                if (*(p++) == ESC && p < ms->PatEnd) p++;
            } while (*p != ']');
            return p + 1;
        default: return p;
    }
}

// Tests c against the letter after '%'. An upper-case class letter inverts the result, so 'D'
// accepts what 'd' refuses; any byte that names no class stands for itself, as in "%.". c must
// come from an unsigned char, as the ctype calls require.
bool MatchClass(int c, int cl) {
    bool res;
    switch (std::tolower(cl)) {
        case 'a': res = std::isalpha(c); break;
        case 'c': res = std::iscntrl(c); break;
        case 'd': res = std::isdigit(c); break;
        case 'g': res = std::isgraph(c); break;
        case 'l': res = std::islower(c); break;
        case 'p': res = std::ispunct(c); break;
        case 's': res = std::isspace(c); break;
        case 'u': res = std::isupper(c); break;
        case 'w': res = std::isalnum(c); break;
        case 'x': res = std::isxdigit(c); break;
        default: return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p stands on the '[' and ec on the closing ']'. sig is the answer for a byte found in the set, so
// '^' only flips it.
bool MatchBracketClass(int c, const char* p, const char* ec) {
    bool sig = true;
    if (*(p + 1) == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == ESC) {
            p++;
            // Classes work inside a set too, and an escaped ']' or '-' loses its special meaning
            // here.
            if (MatchClass(c, static_cast<unsigned char>(*p))) return sig;
        } else if (*(p + 1) == '-' && (p + 2 < ec)) {
            p += 2;
            // p has already moved to the upper end, so the lower one is two bytes back. A '-' just
            // before the ']' fails the test above and is literal: "[a-]" holds 'a' and '-'.
            if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p)) return sig;
        } else if (static_cast<unsigned char>(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

// Tests one text byte against the item from p to ep, without its quantifier. The end test comes
// first so that no item, not even '.', matches past the subject.
bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
    if (s >= ms->SrcEnd) return false;
    const int c = static_cast<unsigned char>(*s);
    switch (*p) {
        case '.': return true;
        case ESC: return MatchClass(c, static_cast<unsigned char>(*(p + 1)));
        case '[': return MatchBracketClass(c, p, ep - 1);
        default: return static_cast<unsigned char>(*p) == c;
    }
}

// p stands on the two delimiters after "%b". cont is the nesting depth: for "(a(b)c)" it goes 1,
// 2, 1, 0, and the result is the position after the last ')'.
const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
    if (p >= ms->PatEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (*s != *p) return nullptr;
    const int b = *p;
    const int e = *(p + 1);
    int cont = 1;
    while (++s < ms->SrcEnd) {
        Step(ms);
        // The closing byte is tested before the opening one, so with two equal delimiters the next
        // occurrence closes.
        if (*s == e) {
            if (--cont == 0) return s + 1;
        } else if (*s == b) {
            cont++;
        }
    }
    return nullptr;
}

// Greedy repetition: takes as many bytes as fit, then gives them back one at a time until the rest
// of the pattern matches. With "a*ab" on "aaab", i reaches 3, the rest fails there, and i = 2
// succeeds.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        Step(ms);
        i++;
    }
    // i = 0 is tried too, which stands for no repetition beyond what the caller has already taken.
    while (i >= 0) {
        Step(ms);
        const char* res = Match(ms, (s + i), ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

// Lazy repetition: tries the rest of the pattern first and takes one more byte only when that
// fails, so the shortest run wins.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
    for (;;) {
        Step(ms);
        const char* res = Match(ms, s, ep + 1);
        if (res != nullptr) return res;
        if (SingleMatch(ms, s, p, ep)) {
            s++;
        } else {
            return nullptr;
        }
    }
}

// what is the mark for the new capture: unfinished for "(", position for "()". Level must rise
// before the rest is matched, as that part may close or refer to this capture.
const char* StartCapture(MatchState* ms, const char* s, const char* p, int what) {
    int level = ms->Level;
    if (level >= MAX_CAPTURES) luaL_error(ms->L, "too many captures");
    ms->Capture[level].Init = s;
    ms->Capture[level].Len = what;
    ms->Level = level + 1;
    const char* res = Match(ms, s, p);
    // Undone on failure, so that the next attempt in backtracking finds the captures as they were.
    if (res == nullptr) ms->Level--;
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
    const int l = CaptureToClose(ms);
    // The length is set before the rest is matched so that a back reference there can use it; on
    // failure the capture is opened again for another try.
    ms->Capture[l].Len = s - ms->Capture[l].Init;
    const char* res = Match(ms, s, p);
    if (res == nullptr) ms->Capture[l].Len = CAP_UNFINISHED;
    return res;
}

// Compares the text at s with what capture l holds. A position capture's mark becomes a huge
// length as size_t, so a reference to it fails the length test and never matches.
const char* MatchCapture(MatchState* ms, const char* s, int l) {
    l = CheckCapture(ms, l);
    const size_t len = static_cast<size_t>(ms->Capture[l].Len);
    Step(ms, len);
    if (static_cast<size_t>(ms->SrcEnd - s) >= len && std::memcmp(ms->Capture[l].Init, s, len) == 0) return s + len;
    return nullptr;
}

// Items without a quantifier are handled by going round the loop, so a long plain pattern needs no
// recursion; captures, repetitions and a '?' whose item fits call Match again. Each normal return
// gives its Depth unit back, and an error abandons the whole state.
const char* Match(MatchState* ms, const char* s, const char* p) {
    // With MAX_DEPTH 200, the 201st nested call raises the error.
    if (ms->Depth-- == 0) luaL_error(ms->L, "pattern too complex");
    Step(ms);
    while (p != ms->PatEnd) {
        Step(ms);
        switch (*p) {
            case '(':
                // "()" records where it stands instead of text, so both brackets are skipped at
                // once.
                if (*(p + 1) == ')') {
                    s = StartCapture(ms, s, p + 2, CAP_POSITION);
                } else {
                    s = StartCapture(ms, s, p + 1, CAP_UNFINISHED);
                }
                ms->Depth++;
                return s;
            case ')':
                s = EndCapture(ms, s, p + 1);
                ms->Depth++;
                return s;
            case '$':
                // '$' is an anchor only as the last byte of the pattern; elsewhere it is an
                // ordinary character.
                if ((p + 1) != ms->PatEnd) goto dflt;
                s = (s == ms->SrcEnd) ? s : nullptr;
                ms->Depth++;
                return s;
            case ESC:
                switch (*(p + 1)) {
                    case 'b':
                        s = MatchBalance(ms, s, p + 2);
                        if (s != nullptr) {
                            // Skips "%b" and its two delimiters.
                            p += 4;
                            continue;
                        }
                        ms->Depth++;
                        return nullptr;
                    case 'f': {
                        p += 2;
                        if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                        const char* ep = ClassEnd(ms, p);
                        // The frontier treats both ends of the subject as a zero byte, so "%f[%w]"
                        // can match before a word at the very start. It looks at the bytes on
                        // either side of s but consumes none.
                        const int previous = (s == ms->SrcInit) ? '\0' : static_cast<unsigned char>(*(s - 1));
                        const int current = (s < ms->SrcEnd) ? static_cast<unsigned char>(*s) : '\0';
                        if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(current, p, ep - 1)) {
                            p = ep;
                            continue;
                        }
                        ms->Depth++;
                        return nullptr;
                    }
                    case '0': case '1': case '2': case '3': case '4':
                    case '5': case '6': case '7': case '8': case '9':
                        s = MatchCapture(ms, s, static_cast<unsigned char>(*(p + 1)));
                        if (s != nullptr) {
                            p += 2;
                            continue;
                        }
                        ms->Depth++;
                        return nullptr;
                    default: goto dflt;
                }
            default:
            dflt: {
                const char* ep = ClassEnd(ms, p);
                if (!SingleMatch(ms, s, p, ep)) {
                    // The item doesn't fit here, which is still fine for a quantifier that allows
                    // zero repetitions; '+' needs one and fails.
                    if (*ep == '*' || *ep == '?' || *ep == '-') {
                        p = ep + 1;
                        continue;
                    }
                    s = nullptr;
                } else {
                    switch (*ep) {
                        case '?': {
                            // Tries with the item first; if the rest then fails, the loop goes on
                            // from the same s without it.
                            const char* res = Match(ms, s + 1, ep + 1);
                            if (res != nullptr) {
                                s = res;
                            } else {
                                p = ep + 1;
                                continue;
                            }
                            break;
                        }
                        // SingleMatch has already accepted the one byte '+' demands, so the
                        // expansion starts after it.
                        case '+': s = MaxExpand(ms, s + 1, p, ep); break;
                        case '*': s = MaxExpand(ms, s, p, ep); break;
                        case '-': s = MinExpand(ms, s, p, ep); break;
                        default:
                            s++;
                            p = ep;
                            continue;
                    }
                }
                ms->Depth++;
                return s;
            }
        }
    }
    ms->Depth++;
    return s;
}

// Pushes capture i. With no captures at all, index 0 means the whole match from s to e, so "%1" in
// a replacement works for a pattern without brackets.
void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
    if (i >= ms->Level) {
        if (i == 0) {
            lua_pushlstring(ms->L, s, static_cast<size_t>(e - s));
        } else {
            luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        }
        return;
    }
    const ptrdiff_t l = ms->Capture[i].Len;
    // Reached when the pattern ends with a bracket still open, as in "(a".
    if (l == CAP_UNFINISHED) luaL_error(ms->L, "unfinished capture");
    if (l == CAP_POSITION) {
        // Lua positions count from 1.
        lua_pushinteger(ms->L, (ms->Capture[i].Init - ms->SrcInit) + 1);
    } else {
        lua_pushlstring(ms->L, ms->Capture[i].Init, static_cast<size_t>(l));
    }
}

// Pushes the captures in order and returns their number. Stack room is reserved first because up
// to 32 values may follow.
int PushCaptures(MatchState* ms, const char* s, const char* e, bool wholeIfNone) {
    const int n = (ms->Level == 0 && wholeIfNone) ? 1 : ms->Level;
    luaL_checkstack(ms->L, n, "too many captures");
    for (int i = 0; i < n; i++) PushOneCapture(ms, i, s, e);
    return n;
}

// strpbrk stops at a zero byte, so the pattern is checked piece by piece: for "a\0%" the first
// pass sees "a", upto becomes 2, and the second pass finds the '%'.
bool NoSpecials(const char* p, size_t l) {
    size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, SPECIALS)) return false;
        upto += std::strlen(p + upto) + 1;
    } while (upto <= l);
    return true;
}

// An empty needle is found at once. The length test must come before the subtraction, which would
// wrap for a needle longer than the text.
const char* FindPlain(MatchState* ms, const char* s1, size_t l1, const char* s2, size_t l2) {
    if (l2 == 0) return s1;
    if (l2 > l1) return nullptr;
    const char* end = s1 + (l1 - l2);
    for (const char* s = s1; s <= end; ++s) {
        Step(ms, l2);
        if (std::memcmp(s, s2, l2) == 0) return s;
    }
    return nullptr;
}

// Turns Lua's start argument into a position from 1: with length 5, -2 gives 4, while 0 and -9
// give 1. A position past the end is returned as it is, and the caller tests it.
size_t StartPosition(lua_Integer pos, size_t len) {
    if (pos > 0) return static_cast<size_t>(pos);
    if (pos == 0) return 1;
    if (pos < -static_cast<lua_Integer>(len)) return 1;
    return len + static_cast<size_t>(pos) + 1;
}

void InitState(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
    ms->L = L;
    ms->SrcInit = s;
    ms->SrcEnd = s + ls;
    ms->PatEnd = p + lp;
    ms->Level = 0;
    ms->Depth = MAX_DEPTH;
    ms->Uncharged = 0;
}

// Shared body of find and match. find returns first and last position followed by the captures;
// match returns the captures, or the matched text when there are none.
int FindAux(lua_State* L, bool find) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    const size_t init = StartPosition(luaL_optinteger(L, 3, 1), ls);
    // A start one past the last byte is still allowed, since an empty match can occur there.
    if (init > ls + 1) {
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    InitState(&ms, L, s, ls, p, lp);
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        const char* found = FindPlain(&ms, s + init - 1, ls - init + 1, p, lp);
        if (found != nullptr) {
            lua_pushinteger(L, (found - s) + 1);
            // The end position is inclusive: "ll" in "hello" lies at offset 2, giving 3 and 4.
            lua_pushinteger(L, static_cast<lua_Integer>((found - s) + lp));
            return 2;
        }
    } else {
        const char* s1 = s + init - 1;
        const bool anchor = (*p == '^');
        // '^' is removed here because Match itself gives it no meaning; it then only limits the
        // loop to one start position.
        if (anchor) {
            p++;
            lp--;
            ms.PatEnd = p + lp;
        }
        do {
            ms.Level = 0;
            ms.Depth = MAX_DEPTH;
            const char* e = Match(&ms, s1, p);
            if (e != nullptr) {
                if (find) {
                    lua_pushinteger(L, (s1 - s) + 1);
                    lua_pushinteger(L, e - s);
                    // The null pointers are never read: with false, only real captures are pushed.
                    return PushCaptures(&ms, nullptr, nullptr, false) + 2;
                }
                return PushCaptures(&ms, s1, e, true);
            }
        } while (s1++ < ms.SrcEnd && !anchor);
    }
    lua_pushnil(L);
    return 1;
}

int ChipFind(lua_State* L) { return FindAux(L, true); }
int ChipMatch(lua_State* L) { return FindAux(L, false); }

// gmatch's iterator: upvalues subject, pattern and the next start offset.
int GmatchStep(lua_State* L) {
    size_t ls = 0;
    size_t lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    MatchState ms;
    InitState(&ms, L, s, ls, p, lp);
    // No '^' handling here: in gmatch a leading '^' matches a literal caret. The stored offset may
    // lie one past the end after an empty match there, which ends the iteration.
    for (const char* src = s + static_cast<size_t>(lua_tointeger(L, lua_upvalueindex(3))); src <= ms.SrcEnd;
         src++) {
        ms.Level = 0;
        ms.Depth = MAX_DEPTH;
        const char* e = Match(&ms, src, p);
        if (e != nullptr) {
            lua_Integer next = e - s;
            // Without this the same empty match would return for ever. With "a*" on "ba" the
            // stored offsets run 1, 2, 3.
            if (e == src) next++;  // an empty match moves on by one
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(&ms, src, e, true);
        }
    }
    return 0;
}

// The checks also turn number arguments into strings in place. Further arguments are cut so that
// exactly subject, pattern and offset 0 become the upvalues, which keep both strings alive between
// steps.
int ChipGmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, GmatchStep, 3);
    return 1;
}

// Appends the replacement text, with %0 as the whole match and %1 to %9 as captures.
void AddString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
    size_t l = 0;
    const char* news = lua_tolstring(ms->L, 3, &l);
    for (size_t i = 0; i < l; i++) {
        Step(ms);
        if (news[i] != ESC) {
            luaL_addchar(b, news[i]);
            continue;
        }
        i++;
        if (i >= l) {
            // The two runtimes differ: LuaJIT ends the text at a lone final '%' and takes an
            // unknown escape such as "%x" as "x", where Lua 5.3 raises an error for both.
            if constexpr (qrl_lua::kIsLuaJit) {
                break;
            } else {
                luaL_error(ms->L, "invalid use of '%c' in replacement string", ESC);
            }
        }
        if (!std::isdigit(static_cast<unsigned char>(news[i]))) {
            if (news[i] != ESC && !qrl_lua::kIsLuaJit) {
                luaL_error(ms->L, "invalid use of '%c' in replacement string", ESC);
            }
            luaL_addchar(b, news[i]);
        } else if (news[i] == '0') {
            luaL_addlstring(b, s, static_cast<size_t>(e - s));
        } else {
            PushOneCapture(ms, news[i] - '1', s, e);
            luaL_addvalue(b);
        }
    }
}

// Appends the replacement for one match. The third argument is read by its absolute index, because
// the buffer may keep pieces of its own on the stack.
void AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr) {
    lua_State* L = ms->L;
    switch (tr) {
        case LUA_TFUNCTION: {
            lua_pushvalue(L, 3);
            const int n = PushCaptures(ms, s, e, true);
            lua_call(L, n, 1);
            break;
        }
        case LUA_TTABLE:
            // The lookup key is the first capture, or the whole match without captures.
            PushOneCapture(ms, 0, s, e);
            lua_gettable(L, 3);
            break;
        default:
            AddString(ms, b, s, e);
            return;
    }
    // false or nil from the function or table leaves the matched text as it was.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

// Builds the result from left to right in b; src is the first byte not yet copied or replaced.
int ChipGsub(lua_State* L) {
    size_t srcl = 0;
    size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int tr = lua_type(L, 3);
    // By default at most one match per start position, the end included, so length + 1 sets no
    // limit. With 0 or less the text comes back unchanged.
    const lua_Integer maxN = luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl) + 1);
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchor = (*p == '^');
    if (anchor) {
        p++;
        lp--;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    InitState(&ms, L, src, srcl, p, lp);
    lua_Integer n = 0;
    while (n < maxN) {
        ms.Level = 0;
        ms.Depth = MAX_DEPTH;
        const char* e = Match(&ms, src, p);
        if (e != nullptr) {
            n++;
            AddValue(&ms, &b, src, e, tr);
        }
        if (e != nullptr && e > src) {
            src = e;
        } else if (src < ms.SrcEnd) {
            // After no match or an empty one, a byte is copied to move on: "x*" replaced by "-" in
            // "abc" gives "-a-b-c-" and the count 4.
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        if (anchor) break;
    }
    // Adds what remains after the limit, the anchored attempt or the end of the loop.
    luaL_addlstring(&b, src, static_cast<size_t>(ms.SrcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

// The string library must be open already, since its table is changed in place. Method calls such
// as s:find() look up that same table and so reach these functions too.
void QRL_InstallPatternFunctions(lua_State* L) {
    lua_getglobal(L, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {
        {"find", ChipFind}, {"match", ChipMatch}, {"gmatch", ChipGmatch}, {"gsub", ChipGsub}};
    for (const luaL_Reg& f : functions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
    lua_pop(L, 1);
}
