#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "channel/DetectorChannel.h"
#include "support/HeadRecordBytes.h"

// Head types by what they measure, as the unit reports them. They are written out here rather
// than taken from the program, so that a wrong code there shows in the tests.
constexpr int32_t kNoHead = 0;
constexpr int32_t kThermalHead = 3;  // power, or energy in its energy mode
constexpr int32_t kEnergyHead = 3004;
constexpr int32_t kPowerHead = 3005;

// The scale row whose full scale is 1 (W or J).
constexpr int kOneWattRow = 24;

// A head of the given type plugged into a channel as a connection would leave it, without a
// unit: a fresh record holding the type, the channel in use at full scale 1 with a 10 %
// trigger level, its reading, zero offset and attenuator at rest. Options add what a test
// needs, and PlugInto puts it all into the channel:
//     CTestHead(kPowerHead).Scale(28).PlugInto(channel);
//     CTestHead(kThermalHead).EnergyMode().PlugInto(channel);
//     CTestHead(1003).ScaleRows(13, 23).PlugInto(channel);
class CTestHead {
public:
    static constexpr int kTypeOffset = 8;  // int32 in words 4 and 5
    static constexpr int kTenPercentTrigger = 204;

    explicit CTestHead(int32_t nType) : m_nType(nType) {}

    CTestHead& EnergyMode(bool bOn = true)
    {
        m_bEnergyMode = bOn;
        return *this;
    }
    // The channel's scale row.
    CTestHead& Scale(int nRow)
    {
        m_nScale = nRow;
        return *this;
    }
    // The head's lowest and highest scale rows as identification leaves them (a thermal
    // head's of the mode it is set to).
    CTestHead& ScaleRows(int nLowest, int nHighest)
    {
        m_scaleRows = {nLowest, nHighest};
        return *this;
    }
    // A whole record as a unit sends it (a head of the simulated unit, say).
    CTestHead& Record(std::vector<uint16_t> words)
    {
        m_record = std::move(words);
        return *this;
    }
    // Runs the identification of the connect sequence, then puts the channel on the head's
    // lowest scale (unless Scale says which) and its first calibrated wavelength.
    CTestHead& Identified()
    {
        m_bIdentified = true;
        return *this;
    }

    void PlugInto(CDetectorChannel& channel) const
    {
        {
            const std::lock_guard lock(channel.Mutex());
            channel.m_connector.fill(0);
            std::copy_n(m_record.begin(), std::min(m_record.size(), channel.m_connector.size()),
                        channel.m_connector.begin());
            PutInt32(channel, kTypeOffset, m_nType);
            PutScaleRows(channel);
            channel.m_bEnergyMode = m_bEnergyMode ? 1 : 0;
            channel.m_bActive = 1;
            channel.m_nScale = m_nScale.value_or(kOneWattRow);
            channel.m_nTriggerLevel = kTenPercentTrigger;
            channel.m_bAttenuator = 0;
            channel.m_fValue = 0.0f;
            channel.m_bOutOfRange = 0;
            channel.m_fZeroOffset = 0.0f;
        }
        if (m_bIdentified) {
            channel.IdentifyDetector();
            const std::lock_guard lock(channel.Mutex());
            channel.m_nWavelength = channel.GetMinWavelength();
            if (!m_nScale) {
                int nLowest = 0;
                channel.GetMinScale(nLowest);
                channel.m_nScale = nLowest;
            }
        }
    }

private:
    // Where each type keeps its scale rows in the record, and how wide they are.
    struct SRowFields {
        int nLowest;
        int nHighest;
        int nSize;
    };
    std::optional<SRowFields> RowFields() const
    {
        switch (m_nType) {
            case 2:
            case 3:
                return m_bEnergyMode ? SRowFields{84, 88, 4} : SRowFields{170, 172, 2};
            case 1003:
            case 1004:
                return SRowFields{24, 28, 4};
            case 3004:
                return SRowFields{50, 52, 2};
            case 3005:
                return SRowFields{38, 40, 2};
            default:
                return std::nullopt;  // an unknown head has no rows
        }
    }
    void PutScaleRows(CHeadRecord& record) const
    {
        const std::optional<SRowFields> fields = RowFields();
        if (!m_scaleRows || !fields) {
            return;
        }
        PutBytes(record, fields->nLowest, static_cast<uint32_t>(m_scaleRows->first), fields->nSize);
        PutBytes(record, fields->nHighest, static_cast<uint32_t>(m_scaleRows->second),
                 fields->nSize);
    }

    int32_t m_nType;
    bool m_bEnergyMode = false;
    std::optional<int> m_nScale;
    std::optional<std::pair<int, int>> m_scaleRows;
    std::vector<uint16_t> m_record;
    bool m_bIdentified = false;
};
