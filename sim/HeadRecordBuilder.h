#pragma once

#include <cstdint>
#include <vector>

#include "sim/ByteImage.h"
#include "sim/DetectorHead.h"

namespace kelvra {

// Lays a head out in the calibration record the unit sends for "*CM": the words 0 to 128 of
// the record, in the layout of its type. Scale rows are stored the way the heads store them;
// the program moves them onto the scale table after reading (thermal power rows by 21, or 13
// for the "HVN" / " 81" heads; energy rows by 13; a sensitive pyroelectric head's lowest row
// two further down), so those offsets are taken off here. A head that does not fit its
// layout throws std::invalid_argument.
class CHeadRecordBuilder {
public:
    static constexpr size_t kWords = 129;

    static std::vector<uint16_t> Build(const CDetectorHead& head);

private:
    static void PutThermal(CByteImage& image, const CDetectorHead& head);
    static void PutPyroelectric(CByteImage& image, const CDetectorHead& head);
    static void PutSmartEnergy(CByteImage& image, const CDetectorHead& head);
    static void PutSmartPower(CByteImage& image, const CDetectorHead& head);
    static void PutFloatCorrections(CByteImage& image, const CDetectorHead& head,
                                    size_t firstOffset, size_t secondHalfOffset);
    static void PutWavelengthSteps(CByteImage& image, const CDetectorHead& head, size_t stepBase);
};

}  // namespace kelvra
