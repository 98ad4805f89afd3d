#pragma once

#include <cstdint>
#include <optional>

// The data lines of a stretch of an acquisition file as counted in file order: how many there
// are, the lowest and highest time, and the first line whose time is below the point's before
// it. Stretches read apart (pieces read on other threads, lines written later) are put together
// with Append, so a whole file's count is the same however it was cut.
class CLineTimes {
public:
    // A line without a point: blank, or skipped.
    void AddLine() { ++m_nLines; }
    void AddPoint(double dTime);
    // `later` holds the lines right after these.
    void Append(const CLineTimes& later);

    std::uint64_t Lines() const { return m_nLines; }
    bool HasPoints() const { return m_nFirstPoint.has_value(); }
    // Valid with points.
    double MinTime() const { return m_dMinTime; }
    double MaxTime() const { return m_dMaxTime; }
    // Counted from 0 at the stretch's first line; empty while the times never go back.
    const std::optional<std::uint64_t>& BackStep() const { return m_nBackStep; }

private:
    std::uint64_t m_nLines = 0;
    std::optional<std::uint64_t> m_nFirstPoint;
    std::optional<std::uint64_t> m_nBackStep;
    double m_dFirstTime = 0.0;
    double m_dLastTime = 0.0;
    double m_dMinTime = 0.0;
    double m_dMaxTime = 0.0;
};
