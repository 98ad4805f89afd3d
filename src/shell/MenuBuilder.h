#pragma once

#include <functional>

#include "shell/CommandActions.h"

class QMainWindow;

// Builds the main window's menu bar (Communication, Display, Acquisition, Layout, Help) and
// its keyboard-only commands. Every action reports its command id to onCommand.
class CMenuBuilder {
public:
    static CCommandActions Build(QMainWindow& window, const std::function<void(int)>& onCommand);
};
