#pragma once

#include <cstdint>
#include <string>

#include "channel/DeviceEvents.h"
#include "session/DeviceEventDispatch.h"

// The two trigger panes of the status bar. A sample of a channel shows "TRIG1" or "TRIG2", a
// byte pair that fits neither channel shows "!TRIG1" and "!TRIG2"; a pane empties on the first
// check more than a second after the last event that concerned it. A framing error renews
// only the second pane's time, so the first may empty before it.
class CTriggerPanes final : public CStreamEventView {
public:
    static constexpr uint32_t kShowMs = 1000;

    // Events other than the three stream events change nothing.
    void Apply(EDeviceEvent event, uint32_t dwNow) override;
    void Expire(uint32_t dwNow);
    void Clear();

    const std::string& Pane1() const { return m_strPane1; }
    const std::string& Pane2() const { return m_strPane2; }

private:
    std::string m_strPane1;
    std::string m_strPane2;
    uint32_t m_dwTrig1Time = 0;
    uint32_t m_dwTrig2Time = 0;
};
