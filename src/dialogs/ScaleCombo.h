#pragma once

#include <QComboBox>

#include <string>

// A channel's scales as a list: one item per row of the scale table from the first to the
// last row of the head's range, reading "300 mW" or "3 J", each carrying its row.
class CScaleCombo final : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    // Selects the item of row nPreselect, or the first item when that is -1. Rows outside
    // the scale table are left out.
    void Fill(int nFirstRow, int nLastRow, const std::string& strUnit, int nPreselect);
    // Selects the item of the row; a row the list does not offer leaves it without a selection.
    void SelectRow(int nRow);
    // The row of the selected item, -1 without a selection.
    int SelectedRow() const;

    static QString ItemText(int nRow, const std::string& strUnit);
};
