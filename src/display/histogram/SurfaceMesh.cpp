/*
 * Turns a matrix of counts into a grid of vertices centred on the origin in x and z, with heights
 * rescaled into a fixed band; QuadNormal gives the unit normal of one grid cell from three of its
 * corners.
 */
#include "display/histogram/SurfaceMesh.h"

#include <cmath>

// Sized before SetData, which writes each vertex by index.
CSurfaceMesh::CSurfaceMesh() : m_vertices(static_cast<size_t>(kSide * kSide))
{
    SetData(std::vector<float>(static_cast<size_t>(kSide * kSide), 0.0f));
}

float CSurfaceMesh::MidExtent() const
{
    const float fHalfX = (static_cast<float>(Columns()) - 1) * 0.5f;
    const float fHalfZ = (static_cast<float>(Rows()) - 1) * 0.5f;
    return (fHalfX + fHalfZ) * 0.5f;
}

void CSurfaceMesh::SetData(const std::vector<float>& matrix)
{
    const float fHalfX = (static_cast<float>(Columns()) - 1) * 0.5f;
    const float fHalfZ = (static_cast<float>(Rows()) - 1) * 0.5f;
    // The floor of the range starts at 0, so a matrix of equal positive values sits at the top
    // and an empty one at the bottom.
    float fLargest = 0.0f;
    float fSmallest = 0.0f;
    for (int nRow = 0; nRow < Rows(); ++nRow) {
        for (int nColumn = 0; nColumn < Columns(); ++nColumn) {
            const int i = Index(nRow, nColumn);
            // The matrix must hold an entry for every index of the grid.
            const float fValue = matrix[static_cast<size_t>(i)];
            m_vertices[static_cast<size_t>(i)] = {static_cast<float>(nColumn) - fHalfX, fValue,
                                                  static_cast<float>(nRow) - fHalfZ};
            if (fValue > fLargest) {
                fLargest = fValue;
            } else if (fValue < fSmallest) {
                fSmallest = fValue;
            }
        }
    }
    const float fMidExtent = MidExtent();
    // Heights span minus to plus half the mid extent: with a mid extent of 4 and values from 0 to
    // 10, the scale is 0.4, so 10 maps to 2 and 0 to -2; equal values keep a scale of 1.
    const float fScale = fLargest > fSmallest ? fMidExtent / (fLargest - fSmallest) : 1.0f;
    for (SVertex& vertex : m_vertices) {
        vertex[1] = (vertex[1] - fSmallest) * fScale - fMidExtent * 0.5f;
    }
}

// Needs the next row and column to exist; with unit grid steps the cross product is (a, 1, -b), a
// and b the height steps, so its length is at least 1.
CSurfaceMesh::SVertex CSurfaceMesh::QuadNormal(int nRow, int nColumn) const
{
    const SVertex& corner = Vertex(nRow, nColumn);
    const SVertex& right = Vertex(nRow, nColumn + 1);
    const SVertex& next = Vertex(nRow + 1, nColumn);
    // e1 runs along the row, e2 to the next row; their cross product points up.
    const SVertex e1 = {corner[0] - right[0], corner[1] - right[1], 0.0f};
    const SVertex e2 = {0.0f, next[1] - corner[1], next[2] - corner[2]};
    const SVertex normal = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
    const float fLength =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    return {normal[0] / fLength, normal[1] / fLength, normal[2] / fLength};
}
