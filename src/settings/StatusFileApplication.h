#pragma once

#include <QString>

#include <utility>

#include "link/LinkFrameHooks.h"

class CDetectorChannel;
class CPause;
class CPrompt;
class CUnitPort;

// A status file applied after a connection without the Status dialog, in the steps of the
// dialog's after-connect run with the file loaded and "Apply" pressed: the channels' values
// as the file sets them (a recording keeps its own), the checks of "Apply", then the values
// copied into the channels and sent to the unit. A file that cannot be loaded or fails a check
// is told of, and the channels and the unit keep their settings. Either way the streams start
// on every channel with a supported head, as the dialog's after-connect run checks them.
class CStatusFileApplication {
public:
    struct SParts {
        CDetectorChannel& channel1;
        CDetectorChannel& channel2;
        CUnitPort& port;
        CPause& pause;
        CPrompt& prompt;
    };

    CStatusFileApplication(const SParts& parts, QString strPath)
        : m_parts(parts), m_strPath(std::move(strPath))
    {
    }

    // True when the file was applied.
    bool Apply();
    // Apply (without a file, the unit keeps its settings), then the channels to start, for
    // the link's after-connect hook.
    SStatusChoice Run(int bSynchronous);

private:
    SParts m_parts;
    QString m_strPath;
};
