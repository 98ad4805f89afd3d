#pragma once

class CArchive;
class CZentrixView;

// A pane's record in a layout file: its display mode, then its channel number, as two 32-bit
// integers. Loading takes the mode as it is, without checking it against the channel's kind
// (the next tick shows it); a channel number other than 1 or 2 leaves the channel.
class CPaneLayoutRecord {
public:
    static void Serialize(CZentrixView& pane, CArchive& ar);
};
