#pragma once

#include <memory>
#include <vector>

class CDetectorChannel;
class CPaneMode;
class QRect;
struct SPaneModeContext;

// One object of each display mode for one pane, made from the modes' rows when the pane is
// made and kept as long as it lives, so that a mode keeps its state while the pane shows another.
class CPaneModeSet {
public:
    explicit CPaneModeSet(SPaneModeContext& context);
    ~CPaneModeSet();

    // The pane's object of a mode id; null for an id no pane knows (a damaged layout file).
    CPaneMode* Find(int nMode) const;
    // Shows the widget of the current mode where it covers the pane, and hides the others.
    void Cover(const CPaneMode* pCurrent, const CDetectorChannel& channel) const;
    void Resize(const QRect& paneRect) const;

private:
    // In the rows' order.
    std::vector<std::unique_ptr<CPaneMode>> m_modes;
};
