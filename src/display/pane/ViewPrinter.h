#pragma once

class QPrinter;
class QWidget;

// Printing of a pane: the picture on the screen, at the screen's resolution, at the top left
// of the page. There is no page layout of its own.
class CViewPrinter {
public:
    // Asks for the printer first; false when the user cancelled.
    static bool Print(QWidget& pane);
    // Prints on the default printer without asking.
    static void PrintDirect(QWidget& pane);
    static void PrintPreview(QWidget& pane);
    // Draws the pane's picture on a printer that is set up already.
    static void PrintTo(QWidget& pane, QPrinter& printer);
};
