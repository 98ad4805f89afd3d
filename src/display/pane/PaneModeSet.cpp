/*
 * Holds one mode object per row of CPaneModes, made by each row's factory with the pane's shared
 * context. They are kept in the rows' order so that Find can turn a row index into its object.
 */
#include "display/pane/PaneModeSet.h"

#include "display/pane/PaneMode.h"
#include "display/pane/PaneModes.h"

CPaneModeSet::CPaneModeSet(SPaneModeContext& context)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        m_modes.push_back(row.pfnMake(context));
    }
}

CPaneModeSet::~CPaneModeSet() = default;

CPaneMode* CPaneModeSet::Find(int nMode) const
{
    const auto rows = CPaneModes::Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Relies on m_modes having been built from these same rows in this same order.
        if (rows[i].nMode == nMode) {
            return m_modes[i].get();
        }
    }
    return nullptr;
}

void CPaneModeSet::Cover(const CPaneMode* pCurrent, const CDetectorChannel& channel) const
{
    for (const std::unique_ptr<CPaneMode>& pMode : m_modes) {
        pMode->Cover(pMode.get() == pCurrent, channel);
    }
}

void CPaneModeSet::Resize(const QRect& paneRect) const
{
    for (const std::unique_ptr<CPaneMode>& pMode : m_modes) {
        pMode->Resize(paneRect);
    }
}
