// Golden files of reader and writer output under tests/data/core/golden/
// (tests/support/golden.h says how they are compared and rewritten).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/gears.h"
#include "tests/support/golden.h"
#include "tests/support/sandbox.h"

namespace hvtest {

inline void ExpectGolden(const std::string& name, const std::string& text) {
    ExpectGoldenFile(TestDataDir() + "/core/golden/" + name, text);
}

// Every field of every gear of the list and below, one gear per line
// followed by its attributes; GUIDs are left out (they are random).
inline void DumpGears(std::string& out, GearPtr list, const std::string& indent = "") {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        out += indent + "G " + std::to_string(g->G) + " " + std::to_string(g->S) + " " + std::to_string(g->V) +
               " " + std::to_string(g->Scale) + " Stat";
        for (int i = 1; i <= NUMGEARSTATS; ++i) out += " " + std::to_string(g->Stat[i]);
        out += "\n";
        for (NAttPtr a = g->NA; a != nullptr; a = a->Next) {
            out += indent + " N " + std::to_string(a->G) + " " + std::to_string(a->S) + " " + std::to_string(a->V) +
                   "\n";
        }
        for (SAttPtr s = g->SA; s != nullptr; s = s->Next) out += indent + " S " + s->Info + "\n";
        if (g->InvCom != nullptr) {
            out += indent + " INV\n";
            DumpGears(out, g->InvCom, indent + "  ");
        }
        if (g->SubCom != nullptr) {
            out += indent + " SUB\n";
            DumpGears(out, g->SubCom, indent + "  ");
        }
    }
}

// Gives every gear of the list and below a GUID from a counter, so that
// written files are the same on every run.
inline void NumberGuids(GearPtr list, uint32_t& next) {
    for (GearPtr g = list; g != nullptr; g = g->Next) {
        g->GUID = PlatformGuid{};
        g->GUID.Data1 = next;
        g->GUID.Data2 = static_cast<uint16_t>(next * 7u);
        g->GUID.Data3 = static_cast<uint16_t>(next * 13u);
        for (int i = 0; i < 8; ++i) g->GUID.Data4[i] = static_cast<uint8_t>(next * 31u + static_cast<uint32_t>(i));
        ++next;
        NumberGuids(g->InvCom, next);
        NumberGuids(g->SubCom, next);
    }
}

}  // namespace hvtest
