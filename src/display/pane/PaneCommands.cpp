/*
 * Maps command ids to pane actions: first the mode rows of CPaneModes, whose Display command
 * switches the pane's mode and whose channel commands switch channel and mode together, then a
 * fixed table of the other commands. IsPaneCommand and Run search in the same order, so an id
 * found in both runs only as a mode command. AddKeys gives each pane Ctrl and Ctrl+Shift shortcuts
 * for each mode row that has keys, plus the print-preview key, and every shortcut goes through
 * Run.
 */
#include "display/pane/PaneCommands.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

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

// The pane's commands that are not a mode's, with what each one does.
struct SPaneCommand {
    int nId;
    // The captureless lambdas in the table convert to this plain function pointer.
    void (*pfnRun)(CZentrixView& pane);
};

// clang-format off
const SPaneCommand kOtherPaneCommands[] = {
    {ID_CHANNEL_1, [](CZentrixView& pane) { CPaneSwitch::ToChannel(pane, theChannel1); }},
    {ID_CHANNEL_2, [](CZentrixView& pane) { CPaneSwitch::ToChannel(pane, theChannel2); }},
    {ID_ZERO_OFFSET, CPaneChannelCommands::ToggleZeroOffset},
    {ID_CLEAR, CPaneChannelCommands::Clear},
    {ID_CLEAR_ALL, CPaneChannelCommands::ClearAll},
    {ID_LOAD_FILE, CPaneGraphFile::LoadChannelFile},
    {ID_FOLLOW_FILE, CPaneGraphFile::ToggleFollow},
    {ID_FILE_PRINT, [](CZentrixView& pane) { CViewPrinter::Print(pane); }},
    {ID_FILE_PRINT_DIRECT, [](CZentrixView& pane) { CViewPrinter::PrintDirect(pane); }},
    {ID_FILE_PRINT_PREVIEW, [](CZentrixView& pane) { CViewPrinter::PrintPreview(pane); }},
};
// clang-format on

const QKeySequence kPrintPreviewKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

// The row whose Display command or channel-and-mode command the id is; null for none.
const SPaneModeRow* RowOfCommand(int nId)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        // A row's channel commands count only when the row has keys; the first matching row wins.
        if (nId == row.nCommand ||
            (row.HasKeys() && (nId == row.nChannel1Command || nId == row.nChannel2Command))) {
            return &row;
        }
    }
    return nullptr;
}

const SPaneCommand* OtherCommand(int nId)
{
    const auto* pCommand =
        std::find_if(std::begin(kOtherPaneCommands), std::end(kOtherPaneCommands),
                     [nId](const SPaneCommand& command) { return command.nId == nId; });
    // Null for an id not in the table.
    return pCommand == std::end(kOtherPaneCommands) ? nullptr : pCommand;
}

void RunModeCommand(CZentrixView& pane, const SPaneModeRow& row, int nId)
{
    if (nId == row.nCommand) {
        CPaneSwitch::ToMode(pane, row.nMode);
    } else {
        // RowOfCommand matched a channel command here, so an id that is not channel 1's is channel
        // 2's.
        CPaneSwitch::ToChannelAndMode(pane, nId == row.nChannel1Command ? theChannel1 : theChannel2,
                                      row.nMode);
    }
}

void AddKey(CZentrixView& pane, const QKeySequence& key, int nId)
{
    // Owned by the pane and deleted with it. The shortcut works only while focus is in this pane
    // or its children, so each pane's keys reach only that pane.
    auto* pAction = new QAction(&pane);
    pAction->setShortcut(key);
    pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The pane is also the connection's context, so the connection ends when the pane goes.
    QObject::connect(pAction, &QAction::triggered, &pane,
                     [&pane, nId] { CPaneCommands::Run(pane, nId); });
    pane.addAction(pAction);
}

}  // namespace

bool CPaneCommands::IsPaneCommand(int nId)
{
    return RowOfCommand(nId) != nullptr || OtherCommand(nId) != nullptr;
}

bool CPaneCommands::Run(CZentrixView& pane, int nId)
{
    if (const SPaneModeRow* pRow = RowOfCommand(nId)) {
        RunModeCommand(pane, *pRow, nId);
        return true;
    }
    if (const SPaneCommand* pCommand = OtherCommand(nId)) {
        pCommand->pfnRun(pane);
        return true;
    }
    // False for an id neither table knows, leaving it to the caller.
    return false;
}

void CPaneCommands::AddKeys(CZentrixView& pane)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        if (row.HasKeys()) {
            // For a row with key K: Ctrl+K shows that mode on channel 1, Ctrl+Shift+K on channel
            // 2.
            AddKey(pane, QKeySequence(Qt::ControlModifier | row.key), row.nChannel1Command);
            AddKey(pane, QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | row.key),
                   row.nChannel2Command);
        }
    }
    // Ctrl+Shift+P opens the print preview.
    AddKey(pane, kPrintPreviewKey, ID_FILE_PRINT_PREVIEW);
}
