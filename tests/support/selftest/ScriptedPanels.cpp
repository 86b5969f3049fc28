// The scripted front end's information panels: every call recorded with
// its gear, zone and numbers, the conversation reaction kept, and the
// injury report closed by a key from the script.
#include <gtest/gtest.h>

#include "core/gears.h"
#include "core/gears_base.h"
#include "tests/support/scripted_frontend.h"
#include "ui/infopanels.h"

namespace {

// Resets the scripted state on entry and again on scope exit, so a test that a failed ASSERT ends
// early still leaves nothing queued for the next one.
struct Fresh {
    Fresh() { scripted::Reset(); }
    ~Fresh() { scripted::Reset(); }
};

TEST(ScriptedPanels, CallsAreRecordedWithTheirGearZoneAndNumbers) {
    Fresh fresh;
    Gear* pc = NewGear(nullptr);
    pc->G = GG_CHARACTER;
    DisplayPCInfo(pc, nullptr);
    LongformGearInfo(pc, nullptr, UIZone::ZONE_BPINFO);
    DisplayInteractStatus(nullptr, pc, -40, 6);
    MapEditInfo(3, 1, 10, 20);
    const auto& calls = scripted::PanelsDrawn();
    // An ASSERT, since the checks below index up to calls[3].
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].Name, "DisplayPCInfo");
    EXPECT_EQ(calls[0].Zone, UIZone::ZONE_PCINFO);
    EXPECT_EQ(calls[1].Target, pc);
    EXPECT_EQ(calls[1].Zone, UIZone::ZONE_BPINFO);
    EXPECT_EQ(calls[2].Numbers, (std::vector<int32_t>{-40, 6}));
    // The first number given to DisplayInteractStatus also lands in this global, which outlives
    // the call.
    EXPECT_EQ(CHAT_REACT, -40);
    EXPECT_EQ(calls[3].Numbers, (std::vector<int32_t>{3, 1, 10, 20}));
    CHAT_MESSAGE = "Welcome back.";
    scripted::Reset();
    // Reset empties the record of calls but leaves CHAT_MESSAGE and CHAT_REACT as they were.
    EXPECT_TRUE(scripted::PanelsDrawn().empty());
    EXPECT_EQ(CHAT_MESSAGE, "Welcome back.") << "kept between conversations";
    EXPECT_EQ(CHAT_REACT, -40);
    DisposeGear(pc);
}

TEST(ScriptedPanels, InjuryViewerReadsKeysUntilItsClosingKey) {
    Fresh fresh;
    // Space, Escape (27) and Backspace (8) each close the viewer; 'x' and '5' before them are read
    // and passed over, so three keys go in and none is left.
    for (uint8_t close : {uint8_t(' '), uint8_t(27), uint8_t(8)}) {
        scripted::PushKey('x');
        scripted::PushKey('5');
        scripted::PushKey(close);
        InjuryViewer(nullptr, nullptr);
        EXPECT_EQ(scripted::PendingSteps(), 0u) << int(close);
    }
    // Here the closing key comes first, so 'q' must remain as the one pending step.
    scripted::PushKey(27);
    scripted::PushKey('q');
    InjuryViewer(nullptr, nullptr);
    EXPECT_EQ(scripted::PendingSteps(), 1u) << "keys after the closing one stay";
    scripted::Reset();
}

}  // namespace
