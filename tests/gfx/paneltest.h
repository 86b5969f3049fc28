// The fixture of the information panel tests: a board with its scene, the
// graphics and panel module started on the data copy, and every text and
// picture the panels draw recorded.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/hvparser.h"
#include "gfx/sdlinfo.h"
#include "tests/gfx/arttest.h"
#include "tests/gfx/gfxtest.h"
#include "tests/support/boardmake.h"
#include "tests/support/sandbox.h"

namespace paneltest {

class PanelTest : public hvtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        hvtest::ResetDataCopy();
        gfxtest::StartGraphics();
        InitSdlInfoModule();
        SetPanelTextHook([this](const PanelTextRecord& r) { texts.push_back(r); });
    }
    void TearDown() override {
        SetPanelTextHook(nullptr);
        FinishSdlInfoModule();
        gfxtest::CloseGraphics();
        ResetHvParserModule();
        ResetHvPropModule();
        BoardTest::TearDown();
    }
    // The first text drawn that starts with the prefix; fails when none.
    PanelTextRecord Find(const std::string& prefix) const {
        for (const PanelTextRecord& t : texts) {
            if (t.Text.rfind(prefix, 0) == 0) return t;
        }
        ADD_FAILURE() << "no text starting with \"" << prefix << "\"";
        return {};
    }
    // The first text drawn that is exactly the text; fails when none.
    PanelTextRecord Exact(const std::string& text) const {
        for (const PanelTextRecord& t : texts) {
            if (t.Text == text) return t;
        }
        ADD_FAILURE() << "no text \"" << text << "\"";
        return {};
    }
    bool Shown(const std::string& prefix) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const PanelTextRecord& t) { return t.Text.rfind(prefix, 0) == 0; });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const PanelTextRecord& t : texts) out.push_back(t.Text);
        return out;
    }
    std::vector<PanelTextRecord> texts;
};

}  // namespace paneltest
