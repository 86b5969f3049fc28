// Message and name lookup: the three tables of language-dependent text
// (language settings, translated names, message texts) loaded from the
// installed data at start-up, and the lookups by key with their fallbacks.
// The installed files decide the language; nothing here selects one.
//
// Invariants: the tables are read-only between module start and end and are
// searched in file order.  A lookup that finds no entry, or an empty value,
// is a miss: it logs one line (except the *_WithDefault and *_NoFailBack
// forms) and returns the caller's fallback, so play always goes on.
// Names and messages are filed under a label: category + "_" + name, every
// space of it written as "_".
#pragma once
#include <string>

struct SAtt;

extern SAtt* I18N_SETTINGS_SATT;  // "GameData\I18N_settings.txt"
extern SAtt* I18N_NAME_SATT;      // "GameData\I18N_name.txt"
extern SAtt* I18N_MESSAGES_SATT;  // "GameData\I18N_messages.txt"

// Names are shown untranslated (set by the configuration); the message and
// setting lookups are not affected.
extern bool I18N_USEORIGINALNAME;

// Category + "_" + name, every space replaced by "_".
std::string ConcatenateLabel(const std::string& category, const std::string& name);
// The label with every "_" replaced by a space.
std::string DeconcatenateLabel(const std::string& label);

// The language setting of the key; the default on a miss (logged).
std::string I18N_Settings(const std::string& key, const std::string& fallback);
// The translated name of a category's name; the name on a miss (logged).
std::string I18N_Name(const std::string& category, const std::string& name);
// As above; with translate false the name itself, without lookup.
std::string I18N_Name(const std::string& category, const std::string& name, bool translate);
// The translated name filed without a category; the name on a miss (logged).
std::string I18N_Name(const std::string& name);
// The translated name filed without a category; the default on a miss.
std::string I18N_Name_WithDefault(const std::string& name, const std::string& fallback);
// The translated name of a category's name; empty on a miss.
std::string I18N_Name_NoFailBack(const std::string& category, const std::string& name);
// The message of a category's key; the key on a miss (logged).
std::string I18N_MsgString(const std::string& category, const std::string& key);
// As above; with translate false the key itself, without lookup.
std::string I18N_MsgString(const std::string& category, const std::string& key, bool translate);
// The message filed under the key itself (no label); the key on a miss (logged).
std::string I18N_MsgString(const std::string& key);

// Module start: loads the settings, the names and the messages, in that
// order.  Runs after the path set-up and before the encodings.
void InitI18nMsgModule();
// Frees the messages, the names and the settings, in that order.
void FinishI18nMsgModule();
// Frees the tables and turns I18N_USEORIGINALNAME off (tests).
void ResetI18nMsgModule();
