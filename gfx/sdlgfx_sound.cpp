// Sound effects: every file of Sound\ is decoded once at start-up and kept
// in memory; playing hands the decoded sample to the first free mixing
// channel, never looped.  Names are compared exactly (letter case counts).
// The mixer plays on its own audio thread; samples are freed only at the
// module end, after which nothing plays them.
#include "core/errmsg.h"
#include "core/gears_base.h"
#include "core/pseudosmartpointer.h"
#include "gfx/sdlgfx.h"
#include "platform/paths.h"

SensibleSoundEffectList* SOUNDEFFECTLIST = nullptr;

namespace {

// Every entry of the folder: "*" matches names with or without a dot.
constexpr const char* SOUND_PATTERN = "Sound\\*";
constexpr size_t MIN_NAME_LENGTH = 3;

bool EndsWith(const std::string& name, const char* ending) {
    const std::string e(ending);
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
}

void FreeRecord(SensibleSoundEffectList* rec, const char* label) {
    Trace_MemoryLeak(label, rec);
    CheckAndNil_Pointer(label, rec, true);
    if (rec->CHUNK != nullptr) Mix_FreeChunk(rec->CHUNK);
    if (!rec->NAME.empty()) rec->NAME[0] = '@';
    rec->CHUNK = nullptr;
    rec->NEXT = reinterpret_cast<SensibleSoundEffectList*>(~uintptr_t{0});
    delete rec;
}

}  // namespace

void Load_SoundEffect() {
    SAtt* files = CreateFileList(SOUND_PATTERN);
    for (SAtt* f = files; f != nullptr; f = f->Next) {
        const std::string& name = f->Info;
        if (name.size() < MIN_NAME_LENGTH || EndsWith(name, ".txt") || EndsWith(name, ".bak")) continue;
        auto* rec = new (std::nothrow) SensibleSoundEffectList;
        if (rec == nullptr) break;
        Trace_MemoryLeak("Load_SoundEffect() New", rec);
        rec->NAME = name;
        rec->CHUNK = Mix_LoadWAV(NativePath(SOUND_DIRECTORY + name).c_str());
        if (rec->CHUNK != nullptr) {
            rec->NEXT = SOUNDEFFECTLIST;
            SOUNDEFFECTLIST = rec;
        } else {
            ErrorMessage("SDL_mixer error at Mix_LoadWAV(" + name + ") : " + Mix_GetError());
            FreeRecord(rec, "Load_SoundEffect() Dispose");
        }
    }
    DisposeSAtt(files);
}

void Dispose_SoundEffect() {
    SensibleSoundEffectList* rec = SOUNDEFFECTLIST;
    SOUNDEFFECTLIST = nullptr;
    while (rec != nullptr) {
        SensibleSoundEffectList* next = rec->NEXT;
        FreeRecord(rec, "Dispose_SoundEffect() Dispose");
        rec = next;
    }
}

void PlaySoundEffect_Direct(const std::string& name) {
    if (name.size() < MIN_NAME_LENGTH || !SoundDeviceOpen()) return;
    for (const SensibleSoundEffectList* rec = SOUNDEFFECTLIST; rec != nullptr; rec = rec->NEXT) {
        if (rec->NAME == name) {
            // With every channel busy the sound is simply not played.
            Mix_PlayChannel(-1, rec->CHUNK, 0);
            return;
        }
    }
    ErrorMessage_Fork("A sound effect file \"" + name + "\" was not found.");
}
