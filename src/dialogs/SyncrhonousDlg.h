#pragma once

#include <QDialog>

// The notice shown when the user switches synchronous acquisition on: how to use the mode.
// Only OK (or Enter) accepts; Esc and the close box cancel.
class CSyncrhonousDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CSyncrhonousDlg(QWidget* parent = nullptr);
};
