// The player's commands during a scene: the turn of a player-driven master
// (the key interface and the choice between it and the menu interface), the
// menu interface with its options and information menus, attacks and the
// mouse, smart actions and walking, props, searching, resting, ejection and
// move modes, the play-options menu, the memo browser, the plot command, the help menu, the
// menu screens the commands share, and the address book (the names the player can call
// by telephone, kept for the whole program run, written beside every
// campaign save and read back on restore), and the applied skills.
//
// The screen context below is set by a command just before it runs a menu
// and read by the redraw callbacks; it owns nothing, and every pointer of it
// is registered with the tracked-pointer registry, so it is cleared when the
// gear, board or menu it names is freed.
#pragma once
#include <cstdint>
#include <string>

#include "core/gears_base.h"
#include "ui/types.h"

struct Campaign;
struct RPGMenu;

// ---- Screen context of the redraw callbacks ---------------------------------
extern GearPtr PCACTIONRD_PC;       // the actor whose turn runs (shown in the target-info zone)
extern GameBoard* PCACTIONRD_GB;    // the board being played
extern RPGMenu* PCACTIONRD_MENU;    // a menu whose highlighted value names a gear to show; none otherwise
extern GearPtr PCACTIONRD_MENUMEK;  // first gear of the list PCACTIONRD_MENU's values count in
extern GearPtr PCACTIONRD_SPRITE;   // a gear other screens of the module show

// The address book: lines of a name, " <", a description and ">", numbered
// from 1 in list order.  Empty at start; tracked, so it never dangles.
extern SAttPtr PHONE_NAME_LIST;

// Run mode: the walking step runs while it is on (and turns it off).
extern bool PC_SHOULD_RUN;

// Direction tables.  Directions 0..7 are the board's (0 = +X, clockwise with
// Y downward); keypad numbers are the digits of a numeric keypad (5 the
// centre).  ROGUELIKE_D: the direction of keypad number 1..9 (entry 5 and 0
// unused); REVERSE_RL_D: the keypad number of direction 0..7.
inline constexpr int16_t ROGUELIKE_D[10] = {0, 3, 2, 1, 4, 0, 0, 5, 6, 7};
inline constexpr int16_t REVERSE_RL_D[8] = {6, 3, 2, 1, 4, 7, 8, 9};

// ---- The player's turn -------------------------------------------------------
// The turn of one player-driven master of the campaign's board: a flight's
// time left is shown, an illegal move mode is geared up, the control style
// chosen by InterfaceType runs until the actor's next action time passes
// the clock, a command ends the input, the scene is to end or the actor
// stops being active; then hidden metaterrain beside it may be noticed.
void GetPlayerInput(GearPtr Mek, Campaign* Camp);
// The control style for the actor: 0 the menu interface, else the key
// interface (WORLDMAPMETHOD for no actor or a board above scale 2,
// CHARACTERMETHOD for a character, CONTROLMETHOD otherwise).
int16_t InterfaceType(GameBoard* GB, GearPtr Mek);
// The key interface: one step of a pending smart action, or keys read and
// matched against the key map's commands until the turn ends.
void RLPlayerInput(GearPtr Mek, Campaign* Camp);
// Hidden metaterrain within one tile of the actor is revealed when an
// Investigation roll beats its visibility (its "REVEAL" script fires).
void CheckHiddenMetaTerrain(GameBoard* GB, GearPtr Mek);
// Flips run mode and says which it now is.
void PCRunToggle();
// Lists the pilot's personality traits in the message log.
void ShowRep(GearPtr Mek);
// Asks for a line and runs it as one script event against the scene.
void DirectScript(GameBoard* GB);
// Repaint the play screen from the context above (the first also presents
// the frame); graphical program only.
void PCActionRedraw();
void PCActionRedraw_WO_Flip();

// ---- Play options, memos, the plot command ----------------------------------
// The options menu: control styles, burst defaults and display switches,
// changed at once; a control style change costs the gear one second.
void SetPlayOptions(GameBoard* GB, GearPtr gear);
// Memos, e-mail and news of the adventure, as far as the player's best
// communication device allows.
void MemoBrowser(GameBoard* GB, GearPtr PC);
// Loads a plot file "Series\PLOT*.txt" the player picks and tries to start
// it in the adventure of the scene.
void ForcePlot(GameBoard* GB, GearPtr Scene);
// Menu screens: the play screen of PCACTIONRD_GB with a framed box in one
// zone (the memo frame for PCSRedraw).
void MenuControlRedraw();
void MenuRightControlRedraw();
void GameOptionMenuControlRedraw();
void CenterMenuRedraw();
void PCSRedraw();

// Replaces the address book by the string list read from the file; a missing
// file gives an empty book (an unreadable one too, with its ERROR line, and
// false: a folder, FIFO or device in its place, a file beyond the cap).
bool LoadAddressBook(const std::string& fileName);
// Empties the address book (a new campaign starts).
void ClearAddressBook();

// ---- Talking, the telephone and the address book ----------------------------
// The prompt the address-book menu shows (at most 255 bytes).
extern std::string PHONE_ADDRESSBOOK_MSG;
// Talks to the target (a character, or a vehicle and its pilot) when it is
// found, near enough (unless by phone or in a vehicle), has a character id
// and is willing; a refusal keeps it unwilling for 1500 seconds unless a
// persona or a good reaction wins it over.  The name is kept for redialling.
void DoTalkingWithNPC(GameBoard* GB, GearPtr PC, GearPtr target, bool byPhone);
// The talk command: a character chosen with the looker, face to face.
void PCTalk(GameBoard* GB, GearPtr PC);
// The telephone: a name typed ("*" redials), looked up by name, then as a
// keyword.
void PCTelephone(GameBoard* GB, GearPtr PC);
// The address-book menu: call, add, delete, redial, until cancelled, the
// scene changes or the phone is gone.
void PCAddressBook(GameBoard* GB, GearPtr PC);
// An entry chosen from the book (its number from 1), or -1.
int16_t PCSelectNameFromAddressBook(const std::string& prompt);

// ---- Applied skills -----------------------------------------------------------
// The ApplySkill menu: the skills that act on the world which the player's
// side or the pilot has (all of them with Jack of All Trades), dispatched by
// their usage.
void PCActivateSkill(GameBoard* GB, GearPtr PC);
// Repairs (or treats) the most damaged gear, not an enemy, on the tile in a
// chosen direction; with nothing to mend there the tile's props may answer
// the skill's "CLUE" trigger.
void DoPCRepair(GameBoard* GB, GearPtr PC, int16_t skill);
// A clue skill on a chosen tile: its props answer "CLUE" + the skill
// number, or, with none there, the scene's script.
void PCUseSkillOnProp(GameBoard* GB, GearPtr PC, int16_t skill);
// Starts playing the actor's best instrument (a continuous use).
void StartPerforming(GameBoard* GB, GearPtr PC);
// Builds a robot from parts the pilot chooses and makes it a lancemate
// (dismissed at once when the pilot cannot lead it).  Refused, with no part
// taken, when the pilot is too tired or the area is unsafe.
void BuildRobot(GameBoard* GB, GearPtr PC);
// Taming the creature next to the actor: one try per creature, only with
// room for another lancemate; a bad failure enrages it.
void DominateAnimal(GameBoard* GB, GearPtr PC);
// Picking the pocket of the character next to the actor: cash and maybe an
// item, "THIEF!" when caught; a robbed character restocks 12 to 36 hours
// later.
void PickPockets(GameBoard* GB, GearPtr PC);

// ---- Attacks and the mouse ------------------------------------------------
// The attack option (extra shots of a burst) for the weapon's burst setting;
// 0 for anything but a gun, beam gun or missile launcher.
int16_t DefaultAtOp(GearPtr Weapon);
// The weapons menu: ready weapons, the called-shot switch, waiting for a
// recharge, the options menu.
void DoPlayerAttack(GearPtr Mek, GameBoard* GB);
// Aims the weapon through the looker and attacks, or starts a smart attack
// toward a target outside the arc (key interface only).
void AimThatAttack(GearPtr PC, GearPtr Weapon, bool CallShot, GameBoard* GB);
// One step of a smart attack: fire when the target is in the arc, else turn
// toward it; gives up after the fifth step.
void RLSmartAttack(GameBoard* GB, GearPtr PC);
// Aims the ready weapon that reaches farthest (then by damage class).
void RLQuickAttack(GameBoard* GB, GearPtr PC);
// Attacks an adjacent target with the best close weapon that reaches it;
// false when none does.
bool CoreBumpAttack(GameBoard* GB, GearPtr PC, GearPtr Target);
// CoreBumpAttack or, with no weapon, a message and a wait for the recharge.
void RLBumpAttack(GameBoard* GB, GearPtr PC, GearPtr Target);
// The actor waits until its first weapon recharges, at most 61 seconds.
void WaitOnRecharge(GameBoard* GB, GearPtr Mek);
// The left mouse button on the map: enter, walk, attack, talk or go there.
void PCLeftButton(GameBoard* GB, GearPtr PC);
// The keypad number of a step by X offset then Y offset (each -1..1).
inline constexpr int16_t WALKDIR[3][3] = {{7, 4, 1}, {8, 5, 2}, {9, 6, 3}};

// ---- Smart actions and walking ----------------------------------------------
// Starts a one-tile walk in the keypad direction and takes its first step.
void RLWalker(GameBoard* GB, GearPtr Mek, int16_t keypad);
// One step of the actor's pending order (NAS_SMARTACTION).
void RLSmartAction(GameBoard* GB, GearPtr Mek);
// One step of a walk toward NAS_SMARTX, NAS_SMARTY.
void RLSmartGo(GameBoard* GB, GearPtr Mek);
// One use of the item numbered NAS_SMARTWEAPON.
void ContinuousItemUse(GameBoard* GB, GearPtr Mek);
// One performance with the instrument and its message.
void PCPlayInstrument(GameBoard* GB, GearPtr PC, GearPtr Instrument);

// ---- Props, searching, resting, ejection, move modes -------------------------
// Fires the trigger on the prop for the actor, who spends a reaction time.
void UsePropFrontEnd(GameBoard* GB, GearPtr PC, GearPtr Prop, const std::string& Trigger);
// A menu of the usable gears at a spot; none when cancelled.
GearPtr SelectOneVisibleUsableGear(GameBoard* GB, int16_t X, int16_t Y, const std::string& Trigger);
// Uses the (chosen) usable gear at a spot; false with none or cancelled.
bool ActivatePropAtSpot(GameBoard* GB, GearPtr PC, int16_t X, int16_t Y, const std::string& Trigger);
void PCUseProp(GameBoard* GB, GearPtr PC);
void PCEnter(GameBoard* GB, GearPtr PC);
void PCSearch(GameBoard* GB, GearPtr PC);
void DoRest(GameBoard* GB, GearPtr PC);
void DoEjection(GameBoard* GB, GearPtr Mek);
void ShiftGears(GameBoard* GB, GearPtr Mek);

// ---- The menu interface and its menus ---------------------------------------
// The menu interface for one turn: until game time passes.
void MenuPlayerInput(GearPtr Mek, GameBoard* GB);
// The options menu ("Quit Game" ends the scene without saving).
void GameOptionMenu(GearPtr Mek, GameBoard* GB);
// The information menu: the map and the mecha browser.
void InfoMenu(GearPtr Mek, GameBoard* GB);
// The backpack screens (startWithInventory: the carried items first) and
// the field headquarters.
void PCBackpackMenu(GameBoard* GB, GearPtr Mek, bool startWithInventory);
void PCFieldHQ(GameBoard* GB, GearPtr Mek);
// Saving: the campaign and the address book, named after the character (a
// mecha's pilot) as "RPG" and "PHONE" + the encoded name + ".txt" in the save
// folder, each through a temporary file renamed over the old one.  Arena
// boards, and campaigns without a board or scene, are refused with a message
// and nothing written; a file that cannot be written is logged and shown
// ("SAVEGAME_NoGood") and play goes on.  announce: the player asked (shows
// "SAVEGAME_OK"); the autosave passes false and, with
// CHEAT_AUTOSAVE_WITH_TIMESTAMP, saves under names stamped with the clock.
void PCSaveCampaign(Campaign* Camp, GearPtr PC, bool announce);
// The debug trace save: the campaign alone under a clock-stamped name,
// gzip-compressed to that name + ".gz"; the uncompressed file is removed
// once the compressed one is written.  The player sees nothing unless the
// trace cannot be written or read back ("SAVEGAME_NoGood").
void PCSaveCampaign_For_Trace(Campaign* Camp, GearPtr PC);
// The trace save's packing step: the save just written (a game path) read
// back as a file of the user folder (whole, a regular file only, within
// the campaign save's cap; refused at once otherwise, logged) and
// gzip-compressed (best compression, a gzip header) into the name + ".gz"
// through the temporary-file writer.
enum class CompressResult { Done, Unreadable, Failed };
CompressResult CompressSaveFile(const std::string& fileName);
// The file name of a save: the base (folder and prefix), the encoded name
// and the suffix, the name shortened (never inside a "%XX") so that the
// file name, with the room its temporary file needs, fits in 255 bytes.
std::string SaveFileName(const std::string& base, const std::string& encodedName, const std::string& suffix);

// The backpack screens (player/backpack.h).
void BackpackMenu(GameBoard* GB, GearPtr PC, bool startWithInventory);

// ---- Field headquarters and the character view -----------------------------
// Also read by the redraws: the gear list a field-HQ value counts in and the
// caption (at most 255 bytes).  The source is tracked.
extern GearPtr PCACTIONRD_SOURCE;
extern std::string PCACTIONRD_CAPTION;
// The field-HQ list of lancemates, robots and the player's wargear.
void FieldHQ(GameBoard* GB, GearPtr PC);
// The character view of NPC; fromPlayerView also offers the field HQ.
void FHQ_ThisLancemateWasSelected(GameBoard* GB, GearPtr PC, GearPtr NPC, bool fromPlayerView);
// Renaming ("name_rename", names kept unique) and redesignating.
void FHQ_Rename(GameBoard* GB, GearPtr NPC);
void FHQ_Redesig(GameBoard* GB, GearPtr NPC);
// Takes a dismissed character back when the lancemate points allow.
void FHQ_Rejoin(GameBoard* GB, GearPtr PC, GearPtr NPC);
// Takes the robot apart: its things land on its tile, its money goes to
// PC, and PC gets spare parts worth five per unit of mass.
void FHQ_Disassemble(GameBoard* GB, GearPtr PC, GearPtr NPC);
// The adventure's "HISTORY" lines in the pager.
void BrowsePersonalHistory(GameBoard* GB, GearPtr PC);
// Sets the character, board and caption the character-view redraw reads.
void SetCharViewContext(GameBoard* GB, GearPtr pc, const std::string& caption);
void ThisLancemateWasSelectedRedraw();
void FieldHQRedraw();
namespace pcaction {
void CharViewRedraw();
}

// ---- Training ----------------------------------------------------------------
// The training screen of the character (a mecha's pilot).
void DoTraining(GameBoard* GB, GearPtr PC);
// Raises the lancemate's affordable skills at random and lets a creature
// evolve; NPC then names the evolved gear.
void AutoTraining(GameBoard* GB, GearPtr& NPC);
namespace training {
// The price of the next step of a statistic trained level times.
int32_t StatImprovementCost(int32_t level);
bool StatCanBeAdvanced(GearPtr pc, int16_t s);
bool OneStatCanBeAdvanced(GearPtr pc);
void ForgetLowSkill(GearPtr pc);
void GetNewSkill(GameBoard* GB, GearPtr pc);
void ImproveStats(GameBoard* GB, GearPtr pc);
void GetNewTalent(GameBoard* GB, GearPtr pc);
void ReviewTalents(GameBoard* GB, GearPtr pc);
void ReviewCyberware(GameBoard* GB, GearPtr pc);
}  // namespace training

// Help: a menu of the key listing and three manual pages.
struct GameBoard;
inline constexpr const char* HELP_FILE_CHARA = "doc\\i18n_man_chara.txt";
inline constexpr const char* HELP_FILE_UMEK = "doc\\i18n_man_umek.txt";
inline constexpr const char* HELP_FILE_MECHA = "doc\\i18n_man_mecha.txt";
// The help menu, until the player leaves it.
void PCRLHelp(GameBoard* GB);
// Every documented command with its translated name, description and
// current key; alias rows show the key of the command they stand for.
void KeymapDisplay();
// One string-list file in the pager; a missing file shows nothing.
void BrowseTextFile(GameBoard* GB, const std::string& fileName);

// Module start clears the context and registers its pointers; the end frees
// the address book.
void InitPcActionModule();
void FinishPcActionModule();
// Clears the context and the run mode (tests).
void ResetPcActionModule();
