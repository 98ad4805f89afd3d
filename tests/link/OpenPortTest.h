#pragma once

#include <gtest/gtest.h>

#include "LinkTimeline.h"
#include "ScriptedUnitPort.h"

// A test of what goes to a unit on an open port: the timeline starts after the opening.
class COpenPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_port.OpenForTest("ttyUSB0");
        m_timeline.clear();
    }

    CLinkTimeline m_timeline;
    CScriptedUnitPort m_port{m_timeline};
    CRecordingPause m_pause{m_timeline};
};
