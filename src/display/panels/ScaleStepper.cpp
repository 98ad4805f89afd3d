/*
 * Turns a click on the real-time panel's arrow squares into scale steps. OnArrowClick finds the
 * squares under the point and calls StepUp or StepDown, which both go through Step.
 */
#include "display/panels/ScaleStepper.h"

#include <QApplication>

#include <iterator>

#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"
#include "link/ScaleStep.h"

void CScaleStepper::OnArrowClick(const CViewLayout::SArrowSquares& arrows, const QPoint& point,
                                 CDetectorChannel& channel)
{
    // The squares share a line of pixels: a click on it steps both ways.
    const bool bSteps[] = {arrows.up.contains(point), arrows.down.contains(point)};
    for (size_t n = 0; n < std::size(bSteps); ++n) {
        // Both checks run again for each square, so on the shared line the up step is made first
        // and the down step is made only if they still hold.
        if (!bSteps[n] || CChannelKind::IsAnyAcquiring() || !channel.IsActive()) {
            continue;
        }
        // Each step pushes its own wait cursor and pops it afterwards, so Qt's cursor stack ends
        // as it began.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (n == 0) {
            StepUp(channel);
        } else {
            StepDown(channel);
        }
        QApplication::restoreOverrideCursor();
    }
}

void CScaleStepper::Step(CDetectorChannel& channel, bool bUp)
{
    // A new CScaleStep is built for every step, and it is given both channels as well as the one
    // being stepped.
    CScaleStep step(m_port, m_pause, theChannel1, theChannel2);
    if (bUp) {
        step.Up(channel);
    } else {
        step.Down(channel);
    }
}
