#pragma once

#include <QDialog>

// "About Zentrix": the program's icon, name and version, the maker's web address and a year.
class CAboutDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
