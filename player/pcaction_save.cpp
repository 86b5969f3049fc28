// Saving the campaign: the player's save, the autosave of a fresh scene and
// the compressed trace save of the debug option.  Every file goes through a
// temporary file renamed over the old one, so the last good save stays whole
// until the new one is complete; a failure is logged and play goes on.
#include <zlib.h>

#include <cstdio>
#include <string>

#include "board/locale.h"
#include "core/errmsg.h"
#include "core/texutil.h"
#include "core/ui4hv.h"
#include "core/userfiles.h"
#include "core/version.h"
#include "kinds/ability.h"
#include "modes/campaignsave.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "player/pcaction.h"
#include "script/grabgear.h"
#include "ui/frontend.h"

namespace {

// The longest file name a save may have: the file system's 255 bytes less
// what the temporary file's name adds.
constexpr size_t SAVE_FILE_NAME_MAX = 255 - ATOMIC_TEMP_NAME_EXTRA;

// The packed save is gathered in pieces of this size.
constexpr size_t COMPRESS_BUF_SIZE = 16384;

// Refuses what cannot be saved, with the message the player sees; true
// when the campaign may be saved.
bool SaveAllowed(Campaign* Camp) {
    if (Camp == nullptr || Camp->GB == nullptr) {
        DialogMSG(MsgString("SAVEGAME_NoGood"));
        return false;
    }
    if (Camp->GB->ArenaMode) {
        DialogMSG(MsgString("SAVEGAME_Cannot"));
        return false;
    }
    if (!GearPresent(Camp->GB->Scene)) {
        DialogMSG(MsgString("SAVEGAME_NoGood"));
        return false;
    }
    return true;
}

// The running version goes into the adventure with the player character.
void MarkVersion(GameBoard* GB) {
    GearPtr pc = GG_LocatePC(GB);
    if (pc != nullptr) SetSAtt(pc->SA, "VERSION_RUNNING <" + VERSION_ALL + ">");
}

std::string EncodedName(GearPtr PC) { return TextEncode(PilotName(PC)); }

std::string ClockStamp(const GameBoard* GB) { return TextEncode_(TimeString(GB->ComTime)); }

void LogSaved(const std::string& fileName) { ErrorMessage_Fork("SaveCampaign: \"" + fileName + "\"."); }

// Appends the zlib output of one deflate call on the stream to out; false
// on a zlib error (with its text).
bool DeflateInto(z_stream& zs, int flush, std::string& out, std::string& error) {
    unsigned char chunk[COMPRESS_BUF_SIZE];
    int ret = Z_OK;
    do {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        ret = deflate(&zs, flush);
        if (ret == Z_STREAM_ERROR) {
            error = zs.msg != nullptr ? zs.msg : zError(ret);
            return false;
        }
        out.append(reinterpret_cast<const char*>(chunk), sizeof chunk - zs.avail_out);
    } while (zs.avail_out == 0);
    return true;
}

}  // namespace

CompressResult CompressSaveFile(const std::string& fileName) {
    std::string text;
    if (!ReadUserFile("PCSaveCampaign_For_Trace", fileName, CAMPAIGN_SAVE_CAP, text)) {
        return CompressResult::Unreadable;
    }
    z_stream zs{};
    if (deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        ErrorMessage(std::string("SaveCampaign Failed : ") + (zs.msg != nullptr ? zs.msg : "deflateInit2"));
        return CompressResult::Failed;
    }
    // The cap keeps the whole text within one call's count.
    zs.next_in = reinterpret_cast<Bytef*>(text.data());
    zs.avail_in = static_cast<uInt>(text.size());
    std::string packed;
    std::string error;
    bool ok = DeflateInto(zs, Z_FINISH, packed, error);
    deflateEnd(&zs);
    if (ok && !PlatformWriteFileAtomic(NativePath(fileName + ".gz"), packed)) {
        ok = false;
        error = "cannot write " + Quoted(fileName + ".gz");
    }
    if (!ok) {
        ErrorMessage("SaveCampaign Failed : " + error);
        return CompressResult::Failed;
    }
    return CompressResult::Done;
}

std::string SaveFileName(const std::string& base, const std::string& encodedName, const std::string& suffix) {
    const size_t folderEnd = base.find_last_of("\\/");
    const size_t prefix = folderEnd == std::string::npos ? base.size() : base.size() - folderEnd - 1;
    const size_t fixed = prefix + suffix.size();
    size_t keep = fixed >= SAVE_FILE_NAME_MAX ? 0 : SAVE_FILE_NAME_MAX - fixed;
    if (keep > encodedName.size()) keep = encodedName.size();
    // The encoded name holds "%" only in front of its two digits: a cut
    // (here, or the encoder's own at 255 bytes) inside an escape drops the
    // whole escape.
    if (keep >= 1 && encodedName[keep - 1] == '%') {
        keep -= 1;
    } else if (keep >= 2 && encodedName[keep - 2] == '%') {
        keep -= 2;
    }
    return base + encodedName.substr(0, keep) + suffix;
}

void PCSaveCampaign(Campaign* Camp, GearPtr PC, bool announce) {
    if (!SaveAllowed(Camp)) return;
    GameBoard* GB = Camp->GB;
    MarkVersion(GB);
    const std::string name = EncodedName(PC);
    const bool stamped = CHEAT_AUTOSAVE_WITH_TIMESTAMP && !announce;
    const std::string suffix = stamped ? "_" + ClockStamp(GB) + ".txt" : std::string(".txt");
    const std::string campaignFile = SaveFileName(SAVE_CAMPAIGN_BASE, name, suffix);
    if (!SaveCampaignFile(campaignFile, Camp)) {
        DialogMSG(MsgString("SAVEGAME_NoGood"));
        return;
    }
    const std::string bookFile = SaveFileName(SAVE_CAMPAIGN_ADDRESSBOOK_BASE, name, suffix);
    const bool bookSaved = SaveStringList(bookFile, PHONE_NAME_LIST);
    if (!bookSaved) {
        DialogMSG(MsgString("SAVEGAME_NoGood"));
    } else if (announce) {
        DialogMSG(MsgString("SAVEGAME_OK"));
    }
    LogSaved(campaignFile);
}

void PCSaveCampaign_For_Trace(Campaign* Camp, GearPtr PC) {
    if (!SaveAllowed(Camp)) return;
    GameBoard* GB = Camp->GB;
    MarkVersion(GB);
    const std::string traceFile = SaveFileName(SAVE_CAMPAIGN_BASE, EncodedName(PC), "." + ClockStamp(GB) + ".txt.gz");
    const std::string fileName = traceFile.substr(0, traceFile.size() - 3);
    if (!SaveCampaignFile(fileName, Camp)) {
        DialogMSG(MsgString("SAVEGAME_NoGood"));
        return;
    }
    switch (CompressSaveFile(fileName)) {
        case CompressResult::Done:
            std::remove(NativePath(fileName).c_str());
            LogSaved(traceFile);
            break;
        case CompressResult::Failed:
            LogSaved(fileName);
            break;
        case CompressResult::Unreadable:  // logged by the reader
            DialogMSG(MsgString("SAVEGAME_NoGood"));
            break;
    }
}
