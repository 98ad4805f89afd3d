/*
 * Builds the synchronous-acquisition notice: an introduction, an indented list of steps and an OK
 * button that accepts the dialog, stacked top to bottom.
 */
#include "dialogs/SyncrhonousDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

CSyncrhonousDlg::CSyncrhonousDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Resource::kSynchronousCaption);

    auto* pIntro = new QLabel(DisplayText(Resource::kSynchronousIntroText), this);
    auto* pSteps = new QLabel(DisplayText(Resource::kSynchronousStepsText), this);
    auto* pOk = new QPushButton(tr("OK"), this);
    // As the default button, OK is pressed by Enter.
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    // The steps are indented under the introduction, as a numbered list reads.
    constexpr int kStepsIndent = 15;
    pSteps->setIndent(kStepsIndent);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pIntro);
    pLayout->addWidget(pSteps);
    pLayout->addWidget(pOk);
    // The fixed size constraint sizes the dialog to its labels' text and stops the user resizing
    // it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
}
