#pragma once

#include <string_view>

#include "channel/GraphData.h"

// What one data line of an acquisition file gives the time graph: a time and a value separated
// by white space at its start, read as the C library's scan reads them (leading blanks and a
// plus sign allowed, whatever follows the value ignored). The time is read as a double, the
// value as a float.
//
// A number that its type cannot hold (not finite, or too large) makes the line one to skip; a
// number too small for its type reads as 0. A line that does not start with two numbers ends
// the data; a line of white space alone is no line at all.
//
// Every reader of the files (the whole-file reader, the parallel one, the read-back of a few
// lines under a zoomed view) goes through this one rule, so they agree point for point.
class CAcquisitionDataLine {
public:
    enum class EKind {
        Point,    // `point` holds it
        Blank,    // nothing but white space
        Skipped,  // numbers, but not ones the graph can place
        End,      // not two numbers: the data ends before this line
    };

    // `line` without its line feed; a carriage return before it is allowed.
    static EKind Read(std::string_view line, CGraphData& point);
};
