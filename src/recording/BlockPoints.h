#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "channel/GraphData.h"

class CRecording;
class CRecordingSegment;

// The points of one block of a recording, read back from its file in file order: what a
// zoomed view reads of the blocks cut by its columns, and what a file whose times go back
// reads of all of them. Keeps its buffer from one block to the next.
class CBlockPoints {
public:
    using FPoint = std::function<void(const CGraphData&)>;

    // onPoint for each point of the block; false when not all of them could be read.
    bool Read(const CRecording& recording, const CRecordingSegment& segment, std::size_t nBlock,
              const FPoint& onPoint);

private:
    std::string m_text;
};
