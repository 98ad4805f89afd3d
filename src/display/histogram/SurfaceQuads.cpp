#include "display/histogram/SurfaceQuads.h"

#include "display/histogram/SurfaceMesh.h"

namespace {

// The quad's corners in drawing order, each with its shade of blue: the first, the one on
// the next row, the next row's next column, the first row's next column.
struct SCorner {
    int nRowStep;
    int nColumnStep;
    float colour[3];
};
constexpr SCorner kQuadCorners[] = {
    {0, 0, {0.2f, 0.8f, 1.0f}},
    {1, 0, {0.6f, 0.7f, 1.0f}},
    {1, 1, {0.7f, 0.9f, 1.0f}},
    {0, 1, {0.7f, 0.8f, 1.0f}},
};

void Append(std::vector<float>& values, const float (&xyz)[3])
{
    values.insert(values.end(), xyz, xyz + 3);
}

void Append(std::vector<float>& values, const CSurfaceMesh::SVertex& xyz)
{
    values.insert(values.end(), xyz.begin(), xyz.end());
}

}  // namespace

void CSurfaceQuads::Build(const CSurfaceMesh& mesh)
{
    m_positions.clear();
    m_normals.clear();
    m_colours.clear();
    for (int nRow = 0; nRow < mesh.Rows() - 1; ++nRow) {
        for (int nColumn = 0; nColumn < mesh.Columns() - 1; ++nColumn) {
            const CSurfaceMesh::SVertex normal = mesh.QuadNormal(nRow, nColumn);
            for (const SCorner& corner : kQuadCorners) {
                Append(m_positions,
                       mesh.Vertex(nRow + corner.nRowStep, nColumn + corner.nColumnStep));
                Append(m_normals, normal);
                Append(m_colours, corner.colour);
            }
        }
    }
}
