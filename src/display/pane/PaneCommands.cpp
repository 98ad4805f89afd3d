#include "display/pane/PaneCommands.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>
#include <iterator>
#include <utility>

#include "channel/DetectorChannel.h"
#include "display/pane/PaneChannelCommands.h"
#include "display/pane/PaneGraphFile.h"
#include "display/pane/PaneModes.h"
#include "display/pane/PaneSwitch.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ViewPrinter.h"
#include "display/pane/ZentrixView.h"
#include "resources/Resource.h"

using namespace Resource;
using namespace ViewCommands;

namespace {

constexpr int kOtherPaneCommands[] = {
    ID_CHANNEL_1,  ID_CHANNEL_2,         ID_ZERO_OFFSET,
    ID_CLEAR,      ID_CLEAR_ALL,         ID_LOAD_FILE,
    ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW,
};

const QKeySequence kPrintPreviewKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

// The row whose Display command or channel-and-mode command the id is; null for none.
const SPaneModeRow* RowOfCommand(int nId)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        if (nId == row.nCommand ||
            (row.HasKeys() && (nId == row.nChannel1Command || nId == row.nChannel2Command))) {
            return &row;
        }
    }
    return nullptr;
}

void RunModeCommand(CZentrixView& pane, const SPaneModeRow& row, int nId)
{
    if (nId == row.nCommand) {
        CPaneSwitch::ToMode(pane, row.nMode);
    } else {
        CPaneSwitch::ToChannelAndMode(pane, nId == row.nChannel1Command ? theChannel1 : theChannel2,
                                      row.nMode);
    }
}

void AddKey(CZentrixView& pane, const QKeySequence& key, int nId)
{
    auto* pAction = new QAction(&pane);
    pAction->setShortcut(key);
    pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(pAction, &QAction::triggered, &pane,
                     [&pane, nId] { CPaneCommands::Run(pane, nId); });
    pane.addAction(pAction);
}

}  // namespace

bool CPaneCommands::IsPaneCommand(int nId)
{
    return RowOfCommand(nId) != nullptr ||
           std::find(std::begin(kOtherPaneCommands), std::end(kOtherPaneCommands), nId) !=
               std::end(kOtherPaneCommands);
}

bool CPaneCommands::Run(CZentrixView& pane, int nId)
{
    if (const SPaneModeRow* pRow = RowOfCommand(nId)) {
        RunModeCommand(pane, *pRow, nId);
        return true;
    }
    switch (nId) {
        case ID_CHANNEL_1:
            CPaneSwitch::ToChannel(pane, theChannel1);
            return true;
        case ID_CHANNEL_2:
            CPaneSwitch::ToChannel(pane, theChannel2);
            return true;
        case ID_ZERO_OFFSET:
            CPaneChannelCommands::ToggleZeroOffset(pane);
            return true;
        case ID_CLEAR:
            CPaneChannelCommands::Clear(pane);
            return true;
        case ID_CLEAR_ALL:
            CPaneChannelCommands::ClearAll(pane);
            return true;
        case ID_LOAD_FILE:
            CPaneGraphFile::LoadChannelFile(pane);
            return true;
        case ID_FILE_PRINT:
            CViewPrinter::Print(pane);
            return true;
        case ID_FILE_PRINT_DIRECT:
            CViewPrinter::PrintDirect(pane);
            return true;
        case ID_FILE_PRINT_PREVIEW:
            CViewPrinter::PrintPreview(pane);
            return true;
        default:
            return false;
    }
}

void CPaneCommands::AddKeys(CZentrixView& pane)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        if (row.HasKeys()) {
            AddKey(pane, QKeySequence(Qt::ControlModifier | row.key), row.nChannel1Command);
            AddKey(pane, QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | row.key),
                   row.nChannel2Command);
        }
    }
    AddKey(pane, kPrintPreviewKey, ID_FILE_PRINT_PREVIEW);
}
