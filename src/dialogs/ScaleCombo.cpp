/*
 * Fills a combo box with scale table rows, with each item's data holding its row. It maps between
 * rows and positions by the offset from the first item's row.
 */
#include "dialogs/ScaleCombo.h"

#include <algorithm>

#include "channel/MonitorScales.h"

void CScaleCombo::Fill(int nFirstRow, int nLastRow, const std::string& strUnit, int nPreselect)
{
    clear();
    // A damaged head record may name rows the table does not have.
    nFirstRow = std::max(nFirstRow, 0);
    nLastRow = std::min(nLastRow, theScales.GetSize() - 1);
    for (int nRow = nFirstRow; nRow <= nLastRow; ++nRow) {
        addItem(ItemText(nRow, strUnit), nRow);
    }
    if (nPreselect == -1) {
        setCurrentIndex(count() > 0 ? 0 : -1);
    } else {
        SelectRow(nPreselect);
    }
}

void CScaleCombo::SelectRow(int nRow)
{
    if (count() == 0) {
        return;
    }
    // Rows are consecutive from the first item's row, so the position is the offset: with items
    // for rows 3 to 7, row 5 gives position 2.
    const int nPosition = nRow - itemData(0).toInt();
    setCurrentIndex(nPosition >= 0 && nPosition < count() ? nPosition : -1);
}

int CScaleCombo::SelectedRow() const
{
    return currentIndex() < 0 ? -1 : currentData().toInt();
}

QString CScaleCombo::ItemText(int nRow, const std::string& strUnit)
{
    const CMonitorScale& scale = theScales[nRow];
    return QString("%1 %2%3")
        .arg(static_cast<int>(scale.m_fMantissa))
        .arg(QString::fromStdString(scale.m_strPrefix), QString::fromStdString(strUnit));
}
