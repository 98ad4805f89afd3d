#pragma once

#include "channel/HeadRecord.h"
#include "channel/HeadType.h"

// The wavelength calibration of a head: which wavelengths it knows and the correction factor
// of each. Most heads use a built-in list of 20 wavelengths; some carry their own table, first
// wavelength plus signed steps, with packed factors (HeadType::HasOwnWavelengthTable). A factor
// below 0 (below 0.0001 for attenuator factors) marks a wavelength the head is not calibrated
// for.
class CHeadCalibration {
public:
    static constexpr int kBuiltInEntries = 20;
    static constexpr int kMaxTableEntries = 40;
    static constexpr float kMinAttenuatorFactor = 0.0001f;

    explicit CHeadCalibration(const CHeadRecord& record);

    int Wavelength(int i) const;  // nm, -1 where there is no entry
    float Correction(int i) const;
    float AttenuatorCorrection(int i) const;
    int MaxWavelength(bool bAttenuator) const;
    int MinWavelength(bool bAttenuator) const;

private:
    bool HasOwnTable() const { return HeadType::HasOwnWavelengthTable(m_nType); }
    int TableEntries() const;
    float PackedFactor(int nExponentOffset, int nWordsOffset, int i) const;
    bool IsMarkedUncalibrated(int i, bool bAttenuator) const;

    const CHeadRecord& m_record;
    const int m_nType;
};
