/*
 * Builds the About box as a fixed-size grid. The icon spans three rows on the left, three text
 * lines from resources fill the middle column, and OK sits at the top right.
 */
#include "shell/AboutDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "resources/Resource.h"
#include "shell/ApplicationIcon.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Resource::kAboutCaption);

    constexpr int kIconSize = 32;
    auto* pIcon = new QLabel(this);
    // The icon is drawn at 32 pixels, whatever sizes the loaded icon holds.
    pIcon->setPixmap(CApplicationIcon::Load().pixmap(kIconSize));
    auto* pOk = new QPushButton(tr("OK"), this);
    // As the default button, OK is pressed by Enter, which accepts the dialog.
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(pIcon, 0, 0, 3, 1, Qt::AlignTop);
    pLayout->addWidget(new QLabel(Resource::kAboutVersionLine, this), 0, 1);
    pLayout->addWidget(new QLabel(Resource::kAboutWebLine, this), 1, 1);
    pLayout->addWidget(new QLabel(Resource::kAboutYearLine, this), 2, 1);
    pLayout->addWidget(pOk, 0, 2, Qt::AlignTop);
    // The dialog takes the layout's size hint and cannot be resized.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}
