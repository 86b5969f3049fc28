/*
 * Turns the outcome of an attack, held in the ATTACK_, DAMAGE_ and parts-list globals, into
 * numbered text entries for messages, sounds and animations. The Indicate_ routines first drop
 * gears that have gone, then build a message piece by piece, record it, and add an animation at
 * the target and, if the attacker was hurt, at its master. Everything recorded ends in AddEntry,
 * which numbers entries under a label carrying EFFECTS_EVENT_ORDER. InitEffectsModule has to run
 * before texts are needed, since it alone loads FX_MESSAGES.
 */
#include "combat/effects.h"

#include <string>

#include "board/locale.h"
#include "combat/action.h"
#include "combat/se.h"
#include "core/errmsg.h"
#include "core/gears.h"
#include "core/gearutil.h"
#include "core/i18nmsg.h"
#include "core/pseudosmartpointer.h"
#include "core/rnd.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "kinds/ability.h"
#include "kinds/damage.h"

SAttPtr Attack_History = nullptr;
SAttPtr Attack_SoundEffect_History = nullptr;
// Part of each entry's label, so entries recorded while it keeps one value form one event; the
// routines here only read it or set it back to 0.
int16_t EFFECTS_EVENT_ORDER = 0;
SAttPtr FX_MESSAGES = nullptr;

namespace {

// A ">" would end the recorded value: names typed by the player may hold
// one.
std::string Recordable(std::string text) {
    for (char& c : text) {
        if (c == '>') c = ')';
    }
    return text;
}

// Appends label + k <value>, k one above the highest number already used
// after the label; an empty value is recorded too.
void AddEntry(SAttPtr& list, const std::string& label, const std::string& value) {
    const std::string up = UpCase(label);
    int64_t n = 1;
    // The whole list is scanned because other labels are mixed in. With ANIM_0_1, ANNOUNCE_0_1 and
    // ANIM_0_2 stored, a new value for ANIM_0_ becomes ANIM_0_3, and the first one for ANIM_1_
    // becomes ANIM_1_1.
    for (SAttPtr s = list; s != nullptr; s = s->Next) {
        std::string rest = s->Info;
        const std::string word = UpCase(ExtractWord(rest));
        // A word shorter than the label also compares unequal, so the substr below never starts
        // past its end.
        if (word.compare(0, up.size(), up) != 0) continue;
        std::string number = word.substr(up.size());
        const int64_t found = ExtractValue(number);
        if (found >= n) n = found + 1;
    }
    StoreSAtt(list, CutText(up + std::to_string(n) + " <" + Recordable(value) + ">"));
}

// The closing underscore separates event from entry number: without it the label for event 1 would
// also match entries of event 12.
std::string EventLabel(const char* head) { return head + std::to_string(EFFECTS_EVENT_ORDER) + "_"; }

std::string FXText(const char* key) { return SAttValue(FX_MESSAGES, key); }

std::string IndicateMsg(const char* key, const std::string& value) {
    return ReplaceHash(I18N_MsgString("INDICATE_Latest_Attack", key), value, std::string());
}

std::string Sprite(GearPtr g) { return GearSAttValue(g, SDL_POINTANIMATION); }

std::string Numbers(std::initializer_list<int64_t> values) {
    std::string out;
    for (int64_t v : values) {
        if (!out.empty()) out += ' ';
        out += std::to_string(v);
    }
    return out;
}

// The sprite follows the numbers behind the SDL_POINTANIMATION word, and both are left out when
// the gear names none. A dodge at (10, 12), altitude 0, is stored as "5 10 12 0".
void AddAnimation(const std::string& value, const std::string& sprite) {
    std::string v = value;
    if (!sprite.empty()) v += std::string(" ") + SDL_POINTANIMATION + " " + sprite;
    AddEntry(Attack_History, EventLabel(SATT_ANIM_DIRECTION), v);
}

// Location is read from the root because the gear passed in may be a part deep inside it; without
// a root all three values are 0.
void RootSpot(GameBoard* gb, GearPtr g, int32_t& x, int32_t& y, int32_t& z) {
    GearPtr root = FindRoot(g);
    x = root != nullptr ? NAttValue(root->NA, NAG_LOCATION, NAS_X) : 0;
    y = root != nullptr ? NAttValue(root->NA, NAG_LOCATION, NAS_Y) : 0;
    z = root != nullptr ? MekAltitude(gb, root) : 0;
}

// Appends a piece to the message; a message past the length limit is
// recorded first and a new one begun.
void AppendListed(std::string& msg, const std::string& piece) {
    // The length is tested before the piece is added, so a name is never split and a message may
    // overrun the limit by one piece. At exactly 150 the next piece still joins; at 151 the text
    // is recorded and the piece opens a new message.
    if (msg.size() > DAMAGE_LIST_TEXT_LENGTH) {
        RecordAnnouncement(msg);
        msg.clear();
    }
    msg += piece;
}

void AppendDestroyedParts(std::string& msg) {
    for (SAttPtr p = Destroyed_Parts_List; p != nullptr; p = p->Next)
        AppendListed(msg, " " + p->Info + FXText("CFE_Destroyed"));
}

void AppendExplodedParts(std::string& msg) {
    if (!CHEAT_PRINT_AMMOEXPLOSION) return;
    for (SAttPtr p = Exploding_Parts_List; p != nullptr; p = p->Next)
        AppendListed(msg, " " + IndicateMsg("AmmoExplosion", p->Info));
}

void RecordDamageSounds() {
    for (SAttPtr s = SoundEffect_List; s != nullptr; s = s->Next) Record_SoundEffect(s->Info);
}

void MarkDestroyed(GearPtr g) { SetSAtt(g->SA, "DESTROYED <TRUE>"); }

// Tracked gears that have gone count as none; the target root must be able
// to take damage.
bool ResultCanBeShown() {
    // Has to run before anything below reads these pointers. The OK flags are lowered along with
    // them, which is what keeps the target and pilot helpers from touching a gear that is gone. A
    // missing attacker's master does not stop the message; it only suppresses the backlash
    // animation.
    if (!GearPresent(ATTACK_TMaster)) {
        ATTACK_TMaster = nullptr;
        ATTACK_TMASTEROK = false;
    }
    if (!GearPresent(ATTACK_TPilot)) {
        ATTACK_TPilot = nullptr;
        ATTACK_TPILOTOK = false;
    }
    if (!GearPresent(ATTACK_AMaster)) ATTACK_AMaster = nullptr;
    return ATTACK_TMaster != nullptr && GearMaxDamage(ATTACK_TMaster) != 0;
}

void AppendTargetDestroyed(std::string& msg) {
    if (!ATTACK_TMASTEROK || NotDestroyed(ATTACK_TMaster)) return;
    msg += " " + IndicateMsg("destroyed", GearName(ATTACK_TMaster));
    MarkDestroyed(ATTACK_TMaster);
    Record_SoundEffect(GetName_SoundEffect(SOUNDEFFECT_TYPE_DESTROYED, ATTACK_TMaster));
}

void AppendPilotFate(std::string& msg, bool markDead) {
    if (!ATTACK_TPILOTOK || !ATTACK_ITHIT || ATTACK_TPilot == nullptr) return;
    const std::string name = GearName(ATTACK_TPilot);
    // Once an ejection was rolled, only its outcome is reported and the pilot's own state is not
    // looked at. Death wins over a successful ejection, and when neither flag is set nothing is
    // added.
    if (DAMAGE_EJECTROLL) {
        if (DAMAGE_PILOTDIED) {
            msg += " " + IndicateMsg("didnot eject", name);
            if (markDead) MarkDestroyed(ATTACK_TPilot);
        } else if (DAMAGE_EJECTOK) {
            msg += " " + IndicateMsg("ejected", name);
        }
    } else if (!NotDestroyed(ATTACK_TPilot)) {
        msg += " " + IndicateMsg("died", name);
        if (markDead) MarkDestroyed(ATTACK_TPilot);
    }
}

const char* MissKey() {
    const int32_t att = ATTACK_ATTSKILLRANK;
    const int32_t def = ATTACK_DEFSKILLRANK;
    int grade = 0;  // 0 plain, 1 easy, 2 hard
    // Easy and hard are seen from the defender's side. With a draw of 3, attack 10 against defence
    // 15 gives 14 < 15, easy; attack 10 against defence 5 gives 5 < 6, hard. The second number is
    // drawn only if the first test fails, so reordering the tests changes the random sequence.
    if (att + 1 + Random(8) < def) grade = 1;
    else if (def < att - 1 - Random(8)) grade = 2;
    static const char* const KEYS[3][3] = {{"CFE_Parry", "CFE_EasyParry", "CFE_HardParry"},
                                           {"CFE_Resist", "CFE_EasyResist", "CFE_HardResist"},
                                           {"CFE_Evade", "CFE_EasyEvade", "CFE_HardEvade"}};
    const int kind = ATTACK_PARRY ? 0 : ATTACK_RESIST ? 1 : 2;
    return KEYS[kind][grade];
}

void Backlash(GameBoard* gb, GearPtr attacker) {
    if (ATTACK_ATTACKERDAMAGE >= 1 && ATTACK_AMaster != nullptr)
        Add_Mek_Animation(gb, attacker, ATTACK_AMaster, GS_BACKLASH);
}

void ClearAttackState() {
    ATTACK_ATTACKROLL = 0;
    ATTACK_HIDEFROLL = 0;
    ATTACK_ITHIT = false;
    ATTACK_PARRY = false;
    ATTACK_RESIST = false;
    ATTACK_DAMAGEDONE = 0;
    ATTACK_MOS = 0;
    ATTACK_NUMBEROFHITS = 0;
    ATTACK_ATTSKILLRANK = 0;
    ATTACK_DEFSKILLRANK = 0;
    ATTACK_ATTACKERDAMAGE = 0;
    ATTACK_AMaster = nullptr;
    ATTACK_TMaster = nullptr;
    ATTACK_TPilot = nullptr;
    ATTACK_TMASTEROK = false;
    ATTACK_TPILOTOK = false;
    ATTACK_TMASTERMOVE = false;
}

}  // namespace

void ClearAttackHistory() {
    DisposeSAtt(Attack_History);
    DisposeSAtt(Attack_SoundEffect_History);
    EFFECTS_EVENT_ORDER = 0;
}

void RecordAnnouncement(const std::string& msg) { AddEntry(Attack_History, EventLabel(SATT_ANNOUNCE), msg); }

// Sounds use the same label as announcements but are numbered apart, because they live in their
// own list.
void Record_SoundEffect(const std::string& msg) {
    AddEntry(Attack_SoundEffect_History, EventLabel(SATT_ANNOUNCE), msg);
}

void Add_Shot_Precisely(GameBoard* /*gb*/, int32_t x0, int32_t y0, int32_t z0, int32_t x1, int32_t y1, int32_t z1,
                        const std::string& sdlImage) {
    AddAnimation(Numbers({GS_SHOT, x0, y0, z0, x1, y1, z1}), sdlImage);
}

void Add_Point_Animation(int32_t x, int32_t y, int32_t z, int16_t cmd, const std::string& sdlImage) {
    AddAnimation(Numbers({cmd, x, y, z}), sdlImage);
}

void Add_Shot_Animation(GameBoard* gb, GearPtr attacker, GearPtr target) {
    // A shot needs both ends, so nothing is recorded if either gear is gone.
    if (!GearPresent(attacker) || !GearPresent(target)) return;
    int32_t x0, y0, z0, x1, y1, z1;
    RootSpot(gb, attacker, x0, y0, z0);
    RootSpot(gb, target, x1, y1, z1);
    Add_Shot_Precisely(gb, x0, y0, z0, x1, y1, z1, Sprite(attacker));
}

void Add_Mek_Animation(GameBoard* gb, GearPtr attacker, GearPtr target, int16_t cmd) {
    if (!GearPresent(target)) return;
    int32_t x, y, z;
    RootSpot(gb, target, x, y, z);
    // A missing attacker costs only the sprite; the animation is still recorded at the target's
    // root.
    Add_Point_Animation(x, y, z, cmd, Sprite(GearPresent(attacker) ? attacker : nullptr));
}

void Indicate_Latest_Attack(GameBoard* gb, GearPtr attacker) {
    if (!ResultCanBeShown()) return;
    std::string msg = PilotName(ATTACK_TMaster);
    if (ATTACK_ITHIT) {
        msg += FXText(ATTACK_MOS >= 4 ? "CFE_CritHit" : "CFE_NormHit");
        if (ATTACK_NUMBEROFHITS >= 2) msg += std::to_string(ATTACK_NUMBEROFHITS) + FXText("CFE_MultiHit");
        if (ATTACK_DAMAGEDONE >= 1) {
            msg += IndicateMsg("damaged", std::to_string(ATTACK_DAMAGEDONE));
            // This may already record part of the text, so from here on msg can hold just the tail
            // of the sentence; the final RecordAnnouncement below stores what is left.
            AppendDestroyedParts(msg);
        } else {
            msg += FXText("CFE_NoDamage");
        }
        AppendExplodedParts(msg);
        RecordDamageSounds();
    } else {
        msg += FXText(MissKey());
    }
    AppendTargetDestroyed(msg);
    AppendPilotFate(msg, true);
    RecordAnnouncement(msg);
    int16_t cmd = GS_ARMORDEFHIT;
    // Parry and resist are tested before the hit flag, so they decide the animation even if
    // ATTACK_ITHIT is set. A hit with zero damage keeps GS_ARMORDEFHIT.
    if (ATTACK_PARRY || ATTACK_RESIST) cmd = GS_PARRY;
    else if (!ATTACK_ITHIT) cmd = GS_DODGE;
    else if (ATTACK_DAMAGEDONE >= 1) cmd = GS_DAMAGINGHIT;
    Add_Mek_Animation(gb, attacker, ATTACK_TMaster, cmd);
    Backlash(gb, attacker);
}

void Indicate_Attack_Effect(GameBoard* gb, GearPtr attacker, const std::string& effectDesc) {
    if (!ResultCanBeShown()) return;
    // Unlike Indicate_Latest_Attack, a miss or a harmless hit leaves no message here, yet Backlash
    // still runs after the block.
    if (ATTACK_ITHIT && ATTACK_DAMAGEDONE >= 1) {
        std::string msg =
            ReplaceHash(ReplaceHash(effectDesc, PilotName(ATTACK_TMaster)), std::to_string(ATTACK_DAMAGEDONE));
        AppendDestroyedParts(msg);
        AppendExplodedParts(msg);
        RecordDamageSounds();
        AppendTargetDestroyed(msg);
        // The pilot's fate is told but the pilot is not marked DESTROYED, whereas
        // AppendTargetDestroyed does mark the target.
        AppendPilotFate(msg, false);
        RecordAnnouncement(msg);
        Add_Mek_Animation(gb, attacker, ATTACK_TMaster, GS_DAMAGINGHIT);
    }
    Backlash(gb, attacker);
}

void InitEffectsModule() {
    LogModuleStart("effects");
    ClearAttackHistory();
    ClearAttackState();
    // The addresses of the variables are registered, not their present values, so these must stay
    // objects that live as long as the program.
    Attach_SmartPointer("ATTACK_History: SAttPtr", &Attack_History);
    Attach_SmartPointer("ATTACK_AMaster: GearPtr", &ATTACK_AMaster);
    Attach_SmartPointer("ATTACK_TMaster: GearPtr", &ATTACK_TMaster);
    Attach_SmartPointer("ATTACK_TPilot: GearPtr", &ATTACK_TPilot);
    Attach_SmartPointer("ATTACK_SoundEffect_History: SAttPtr", &Attack_SoundEffect_History);
    // Frees texts left from an earlier start before the pointer is overwritten.
    DisposeSAtt(FX_MESSAGES);
    FX_MESSAGES = LoadStringList(EFFECTS_MESSAGE_FILE);
}

void FinishEffectsModule() {
    LogModuleFinish("effects");
    DisposeSAtt(FX_MESSAGES);
    ClearAttackHistory();
}

void ResetEffectsModule() {
    ClearAttackHistory();
    ClearAttackState();
    ClearStencil();
    // The texts are not loaded again here, so InitEffectsModule has to be called before messages
    // are built from them.
    DisposeSAtt(FX_MESSAGES);
}
