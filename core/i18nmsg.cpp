// Message and name lookup over the three language tables.
#include "core/i18nmsg.h"

#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/pseudosmartpointer.h"
#include "core/texutil.h"

// Looks up display text by key in three string lists and falls back to something the caller can
// show when the search finds nothing. Name and category lookups first build a label, then search
// one list through SAttValue, which makes an absent entry and an empty value look the same. The
// start routine fills the lists, so lookups belong between it and the finish routine.
SAtt* I18N_SETTINGS_SATT = nullptr;
SAtt* I18N_NAME_SATT = nullptr;
SAtt* I18N_MESSAGES_SATT = nullptr;
bool I18N_USEORIGINALNAME = false;

namespace {

void LogMiss(const char* lookup, const std::string& what) {
    ErrorMessage_Fork(std::string(lookup) + ": " + Quoted(what) + " not found.");
}

std::string Replaced(std::string s, char from, char to) {
    for (char& c : s) {
        if (c == from) c = to;
    }
    return s;
}

// Runs at start as well as at the end, so it has to cope with tables that are still null.
void FreeTables() {
    DisposeSAtt(I18N_MESSAGES_SATT);
    DisposeSAtt(I18N_NAME_SATT);
    DisposeSAtt(I18N_SETTINGS_SATT);
}
}  // namespace

// Spaces in the category change too, so different pairs can share a label: "A B" with "C" and "A"
// with "B C" both give "A_B_C".
std::string ConcatenateLabel(const std::string& category, const std::string& name) {
    return Replaced(category + "_" + name, ' ', '_');
}

// No exact inverse of ConcatenateLabel: "A_B_C" becomes "A B C", whichever underscores were spaces
// before.
std::string DeconcatenateLabel(const std::string& label) { return Replaced(label, '_', ' '); }

std::string I18N_Settings(const std::string& key, const std::string& fallback) {
    const std::string value = SAttValue(I18N_SETTINGS_SATT, key);
    if (!value.empty()) return value;
    LogMiss("I18N_Settings", key);
    return fallback;
}

std::string I18N_Name(const std::string& category, const std::string& name) {
    if (I18N_USEORIGINALNAME) return name;
    const std::string value = SAttValue(I18N_NAME_SATT, ConcatenateLabel(category, name));
    if (!value.empty()) return value;
    LogMiss("I18N_Name", category + ":" + name);
    return name;
}

std::string I18N_Name(const std::string& category, const std::string& name, bool translate) {
    if (!translate || I18N_USEORIGINALNAME) return name;
    return I18N_Name(category, name);
}

// The name comes back as given on a miss: turning the label back would put
// a blank in front and blanks for the name's own underscores.
std::string I18N_Name(const std::string& name) {
    if (I18N_USEORIGINALNAME) return name;
    // The empty category still adds its underscore, so "Iron Fist" is searched as "_Iron_Fist".
    const std::string label = ConcatenateLabel("", name);
    const std::string value = SAttValue(I18N_NAME_SATT, label);
    if (!value.empty()) return value;
    LogMiss("I18N_Name", label);
    return name;
}

std::string I18N_Name_WithDefault(const std::string& name, const std::string& fallback) {
    if (I18N_USEORIGINALNAME) return fallback;
    const std::string value = SAttValue(I18N_NAME_SATT, ConcatenateLabel("", name));
    return value.empty() ? fallback : value;
}

// Untranslated mode returns the same empty string as a miss, so a caller cannot tell the two
// apart.
std::string I18N_Name_NoFailBack(const std::string& category, const std::string& name) {
    if (I18N_USEORIGINALNAME) return std::string();
    return SAttValue(I18N_NAME_SATT, ConcatenateLabel(category, name));
}

std::string I18N_MsgString(const std::string& category, const std::string& key) {
    const std::string value = SAttValue(I18N_MESSAGES_SATT, ConcatenateLabel(category, key));
    if (!value.empty()) return value;
    LogMiss("I18N_MsgString", category + ":" + key);
    return key;
}

std::string I18N_MsgString(const std::string& category, const std::string& key, bool translate) {
    if (!translate) return key;
    return I18N_MsgString(category, key);
}

std::string I18N_MsgString(const std::string& key) {
    // Spaces in the key stay as they are here, unlike in the category form.
    const std::string value = SAttValue(I18N_MESSAGES_SATT, key);
    if (!value.empty()) return value;
    LogMiss("I18N_MsgString", key);
    return key;
}

void InitI18nMsgModule() {
    LogModuleStart("i18nmsg");
    // Drops tables from an earlier start before the loads below overwrite their pointers.
    FreeTables();
    Attach_SmartPointer("I18N_SETTINGS_SATT: SAttPtr", &I18N_SETTINGS_SATT);
    Attach_SmartPointer("I18N_NAME_SATT: SAttPtr", &I18N_NAME_SATT);
    Attach_SmartPointer("I18N_MESSAGES_SATT: SAttPtr", &I18N_MESSAGES_SATT);
    I18N_SETTINGS_SATT = LoadStringList(I18N_SETTINGS_FILE);
    I18N_NAME_SATT = LoadStringList(I18N_NAME_FILE);
    I18N_MESSAGES_SATT = LoadStringList(I18N_MESSAGES_FILE);
}

void FinishI18nMsgModule() {
    LogModuleFinish("i18nmsg");
    FreeTables();
}

void ResetI18nMsgModule() {
    FreeTables();
    // The finish routine leaves this flag as it was; only the reset clears it.
    I18N_USEORIGINALNAME = false;
}
