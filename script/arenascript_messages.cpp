// Script messages and the message commands: numbered texts read from the
// source gear (with conditional variants), the escape words that fill in
// names, numbers, pronouns, dates and ranks, and the eight commands that
// show or store them.
#include "script/arenascript.h"

#include <algorithm>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/grabgear.h"
#include "script/interact.h"
#include "script/playwright.h"
#include "ui/frontend.h"
#include "ui/menus.h"

// Turns numbered texts of a source gear into finished messages and shows or stores them. A command
// reads its number, ScriptMessage picks one text whose conditions hold, FormatMessageString
// replaces the escape words, and the result is adapted to the speaker I_NPC. ProcessSetNPC changes
// that speaker for the messages that follow, and ProcessEMail puts the former one back; this flag
// is true between the two, while I_NPC_org holds the speaker to restore.
bool SetNPC_Pending = false;

// ---------------------------------------------------------------------------
// Messages

bool ConditionAccepted(const std::string& condition, GameBoard* GB, GearPtr source) {
    // No condition means yes. Otherwise the condition runs as a script event and must leave
    // exactly "ACCEPT" in the trigger, so it can also change the game while being tested.
    if (condition.empty()) return true;
    std::string trigger = "null";
    InvokeEvent(condition, GB, source, trigger);
    return trigger == "ACCEPT";
}

// For key "msg3" the condition "Cmsg3" gates everything. The text "msg3" is then a candidate along
// with each line such as "msg3_1" whose own condition "Cmsg3_1" accepts, and one candidate is
// drawn at random. The result is empty if the source is absent, the gate refuses or no candidate
// is left.
std::string ScriptMessage(const std::string& key, GameBoard* GB, GearPtr source) {
    if (!GearPresent(source)) return "";
    if (!ConditionAccepted(AS_GetString(source, "C" + key), GB, source)) return "";
    SAttPtr candidates = nullptr;
    const std::string base = AS_GetString(source, key);
    if (!base.empty()) StoreSAtt(candidates, base);
    // Variants and their conditions are the source's own lines only.  A
    // condition may add lines to the source, so the walk reads each next
    // line after the condition ran.
    const std::string head = key + "_";
    for (SAttPtr line = source->SA; line != nullptr; line = line->Next) {
        // The underscore in the head keeps "msg1" from taking the lines of "msg10".
        if (line->Info.empty() || line->Info[0] == '@' || !HeadMatchesString(head, line->Info)) continue;
        const std::string variant = RetrieveAPreamble(line->Info);
        const std::string text = RetrieveAString(line->Info);
        if (ConditionAccepted(SAttValue(source->SA, "C" + variant), GB, source)) StoreSAtt(candidates, text);
    }
    SAttPtr chosen = SelectRandomSAtt(candidates);
    // The text is copied before the candidates are disposed of. Only the chosen one is formatted,
    // so the script values in the others are never evaluated.
    const std::string text = chosen == nullptr ? std::string() : chosen->Info;
    DisposeSAtt(candidates);
    return text.empty() ? text : FormatMessageString(text, GB, source);
}

std::string GetTheMessage(const std::string& prefix, int32_t number, GameBoard* GB, GearPtr source) {
    return ScriptMessage(prefix + BStr(number), GB, source);
}

namespace {

std::string PronounOf(const std::string& prefix, int32_t cid, GameBoard* GB, GearPtr source,
                      const std::string& neutral) {
    GearPtr npc = GG_LocateNPC(cid, GB, source);
    // The neutral word stands in when the character can't be found, so the sentence still reads.
    if (npc == nullptr) return neutral;
    return MsgString(prefix + BStr(NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER)));
}

std::string PCName(GameBoard* GB) {
    GearPtr pc = GG_LocatePC(GB);
    if (pc == nullptr) return "";
    // The name comes from the pilot found in the gear, not from the gear itself.
    GearPtr pilot = LocatePilot(pc);
    return pilot == nullptr ? std::string() : GearName(pilot);
}

// The element's name in the plot or story the source belongs to; the
// escape word itself when there is none.
std::string ElementEscape(const std::string& word, GearPtr master, int32_t n, GameBoard* GB) {
    if (master == nullptr) return word;
    return ElementName(FindRoot(master), master, Clamp16(n), GB);
}

// The escape's text, its arguments taken off the rest; false for a word
// that is no escape.
bool FormatEscape(const std::string& word, std::string& rest, GameBoard* GB, GearPtr source, std::string& out) {
    const std::string up = UpCase(word);
    // Each call takes one value off the front of the remaining text: in "\VAL 5 left" it yields 5
    // and "left" is what remains.
    auto value = [&] { return ScriptValue(rest, GB, source); };
    // The number is read off the text with or without a board, so that it
    // never shows up in the message.
    if (up == "\\MEK") {
        const int32_t uid = value();
        GearPtr mek = GB == nullptr ? nullptr : LocateMekByUID(GB, uid);
        out = mek == nullptr ? "ERROR!!!" : GearName(mek);
    } else if (up == "\\PILOT") {
        const int32_t uid = value();
        GearPtr mek = GB == nullptr ? nullptr : LocateMekByUID(GB, uid);
        out = mek == nullptr ? "ERROR!!!" : PilotName(mek);
    } else if (up == "\\SOURCE") {
        out = GearPresent(source) ? GearName(source) : "SOURCE-ERROR!!!";
    } else if (up == "\\ELEMENT") {
        const int32_t n = value();
        // The number is already consumed here, so without a plot only the escape word stays in the
        // message.
        out = ElementEscape(word, PlotMaster(source), n, GB);
    } else if (up == "\\NARRATIVE") {
        const int32_t n = value();
        out = ElementEscape(word, StoryMaster(source), n, GB);
    } else if (up == "\\PERSONA") {
        GearPtr npc = GG_LocateNPC(value(), GB, source);
        out = npc == nullptr ? std::string() : GearName(npc);
    } else if (up == "\\SCENE") {
        out = SceneName(GB, Clamp16(value()));
    } else if (up == "\\VAL") {
        out = BStr(value());
    } else if (up == "\\PC") {
        out = PCName(GB);
    } else if (up == "\\SPR") {
        out = PronounOf("SPR_", value(), GB, source, "it");
    } else if (up == "\\OPR") {
        out = PronounOf("OPR_", value(), GB, source, "it");
    } else if (up == "\\PPR") {
        out = PronounOf("PPR_", value(), GB, source, "its");
    } else if (up == "\\RANK") {
        out = PCRankName(GB, source);
    } else if (up == "\\FACRANK") {
        // Two separate statements fix the order, faction before rank; as arguments of one call
        // they could be evaluated either way round. The two words of "\NAME2" are read apart for
        // the same reason.
        const int32_t fid = value();
        const int32_t rank = value();
        out = FactionRankName(GB, source, fid, rank);
    } else if (up == "\\DATE") {
        out = TimeString(value());
    } else if (up == "\\NAME2") {
        const std::string category = ExtractWord(rest);
        const std::string name = ExtractWord(rest);
        out = I18N_Name(category, name);
    } else if (up == "\\NAME") {
        out = I18N_Name(ExtractWord(rest));
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Rebuilds the text word by word, putting at most one blank between words. A replacement goes
// straight to the output and isn't searched for further escapes.
std::string FormatMessageString(const std::string& text, GameBoard* GB, GearPtr source) {
    std::string rest = text;
    std::string out;
    while (!rest.empty()) {
        bool hadBlank = false;
        bool multibyte = false;
        std::string word = ExtractWordForParse(rest, hadBlank, multibyte);
        std::string replaced;
        // A multibyte word is never tried as an escape and is copied as it stands.
        if (!multibyte && FormatEscape(word, rest, GB, source, replaced)) word = replaced;
        // An escape that yields nothing vanishes together with the blank before it, so no double
        // blank is left.
        if (word.empty()) {
            // A text that begins with whitespace keeps one blank in front.
            if (hadBlank && out.empty() && rest.empty()) out = " ";
            continue;
        }
        // Tested on the replaced word, so a value that begins with punctuation also joins the word
        // before it. After "$" or "@" the blank is dropped too: "$ \VAL 50" ends as "$50".
        const bool glue = IsPunctuation(static_cast<uint8_t>(word[0])) ||
                          (!out.empty() && (out.back() == '$' || out.back() == '@'));
        if (!glue && hadBlank) out += " ";
        out += word;
    }
    return out;
}

// Looks for the rank's name from the most specific place to the most general: the translated names
// under faction and rank, then the faction gear's own attribute, then the common rank names. An
// unknown faction goes directly to the common ones.
std::string FactionRankName(GameBoard* GB, GearPtr source, int32_t factionID, int32_t rank) {
    // Ranks outside 0 to 8 take the nearest end, so 12 is named as 8 and -1 as 0.
    const std::string r = BStr(std::clamp<int32_t>(rank, 0, 8));
    GearPtr faction = GG_LocateFaction(factionID, GB, source);
    if (faction == nullptr) return MsgString("FacRank_" + r);
    std::string name = I18N_Name_NoFailBack("FacRank", BStr(factionID) + "_" + r);
    if (name.empty()) name = GearSAttValue(faction, "FacRank_" + r);
    if (name.empty()) name = MsgString("FacRank_" + r);
    return name;
}

std::string PCRankName(GameBoard* GB, GearPtr source) {
    GearPtr adv = GG_LocateAdventure(GB, source);
    // The adventure gear carries the player's faction id, while the rank reached is kept on the
    // faction gear. Id 0 or a faction that can't be found gives the lowest common rank.
    const int32_t fid = adv == nullptr ? 0 : NAttValue(adv->NA, NAG_PERSONAL, NAS_FACTIONID);
    GearPtr faction = fid == 0 ? nullptr : GG_LocateFaction(fid, GB, source);
    if (faction == nullptr) return MsgString("FACRANK_0");
    return FactionRankName(GB, source, fid, NAttValue(faction->NA, NAG_EXPERIENCE, NAS_FACLEVEL));
}

// ---------------------------------------------------------------------------
// Message commands

namespace {

// The message the command names, formatted and filled in for the speaker.
std::string CommandMessage(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t n = Clamp16(ScriptValue(event, GB, source));
    // The speaker is read at this moment, so ProcessSetNPC has to come before the message command
    // it is meant for.
    return FormatChatStringByGender(GetTheMessage("msg", n, GB, source), I_NPC);
}

}  // namespace

void ProcessSetNPC(std::string& event, GameBoard* GB, GearPtr source) {
    const int16_t cid = Clamp16(ScriptValue(event, GB, source));
    if (cid <= 0) {
        ReportScriptError("ERROR: NPC not found. ", source, "SETNPC", event);
        return;
    }
    // Only the first of several calls saves the speaker. With A speaking, setting 5 and then 7
    // still returns to A at the next ProcessEMail; saving each time would return to 5.
    if (!SetNPC_Pending) {
        I_NPC_org = I_NPC;
        SetNPC_Pending = true;
    }
    GearPtr root = (GB == nullptr || GB->Scene == nullptr) ? nullptr : FindRoot(GB->Scene);
    // I_NPC becomes null if there is no scene or no gear with that id, and the change still counts
    // as pending.
    I_NPC = root == nullptr ? nullptr : SeekGearByCID(root, cid);
}

void ProcessPrint(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string text = CommandMessage(event, GB, source);
    if (!text.empty()) DialogMSG(text);
}

void ProcessAlert(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string text = CommandMessage(event, GB, source);
    // Empty labels make a notice with one item that can be cancelled; the answer is ignored.
    if (!text.empty()) YesNoMenu(GB, text, "", "");
}

void ProcessMemo(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string text = CommandMessage(event, GB, source);
    // An empty text is stored as well, unlike in ProcessNews and ProcessEMail; GatherMemos passes
    // over empty memos, so the source then has none to show.
    if (GearPresent(source)) SetSAtt(source->SA, "MEMO <" + text + ">");
}

void ProcessNews(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string text = CommandMessage(event, GB, source);
    if (!text.empty() && GearPresent(source)) SetSAtt(source->SA, "NEWS <" + text + ">");
}

void ProcessEMail(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string text = CommandMessage(event, GB, source);
    if (!text.empty() && GearPresent(source)) SetSAtt(source->SA, "EMAIL <" + text + ">");
    GearPtr pc = GG_LocatePC(GB);
    if (pc != nullptr && HasPCommCapability(pc, 2)) DialogMSG(MsgString("AS_EMail"));
    // Done after the text was built, which needed the temporary speaker, and also when the message
    // was empty, so that the change doesn't outlast this command.
    if (SetNPC_Pending) {
        I_NPC = I_NPC_org;
        I_NPC_org = nullptr;
        SetNPC_Pending = false;
    }
}

void ProcessHistory(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string text = CommandMessage(event, GB, source);
    GearPtr adv = GG_LocateAdventure(GB, source);
    // History goes to the adventure rather than the source, and is added as a further entry
    // instead of set like a memo.
    if (!text.empty() && adv != nullptr) AddSAtt(adv->SA, "HISTORY", text);
}

void ProcessValueMessage(std::string& event, GameBoard* GB, GearPtr source) {
    const std::string key = ExtractWord(event);
    const int32_t v = ScriptValue(event, GB, source);
    // The text is looked up by key among the general messages, not on the source, and escape words
    // in it aren't replaced; only the number is filled in.
    const std::string text = ReplaceHash(MsgString(key), BStr(v));
    if (!text.empty()) DialogMSG(text);
}
