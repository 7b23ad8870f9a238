#pragma once

// A fixture for tests on the real main window: a fresh application folder, the window shown
// and active with its start-up events handled, and a scripted event pump.

#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "support/gui/scripted_event_pump.h"
#include "view/event_pump.h"

namespace qv::test {

class ShownWindowTest : public FreshConfigTest {
protected:
    void SetUp() override {
        FreshConfigTest::SetUp();
        window_ = std::make_unique<MainWindow>(&pump_);
        window_->show();
        window_->activateWindow();
        ProcessEvents();
    }
    void TearDown() override {
        window_.reset();
        FreshConfigTest::TearDown();
    }

    ScriptedEventPump pump_;  // outlives the window
    std::unique_ptr<MainWindow> window_;
};

}  // namespace qv::test
