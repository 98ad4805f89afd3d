#pragma once

class CZentrixView;
class QPaintDevice;

// Printing of a pane: its picture scaled to fill the page's printable area as far as it keeps
// its aspect, across the page's width or down its height, at the top and centred across. The
// pane draws itself through the scaled painter rather than as a screen picture enlarged, so
// text and lines stay sharp on paper. There is no page layout of its own.
class CViewPrinter {
public:
    // Asks for the printer first; false when the user cancelled.
    static bool Print(CZentrixView& pane);
    // Prints on the default printer without asking.
    static void PrintDirect(CZentrixView& pane);
    static void PrintPreview(CZentrixView& pane);
    // Draws the pane's picture on a page (a printer that is set up already), whose width and
    // height are its printable area.
    static void PrintTo(CZentrixView& pane, QPaintDevice& page);
};
