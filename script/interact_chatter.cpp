// Small talk: the chat exchange of a conversation, the NPC's idle and trait
// chatter, and the placeholder language that writes chat text for the
// speaker's gender, age and leading trait.
#include <algorithm>
#include <cstdlib>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/rnd.h"
#include "core/rpgdice.h"
#include "core/termenc.h"
#include "core/texutil.h"
#include "kinds/ability.h"
#include "kinds/hvchars.h"
#include "script/interact.h"
#include "script/playwright.h"

// Runs one chat exchange at a time and turns word lists and keyed texts into the speaker's lines.
// DoChatting rolls the player's skills against the NPC's reaction, picks a refusal, a rumour or
// small talk, then moves the player's stored standing. Apart from the rumours, which come already
// written, the lines pass through FormatChat, which fills placeholders from the same global lists.
// LoadChatterLists must run before any chatting, since an unloaded list yields only error marks or
// empty texts.
SAttPtr NOUN_LIST = nullptr;
SAttPtr PHRASE_LIST = nullptr;
SAttPtr ADJECTIVE_LIST = nullptr;
SAttPtr RLI_LIST = nullptr;
SAttPtr THREAT_LIST = nullptr;
SAttPtr CHAT_MSG_LIST = nullptr;
SAttPtr I18N_GENDERTRAITS_M1 = nullptr;
SAttPtr I18N_GENDERTRAITS_F1 = nullptr;
SAttPtr I18N_FIRSTPERSON_M = nullptr;
SAttPtr I18N_FIRSTPERSON_F = nullptr;
SAttPtr I18N_SECONDPERSON_M = nullptr;
SAttPtr I18N_SECONDPERSON_F = nullptr;
SAttPtr I18N_MODIFIER_LIST = nullptr;
// Indexed directly by trait number and side, both counted from 1, so row 0 and column 0 stay null.
SAttPtr TRAIT_CHATTER[NUM_PERSONALITY_TRAITS + 1][3] = {};

namespace {

// Every list in the order the module loads them.
struct ChatList {
    // Address of the global list, so that loading and releasing can both write through this one
    // table.
    SAttPtr* List;
    const char* File;
};
// LoadChatterLists and FreeChatterLists both walk this table; a list added here is loaded and
// released without further code.
const ChatList CHAT_LISTS[] = {
    {&NOUN_LIST, STANDARD_NOUNS_FILE},
    {&PHRASE_LIST, STANDARD_PHRASES_FILE},
    {&ADJECTIVE_LIST, STANDARD_ADJECTIVES_FILE},
    {&RLI_LIST, STANDARD_RUMORS_FILE},
    {&THREAT_LIST, STANDARD_THREATS_FILE},
    {&CHAT_MSG_LIST, STANDARD_CHATTER_FILE},
    {&I18N_GENDERTRAITS_M1, "GameData\\i18n_pgt_t_m1.txt"},
    {&I18N_GENDERTRAITS_F1, "GameData\\i18n_pgt_t_f1.txt"},
    {&I18N_FIRSTPERSON_M, "GameData\\i18n_pgt_fp_m.txt"},
    {&I18N_FIRSTPERSON_F, "GameData\\i18n_pgt_fp_f.txt"},
    {&I18N_SECONDPERSON_M, "GameData\\i18n_pgt_sp_m.txt"},
    {&I18N_SECONDPERSON_F, "GameData\\i18n_pgt_sp_f.txt"},
    {&I18N_MODIFIER_LIST, I18N_STANDARD_MODIFIER_FILE},
};

constexpr int16_t SKILL_CONVERSATION = 19;
constexpr int16_t SKILL_FLIRTATION = 27;
// Openings are drawn as "TRAITCHAT_Lead1" to "TRAITCHAT_Lead7"; interact_rumors.cpp draws from the
// same keys with its own literal 7, so change both together.
constexpr int16_t NUM_OPENINGS = 7;
constexpr int16_t NUM_PHRASE_BASES = 3;
constexpr int16_t NUM_IMPROVE_MSG = 3;
constexpr int32_t CHAT_MOS_MEASURE = 10;

// "%T" inside threats is filled in again; a threat list that keeps naming
// threats stops here.
constexpr int MAX_THREAT_DEPTH = 4;

// Traits are stored under negated numbers, apart from gender and age in the same group. The gear
// must not be null.
int32_t TraitOf(GearPtr g, int16_t t) { return NAttValue(g->NA, NAG_CHARDESCRIPTION, -t); }

std::string ChatMsg(const std::string& key) { return SAttValue(CHAT_MSG_LIST, key); }

// Declared ahead because Placeholder and FormatChat call each other for threats.
std::string FormatChat(const std::string& msg, GearPtr npc, int depth);

// The text of a %x placeholder; false when the letter is none.
bool Placeholder(char letter, const std::string& msg, size_t& p, GearPtr npc, int depth, std::string& out) {
    // The cast keeps bytes above 127 from reaching toupper as negative values, which would be
    // undefined. Either case of the letter works.
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'J':
            // On entry p is at the percent sign; "%J" needs a third character, and without it the
            // text stays as written.
            if (p + 2 >= msg.size()) return false;
            out = PersonalizeGenderTraits(msg[p + 2], npc);
            p += 2;
            return true;
        case 'N': out = MadLibString(NOUN_LIST); break;
        case 'A': out = MadLibString(ADJECTIVE_LIST); break;
        case 'T':
            // The outermost text has depth 0, so four threats can unfold inside one another; at
            // depth 4 the "%T" is left standing.
            if (depth >= MAX_THREAT_DEPTH) {
                ErrorMessage_Fork("ERROR: FormatChatStringByGender(): threats nested more than " +
                                  BStr(MAX_THREAT_DEPTH) + " deep.");
                return false;
            }
            out = FormatChat(MadLibString(THREAT_LIST), npc, depth + 1);
            break;
        default: return false;
    }
    // p is left on the placeholder's last character, because FormatChat's own step then moves past
    // it.
    ++p;
    return true;
}

std::string FormatChat(const std::string& msg, GearPtr npc, int depth) {
    std::string out;
    size_t s = 0;
    size_t p = 0;
    while (p < msg.size()) {
        std::string text;
        if (msg[p] == '%' && p + 1 < msg.size()) {
            const size_t at = p;
            if (Placeholder(msg[p + 1], msg, p, npc, depth, text)) {
                // Plain text waits from s until a placeholder is filled. In "Hi %N!" the sign is
                // at 3: "Hi " and the noun are appended, p becomes 4 and s 5. The inserted text is
                // not scanned again.
                out += msg.substr(s, at - s) + text;
                s = p + 1;
            }
        }
        // At least one byte, so the loop advances even if the length comes back as 0.
        p += std::max<int16_t>(LengthMBChar(static_cast<uint8_t>(msg[p])), 1);
    }
    if (s < msg.size()) out += msg.substr(s);
    DeleteWhiteSpace(out);
    return CutText(out);
}

// The weighted trait of step 3, or 0 (one time in three).
int16_t ChatTrait(GearPtr npc) {
    if (Random(3) == 1) return 0;
    // Each trait weighs its magnitude plus 5, so neutral traits can be drawn too and the sum
    // cannot be 0. With all traits 0 the sum is 35; a draw of 12 drops to 7, then 2, and gives
    // trait 3.
    int32_t sum = 0;
    for (int16_t t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) sum += std::abs(TraitOf(npc, t)) + 5;
    int32_t v = Random(sum);
    int16_t t = 1;
    while (t < NUM_PERSONALITY_TRAITS && v > std::abs(TraitOf(npc, t)) + 5) {
        v -= std::abs(TraitOf(npc, t)) + 5;
        ++t;
    }
    return t;
}

std::string TakeRumor(SAttPtr& rumors) {
    SAttPtr line = SelectRandomSAtt(rumors);
    if (line == nullptr) return "";
    // Copied out first, because the entry is removed from the list next.
    const std::string text = line->Info;
    RemoveSAtt(rumors, line);
    PurgeSAtt(rumors);
    return text;
}

std::string Chatter(GearPtr npc, int16_t trait) {
    // With a trait chosen, half the lines are about it; trait 0 always gives an idle phrase.
    if (trait != 0 && Random(2) == 1) return DoTraitChatter(npc, trait);
    return IdleChatter(npc);
}

}  // namespace

std::string FormatChatStringByGender(const std::string& msg, GearPtr npc) { return FormatChat(msg, npc, 0); }

std::string MadLibString(SAttPtr list) {
    SAttPtr line = SelectRandomSAtt(list);
    return line == nullptr ? "***ERROR***" : line->Info;
}

std::string PersonalizeGenderTraits(char kind, GearPtr npc) {
    int32_t gender = -1;
    std::string key;
    if (GearPresent(npc)) {
        gender = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_GENDER);
        // Finds the strongest trait, the lower number winning a tie. Trait 6 is left out of the
        // loop and replaces the winner only when it is negative and stronger.
        int32_t best = 0;
        int16_t trait = 1;
        for (int16_t t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) {
            if (t != 6 && std::abs(TraitOf(npc, t)) > std::abs(best)) {
                best = TraitOf(npc, t);
                trait = t;
            }
        }
        const int32_t renown = TraitOf(npc, 6);
        if (renown < 0 && std::abs(renown) > std::abs(best)) {
            best = renown;
            trait = 6;
        }
        // For example, a strongest trait 2 of -30 beside a trait 6 of -45 gives "PGT6-", and an
        // age value of 25 makes it "PGT6-O". With no trait set the key is "PGT1-"; age values from
        // -3 to 19 add no letter.
        key = "PGT" + BStr(trait) + (best > 0 ? "+" : "-");
        const int32_t age = NAttValue(npc->NA, NAG_CHARDESCRIPTION, NAS_DAGE);
        if (age > 19) {
            key += "O";
        } else if (age < -3) {
            key += "Y";
        }
    }
    // Without a speaker, or with another gender value, there is no list: 'G' then gives an empty
    // text, while 'F' and 'S' use a default message.
    auto pick = [&](SAttPtr male, SAttPtr female) -> SAttPtr {
        return gender == NAV_MALE ? male : gender == NAV_FEMALE ? female : nullptr;
    };
    switch (kind) {
        case 'G': {
            SAttPtr list = pick(I18N_GENDERTRAITS_M1, I18N_GENDERTRAITS_F1);
            return list == nullptr ? std::string() : SAttValue(list, key);
        }
        case 'F': {
            if (gender != NAV_MALE && gender != NAV_FEMALE) {
                return I18N_MsgString("PersonalizeGenderTraits_Default", "I");
            }
            return SAttValue(pick(I18N_FIRSTPERSON_M, I18N_FIRSTPERSON_F), key);
        }
        case 'S': {
            if (gender != NAV_MALE && gender != NAV_FEMALE) {
                return I18N_MsgString("PersonalizeGenderTraits_Default", "You");
            }
            return SAttValue(pick(I18N_SECONDPERSON_M, I18N_SECONDPERSON_F), key);
        }
        case 'A': return Random(10) < 5 ? MadLibString(I18N_MODIFIER_LIST) : MadLibString(ADJECTIVE_LIST);
        default: return "";
    }
}

std::string Blowoff(GearPtr npc) { return FormatChatStringByGender(I18N_MsgString("INTERACT_BLOWOFF"), npc); }

std::string IdleChatter(GearPtr npc) { return FormatChatStringByGender(MadLibString(PHRASE_LIST), npc); }

std::string DoTraitChatter(GearPtr npc, int16_t trait) {
    if (!GearPresent(npc) || trait < 1 || trait > NUM_PERSONALITY_TRAITS) return "";
    const int32_t v = TraitOf(npc, trait);
    // No lead-in is the zero byte, which the sentence pattern drops; an
    // empty text would leave its placeholder standing.
    std::string lead(1, '\0');
    // Nine times in ten a lead-in is used.
    if (Random(10) != 0) lead = ChatMsg("TRAITCHAT_Lead" + BStr(Random(NUM_OPENINGS) + 1));
    std::string opinion;
    std::string subject;
    if (std::abs(v) > 10) {
        const int side = v > 0 ? 1 : 2;
        // One time in five the leaning is voiced as dislike of the opposite side. A trait of -30
        // has side 2, so the disliked subject comes from side 1.
        if (Random(5) == 1) {
            opinion = ChatMsg("TRAITCHAT_Hate" + BStr(Random(NUM_PHRASE_BASES) + 1));
            subject = MadLibString(TRAIT_CHATTER[trait][3 - side]);
        } else {
            opinion = ChatMsg("TRAITCHAT_Like" + BStr(Random(NUM_PHRASE_BASES) + 1));
            subject = MadLibString(TRAIT_CHATTER[trait][side]);
        }
    } else {
        // A trait within -10..10 counts as indifference, so the subject may come from either side.
        const int side = Random(2) + 1;
        opinion = ChatMsg("TRAITCHAT_Ehhh" + BStr(Random(NUM_PHRASE_BASES) + 1));
        subject = MadLibString(TRAIT_CHATTER[trait][side]);
    }
    const std::string pattern = I18N_MsgString("DoTraitChatter_Sentence_Pattern");
    return FormatChatStringByGender(ReplaceHash(pattern, lead, opinion, subject), npc);
}

std::string DoleChatExperience(GearPtr pc, GearPtr npc) {
    // Half the time the reward is one point of general experience, without a line; otherwise a
    // skill gets it, and only a rise in that skill is announced.
    if (Random(2) == 1) {
        DoleExperience(pc, 1);
        return "";
    }
    int16_t skill = SKILL_CONVERSATION;
    if (IsSexy(pc, npc) && Random(3) == 1) skill = SKILL_FLIRTATION;
    if (!DoleSkillExperience(pc, skill, 1)) return "";
    const std::string key = "CHAT_Skill" + BStr(skill) + "_" + BStr(Random(NUM_IMPROVE_MSG) + 1);
    return FormatChatStringByGender(ChatMsg(key), npc);
}

std::string DoChatting(GameBoard* GB, SAttPtr& rumors, GearPtr pc, GearPtr npc, int16_t& endurance,
                       int16_t& freeRumors) {
    if (!GearPresent(pc) || !GearPresent(npc)) return "";
    GearPtr scene = GB == nullptr ? nullptr : GB->Scene;
    // Evaluated afresh at each use; all uses come before the standing is changed below.
    auto react = [&] { return int32_t{ReactionScore(scene, pc, npc)}; };

    int32_t roll = RollStep(SkillValue(pc, SKILL_CONVERSATION));
    // Flirtation adds its full roll with the talent or when the NPC's gender suits the player, and
    // half for the romance types no one and anyone.
    if (NAttValue(pc->NA, NAG_SKILL, SKILL_FLIRTATION) > 0 || HasTalent(pc, NAS_JACKOFALL)) {
        const int32_t flirt = RollStep(SkillValue(pc, SKILL_FLIRTATION));
        const int32_t romance = NAttValue(pc->NA, NAG_CHARDESCRIPTION, NAS_ROMANCETYPE);
        if (HasTalent(pc, NAS_BISHOUNEN)) {
            roll += flirt;
        } else if (romance == NAV_RT_NOONE || romance == NAV_RT_ANYONE) {
            roll += flirt / 2;
        } else if (IsSexy(pc, npc)) {
            roll += flirt;
        }
    }
    // Drawn once, since the same trait steers the small talk and the later comparison of
    // characters.
    const int16_t trait = ChatTrait(npc);
    // The target is lowest, 10, for reactions near 10 and grows in both directions: a reaction of
    // 40 gives 20, and -50 gives 30.
    const int32_t target = std::abs(react() - 10) / 3 + 10;

    // A good roll costs patience as well, and so does a low reaction. With the refusal below, one
    // chat can cost up to 3.
    if (roll > target || Random(110) > react()) --endurance;
    if (RollStep(4) > roll) --endurance;

    std::string line;
    // The two random terms shift the sum by at most 9 either way: a roll of 8 at reaction -20 is
    // always refused.
    if (roll + react() + Random(10) - Random(10) < 0) {
        line = Blowoff(npc);
        --endurance;
    } else if (freeRumors > 0 && NumSAtts(rumors) > 0) {
        line = TakeRumor(rumors);
        --freeRumors;
    } else if (roll + react() / 10 < 10) {
        line = Chatter(npc, trait);
    } else if (NumSAtts(rumors) > 0 && roll > Random(21) + 10) {
        line = TakeRumor(rumors);
    } else {
        line = Chatter(npc, trait);
    }

    if (trait != 0) {
        // The line is already chosen; this changes only standing and experience. Opposition turns
        // a roll of 15 against 20 into -5, while harmony with a player trait of 50 lifts 20 to 30.
        if (InOpposition(pc, npc, trait)) {
            roll -= target;
        } else if (InHarmony(pc, npc, trait)) {
            roll += roll * std::abs(TraitOf(pc, trait)) / 100;
        }
    }
    const int16_t id = Clamp16(NAttValue(npc->NA, NAG_PERSONAL, NAS_CID));
    if (roll > target) {
        // A roll of 35 against 20 gives 15 / 10 + 1 = 2 points of standing. Experience also needs
        // a target of 16, meaning a reaction of at least 28 or at most -8.
        const int32_t mos = (roll - target) / CHAT_MOS_MEASURE + 1;
        if (id > 0) AddNAtt(pc->NA, NAG_REACTIONSCORE, id, mos);
        if (mos >= 2 && target >= 16) DoleExperience(pc, mos / 2);
    } else if (roll < 0) {
        // A roll of -5 costs 5 / 2 + 1 = 3 points, unless the talent and a second conversation
        // roll above the NPC's ego plus 2 cancel the loss.
        int32_t mos = std::abs(roll) / 2 + 1;
        if (HasTalent(pc, NAS_DIPLOMATIC) && RollStep(SkillValue(pc, SKILL_CONVERSATION)) > npc->Stat[STAT_EGO] + 2) {
            mos = 0;
        }
        // NPCs without an id share slot 0: a lost chat with one of them
        // must not sour the player's standing with all the others.
        if (id > 0) AddNAtt(pc->NA, NAG_REACTIONSCORE, id, -mos);
    }
    // Uses the roll after the trait adjustment; a message about a raised skill replaces the line
    // chosen above.
    if (roll > 20) {
        const std::string alt = DoleChatExperience(pc, npc);
        if (!alt.empty()) line = alt;
    }
    return line;
}

void LoadTraitChatter() {
    for (int t = 1; t <= NUM_PERSONALITY_TRAITS; ++t) {
        for (int s = 1; s <= 2; ++s) {
            // Trait 3, side 2 is read from the base name followed by "3_2.txt".
            TRAIT_CHATTER[t][s] = LoadStringList(std::string(TRAIT_CHATTER_BASE) + BStr(t) + "_" + BStr(s) + ".txt");
        }
    }
}

void FreeTraitChatter() {
    for (auto& lists : TRAIT_CHATTER) {
        for (SAttPtr& list : lists) DisposeSAtt(list);
    }
}

void LoadChatterLists() {
    // Overwrites the pointers without releasing what they held, so call FreeChatterLists before
    // loading a second time.
    for (const ChatList& c : CHAT_LISTS) *c.List = LoadStringList(c.File);
    LoadTraitChatter();
}

void FreeChatterLists() {
    for (const ChatList& c : CHAT_LISTS) DisposeSAtt(*c.List);
    FreeTraitChatter();
}
