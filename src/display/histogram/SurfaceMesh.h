#pragma once

#include <array>
#include <vector>

// The 3D histogram's surface: one vertex per matrix cell, the columns along x and the rows
// along z, both centred on 0, and the cell's value as the height y. The heights are stretched
// so that the surface always spans the same height whatever the counts, which keeps a young
// histogram as readable as an old one.
class CSurfaceMesh {
public:
    static constexpr int kSide = 128;  // columns and rows of the channel's matrix
    using SVertex = std::array<float, 3>;

    CSurfaceMesh();

    // From a row-major matrix of kSide x kSide values, the newest row last.
    void SetData(const std::vector<float>& matrix);

    int Columns() const { return kSide; }
    int Rows() const { return kSide; }
    float Width() const { return static_cast<float>(Columns()); }
    float Depth() const { return static_cast<float>(Rows()); }
    // Half the mean of the surface's two half-extents: the height span is this much.
    float MidExtent() const;
    const SVertex& Vertex(int nRow, int nColumn) const { return m_vertices[Index(nRow, nColumn)]; }
    // The lighting normal of the quad whose first corner is (nRow, nColumn).
    SVertex QuadNormal(int nRow, int nColumn) const;

private:
    int Index(int nRow, int nColumn) const { return nRow * Columns() + nColumn; }

    std::vector<SVertex> m_vertices;
};
