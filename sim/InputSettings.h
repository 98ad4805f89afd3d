#pragma once

namespace kelvra {

// The settings of one input as the unit keeps them and reports them for "*ST".
struct CInputSettings {
    int m_nWavelength = 0;    // nm
    int m_nScale = 0;         // scale-table row
    int m_nTriggerLevel = 0;  // device units, 2048 = 100 % of full scale
    bool m_bAttenuator = false;
    bool m_bExternalTrigger = false;
    bool m_bAnticipation = false;
    bool m_bEnergyMode = false;
    bool m_bStreaming = false;  // "*CA" given and not yet stopped

    bool operator==(const CInputSettings&) const = default;
};

}  // namespace kelvra
