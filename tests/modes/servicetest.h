// The fixture of the service tests: gear trees to build customers and
// shopkeepers from, the configuration and log of a data copy, the scripted
// front end and the services' screen state fresh, and a bare board whose
// gear list and trigger queue (the time a service takes queues the clock's
// triggers) are freed afterwards.
#pragma once
#include <memory>

#include "board/locale.h"
#include "core/gears.h"
#include "modes/services.h"
#include "tests/kinds/gearbuild.h"
#include "tests/support/configenv.h"
#include "tests/support/logcapture.h"
#include "tests/support/scripted_frontend.h"

namespace hvtest {

class ServiceTest : public GearTreeTest {
protected:
    void SetUp() override {
        GearTreeTest::SetUp();
        env = std::make_unique<ConfigEnv>();
        log = std::make_unique<LogCapture>();
        scripted::Reset();
        ResetServicesModule();
        board = new GameBoard;
    }
    void TearDown() override {
        DisposeGear(board->Meks);
        DisposeSAtt(board->Trig);
        delete board;
        ResetServicesModule();
        scripted::Reset();
        log.reset();
        env.reset();
        GearTreeTest::TearDown();
    }
    std::unique_ptr<ConfigEnv> env;
    std::unique_ptr<LogCapture> log;
    GameBoard* board = nullptr;
};

}  // namespace hvtest
